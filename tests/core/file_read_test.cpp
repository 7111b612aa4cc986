// The core's read gives back exactly the bytes of a regular file or a pipe, whatever their
// size against its buffer and its limit, and refuses one byte beyond the limit. Here the read
// gets memory used before; in polychar, a fresh process, new pages, which it fills otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "cli_runner.h"
#include "pipe_feeder.h"
#include "rom/file_io.h"

namespace {

using TBytes = std::vector<uint8_t>;

struct TReadCase {
    bool Pipe;
    uint64_t Size;
    uint64_t Limit;
    bool Accepted;
};

void PrintTo(const TReadCase& C, std::ostream* Os) {
    *Os << (C.Pipe ? "pipe of " : "file of ") << C.Size << " bytes, limit " << C.Limit
        << (C.Accepted ? ", read" : ", refused");
}

// Bytes that differ from their neighbours, so a lost, doubled or moved chunk shows.
TBytes Pattern(uint64_t Size) {
    TBytes bytes(static_cast<size_t>(Size));
    uint32_t state = 0x12345678;
    for (uint8_t& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

class FileReadTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(FileReadTest, GivesBackExactlyTheBytesOrRefusesThem) {
    const TReadCase c = GetParam();
    const TBytes written = Pattern(c.Size);
    TBytes bytes{9, 9, 9};
    std::string reason;
    bool read = false;
    if (c.Pipe) {
        const TPipeFeeder pipe(written);
        read = ReadFileBytes(pipe.Path(), bytes, reason, TReadSource::Stream, c.Limit);
    } else {
        TTempDir dir;
        const std::string path = (dir / "image.smc").string();
        WriteBytes(path, written);
        read = ReadFileBytes(path, bytes, reason, TReadSource::RegularFile, c.Limit);
    }
    if (c.Accepted) {
        ASSERT_TRUE(read) << reason;
        EXPECT_EQ(bytes.size(), written.size());
        EXPECT_TRUE(bytes == written) << "the bytes read differ from those written";
    } else {
        EXPECT_FALSE(read);
        EXPECT_NE(reason.find("more than the " + std::to_string(c.Limit) + " bytes any image"),
                  std::string::npos)
            << reason;
        EXPECT_EQ(bytes, (TBytes{9, 9, 9})) << "a refused read leaves the buffer as it was";
    }
}

// The sizes around the read's 64 KiB buffer and a page, a whole image, and the limit.
constexpr uint64_t Cap = MaxFileSize;
INSTANTIATE_TEST_SUITE_P(
    Sizes, FileReadTest,
    ::testing::Values(TReadCase{false, 0, Cap, true}, TReadCase{false, 1, Cap, true},
                      TReadCase{false, 4095, Cap, true}, TReadCase{false, 65535, Cap, true},
                      TReadCase{false, 65536, Cap, true}, TReadCase{false, 65537, Cap, true},
                      TReadCase{false, (1 << 20) + 5, Cap, true},
                      TReadCase{false, 70000, 70000, true}, TReadCase{false, 70001, 70000, false},
                      TReadCase{true, 0, Cap, true}, TReadCase{true, 65536, Cap, true},
                      TReadCase{true, 65537, Cap, true}, TReadCase{true, (1 << 20) + 5, Cap, true},
                      TReadCase{true, 70000, 70000, true}, TReadCase{true, 70001, 70000, false},
                      TReadCase{true, 131072, 131072, true},
                      TReadCase{true, 131073, 131072, false}),
    TPrintedName());

// polychar, a fresh process, patches an image of each size with an IPS patch that changes
// nothing: the image written is the one read, byte for byte.
class FreshProcessReadTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(FreshProcessReadTest, PolycharWritesBackTheImageItRead) {
    TTempDir dir;
    const TBytes image = Pattern(GetParam());
    WriteBytes(dir / "in.smc", image);
    WriteFile(dir / "none.ips", "PATCHEOF");
    const TCliRun run =
        RunCli(dir, {"patch", (dir / "in.smc").string(), (dir / "none.ips").string(), "-o",
                     (dir / "out.smc").string()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(ReadBytes(dir / "out.smc") == image) << "the image written differs";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FreshProcessReadTest,
                         ::testing::Values(uint64_t{65535}, uint64_t{65536}, uint64_t{65537},
                                           uint64_t{(1 << 20) + 5}, uint64_t{(3 << 20) + 1}),
                         [](const auto& Info) { return "Bytes" + std::to_string(Info.param); });

}  // namespace

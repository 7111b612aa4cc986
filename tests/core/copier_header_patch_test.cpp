// Copier headers and patches: a patch made for the image without its header applies to the
// headered image behind the header (BPS known by its recorded source, IPS when told), a BPS
// made for a headered image is refused on one without, and diff writes the headerless patch of
// headered images unless asked to keep the headers; both in the core and through polychar.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli_runner.h"
#include "patch/bps_patch.h"
#include "patch/copier_header.h"
#include "patch/ips_patch.h"
#include "patch/patch_file.h"
#include "sample/sample_rom.h"
#include "temp_dir.h"

namespace {

using TBytes = std::vector<uint8_t>;

// A copier header as copiers write it: a few set bytes, zeros elsewhere.
TBytes CopierHeader(uint8_t Mark) {
    TBytes header(512, 0);
    header[0] = 0x80;
    header[1] = Mark;
    header[8] = 0xAA;
    header[9] = 0xBB;
    return header;
}

TBytes Joined(const TBytes& A, const TBytes& B) {
    TBytes out = A;
    out.insert(out.end(), B.begin(), B.end());
    return out;
}

// The sample image without a header and an edit of it: bytes changed, a stretch moved, the
// image grown by 1 KiB (so the result's size is not the original's, and a header is still
// known by the size).
struct TPair {
    TBytes Original = BuildSampleRom();
    TBytes Edited = [this] {
        TBytes e = Original;
        std::rotate(e.begin() + 0x47400, e.begin() + 0x47407, e.begin() + 0x47800);
        e[0x47403] ^= 0x5A;
        e.insert(e.end(), 1024, 0x3C);
        return e;
    }();
    TBytes Header = CopierHeader(0x01);
    TBytes HeaderedOriginal = Joined(Header, Original);
    TBytes HeaderedEdited = Joined(Header, Edited);
};

struct TFormatCase {
    const char* Name;
    TPatchFormat Format;
    bool HeaderlessOption;  // what the user must say for the format
};

void PrintTo(const TFormatCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const TFormatCase Formats[] = {{"Bps", TPatchFormat::Bps, false}, {"Ips", TPatchFormat::Ips, true}};

class HeaderlessPatchTest : public testing::TestWithParam<TFormatCase> {};

// Behind the header of a headered image, the header kept; on the image without one, as ever.
TEST_P(HeaderlessPatchTest, AppliesBehindTheHeaderAndKeepsIt) {
    const TPair p;
    TBytes patch;
    std::string reason;
    ASSERT_TRUE(MakePatch(GetParam().Format, p.Original, p.Edited, patch, reason)) << reason;
    for (const auto& [image, expected] : {std::pair{p.HeaderedOriginal, p.HeaderedEdited},
                                          std::pair{p.Original, p.Edited}}) {
        TBytes patched = image;
        ASSERT_TRUE(ApplyPatchToImage(patched, patch, GetParam().HeaderlessOption, reason))
            << reason;
        EXPECT_EQ(patched, expected);
    }
}

TEST_P(HeaderlessPatchTest, DiffOfHeaderedImagesIsTheHeaderlessPatchUnlessKept) {
    const TPair p;
    TBytes headerless, made, kept, withHeaders;
    std::string reason;
    ASSERT_TRUE(MakePatch(GetParam().Format, p.Original, p.Edited, headerless, reason));
    ASSERT_TRUE(
        MakePatch(GetParam().Format, p.HeaderedOriginal, p.HeaderedEdited, withHeaders, reason));
    ASSERT_TRUE(MakeImagePatch(GetParam().Format, p.HeaderedOriginal, p.HeaderedEdited, false, made,
                               reason));
    ASSERT_TRUE(MakeImagePatch(GetParam().Format, p.HeaderedOriginal, p.HeaderedEdited, true, kept,
                               reason));
    EXPECT_EQ(made, headerless);
    EXPECT_EQ(kept, withHeaders);
    EXPECT_NE(made, kept);
}

INSTANTIATE_TEST_SUITE_P(Formats, HeaderlessPatchTest, testing::ValuesIn(Formats),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(HeaderedPatch, BpsForAHeaderedImageIsRefusedOnOneWithout) {
    const TPair p;
    const TBytes patch = MakeBpsPatch(p.HeaderedOriginal, p.HeaderedEdited);
    TBytes image = p.Original;
    std::string reason;
    EXPECT_FALSE(ApplyPatchToImage(image, patch, false, reason));
    EXPECT_NE(reason.find("for an image with a 512-byte copier header"), std::string::npos)
        << reason;
    EXPECT_NE(reason.find("expects 1049088 bytes"), std::string::npos) << reason;
    EXPECT_EQ(image, p.Original);
}

TEST(HeaderedPatch, BpsOfAnotherImageBehindAHeaderIsRefusedAsBefore) {
    const TPair p;
    const TBytes patch = MakeBpsPatch(p.Original, p.Edited);
    TBytes image = Joined(p.Header, p.Edited);  // the right size, other bytes
    std::string reason;
    EXPECT_FALSE(ApplyPatchToImage(image, patch, false, reason));
    EXPECT_NE(reason.find("the patch is for another image: it expects 1048576 bytes"),
              std::string::npos)
        << reason;
    EXPECT_EQ(image, Joined(p.Header, p.Edited));
}

// Without the option an IPS applies to the file as it is, header included, as before: the
// result is the plain IPS applier's on the whole file.
TEST(HeaderedPatch, IpsWithoutTheOptionAppliesToTheWholeFile) {
    const TPair p;
    TBytes patch, expected;
    std::string reason;
    ASSERT_TRUE(MakeIpsPatch(p.Original, p.Edited, patch, reason)) << reason;
    ASSERT_TRUE(ApplyIpsPatch(p.HeaderedOriginal, patch.data(), patch.size(), expected, reason));
    TBytes image = p.HeaderedOriginal;
    ASSERT_TRUE(ApplyPatchToImage(image, patch, false, reason)) << reason;
    EXPECT_EQ(image, expected);
    EXPECT_NE(image, p.HeaderedEdited);
}

// An IPS that cuts the image counts the size behind the header too.
TEST(HeaderedPatch, HeaderlessIpsCutsBehindTheHeader) {
    const TPair p;
    const TBytes shorter(p.Original.begin(), p.Original.end() - 1024);
    TBytes patch;
    std::string reason;
    ASSERT_TRUE(MakeIpsPatch(p.Original, shorter, patch, reason)) << reason;
    TBytes image = p.HeaderedOriginal;
    ASSERT_TRUE(ApplyPatchToImage(image, patch, true, reason)) << reason;
    EXPECT_EQ(image, Joined(p.Header, shorter));
}

TEST(HeaderedPatch, HeaderIsKnownBySize) {
    EXPECT_TRUE(HasCopierHeaderBySize(512));
    EXPECT_TRUE(HasCopierHeaderBySize((1 << 20) + 512));
    EXPECT_FALSE(HasCopierHeaderBySize(1 << 20));
    EXPECT_FALSE(HasCopierHeaderBySize((1 << 20) + 511));
}

// The same through polychar: files in, files out.
struct THeaderedFiles {
    TTempDir Dir;
    TPair P;
    std::filesystem::path Original = Dir / "original.smc";
    std::filesystem::path Edited = Dir / "edited.smc";
    std::filesystem::path Out = Dir / "out.smc";
    THeaderedFiles() {
        WriteBytes(Original, P.HeaderedOriginal);
        WriteBytes(Edited, P.HeaderedEdited);
    }
    std::string operator()(const char* Name) const { return (Dir / Name).string(); }
};

TEST(HeaderedPatchCli, DiffWritesTheHeaderlessPatchAndPatchKeepsTheHeader) {
    THeaderedFiles f;
    for (const char* name : {"edit.bps", "edit.ips"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(RunCli(f.Dir, {"diff", f.Original, f.Edited, "-o", f(name)}).Status, 0);
        TBytes headerless;
        std::string reason;
        ASSERT_TRUE(
            MakePatch(*PatchFormatOfFile(name), f.P.Original, f.P.Edited, headerless, reason));
        EXPECT_EQ(ReadBytes(f(name)), headerless);

        std::vector<std::string> args = {"patch", f.Original, f(name), "-o", f.Out.string()};
        if (std::string(name) == "edit.ips")
            args.push_back("--headerless-patch");
        const TCliRun run = RunCli(f.Dir, args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(ReadBytes(f.Out), f.P.HeaderedEdited);
        std::filesystem::remove(f.Out);
    }
}

TEST(HeaderedPatchCli, KeepHeaderWritesThePatchOfTheFiles) {
    THeaderedFiles f;
    ASSERT_EQ(
        RunCli(f.Dir, {"diff", f.Original, f.Edited, "-o", f("kept.bps"), "--keep-header"}).Status,
        0);
    EXPECT_EQ(ReadBytes(f("kept.bps")), MakeBpsPatch(f.P.HeaderedOriginal, f.P.HeaderedEdited));
}

TEST(HeaderedPatchCli, HeaderedBpsOnAnImageWithoutHeaderIsRefused) {
    THeaderedFiles f;
    WriteBytes(f("bare.smc"), f.P.Original);
    WriteBytes(f("headered.bps"), MakeBpsPatch(f.P.HeaderedOriginal, f.P.HeaderedEdited));
    const TCliRun run = RunCli(f.Dir, {"patch", f("bare.smc"), f("headered.bps"), "-o", f.Out});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("copier header"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(f.Out));
}

TEST(HeaderedPatchCli, DifferentHeadersAreNoted) {
    THeaderedFiles f;
    WriteBytes(f.Edited, Joined(CopierHeader(0x02), f.P.Edited));
    const TCliRun run = RunCli(f.Dir, {"diff", f.Original, f.Edited, "-o", f("edit.bps")});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Err.find("the copier headers differ"), std::string::npos) << run.Err;
}

}  // namespace

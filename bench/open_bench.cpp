// Opening a 1 MiB and a 4 MiB synthetic image from a file: load, version check and
// ReadCharacters, as `polychar info` does it and as the window's Open does it, against reading
// the same file into memory with plain standard-library I/O.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <vector>

#include "bench_fixtures.h"
#include "bench_summary.h"
#include "model/character_document.h"
#include "model/character_table.h"
#include "rom/bitstream.h"
#include "rom/crc32.h"
#include "rom/file_io.h"

namespace {

// Each image is built and written on the first request and reused by later calls, so the baseline
// and the benchmarks that read from a file get the same bytes. They call this before their timing
// loops, which keeps the writing out of the figures. The static pointers remove the files at
// program exit.
const TTempFile& ImageFile(int64_t MiB) {
    static std::unique_ptr<TTempFile> one, four;
    // Any size other than 1 shares the second slot, so a third size would need a pointer of its
    // own.
    auto& file = MiB == 1 ? one : four;
    if (!file) {
        TSampleOptions options;
        // MiB to bytes: 4 << 20 is 4,194,304.
        options.Size = MiB << 20;
        file = std::make_unique<TTempFile>("polychar-open-bench-" + std::to_string(MiB) + ".smc",
                                           BuildSampleRom(options));
    }
    return *file;
}

void Baseline_ReadFile(benchmark::State& State, int64_t MiB) {
    const std::string& path = ImageFile(MiB).Path();
    for (auto _ : State) {
        // Opened at the end so that tellg gives the size; without the seek back to 0 the read
        // would find nothing left.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}

// TBitStream::LoadFromFile, the version check and ReadCharacters.
void Open(benchmark::State& State, int64_t MiB) {
    const std::string& path = ImageFile(MiB).Path();
    // Outside the loop, so building and destroying the table is not timed, while the TBitStream's
    // is.
    TCharacters table;
    for (auto _ : State) {
        TBitStream rom;
        if (!rom.LoadFromFile(path, nullptr))
            State.SkipWithError("cannot load");
        // Must come before ReadCharacters, which takes the header flag found here.
        const TVersionCheck check = CheckRomVersion(rom);
        if (check.Result != TRomVersion::Accepted)
            State.SkipWithError("refused");
        ReadCharacters(rom, check.HasCopierHeader, table);
        benchmark::DoNotOptimize(table.data());
    }
}

// The window's Open after its dialog: the file read whole, then the session's open (version
// check, ReadCharacters, character 0 shown, history emptied).
void OpenWindowPath(benchmark::State& State, int64_t MiB) {
    const std::string path = ImageFile(MiB).Path();
    TNullView view;
    for (auto _ : State) {
        // A new session per iteration, so no open starts from the state of the last; its
        // construction and destruction count in the time, unlike in SessionOpenOnly.
        TCharacterDocument session(view);
        std::vector<uint8_t> bytes;
        std::string error;
        if (!ReadFileBytes(path, bytes, error))
            State.SkipWithError("cannot read");
        if (!session.OpenImage(std::move(bytes), "bench.smc"))
            State.SkipWithError("refused");
        benchmark::DoNotOptimize(session.Characters().data());
    }
}

// The two halves of the window's path.
void ReadFileBytesOnly(benchmark::State& State, int64_t MiB) {
    const std::string path = ImageFile(MiB).Path();
    for (auto _ : State) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!ReadFileBytes(path, bytes, error))
            State.SkipWithError("cannot read");
        benchmark::DoNotOptimize(bytes.data());
    }
}

// The image stays in memory, so no file access enters this half.
void SessionOpenOnly(benchmark::State& State, int64_t MiB) {
    TSampleOptions options;
    options.Size = MiB << 20;
    const std::vector<uint8_t> image = BuildSampleRom(options);
    TNullView view;
    for (auto _ : State) {
        // OpenImage is given the vector to keep, so each iteration needs a fresh copy, made while
        // the timer is stopped.
        State.PauseTiming();
        std::vector<uint8_t> bytes = image;
        auto session = std::make_unique<TCharacterDocument>(view);
        State.ResumeTiming();
        if (!session->OpenImage(std::move(bytes), "bench.smc"))
            State.SkipWithError("refused");
        benchmark::DoNotOptimize(session->Characters().data());
        State.PauseTiming();
        // The session is on the heap so that it can be destroyed here, inside the pause; a local
        // one would be destroyed after timing resumes.
        session.reset();
        State.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(Baseline_ReadFile, 1MiB, 1)
    ->Name("Baseline/ReadFile/1MiB")
    ->Unit(benchmark::kMicrosecond);
// With no Name call the benchmark is called Open/1MiB, from the function and the capture label,
// and the goals in main look it up by that.
BENCHMARK_CAPTURE(Open, 1MiB, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenWindowPath, 1MiB, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Baseline_ReadFile, 4MiB, 4)
    ->Name("Baseline/ReadFile/4MiB")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Open, 4MiB, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenWindowPath, 4MiB, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadFileBytesOnly, 4MiB, 4)
    ->Name("Part/ReadFileBytes/4MiB")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SessionOpenOnly, 4MiB, 4)
    ->Name("Part/SessionOpenImage/4MiB")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    BuildCRC32Table();
    // Names must match the registered ones exactly, or the row reads "(not run)". A goal of 1.5
    // lets an open take 300 us against a 200 us baseline; 0 prints the ratio without judging it. A
    // missed goal does not change the exit code.
    return RunBenchmarksWithSummary(argc, argv,
                                    {{"Open/1MiB", "Baseline/ReadFile/1MiB", 1.5},
                                     {"OpenWindowPath/1MiB", "Baseline/ReadFile/1MiB", 1.5},
                                     {"Open/4MiB", "Baseline/ReadFile/4MiB", 1.5},
                                     {"OpenWindowPath/4MiB", "Baseline/ReadFile/4MiB", 1.5},
                                     {"Part/ReadFileBytes/4MiB", "Baseline/ReadFile/4MiB", 0},
                                     {"Part/SessionOpenImage/4MiB", "Baseline/ReadFile/4MiB", 0}});
}

// Patches of a 4 MiB synthetic image: `polychar diff` (both files read, the patch made) against
// reading both files, and `polychar patch` (image and patch read, the patch checked and
// applied) against reading the image. Writing the result is left out: the save flushes to
// disk, which would measure the disk, not the patch code.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench_fixtures.h"
#include "bench_summary.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/patch_file.h"
#include "patch_pairs.h"
#include "rom/crc32.h"
#include "rom/file_io.h"
#include "script_pairs.h"

namespace {

// The image as an edit leaves it: one record grown by two bytes in the middle of the
// character bank, so every record behind it moves, a few bytes of it changed.
std::vector<uint8_t> EditedImage(const std::vector<uint8_t>& Original) {
    std::vector<uint8_t> edited = Original;
    const size_t region = static_cast<size_t>(PointerTableOffset(false));
    const size_t end = region + RomLayout::CharacterRegionSize;
    const size_t at = region + RomLayout::CharacterRegionSize / 3;
    std::copy_backward(Original.begin() + static_cast<std::ptrdiff_t>(at),
                       Original.begin() + static_cast<std::ptrdiff_t>(end - 2),
                       edited.begin() + static_cast<std::ptrdiff_t>(end));
    for (size_t i = at - 40; i < at + 2; i += 3)
        edited[i] ^= 0x5A;
    return edited;
}

struct TFiles {
    std::vector<uint8_t> Original = LargeCharacterImage(4 << 20);
    std::vector<uint8_t> Edited = EditedImage(Original);
    TTempFile OriginalFile{"polychar-patch-bench-original.smc", Original};
    TTempFile EditedFile{"polychar-patch-bench-edited.smc", Edited};
    TTempFile BpsFile{"polychar-patch-bench.bps", MakeBpsPatch(Original, Edited)};
};

const TFiles& Files() {
    static const auto files = std::make_unique<TFiles>();
    return *files;
}

std::vector<uint8_t> Read(const std::string& Path, benchmark::State& State) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(Path, bytes, error, TReadSource::Stream))
        State.SkipWithError("cannot read");
    return bytes;
}

void Baseline_ReadBothFiles(benchmark::State& State) {
    const TFiles& f = Files();
    for (auto _ : State) {
        const auto a = Read(f.OriginalFile.Path(), State);
        const auto b = Read(f.EditedFile.Path(), State);
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
}

void Diff(benchmark::State& State, TPatchFormat Format) {
    const TFiles& f = Files();
    for (auto _ : State) {
        const auto a = Read(f.OriginalFile.Path(), State);
        const auto b = Read(f.EditedFile.Path(), State);
        std::vector<uint8_t> patch;
        std::string reason;
        if (!MakePatch(Format, a, b, patch, reason))
            State.SkipWithError("refused");
        State.counters["patch_bytes"] = static_cast<double>(patch.size());
        benchmark::DoNotOptimize(patch.data());
    }
}

void Baseline_ReadImage(benchmark::State& State) {
    const TFiles& f = Files();
    for (auto _ : State) {
        const auto a = Read(f.OriginalFile.Path(), State);
        benchmark::DoNotOptimize(a.data());
    }
}

void ApplyBps(benchmark::State& State) {
    const TFiles& f = Files();
    for (auto _ : State) {
        const auto rom = Read(f.OriginalFile.Path(), State);
        const auto patch = Read(f.BpsFile.Path(), State);
        std::vector<uint8_t> result;
        std::string reason;
        if (!ApplyPatch(rom, patch, result, reason))
            State.SkipWithError("refused");
        benchmark::DoNotOptimize(result.data());
    }
}

// The patch code alone, images in memory.
void MakeBpsOnly(benchmark::State& State) {
    const TFiles& f = Files();
    for (auto _ : State) {
        const auto patch = MakeBpsPatch(f.Original, f.Edited);
        benchmark::DoNotOptimize(patch.data());
    }
}

void ApplyBpsOnly(benchmark::State& State) {
    const TFiles& f = Files();
    const auto patch = MakeBpsPatch(f.Original, f.Edited);
    for (auto _ : State) {
        std::vector<uint8_t> result;
        std::string reason;
        if (!ApplyBpsPatch(f.Original, patch.data(), patch.size(), result, reason))
            State.SkipWithError("refused");
        benchmark::DoNotOptimize(result.data());
    }
}

// The pairs of the size goal: the fifteen of the best delta patcher's figures (bench/data/
// peer-patches), made as a user makes them, then those whose best patch their shape sets. The
// time baseline of each is the linear diff: SourceRead where the two images agree at the same
// offset, TargetRead elsewhere, with the three CRC-32s of the format.
constexpr size_t PeerPairCount = 15;

const std::vector<TPatchPair>& Pairs() {
    static const std::vector<TPatchPair> pairs = [] {
        std::vector<TPatchPair> all = PeerPairs();
        for (TPatchPair& pair : PatchPairs())
            all.push_back(std::move(pair));
        return all;
    }();
    return pairs;
}

void Number(std::vector<uint8_t>& Out, uint64_t Value) {
    for (;;) {
        const auto low = static_cast<uint8_t>(Value & 0x7F);
        Value >>= 7;
        if (Value == 0) {
            Out.push_back(static_cast<uint8_t>(0x80 | low));
            return;
        }
        Out.push_back(low);
        --Value;
    }
}

void Put32(std::vector<uint8_t>& Out, uint32_t Value) {
    for (int b = 0; b < 4; ++b)
        Out.push_back(static_cast<uint8_t>(Value >> (8 * b)));
}

std::vector<uint8_t> LinearBps(const std::vector<uint8_t>& S, const std::vector<uint8_t>& T) {
    std::vector<uint8_t> out{'B', 'P', 'S', '1'};
    Number(out, S.size());
    Number(out, T.size());
    Number(out, 0);
    const size_t common = std::min(S.size(), T.size());
    auto same = [&](size_t I) { return I < common && S[I] == T[I]; };
    for (size_t i = 0; i < T.size();) {
        size_t j = i;
        const bool agree = same(i);
        while (j < T.size() && same(j) == agree)
            ++j;
        Number(out, (static_cast<uint64_t>(j - i - 1) << 2) | (agree ? 0 : 1));
        if (!agree)
            out.insert(out.end(), T.begin() + static_cast<std::ptrdiff_t>(i),
                       T.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    Put32(out, Crc32Of(S.data(), S.size()));
    Put32(out, Crc32Of(T.data(), T.size()));
    Put32(out, Crc32Of(out.data(), out.size()));
    return out;
}

void PairDiff(benchmark::State& State, size_t Index) {
    const TPatchPair& pair = Pairs()[Index];
    size_t size = 0;
    for (auto _ : State) {
        const auto patch = MakeBpsPatch(pair.Original, pair.Edited);
        size = patch.size();
        benchmark::DoNotOptimize(patch.data());
    }
    State.counters["patch_bytes"] = static_cast<double>(size);
    if (pair.PeerSize > 0)
        State.counters["size_to_peer"] =
            static_cast<double>(size) / static_cast<double>(pair.PeerSize);
}

void PairLinearDiff(benchmark::State& State, size_t Index) {
    const TPatchPair& pair = Pairs()[Index];
    for (auto _ : State) {
        const auto patch = LinearBps(pair.Original, pair.Edited);
        benchmark::DoNotOptimize(patch.data());
    }
}

BENCHMARK(Baseline_ReadBothFiles)
    ->Name("Baseline/ReadBothFiles/4MiB")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Diff, Bps, TPatchFormat::Bps)
    ->Name("Diff/Bps/4MiB")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Diff, Ips, TPatchFormat::Ips)
    ->Name("Diff/Ips/4MiB")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Baseline_ReadImage)->Name("Baseline/ReadImage/4MiB")->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyBps)->Name("Apply/Bps/4MiB")->Unit(benchmark::kMicrosecond);
BENCHMARK(MakeBpsOnly)->Name("Part/MakeBpsPatch/4MiB")->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyBpsOnly)->Name("Part/ApplyBpsPatch/4MiB")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    BuildCRC32Table();
    // Keep freed 4 MiB buffers in the heap: otherwise glibc hands them back to the system
    // between iterations whenever more than one is alive, and the page faults of the next
    // iteration, not the patch code, make up most of what is measured.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    std::vector<TRatioGoal> goals = {{"Diff/Bps/4MiB", "Baseline/ReadBothFiles/4MiB", 3},
                                     {"Diff/Ips/4MiB", "Baseline/ReadBothFiles/4MiB", 3},
                                     {"Apply/Bps/4MiB", "Baseline/ReadImage/4MiB", 2},
                                     {"Part/MakeBpsPatch/4MiB", "Baseline/ReadBothFiles/4MiB", 0},
                                     {"Part/ApplyBpsPatch/4MiB", "Baseline/ReadImage/4MiB", 0}};
    std::vector<TCounterGoal> counters;
    for (size_t k = 0; k < Pairs().size(); ++k) {
        const std::string name = "Pair/" + Pairs()[k].Name;
        const std::string baseline = "Baseline/LinearDiff/" + Pairs()[k].Name;
        benchmark::RegisterBenchmark(baseline.c_str(), PairLinearDiff, k)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name.c_str(), PairDiff, k)->Unit(benchmark::kMicrosecond);
        goals.push_back({name, baseline, 2});
        // At most the peer's size (the insert: its new bytes and one byte more of head).
        if (Pairs()[k].PeerSize > 0)
            counters.push_back({name, "size_to_peer", k < PeerPairCount ? 1.0 : 1.0001});
    }
    return RunBenchmarksWithSummary(argc, argv, std::move(goals), std::move(counters));
}

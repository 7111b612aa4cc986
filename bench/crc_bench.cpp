// The CRC-32 of a 4 MiB image (what a BPS patch records of its source and its target, and the
// window of the file it watches) against a copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_summary.h"
#include "rom/crc32.h"
#include "sample/sample_rom.h"

namespace {

const std::vector<uint8_t>& Image() {
    static const std::vector<uint8_t> image = BuildSampleRom({.Size = 4 << 20});
    return image;
}

void Baseline_Memcpy(benchmark::State& State) {
    const std::vector<uint8_t>& image = Image();
    std::vector<uint8_t> copy(image.size());
    for (auto _ : State) {
        std::memcpy(copy.data(), image.data(), image.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void Crc32OfImage(benchmark::State& State) {
    const std::vector<uint8_t>& image = Image();
    for (auto _ : State)
        benchmark::DoNotOptimize(Crc32Of(image.data(), image.size()));
}

void CalcCrc32OfImage(benchmark::State& State) {
    const std::vector<uint8_t>& image = Image();
    for (auto _ : State)
        benchmark::DoNotOptimize(CalcCRC32(0, image.data(), static_cast<uint32_t>(image.size())));
}

BENCHMARK(Baseline_Memcpy)->Name("Baseline/Memcpy/4MiB")->Unit(benchmark::kMicrosecond);
BENCHMARK(Crc32OfImage)->Name("Crc32Of/4MiB")->Unit(benchmark::kMicrosecond);
BENCHMARK(CalcCrc32OfImage)->Name("CalcCRC32/4MiB")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    BuildCRC32Table();
    return RunBenchmarksWithSummary(argc, argv,
                                    {{"Crc32Of/4MiB", "Baseline/Memcpy/4MiB", 0},
                                     {"CalcCRC32/4MiB", "Baseline/Memcpy/4MiB", 0}});
}

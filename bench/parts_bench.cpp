// The parts every edit, Undo and Redo is made of, each on its own, so a missed goal of the
// command benchmarks can be traced to the part that costs. Same image and baseline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_fixtures.h"
#include "bench_summary.h"
#include "model/character_table.h"
#include "rom/bitstream.h"
#include "rom/crc32.h"

namespace {

constexpr int Batch = 16;

void Baseline_CopyRegion(benchmark::State& State) {
    std::vector<uint8_t> from(RomLayout::CharacterRegionSize, 0x5A);
    std::vector<uint8_t> to(RomLayout::CharacterRegionSize);
    for (auto _ : State) {
        benchmark::DoNotOptimize(from.data());
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Baseline_CopyRegion)->Name("Baseline/CopyRegion");

struct TImage {
    TBitStream Rom;
    TCharacters Table{};
    TImage() {
        Rom.Assign(LargeCharacterImage());
        ReadCharacters(Rom, false, Table);
    }
};

const int32_t Region = PointerTableOffset(false);

// The snapshot every edit takes: CharacterRegion copied, the entry before kept as what differs.
void Part_CreateUndoBuffer(benchmark::State& State) {
    TImage image;
    while (State.KeepRunningBatch(Batch)) {
        for (int j = 0; j < Batch; ++j)
            image.Rom.CreateUndoBuffer(Region, RomLayout::CharacterRegionSize);
        State.PauseTiming();
        image.Rom.ClearUndoBuffer();
        State.ResumeTiming();
    }
}
BENCHMARK(Part_CreateUndoBuffer)->Name("Part/CreateUndoBuffer");

// The image half of Undo and Redo: a snapshot written back into the image.
void Part_HistoryStep(benchmark::State& State) {
    TImage image;
    image.Rom.CreateUndoBuffer(Region, RomLayout::CharacterRegionSize);
    image.Rom.Undo();  // two entries: every step now writes one back
    for (auto _ : State) {
        if (image.Rom.CanRedo())
            image.Rom.Redo();
        else
            image.Rom.Undo();
    }
}
BENCHMARK(Part_HistoryStep)->Name("Part/HistoryStepWriteBack");

void Part_ReadCharacters(benchmark::State& State) {
    TImage image;
    for (auto _ : State) {
        ReadCharacters(image.Rom, false, image.Table);
        benchmark::DoNotOptimize(image.Table.data());
    }
}
BENCHMARK(Part_ReadCharacters)->Name("Part/ReadCharacters");

void Part_CheckWriteBack(benchmark::State& State) {
    TImage image;
    for (auto _ : State)
        benchmark::DoNotOptimize(CheckWriteBack(image.Rom, false, image.Table));
}
BENCHMARK(Part_CheckWriteBack)->Name("Part/CheckWriteBack");

void Part_WriteCharacters(benchmark::State& State) {
    TImage image;
    for (auto _ : State) {
        WriteCharacters(image.Rom, false, image.Table);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Part_WriteCharacters)->Name("Part/WriteCharacters");

// Encoding all 26 records, as both CheckWriteBack and WriteCharacters do.
void Part_EncodeTable(benchmark::State& State) {
    TImage image;
    std::vector<uint8_t> out;
    out.reserve(RomLayout::CharacterRegionSize);
    for (auto _ : State) {
        out.clear();
        for (const TCharacter& c : image.Table)
            c.AppendTo(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Part_EncodeTable)->Name("Part/EncodeTable");

// The copy of the current record an edit keeps to undo a refused write-back.
void Part_CopyCharacter(benchmark::State& State) {
    TImage image;
    for (auto _ : State) {
        TCharacter copy = image.Table[0];
        benchmark::DoNotOptimize(copy.Points.data());
    }
}
BENCHMARK(Part_CopyCharacter)->Name("Part/CopyLargeCharacter");

}  // namespace

int main(int argc, char** argv) {
    BuildCRC32Table();
    std::vector<TRatioGoal> parts;
    for (const char* name : {"Part/CreateUndoBuffer", "Part/HistoryStepWriteBack",
                             "Part/ReadCharacters", "Part/CheckWriteBack", "Part/WriteCharacters",
                             "Part/EncodeTable", "Part/CopyLargeCharacter"})
        parts.push_back({name, "Baseline/CopyRegion", 0});
    return RunBenchmarksWithSummary(argc, argv, parts);
}

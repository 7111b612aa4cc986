// Each editing command on a large character, Undo and Redo with the re-read of all 26
// characters, and the memory each history entry holds; against copying CharacterRegion once.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "bench_fixtures.h"
#include "bench_summary.h"
#include "model/character_table.h"
#include "model/view_interaction.h"
#include "rom/crc32.h"

namespace {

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

// A session with the large character shown, its selection set for every command: polygon 0,
// edge 1 (from vertex 1 to vertex 2), vertex 1 (used by polygon 0 only), a press position
// for Add New Polygon.
struct TEditFixture {
    TNullView View;
    TCharacterDocument Document{View};
    TViewInteraction Interaction{Document};

    TEditFixture() {
        Document.OpenImage(LargeCharacterImage(), "large.smc");
        Interaction.Editor.SelectedPolygon = 0;
        Interaction.Editor.SelectedEdge = 1;
        Interaction.Editor.SelectedVertex = 1;
        Interaction.Editor.LastMouseX = 100;
        Interaction.Editor.LastMouseY = 60;
    }
};

// Pausing the timer costs more than a microsecond on this kind of machine (a part of which the
// timing counts), so commands run in batches (one iteration is one command); the undo of the
// batch, outside the timing, puts the image back, so every batch edits the same character and
// the history stays short. Commands that can repeat on the character run in long batches;
// those the character limits (vertices to delete, polygons to add) in batches of 8 or fewer.
constexpr int Batch = 8;
constexpr int LongBatch = 32;

using TStep = std::function<bool(TViewInteraction&, int)>;

void RunCommand(benchmark::State& State, const TStep& Command, int Size = Batch) {
    TEditFixture f;
    const std::vector<uint8_t> opened = f.Document.Rom().Bytes();
    while (State.KeepRunningBatch(Size)) {
        bool done = true;
        for (int j = 0; j < Size; ++j)
            done = Command(f.Interaction, j) && done;
        State.PauseTiming();
        if (!done || f.Document.Rom().UndoIndex() != Size) {
            State.SkipWithError("a command was refused or recorded nothing");
            break;
        }
        for (int j = 0; j < Size; ++j)
            f.Document.Undo();
        State.ResumeTiming();
    }
    if (f.Document.Rom().Bytes() != opened)
        State.SkipWithError("undo did not restore the image");
}

using TCommand = bool (*)(TViewInteraction&);

void RegisterCommand(const char* Name, TCommand Command, int Size = LongBatch) {
    benchmark::RegisterBenchmark(Name, [Command, Size](benchmark::State& State) {
        RunCommand(
            State, [Command](TViewInteraction& S, int) { return Command(S); }, Size);
    });
}

void RegisterStep(const char* Name, TStep Step, int Size = Batch) {
    benchmark::RegisterBenchmark(
        Name, [Step, Size](benchmark::State& State) { RunCommand(State, Step, Size); });
}

void RegisterCommands() {
    RegisterCommand("Command/FlipByX", [](TViewInteraction& S) { return S.Document().FlipX(); });
    RegisterCommand("Command/FlipByY", [](TViewInteraction& S) { return S.Document().FlipY(); });
    RegisterCommand("Command/ShiftUp", [](TViewInteraction& S) { return S.Document().ShiftUp(); });
    RegisterCommand("Command/ShiftDown",
                    [](TViewInteraction& S) { return S.Document().ShiftDown(); });
    RegisterCommand("Command/ShiftLeft",
                    [](TViewInteraction& S) { return S.Document().ShiftLeft(); });
    RegisterCommand("Command/ShiftRight",
                    [](TViewInteraction& S) { return S.Document().ShiftRight(); });
    // Splits edge 1 of polygon 0 again and again: each new vertex is one more, record +4 (up to
    // vertex 126 of the 127 a corner can name).
    RegisterCommand(
        "Command/AddNewPoint", [](TViewInteraction& S) { return S.AddPointAtPress(); }, 16);
    // Polygons 5 to 10: six fit.
    RegisterStep(
        "Command/AddNewPolygon",
        [](TViewInteraction& S, int J) {
            S.Editor.LastMouseX = 60 + 16 * J;
            return S.AddPolygonAtPress();
        },
        10 - LargePolygonCount);
    RegisterStep("Command/DeletePoint", [](TViewInteraction& S, int J) {
        S.Editor.SelectedVertex = LargeVertexCount - 1 - J;  // unused vertices, last first
        return S.DeleteSelectedVertex();
    });
    RegisterStep(
        "Command/Deattach",
        [](TViewInteraction& S, int J) {
            S.Editor.SelectedVertex = 1 + J;  // vertices of polygon 0, which keeps 9 corners
            return S.DetachSelectedVertex(0);
        },
        16);
    RegisterCommand("Command/Add3DVolume", [](TViewInteraction& S) { return S.ToggleVolume(); });
    RegisterStep(
        "Command/VolumeColor",
        [](TViewInteraction& S, int J) { return S.ToggleVolumeColor(1 + J % 5); }, LongBatch);
    RegisterStep(
        "Command/MoveVertex",
        [](TViewInteraction& S, int J) { return S.Document().MoveVertex(1 + J, 3, -2); },
        LongBatch);
    RegisterStep(
        "Command/MoveEdge",
        [](TViewInteraction& S, int J) {
            return S.Document().MoveEdge(0, 1 + J % (LargeCorners - 1), -2, 3);
        },
        LongBatch);
}

// Undo of an edit, and Redo back; each with the re-read and the re-show. Long batches as above,
// the other direction outside the timing.
void UndoRedo(benchmark::State& State, bool TimeUndo) {
    TEditFixture f;
    for (int j = 0; j < LongBatch; ++j)
        f.Document.ShiftRight();
    for (int j = 0; j < LongBatch; ++j)
        f.Document.Undo();
    for (int j = 0; j < LongBatch; ++j)
        f.Document.Redo();  // the history holds every state
    const std::vector<uint8_t> edited = f.Document.Rom().Bytes();
    while (State.KeepRunningBatch(LongBatch)) {
        if (!TimeUndo)
            State.PauseTiming();
        for (int j = 0; j < LongBatch; ++j)
            f.Document.Undo();
        if (TimeUndo)
            State.PauseTiming();
        else
            State.ResumeTiming();
        for (int j = 0; j < LongBatch; ++j)
            f.Document.Redo();
        if (TimeUndo)
            State.ResumeTiming();
    }
    if (f.Document.Rom().Bytes() != edited)
        State.SkipWithError("undo and redo did not agree");
}
void Undo(benchmark::State& State) {
    UndoRedo(State, true);
}
void Redo(benchmark::State& State) {
    UndoRedo(State, false);
}
BENCHMARK(Undo)->Name("History/Undo");
BENCHMARK(Redo)->Name("History/Redo");

size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;  // small blocks and blocks of their own mapping
}

// Bytes held per history entry after 100,000 edits.
void HistoryMemory(benchmark::State& State) {
    constexpr int Edits = 100000;
    for (auto _ : State) {
        TEditFixture f;
        f.Document.ShiftRight();  // first-use allocations of the session
        f.Document.Undo();
        f.Document.Rom().ClearUndoBuffer();
        const size_t before = HeapInUse();
        for (int i = 0; i < Edits; ++i) {
            if (i & 1)
                f.Document.ShiftLeft();
            else
                f.Document.ShiftRight();
        }
        const size_t after = HeapInUse();
        const int entries = f.Document.Rom().UndoList().Count();
        State.counters["entries"] = entries;
        State.counters["bytes_per_entry"] =
            static_cast<double>(after - before) / static_cast<double>(entries);
    }
}
BENCHMARK(HistoryMemory)->Name("Memory/HistoryEntry")->Iterations(1)->Unit(benchmark::kMillisecond);

// Growth that is not the history's: 100,000 edits each undone again, so the history stays two
// entries long; whatever the heap holds more afterwards grew elsewhere.
void OtherGrowth(benchmark::State& State) {
    constexpr int Cycles = 50000;
    for (auto _ : State) {
        TEditFixture f;
        f.Document.ShiftRight();
        f.Document.Undo();
        f.Interaction.AddPointAtPress();
        f.Document.Undo();
        const size_t before = HeapInUse();
        for (int i = 0; i < Cycles; ++i) {
            f.Document.ShiftRight();
            f.Document.Undo();
            f.Interaction.AddPointAtPress();
            f.Document.Undo();
        }
        State.counters["edits"] = 2 * Cycles;
        State.counters["growth_bytes"] =
            static_cast<double>(HeapInUse()) - static_cast<double>(before);
    }
}
BENCHMARK(OtherGrowth)->Name("Memory/OtherGrowth")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BuildCRC32Table();
    RegisterCommands();
    std::vector<TRatioGoal> goals;
    for (const char* name :
         {"Command/FlipByX", "Command/FlipByY", "Command/ShiftUp", "Command/ShiftDown",
          "Command/ShiftLeft", "Command/ShiftRight", "Command/AddNewPoint", "Command/AddNewPolygon",
          "Command/DeletePoint", "Command/Deattach", "Command/Add3DVolume", "Command/VolumeColor",
          "Command/MoveVertex", "Command/MoveEdge", "History/Undo", "History/Redo"})
        goals.push_back({name, "Baseline/CopyRegion", 100});
    return RunBenchmarksWithSummary(argc, argv, goals,
                                    {{"Memory/HistoryEntry", "bytes_per_entry", 300},
                                     {"Memory/OtherGrowth", "growth_bytes", 4096}});
}

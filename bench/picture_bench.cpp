// polychar sheet of the sample image against its baseline, drawing the 26 characters into the
// layer in memory: in process (read, draw, label, encode, save, what the command does after
// start-up) and as the command itself (its CPU time, start-up of Qt included).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <ctime>
#include <string>

#include "bench_fixtures.h"
#include "bench_summary.h"
#include "model/character_drawing.h"
#include "model/character_table.h"
#include "render/character_sheet.h"
#include "render/picture_files.h"
#include "rom/bitstream.h"
#include "rom/crc32.h"
#include "rom/file_io.h"

// Measures making a sheet from one sample image at three depths: the drawing alone, the full path
// from file to saved sheet inside this process, and the installed command run as a child process.
// The in-process cases are compared by registered name with the drawing baseline, so the names in
// main must match those given at registration. The child's CPU time does not show in this
// process's clocks, so that case times the drawing itself and publishes its own ratio as a
// counter. Qt and the CRC table are set up in main before the benchmarks run.
extern char** environ;

namespace {

TCharacters SampleTable() {
    TBitStream rom;
    rom.Assign(BuildSampleRom());
    TCharacters table{};
    ReadCharacters(rom, false, table);
    return table;
}

// One round of the work that both the baseline and the command's ratio divide by; a change here
// shifts every ratio.
void DrawAll(TPicture& Layer, const TCharacters& Table) {
    for (const TCharacter& c : Table)
        DrawCharacterLayer(Layer, c);
    benchmark::DoNotOptimize(Layer.Pixels());
}

void Baseline_Draw26(benchmark::State& State) {
    const TCharacters table = SampleTable();
    // Created once outside the loop, so its allocation is not timed.
    TPicture layer(ViewSize, ViewSize);
    for (auto _ : State)
        DrawAll(layer, table);
}
BENCHMARK(Baseline_Draw26)->Name("Baseline/Draw26");

// What polychar sheet does once Qt has started: read the image, draw, encode, save.
void SheetInProcess(benchmark::State& State, TPictureFormat Format, const char* Name) {
    TTempFile rom("polychar-picture-bench.smc", BuildSampleRom());
    const std::string out = std::filesystem::temp_directory_path() / Name;
    for (auto _ : State) {
        std::vector<uint8_t> bytes;
        std::string reason;
        if (!ReadFileBytes(rom.Path(), bytes, reason, TReadSource::Stream))
            State.SkipWithError(reason.c_str());
        TBitStream image;
        image.Assign(std::move(bytes));
        TCharacters table{};
        ReadCharacters(image, false, table);
        const QByteArray file = SheetPictureFile(table, Format, TSheetLayout::DefaultColumns, 1);
        if (!SaveFileAtomically(out, reinterpret_cast<const uint8_t*>(file.constData()),
                                static_cast<size_t>(file.size()), reason))
            State.SkipWithError(reason.c_str());
    }
    // Each iteration saves to the same path, so a single removal after the timing is enough.
    std::filesystem::remove(out);
}
BENCHMARK_CAPTURE(SheetInProcess, Png, TPictureFormat::Png, "polychar-bench-sheet.png")
    ->Name("Sheet/Png");
BENCHMARK_CAPTURE(SheetInProcess, Svg, TPictureFormat::Svg, "polychar-bench-sheet.svg")
    ->Name("Sheet/Svg");

// Where the PNG's time goes: the sheet's pixels (26 pictures and their labels), then zlib.
void SheetImageOnly(benchmark::State& State) {
    const TCharacters table = SampleTable();
    for (auto _ : State) {
        const QImage sheet = SheetImage(table, TSheetLayout::DefaultColumns);
        benchmark::DoNotOptimize(sheet.constBits());
    }
}
BENCHMARK(SheetImageOnly)->Name("Part/SheetImage");

void EncodeOnly(benchmark::State& State) {
    // Built before the loop, which leaves only the encoding in the timing.
    const QImage sheet = SheetImage(SampleTable(), TSheetLayout::DefaultColumns);
    for (auto _ : State)
        benchmark::DoNotOptimize(EncodePng(sheet).size());
}
BENCHMARK(EncodeOnly)->Name("Part/EncodePng");

double ChildCpuSeconds(const rusage& Usage) {
    // The microsecond parts are added before scaling, so no carry is needed: 0.7 s user and 0.6 s
    // system give 1300000 microseconds, which is 1.3 s.
    return static_cast<double>(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
           static_cast<double>(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) * 1e-6;
}

double ProcessCpuSeconds() {
    timespec t{};
    // CPU time of this whole process, children excluded, so the drawing is measured in the same
    // kind of time as the child.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The command as a user runs it. Its CPU time is the child's, which the benchmark's own clock
// does not see: it is reported as counters, with the ratio to Draw26 measured here too.
void SheetCommand(benchmark::State& State) {
    TTempFile rom("polychar-picture-bench-cmd.smc", BuildSampleRom());
    const std::string out = std::filesystem::temp_directory_path() / "polychar-bench-cmd.png";
    std::vector<std::string> args = {POLYCHAR_CLI, "sheet", rom.Path(), "-o", out};
    // These pointers refer into the strings of args, which must stay unchanged until the last
    // spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const TCharacters table = SampleTable();
    TPicture layer(ViewSize, ViewSize);
    // One round is short, so the cost is averaged over many.
    constexpr int DrawRounds = 200;
    const double drawStart = ProcessCpuSeconds();
    for (int i = 0; i < DrawRounds; ++i)
        DrawAll(layer, table);
    const double draw = (ProcessCpuSeconds() - drawStart) / DrawRounds;

    double child = 0;
    int runs = 0;
    for (auto _ : State) {
        pid_t pid = 0;
        // Does not search PATH, so the first argument must be a usable path. Passing environ hands
        // the child the Qt platform chosen in main.
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            State.SkipWithError("cannot start polychar");
            break;
        }
        int status = 0;
        rusage usage{};
        // Reaps the child and returns the usage of this one alone, so runs can be summed.
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            State.SkipWithError("polychar sheet failed");
            break;
        }
        child += ChildCpuSeconds(usage);
        ++runs;
    }
    std::filesystem::remove(out);
    // With no successful run there is nothing to divide by. For example, 0.06 s over 5 runs is 12
    // ms each; against a 4 ms drawing the ratio is 3.
    if (runs > 0) {
        State.counters["child_cpu_ms"] = child / runs * 1e3;
        State.counters["draw26_ms"] = draw * 1e3;
        State.counters["ratio_to_draw26"] = child / runs / draw;
    }
}
// The count is fixed because this process mostly waits, so its own CPU time says little about how
// many runs are needed.
BENCHMARK(SheetCommand)->Name("Sheet/Command")->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, whose constructor loads the platform plugin. A
    // platform already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BuildCRC32Table();
    return RunBenchmarksWithSummary(argc, argv,
                                    {{"Sheet/Png", "Baseline/Draw26", 3},
                                     {"Sheet/Svg", "Baseline/Draw26", 3},
                                     {"Part/SheetImage", "Baseline/Draw26", 0},
                                     {"Part/EncodePng", "Baseline/Draw26", 0}},
                                    {{"Sheet/Command", "ratio_to_draw26", 3}});
}

// How fast polychar starts: `polychar --version`, `info` and `patch` of an IPS on a 1 MiB
// image, each against a C program that only reads the image and the patch and writes the
// image (startup_baseline.c). The two run in turns, so both see the same load; the figure is
// the CPU time (user and system) of the child processes, which the benchmark's own clock does
// not see, reported as counters with their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "bench_summary.h"
#include "patch/ips_patch.h"
#include "rom/crc32.h"

extern char** environ;

namespace {

struct TFiles {
    std::vector<uint8_t> Original = BuildSampleRom();
    std::vector<uint8_t> Edited = [this] {
        std::vector<uint8_t> edited = Original;
        for (size_t i = 0x48000; i < 0x48400; i += 7)
            edited[i] ^= 0x5A;
        return edited;
    }();
    TTempFile Image{"polychar-startup-bench.smc", Original};
    TTempFile Patch{"polychar-startup-bench.ips", [this] {
                        std::vector<uint8_t> patch;
                        std::string reason;
                        MakeIpsPatch(Original, Edited, patch, reason);
                        return patch;
                    }()};
    std::string Out = std::filesystem::temp_directory_path() / "polychar-startup-bench-out.smc";
};

const TFiles& Files() {
    static const auto files = std::make_unique<TFiles>();
    return *files;
}

// Runs Args to its end; the child's CPU seconds, or a negative number when it failed.
double RunCpuSeconds(std::vector<std::string> Args) {
    std::vector<char*> argv;
    for (std::string& a : Args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void Command(benchmark::State& State, std::vector<std::string> Args) {
    const TFiles& f = Files();
    for (std::string& a : Args) {
        if (a == "IMAGE")
            a = f.Image.Path();
        else if (a == "PATCH")
            a = f.Patch.Path();
        else if (a == "OUT")
            a = f.Out;
    }
    Args.insert(Args.begin(), POLYCHAR_CLI);
    const std::vector<std::string> baseline = {STARTUP_BASELINE, f.Image.Path(), f.Patch.Path(),
                                               f.Out};
    double command = 0, base = 0;
    for (auto _ : State) {
        const double c = RunCpuSeconds(Args), b = RunCpuSeconds(baseline);
        if (c < 0 || b < 0) {
            State.SkipWithError("a program failed");
            break;
        }
        command += c;
        base += b;
    }
    std::filesystem::remove(f.Out);
    if (base > 0) {
        const auto n = static_cast<double>(State.iterations());
        State.counters["cpu_us"] = command / n * 1e6;
        State.counters["baseline_cpu_us"] = base / n * 1e6;
        State.counters["ratio_to_c"] = command / base;
    }
}

BENCHMARK_CAPTURE(Command, Version, std::vector<std::string>{"--version"})
    ->Name("Startup/Version")
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Command, Info, std::vector<std::string>{"info", "IMAGE"})
    ->Name("Startup/Info")
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Command, PatchIps,
                  std::vector<std::string>{"patch", "IMAGE", "PATCH", "-o", "OUT"})
    ->Name("Startup/PatchIps/1MiB")
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BuildCRC32Table();
    return RunBenchmarksWithSummary(argc, argv, {},
                                    {{"Startup/Version", "ratio_to_c", 1.5},
                                     {"Startup/Info", "ratio_to_c", 1.5},
                                     {"Startup/PatchIps/1MiB", "ratio_to_c", 1.5}});
}

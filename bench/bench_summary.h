#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// A benchmark compared with its baseline from the same run: on a shared, noisy machine only
// the ratio means something. Goal is the largest acceptable ratio.
struct TRatioGoal {
    std::string Name;
    std::string Baseline;
    double Goal = 0;
};

// A figure a benchmark reports as a counter, with the largest acceptable value.
struct TCounterGoal {
    std::string Name;
    std::string Counter;
    double Goal = 0;
};

// The console report, followed by a table of ratios against the baselines. Times are CPU
// times per iteration; with repetitions the median is used.
class TSummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit TSummaryReporter(std::vector<TRatioGoal> Goals,
                              std::vector<TCounterGoal> Counters = {})
        : ConsoleReporter(OO_Tabular),
          FGoals(std::move(Goals)),
          FCounterGoals(std::move(Counters)) {}

    void ReportRuns(const std::vector<Run>& Runs) override {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& run : Runs) {
            if (run.error_occurred)
                continue;
            const double ns =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            // The name without the "/iterations:1" or "/repeats:3" that the run's options add.
            const benchmark::BenchmarkName& n = run.run_name;
            const std::string name = n.function_name + (n.args.empty() ? "" : "/" + n.args);
            // Counters of single runs, or the median's when there are repetitions.
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name == "median")
                for (const auto& [counter, value] : run.counters)
                    FCounters[name + ":" + counter] = value.value;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    FMedians[name] = ns;
            } else {
                FSamples[name].push_back(ns);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %12s %-26s %12s %8s %6s  %s\n", "benchmark", "ns", "baseline",
                    "baseline ns", "ratio", "goal", "");
        for (const TRatioGoal& g : FGoals) {
            const double value = Time(g.Name), base = Time(g.Baseline);
            if (value < 0 || base <= 0) {
                std::printf("%-34s %12s (not run)\n", g.Name.c_str(), "-");
                continue;
            }
            const double ratio = value / base;
            if (g.Goal <= 0) {
                std::printf("%-34s %12.0f %-26s %12.0f %8.2f %6s  %s\n", g.Name.c_str(), value,
                            g.Baseline.c_str(), base, ratio, "-", "(no goal)");
                continue;
            }
            std::printf("%-34s %12.0f %-26s %12.0f %8.2f %6.1f  %s\n", g.Name.c_str(), value,
                        g.Baseline.c_str(), base, ratio, g.Goal,
                        ratio <= g.Goal ? "met" : "MISSED");
        }
        for (const TCounterGoal& g : FCounterGoals) {
            const auto c = FCounters.find(g.Name + ":" + g.Counter);
            if (c == FCounters.end()) {
                std::printf("%-34s %s: (not run)\n", g.Name.c_str(), g.Counter.c_str());
                continue;
            }
            std::printf("%-34s %s = %.4g, goal at most %.4g  %s\n", g.Name.c_str(),
                        g.Counter.c_str(), c->second, g.Goal,
                        c->second <= g.Goal ? "met" : "MISSED");
        }
        std::fflush(stdout);
    }

private:
    double Time(const std::string& Name) const {
        if (auto m = FMedians.find(Name); m != FMedians.end())
            return m->second;
        auto s = FSamples.find(Name);
        if (s == FSamples.end() || s->second.empty())
            return -1;
        std::vector<double> v = s->second;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }

    std::vector<TRatioGoal> FGoals;
    std::vector<TCounterGoal> FCounterGoals;
    std::map<std::string, double> FCounters;
    std::map<std::string, double> FMedians;
    std::map<std::string, std::vector<double>> FSamples;
};

// main() of a benchmark executable: the usual flags, then the ratio table.
inline int RunBenchmarksWithSummary(int argc, char** argv, std::vector<TRatioGoal> Goals,
                                    std::vector<TCounterGoal> Counters = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TSummaryReporter reporter(std::move(Goals), std::move(Counters));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

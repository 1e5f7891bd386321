// A benchmark main that, after the usual table, prints each figure as a ratio against its baseline measured in
// the same run (the machine's load changes from run to run; the ratio much less), and against a goal when
// the figure has one.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

struct Ratio {
    std::string figure;    // benchmark name as reported (e.g. "BM_GameFirstFrame")
    std::string baseline;  // the one it is divided by; empty: only the goal
    double goal = 0;       // the ratio (or, without a baseline, the milliseconds) to stay under; 0: none
    bool cpu = false;      // compare CPU time instead of real time
};

class Reporter : public benchmark::ConsoleReporter {
public:
    explicit Reporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type == Run::RT_Aggregate) continue;
            const double iters = r.iterations > 0 ? static_cast<double>(r.iterations) : 1.0;
            // Names carry suffixes such as "/process_time" or "/manual_time": keyed by the part before them.
            std::string name = r.benchmark_name();
            if (auto slash = name.find('/'); slash != std::string::npos) name = name.substr(0, slash);
            real_[name] = r.real_accumulated_time / iters * 1e3;
            cpu_[name] = r.cpu_accumulated_time / iters * 1e3;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const Ratio& q : ratios_) {
            const auto& table = q.cpu ? cpu_ : real_;
            auto f = table.find(q.figure);
            if (f == table.end()) continue;
            const char* kind = q.cpu ? "CPU" : "real";
            if (q.baseline.empty()) {
                std::printf("%s: %.2f ms %s (goal <= %.2f ms: %s)\n", q.figure.c_str(), f->second, kind, q.goal,
                            f->second <= q.goal ? "met" : "not met");
                continue;
            }
            auto b = table.find(q.baseline);
            if (b == table.end() || b->second <= 0) continue;
            const double ratio = f->second / b->second;
            std::printf("%s vs %s: %.2f vs %.2f ms %s = %.2fx", q.figure.c_str(), q.baseline.c_str(), f->second,
                        b->second, kind, ratio);
            if (q.goal > 0) std::printf(" (goal <= %.2fx: %s)", q.goal, ratio <= q.goal ? "met" : "not met");
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> real_, cpu_;
};

inline int Main(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio

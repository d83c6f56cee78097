#pragma once
// Benchmarks on a shared machine: absolute times move with the load of the other builds, ratios to a bare
// baseline measured in the same run do not. A bench program lists its ratios (a measure over the sum of its
// baselines), runs its benchmarks with the console reporter and prints the ratios at the end:
//
//   ratio  BM_LoadDrlx / (BM_BareUnzip + BM_BareParse)          1.63
//
// A term names a benchmark as the console shows it ("BM_Positions/2000") and, when given, one of its counters;
// without a counter it stands for the benchmark's real time per iteration. A benchmark timed by the clock on the
// wall shows "/real_time" after its name; its term may leave that out. A repeated benchmark counts with its
// fastest repetition.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qvt::bench {

struct Term {
    Term(std::string name, std::string counterName = std::string())
        : benchmark(std::move(name)), counter(std::move(counterName))
    {
    }
    Term(const char* name) : Term(std::string(name)) {}

    std::string benchmark;
    std::string counter; // empty: the real time per iteration, in seconds
};

struct Ratio {
    Term measure;
    std::vector<Term> baselines;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            benchmark::BenchmarkName untimed = run.run_name;
            untimed.time_type.clear();
            for (const std::string& name : {run.benchmark_name(), untimed.str()}) {
                Keep(Key({name, ""}), run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
                for (const auto& [counter, value] : run.counters)
                    Keep(Key({name, counter}), value.value);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : m_ratios)
            Print(ratio);
        std::fflush(stdout);
    }

private:
    static std::string Key(const Term& term) { return term.benchmark + (term.counter.empty() ? "" : ":" + term.counter); }

    void Keep(const std::string& key, double value)
    {
        auto found = m_values.find(key);
        if (found == m_values.end())
            m_values.emplace(key, value);
        else
            found->second = std::min(found->second, value);
    }

    void Print(const Ratio& ratio) const
    {
        std::string text = Key(ratio.measure) + " / ";
        if (ratio.baselines.size() > 1)
            text += "(";
        double sum = 0.0;
        bool complete = m_values.count(Key(ratio.measure)) != 0;
        for (size_t i = 0; i < ratio.baselines.size(); ++i) {
            const std::string key = Key(ratio.baselines[i]);
            text += (i ? " + " : "") + key;
            const auto found = m_values.find(key);
            complete = complete && found != m_values.end();
            if (found != m_values.end())
                sum += found->second;
        }
        if (ratio.baselines.size() > 1)
            text += ")";
        // A filtered run leaves some terms out; their ratio is not printed.
        if (!complete || sum <= 0.0)
            return;
        std::printf("ratio  %-72s %8.3f\n", text.c_str(), m_values.at(Key(ratio.measure)) / sum);
    }

    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_values;
};

// Runs the benchmarks chosen on the command line and prints the ratios; the body of a bench program's main.
inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace qvt::bench

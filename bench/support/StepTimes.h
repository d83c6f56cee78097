#pragma once
// The steps of a walk through a drill, each timed as its wall time and its thread's processor time, reported as
// counters: the longest ("worst_ms", and "worst_step", the index the walk gave it), the longest in processor
// time ("worst_cpu_ms"), and the median and 99th percentile step ("median_ms", "p99_ms"), so that a worst step
// far above the others shows as such.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <vector>

namespace qvt::bench {

inline double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The steps, as they are timed.
class StepTimes {
public:
    template <class Step>
    void Time(int index, Step&& step)
    {
        const double cpuStart = ThreadMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        m_worstCpu = std::max(m_worstCpu, ThreadMilliseconds() - cpuStart);
        if (took.count() > m_worst) {
            m_worst = took.count();
            m_worstStep = index;
        }
        m_times.push_back(took.count());
    }

    void Report(benchmark::State& state)
    {
        std::sort(m_times.begin(), m_times.end());
        const auto at = [&](double fraction) {
            return m_times.empty() ? 0.0 : m_times[static_cast<std::size_t>(fraction * (m_times.size() - 1))];
        };
        state.counters["worst_ms"] = m_worst;
        state.counters["worst_cpu_ms"] = m_worstCpu;
        state.counters["worst_step"] = m_worstStep;
        state.counters["median_ms"] = at(0.5);
        state.counters["p99_ms"] = at(0.99);
    }

private:
    std::vector<double> m_times;
    double m_worst = 0.0;
    double m_worstCpu = 0.0;
    int m_worstStep = 0;
};


} // namespace qvt::bench

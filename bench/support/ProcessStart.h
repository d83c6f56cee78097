#pragma once
// Timing whole starts of a program: each start a fresh process, spawned with extra environment entries, timed from
// its spawn until it ends, with the processor time of the process and its threads beside the wall time.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace qvt::bench {

// What one start took, in seconds; -1 when the start failed (or ended with an error).
struct Start {
    double seconds = -1.0;
    double cpuSeconds = 0.0;
};

// Starts the command with extra environment entries (each replacing an entry of the same name) and waits for it.
inline Start RunProcess(const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment)
{
    std::vector<std::string> entries(extraEnvironment);
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        bool replaced = false;
        for (const std::string& extra : extraEnvironment)
            replaced = replaced || text.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (!replaced)
            entries.push_back(text);
    }
    std::vector<char*> environment;
    for (std::string& entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);
    std::vector<std::string> args(command);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environment.data()) != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    Start result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return result;
}

// Times each iteration by one start (manual time), after one start that is not measured (it fills the file caches
// and the program's home); the processor time per start goes to the counter cpu_ms.
inline void MeasureStarts(benchmark::State& state, const std::function<Start()>& start)
{
    if (start().seconds < 0.0) {
        state.SkipWithError("the start failed");
        return;
    }
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        const Start one = start();
        if (one.seconds < 0.0) {
            state.SkipWithError("the start failed");
            return;
        }
        state.SetIterationTime(one.seconds);
        cpuSeconds += one.cpuSeconds;
    }
    state.counters["cpu_ms"] = benchmark::Counter(1000.0 * cpuSeconds / static_cast<double>(state.iterations()));
}

// The folder of this program's own file.
inline std::string OwnFolder()
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return ".";
    std::string self(path.data(), static_cast<size_t>(length));
    return self.substr(0, self.find_last_of('/'));
}

}  // namespace qvt::bench

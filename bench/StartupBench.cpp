// From starting the program to its first painted frame, beside a bare toolkit program that shows a frame of the
// same size and paints it, started the same way in the same run. Each start is a fresh process, timed from its
// spawn until it ends; both end right after their first paint (the program through QUORVANT_EXIT_AT_FIRST_PAINT).
// The program starts with a home folder of its own, made by one start before the measures (so that every
// measured start is a second start: settings, content folders and the log are there). Run under a display
// (xvfb-run); the program is the build's bin/quorvant. Beside the wall time each start reports the processor time
// of the process and its threads (cpu_ms: the X server's share of the work is not in it), which a loaded machine
// moves less than the wall time, and the run prints the ratio of both.
//
// Run with --bare-frame, this program is the bare frame.

#include "support/RatioReport.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

// The bare frame: a top-level window of the program's first size with one panel that paints, ending as soon as
// the panel has painted.
class BareFrameApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Quorvant", wxPoint(0, 0), wxSize(980, 750));
        auto* panel = new wxPanel(frame);
        panel->Bind(wxEVT_PAINT, [panel](wxPaintEvent&) {
            wxPaintDC dc(panel);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.DrawText("Quorvant", 20, 20);
            wxTheApp->CallAfter([] { std::_Exit(0); });
        });
        frame->Maximize();
        frame->Show();
        return true;
    }
};

std::string g_self;
std::string g_program;
std::string g_home;

// What one start took: the wall time and the processor time of the process (user and system, its threads with
// it), in seconds; -1 when the start failed.
struct Start {
    double seconds = -1.0;
    double cpuSeconds = 0.0;
};

// Starts the command with extra environment entries and waits for it.
Start Run(const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment)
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

Start RunProgram()
{
    return Run({g_program}, {"HOME=" + g_home, "QUORVANT_EXIT_AT_FIRST_PAINT=1"});
}

Start RunBareFrame()
{
    return Run({g_self, "--bare-frame"}, {});
}

void Measure(benchmark::State& state, Start (*start)())
{
    if (start().seconds < 0.0) { // the first start fills the file caches (and the program's home); not measured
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

void BM_BareFrameFirstPaint(benchmark::State& state)
{
    Measure(state, RunBareFrame);
}
BENCHMARK(BM_BareFrameFirstPaint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ProgramFirstPaint(benchmark::State& state)
{
    Measure(state, RunProgram);
}
BENCHMARK(BM_ProgramFirstPaint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The folder of this program's own file.
std::string OwnFolder()
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return ".";
    std::string self(path.data(), static_cast<size_t>(length));
    return self.substr(0, self.find_last_of('/'));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--bare-frame") == 0) {
        wxApp::SetInstance(new BareFrameApp());
        return wxEntry(argc, argv);
    }
    const std::string folder = OwnFolder();
    g_self = folder + "/StartupBench";
    g_program = folder + "/../bin/quorvant";
    char home[] = "/tmp/quorvant-startup-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    g_home = home;
    using qvt::bench::Ratio;
    const int result = qvt::bench::RunWithRatios(
        argc, argv,
        {Ratio{{"BM_ProgramFirstPaint/iterations:10/manual_time"}, {{"BM_BareFrameFirstPaint/iterations:10/manual_time"}}},
         Ratio{{"BM_ProgramFirstPaint/iterations:10/manual_time", "cpu_ms"},
               {{"BM_BareFrameFirstPaint/iterations:10/manual_time", "cpu_ms"}}}});
    std::error_code error;
    std::filesystem::remove_all(g_home, error);
    return error ? 1 : result;
}

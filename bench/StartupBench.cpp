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

#include "support/ProcessStart.h"
#include "support/RatioReport.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

using qvt::bench::OwnFolder;
using qvt::bench::Start;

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

Start RunProgram()
{
    return qvt::bench::RunProcess({g_program}, {"HOME=" + g_home, "QUORVANT_EXIT_AT_FIRST_PAINT=1"});
}

Start RunBareFrame()
{
    return qvt::bench::RunProcess({g_self, "--bare-frame"}, {});
}

void BM_BareFrameFirstPaint(benchmark::State& state)
{
    qvt::bench::MeasureStarts(state, RunBareFrame);
}
BENCHMARK(BM_BareFrameFirstPaint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ProgramFirstPaint(benchmark::State& state)
{
    qvt::bench::MeasureStarts(state, RunProgram);
}
BENCHMARK(BM_ProgramFirstPaint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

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

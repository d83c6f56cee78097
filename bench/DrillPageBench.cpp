// Drawing the drill page of a band of 500 (support/DrillPages.h) into a 1920 x 1080 bitmap, as a repaint of the
// window does, and writing 20 pages of it to PDF; each beside a bare baseline of the same run: the same bitmap
// filled and 500 plain dots drawn, and 20 PDF pages of 500 plain dots. Run under a display (xvfb-run); with
// QUORVANT_BENCH_PDF=path the pages written last are kept there.

#include "field/Gui.h"
#include "foundation/PdfDocument.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "views/DrillPagePdf.h"
#include "views/DrillPanel.h"

#include "support/DrillPages.h"
#include "support/SyntheticDrill.h"
#include "support/ToolkitMain.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

constexpr int kPerformers = 500;
constexpr int kSets = 20;
constexpr int kPages = 20;
const wxSize kScreen(1920, 1080);

wxFrame* g_frame = nullptr;
DrillPanel* g_panel = nullptr;

// The band of 500 over 20 sets in its sections, on a college field; every page centred at the football zoom.
void BuildDrill()
{
    const qvt::bench::BenchDrillPage page =
        qvt::bench::MakeDrillPage({kPerformers, kSets}, kScreen, [] { return PageSetupMm(); });
    g_frame = page.frame;
    g_panel = page.panel;
}

void DrawDots(wxDC& dc)
{
    dc.SetBrush(*wxBLUE_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    for (int i = 0; i < kPerformers; ++i)
        dc.DrawCircle(100 + (i % 50) * 30, 100 + (i / 50) * 60, 5);
}

void BM_DrawPageBaseline(benchmark::State& state)
{
    wxBitmap bitmap(kScreen, 24);
    for (auto _ : state) {
        wxMemoryDC memory(bitmap);
        wxGCDC dc(memory);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        DrawDots(dc);
    }
}
BENCHMARK(BM_DrawPageBaseline)->Unit(benchmark::kMillisecond);

// A repaint: the field comes from the cached bitmap after the first paint.
void BM_DrawPage500(benchmark::State& state)
{
    wxBitmap bitmap(g_panel->GetClientSize(), 24);
    for (auto _ : state) {
        wxMemoryDC memory(bitmap);
        wxGCDC dc(memory);
        g_panel->DrawDrillPage(dc);
    }
}
BENCHMARK(BM_DrawPage500)->Unit(benchmark::kMillisecond);

// The same with the field drawn afresh every time (a change of zoom or pan).
void BM_DrawPage500NewView(benchmark::State& state)
{
    wxBitmap bitmap(g_panel->GetClientSize(), 24);
    for (auto _ : state) {
        g_panel->InvalidateFieldBitmap();
        wxMemoryDC memory(bitmap);
        wxGCDC dc(memory);
        g_panel->DrawDrillPage(dc);
    }
}
BENCHMARK(BM_DrawPage500NewView)->Unit(benchmark::kMillisecond);

void BM_WritePdfBaseline(benchmark::State& state)
{
    qvt::bench::WriteBarePdf(state, kPages, 279.4, 215.9, DrawDots);
}
BENCHMARK(BM_WritePdfBaseline)->Unit(benchmark::kMillisecond);

void BM_WritePdf20Pages(benchmark::State& state)
{
    qvt::bench::WriteDrillPages(state, *g_panel, 0, kPages - 1);
}
BENCHMARK(BM_WritePdf20Pages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithToolkit(argc, argv,
                                      {Ratio{"BM_DrawPage500", {"BM_DrawPageBaseline"}},
                                       Ratio{"BM_DrawPage500NewView", {"BM_DrawPageBaseline"}},
                                       Ratio{"BM_WritePdf20Pages", {"BM_WritePdfBaseline"}}},
                                      [] {
                                          wxInitAllImageHandlers();
                                          BuildDrill();
                                      },
                                      [] { g_frame->Destroy(); });
}

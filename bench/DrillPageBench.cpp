// Drawing the drill page of a 500-performer drill into a 1920 x 1080 bitmap, as a repaint of the window does, and
// writing a 20-page PDF of it; each beside a bare baseline of the same run: the same bitmap filled and 500 plain
// dots drawn, and 20 PDF pages of 500 plain dots. Run under a display (xvfb-run).

#include "field/Gui.h"
#include "foundation/PdfDocument.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "views/DrillPagePdf.h"
#include "views/DrillPanel.h"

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
const wxSize kScreen(1920, 1080);

wxFrame* g_frame = nullptr;
DrillPanel* g_panel = nullptr;

// A band of 500 in 20 blocks of 25, moving a little every set, on a college field with a page per set.
void BuildDrill()
{
    Gui* gui = Gui::GetInstance();
    gui->InitializeGL();
    gui->CreateGrid();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    for (int set = 1; set <= kSets; ++set)
        sets->AddNewSet(8, -1, false, true);
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    for (int i = 0; i < kPerformers; ++i) {
        const float x = -14.0f + static_cast<float>(i % 50) * 0.56f;
        const float y = -6.0f + static_cast<float>(i / 50) * 1.2f;
        auto performer = list->AddPerformer(x, y, "James");
        performer->SetTag(std::to_string(i + 1));
        performer->SetColour(wxColour(40 + i % 200, 60, 160));
        for (int set = 2; set <= kSets; ++set)
            performer->SetPosition(VECTOR3(x + 0.1875f * (set % 4), y + 0.1875f * (set % 3), 0), set, 0);
    }
    g_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, kScreen);
    g_panel = new DrillPanel(g_frame);
    g_panel->SetPageSetupProvider([] { return PageSetupMm(); });
    g_panel->SetSize(kScreen);
    for (int set = 1; set <= kSets; ++set) {
        sets->SetCurrentSetAndCount(set, 0);
        g_panel->SetDrillSet(-1);
        sets->GetSubset(set, 0)->SetPrintUserScale(0.07, 0.07);
        g_panel->ComputePageLayout(kScreen);
        g_panel->CenterField();
    }
    sets->SetCurrentSetAndCount(1, 0);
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
    const wxString path = wxFileName::CreateTempFileName("bench") + ".pdf";
    for (auto _ : state) {
        qvt::PdfDocument document;
        document.Open(path);
        for (int page = 0; page < kSets; ++page)
            DrawDots(*document.BeginPage(279.4, 215.9));
        document.Close();
    }
    wxRemoveFile(path);
}
BENCHMARK(BM_WritePdfBaseline)->Unit(benchmark::kMillisecond);

void BM_WritePdf20Pages(benchmark::State& state)
{
    const wxString path = wxFileName::CreateTempFileName("bench") + ".pdf";
    for (auto _ : state) {
        DrillPagePdf writer(*g_panel);
        if (!writer.Write(path))
            state.SkipWithError("the PDF was not written");
    }
    wxRemoveFile(path);
}
BENCHMARK(BM_WritePdf20Pages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxInitAllImageHandlers();
    wxLog::EnableLogging(false);
    BuildDrill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_frame->Destroy();
    wxEntryCleanup();
    return 0;
}

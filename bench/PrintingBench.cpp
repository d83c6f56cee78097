// Writing 100 dot-sheet pages and 100 drill pages to PDF, each beside a bare baseline of the same run: 100 pages of
// the bare PDF writer holding as many text runs and shaded rows as the dot-sheet pages (counted from their
// pagination), and 100 pages holding as many dots and labels as the drill pages. Run under a display (xvfb-run).

#include "field/Gui.h"
#include "foundation/GlobalSettings.h"
#include "foundation/PdfDocument.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "printing/DotSheetLayout.h"
#include "printing/PrintoutDotSheet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "views/DrillPagePdf.h"
#include "views/DrillPanel.h"

#include "support/DrillPages.h"
#include "support/SyntheticDrill.h"
#include "support/ToolkitMain.h"

#include <benchmark/benchmark.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <algorithm>

namespace {

using qvt::printing::DotSheetLayout;
using qvt::printing::DotSheetOptions;
using qvt::printing::PrintoutDotSheet;

constexpr int kPerformers = 100;
constexpr int kSets = 50;  // 100 subsets: 100 drill pages
constexpr int kPages = 100;
const wxSize kScreen(1600, 1000);
constexpr double kPaperWidth = 215.9;
constexpr double kPaperHeight = 279.4;

wxFrame* g_frame = nullptr;
DrillPanel* g_panel = nullptr;
PrintoutDotSheet* g_sheets = nullptr;
int g_textRuns = 0;     // of the first kPages dot-sheet pages
int g_shadedRows = 0;

PageSetupMm Letter()
{
    PageSetupMm setup;
    setup.paperWidth = kPaperWidth;
    setup.paperHeight = kPaperHeight;
    return setup;
}

// The texts and shaded rows the dot-sheet pages draw: the header's five texts and a title per column on every
// card, and each row's non-empty cells, every other row shaded.
void CountSheetContents()
{
    const DotSheetOptions options = DotSheetOptions::FromSettings();
    for (int page = 0; page < kPages && page < static_cast<int>(g_sheets->GetPages().size()); ++page) {
        for (const auto& card : g_sheets->GetPages()[page]) {
            const auto performer = PerformerListSingleton::GetInstance()->FindPerformer(card.GetNumber().utf8_string());
            if (!performer)
                continue;
            g_textRuns += 5 + 7;
            const auto rows = DotSheetLayout::BuildRows(*performer, card, options);
            g_shadedRows += (static_cast<int>(rows.size()) + 1) / 2;
            for (const auto& row : rows)
                for (const wxString* cell : {&row.setLabel, &row.across, &row.depth, &row.rehearsalMark, &row.measures,
                                             &row.countsIn, &row.countsOut, &row.stepSize})
                    g_textRuns += cell->empty() ? 0 : 1;
        }
    }
}

void BuildDrill()
{
    const qvt::bench::BenchDrillPage page = qvt::bench::MakeDrillPage({kPerformers, kSets}, kScreen, Letter);
    g_frame = page.frame;
    g_panel = page.panel;

    // Single performer sheets: one performer's 100 rows over two pages, so 100 pages hold 50 performers.
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->SetDotSheetFormat(0);
    settings->SetDotSheetMeasures(true);
    g_sheets = new PrintoutDotSheet(PrintoutDotSheet::kDefaultFontSize, "Dot Sheet");
    g_sheets->SetPageSetup([] { return Letter(); });
    g_sheets->Paginate();
    CountSheetContents();
}

// A page of shaded rows and text runs as many as a dot-sheet page holds on average, in the sheets' font.
void BM_BareSheetPages(benchmark::State& state)
{
    const int runsPerPage = g_textRuns / kPages;
    const int shadesPerPage = g_shadedRows / kPages;
    qvt::bench::WriteBarePdf(state, kPages, kPaperWidth, kPaperHeight, [=](wxDC& dc) {
        dc.SetFont(wxFont(wxFontInfo(wxSize(0, 17)).Family(wxFONTFAMILY_SWISS)));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(220, 220, 220)));
        for (int row = 0; row < shadesPerPage; ++row)
            dc.DrawRectangle(60, 100 + row * 46, 1100, 23);
        for (int run = 0; run < runsPerPage; ++run)
            dc.DrawText("2.00 Inside 35", 60 + (run % 8) * 140, 100 + (run / 8) * 23);
    });
}
BENCHMARK(BM_BareSheetPages)->Unit(benchmark::kMillisecond);

void BM_DotSheetPages(benchmark::State& state)
{
    const wxString path = wxFileName::CreateTempFileName("bench") + ".pdf";
    const int pages = std::min(kPages, g_sheets->GetPageCount());
    for (auto _ : state) {
        qvt::PdfDocument document;
        document.Open(path);
        for (int page = 1; page <= pages; ++page) {
            wxDC& dc = *document.BeginPage(kPaperWidth, kPaperHeight);
            g_sheets->DrawDotSheet(dc, page, document.GetPageSize());
            document.EndPage();
        }
        document.Close();
    }
    wxRemoveFile(path);
}
BENCHMARK(BM_DotSheetPages)->Unit(benchmark::kMillisecond);

// A page of as many dots and labels as the drill has performers, the labels in the sheets' font (a device
// context of the writer has none of its own).
void BM_BareDrillPages(benchmark::State& state)
{
    qvt::bench::WriteBarePdf(state, kPages, kPaperHeight, kPaperWidth, [](wxDC& dc) {
        dc.SetFont(wxFont(wxFontInfo(wxSize(0, 17)).Family(wxFONTFAMILY_SWISS)));
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        for (int i = 0; i < kPerformers; ++i) {
            const wxPoint at(100 + (i % 20) * 70, 100 + (i / 20) * 120);
            dc.DrawCircle(at, 5);
            dc.DrawText(wxString::Format("%d", i + 1), at + wxPoint(8, 8));
        }
    });
}
BENCHMARK(BM_BareDrillPages)->Unit(benchmark::kMillisecond);

void BM_DrillPages(benchmark::State& state)
{
    qvt::bench::WriteDrillPages(state, *g_panel, 0, kPages - 1);
}
BENCHMARK(BM_DrillPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    using qvt::bench::Ratio;
    return qvt::bench::RunWithToolkit(argc, argv,
                                      {Ratio{"BM_DotSheetPages", {"BM_BareSheetPages"}},
                                       Ratio{"BM_DrillPages", {"BM_BareDrillPages"}}},
                                      [] {
                                          wxInitAllImageHandlers();
                                          BuildDrill();
                                      },
                                      [] {
                                          delete g_sheets;
                                          g_frame->Destroy();
                                      });
}

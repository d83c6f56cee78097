#pragma once
// What the benches of printed pages share: the drill page of a synthetic drill in a window of its own with every
// page fitted at the football zoom, and a PDF of bare pages drawn by the bench's own baseline.

#include "field/Gui.h"
#include "foundation/PdfDocument.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "views/DrillPagePdf.h"
#include "views/DrillPanel.h"

#include "support/SyntheticDrill.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <functional>

namespace qvt::bench {

struct BenchDrillPage {
    wxFrame* frame = nullptr;
    DrillPanel* panel = nullptr;
};

// The synthetic drill of that shape, labelled, on a college field, and its drill page of that size on paper of
// that setup; the first moment current. The caller destroys the frame.
inline BenchDrillPage MakeDrillPage(const test::SyntheticDrillShape& shape, const wxSize& size,
                                    const std::function<PageSetupMm()>& setup)
{
    Gui* gui = Gui::GetInstance();
    gui->InitializeGL();
    gui->CreateGrid();
    test::BuildSyntheticDrill(shape);
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        performer->SetTag(performer->GetName());
    BenchDrillPage page;
    page.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, size);
    page.panel = new DrillPanel(page.frame);
    page.panel->SetPageSetupProvider(setup);
    page.panel->SetSize(size);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    for (int number = 0; number < sets->GetNumberOfSubsets(); ++number) {
        int set = 1;
        int subset = 0;
        sets->GetSetAndSubsetFromNumber(number, set, subset);
        sets->SetCurrentSetSubsetAndCount(set, subset, 0);
        page.panel->SetDrillSet(-1);
        sets->GetSubset(set, subset)->SetPrintUserScale(0.07, 0.07);
        page.panel->ComputePageLayout(size);
        page.panel->CenterField();
    }
    sets->SetCurrentSetAndCount(1, 0);
    return page;
}

// Writes pages pages of that paper size (millimetres) to a temporary PDF at every iteration, each drawn by draw.
inline void WriteBarePdf(benchmark::State& state, int pages, double widthMm, double heightMm,
                         const std::function<void(wxDC&)>& draw)
{
    const wxString path = wxFileName::CreateTempFileName("bench") + ".pdf";
    for (auto _ : state) {
        PdfDocument document;
        document.Open(path);
        for (int page = 0; page < pages; ++page) {
            draw(*document.BeginPage(widthMm, heightMm));
            document.EndPage();
        }
        document.Close();
    }
    wxRemoveFile(path);
}

// Writes the drill pages first to last (from 0) through the program's writer at every iteration.
inline void WriteDrillPages(benchmark::State& state, DrillPanel& panel, int first, int last)
{
    const wxString path = wxFileName::CreateTempFileName("bench") + ".pdf";
    for (auto _ : state) {
        DrillPagePdf writer(panel);
        if (!writer.Write(path, first, last))
            state.SkipWithError("the PDF was not written");
    }
    wxRemoveFile(path);
}

}  // namespace qvt::bench

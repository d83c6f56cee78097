#pragma once
// What the benches of printed pages share: the drill page of a synthetic drill dressed as a band, in a window of
// its own with every page fitted at the football zoom, and a PDF of bare pages drawn by the bench's own baseline.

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
#include <wx/utils.h>

#include <cmath>
#include <functional>
#include <string>

namespace qvt::bench {

struct BenchDrillPage {
    wxFrame* frame = nullptr;
    DrillPanel* panel = nullptr;
};

// The band as a drill writer charts it: sections of 25 with their own tag letter, marker and colour, each section
// a block of 5 x 5 at five steps across and four deep, the blocks standing between the goal lines and the sidelines
// and moving a little from page to page (every third page their files stagger). Positions in field units (10 feet).
inline void DressAsBand(const test::SyntheticDrillShape& shape)
{
    struct Section {
        const char* letter;
        const char* marker;
        wxColour colour;
    };
    static const Section kSections[] = {
        {"F", "Circle.png", wxColour(0, 90, 170)},  {"C", "CircleFilled.png", wxColour(0, 120, 60)},
        {"S", "Square.png", wxColour(150, 60, 0)},  {"A", "SquareFilled.png", wxColour(120, 0, 120)},
        {"T", "Triangle.png", wxColour(200, 0, 0)}, {"M", "TriangleFilled.png", wxColour(0, 0, 0)},
        {"B", "Diamond.png", wxColour(90, 90, 0)},  {"U", "DiamondFilled.png", wxColour(0, 110, 110)},
        {"D", "X3.png", wxColour(0, 0, 0)},         {"G", "Star.png", wxColour(210, 90, 150)},
    };
    constexpr int kSectionSize = 25;
    constexpr float kStep = 0.1875f;  // 22.5 inches
    const auto& performers = PerformerListSingleton::GetPerformers();
    for (int p = 0; p < static_cast<int>(performers.size()); ++p) {
        Performer& performer = *performers[static_cast<std::size_t>(p)];
        const int block = p / kSectionSize;
        const int member = p % kSectionSize;
        const Section& section = kSections[block % (sizeof(kSections) / sizeof(kSections[0]))];
        performer.SetTag(section.letter + std::to_string(block / 10 * kSectionSize + member + 1));
        performer.SetMarker(section.marker);
        performer.SetColour(section.colour);
        for (int set = 1; set <= shape.sets; ++set)
            for (int subset = 0; subset < (shape.plain ? 1 : 2); ++subset) {
                const int page = (set - 1) * 2 + subset;
                const float cx = -12.0f + static_cast<float>(block % 5) * 6.0f + std::sin(page * 0.7f + block) * 0.6f;
                const float cy = -5.4f + static_cast<float>(block / 5 % 4) * 3.6f + std::cos(page * 0.5f) * 0.3f;
                const float stagger = page % 3 == 2 && member / 5 % 2 == 1 ? 2.5f : 0.0f;
                const float across = static_cast<float>(member % 5 - 2) * 5.0f + stagger;
                const float deep = static_cast<float>(member / 5 - 2) * 4.0f;
                performer.SetPosition(VECTOR3(cx + across * kStep, cy + deep * kStep, 0.0f), set, subset);
            }
    }
}

// The synthetic drill of that shape dressed as a band (DressAsBand), on a college field, and its drill page of
// that size on paper of that setup; the first moment current. The caller destroys the frame.
inline BenchDrillPage MakeDrillPage(const test::SyntheticDrillShape& shape, const wxSize& size,
                                    const std::function<PageSetupMm()>& setup)
{
    Gui* gui = Gui::GetInstance();
    gui->InitializeGL();
    gui->CreateGrid();
    test::BuildSyntheticDrill(shape);
    DressAsBand(shape);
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

// Writes the drill pages first to last (from 0) through the program's writer at every iteration. With
// QUORVANT_BENCH_PDF set, the last file written is kept at that path, to be read or rendered after the run.
inline void WriteDrillPages(benchmark::State& state, DrillPanel& panel, int first, int last)
{
    const wxString path = wxFileName::CreateTempFileName("bench") + ".pdf";
    for (auto _ : state) {
        DrillPagePdf writer(panel);
        if (!writer.Write(path, first, last))
            state.SkipWithError("the PDF was not written");
    }
    wxString kept;
    if (wxGetEnv("QUORVANT_BENCH_PDF", &kept) && !kept.empty() && wxRenameFile(path, kept))
        return;
    wxRemoveFile(path);
}

}  // namespace qvt::bench

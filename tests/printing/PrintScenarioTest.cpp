// The print tools in the real main frame under Xvfb over a real drill file: F4 opens print mode on the drill
// page, Fit to Page, the PDF of the print range, the dot-sheet tool's live preview and its PDF, and the print
// preview windows; every dialog is answered by the script, and the screens are saved into the build tree.

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "frame/CommandTable.h"
#include "platform/Prompt.h"
#include "platform/ScreenReader.h"
#include "printing/PrintRange.h"
#include "printing/PrintingTestSupport.h"
#include "printing/ToolPrintDotSheet.h"
#include "printing/ToolPrintMode.h"
#include "sets/Subset.h"
#include "tools/ToolPanel.h"
#include "support/FrameFixture.h"
#include "support/TempDir.h"
#include "tools/PanelClick.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "undo/UndoSingleton.h"
#include "views/DrillPanel.h"
#include "views/DrillPrintout.h"
#include "views/HighlightTextCtrl.h"
#include "views/PanelMain.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace qvt::printing {
namespace {

using test::PdfPages;
using test::PdfText;

// A press, a drag and a release of the left button on the window, as the mouse sends them (a click when from and
// to are the same point).
void LeftDrag(wxWindow* window, const wxPoint& from, const wxPoint& to)
{
    const struct {
        wxEventType type;
        wxPoint at;
        bool down;
    } steps[] = {{wxEVT_LEFT_DOWN, from, true}, {wxEVT_MOTION, (from + to) / 2, true}, {wxEVT_MOTION, to, true},
                 {wxEVT_LEFT_UP, to, false}};
    for (const auto& step : steps) {
        if (step.type == wxEVT_MOTION && from == to)
            continue;
        wxMouseEvent event(step.type);
        event.SetPosition(step.at);
        event.SetEventObject(window);
        event.m_leftDown = step.down;
        window->GetEventHandler()->ProcessEvent(event);
    }
}

// The control of the panel that shows that label.
wxWindow* FindLabelled(wxWindow* panel, const wxString& label)
{
    for (wxWindow* child : panel->GetChildren())
        if (child->GetLabel() == label)
            return child;
    return nullptr;
}

wxTopLevelWindow* FindTopLevel(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top && top->GetTitle() == title &&
                                                                   !top->IsBeingDeleted())
            return top;
    return nullptr;
}

class PrintScenarioTest : public test::FrameFixture {
protected:
    void SetUp() override
    {
        MakeFrame(wxPoint(0, 0), wxSize(1280, 1000));
        ShowFrame(frame);
        frame->InitializeMainPanel();
        const std::string drill = dir.File("Opener.drlx");
        std::ifstream in(std::string(QUORVANT_TEST_FIXTURES) + "/drills/pinned.drlx", std::ios::binary);
        std::ofstream(drill, std::ios::binary) << std::string(std::istreambuf_iterator<char>(in), {});
        prompt.AnswerMessageBox(wxOK);  // "Import Complete"
        DrillDocument::GetInstance()->LoadDrlxRapid(drill);
        ASSERT_EQ(sets->GetNumberOfSets(), 3);
        ASSERT_EQ(static_cast<int>(PerformerListSingleton::GetPerformers().size()), 6);
        page = frame->GetPanelMain()->GetDrillPanel();
    }

    ToolPanel* OpenPanel() { return ToolSingleton::GetInstance()->GetCurrentTool()->GetPanel(); }

    wxImage SaveWindow(wxWindow* window, const wxString& name)
    {
        window->Refresh();
        window->Update();
        Settle();
        const wxImage shot = platform::ReadScreen(window->GetScreenRect());
        test::KeepScreenshot(shot, name);
        return shot;
    }

    test::TempDir dir;
    platform::ScriptedPrompt prompt;
    platform::ScopedPrompt scoped{prompt};
    DrillPanel* page = nullptr;
};

TEST_F(PrintScenarioTest, F4OpensPrintModeWhoseFitAndPdfCoverThePrintRange)
{
    MenuCommand(frame::CMD_VIEW_PRINT);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PRINT_MODE);
    auto* panel = dynamic_cast<ToolPMPanel*>(OpenPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(page->IsShownOnScreen());
    TimeRange* range = FindTimelineToolRange();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetStart(), SetSubsetCount(1, 0, 0));
    EXPECT_EQ(range->GetEnd(), SetSubsetCount(3, 0, 0)) << "the whole drill";
    EXPECT_FALSE(range->IsLocked());

    Click(FindLabelled(panel, "Fit to Page"));
    const double fit = Gui::GetInstance()->GetFieldType() == FIELD_CUSTOM ? 0.1 : 0.07;
    EXPECT_EQ(sets->GetSubset(1, 0)->GetPrintUserScale(), std::make_pair(fit, fit));

    // A text box drawn on the page from the print-mode panel's button, clicked into and typed, then confirmed.
    Click(FindLabelled(panel, "Text Box Tool"));
    Settle();
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PRINT_TEXT_BOXES);
    const int steps = UndoSingleton::GetInstance()->GetUndoCount();
    TextCtrlList& boxes = sets->GetSubset(1, 0)->GetTextCtrls();
    const size_t before = boxes.size();
    const wxPoint from(page->GetClientSize().x / 5, page->GetClientSize().y / 6);
    const wxPoint to = from + wxPoint(page->GetClientSize().x / 3, 60);
    LeftDrag(page, from, to);
    ASSERT_EQ(boxes.size(), before + 1) << "the drag made a box";
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), steps + 1) << "one step";
    // Into the box, away from its corner squares and from the centre square that moves it.
    const wxPoint inside = from + (to - from) / 4;
    LeftDrag(page, inside, inside);
    wxTextCtrl* typing = boxes.back().GetTextCtrl();
    ASSERT_NE(typing, nullptr);
    EXPECT_TRUE(typing->IsShown()) << "a click into the box opens it for typing";
    typing->WriteText("Opener: hold the arc, horns up on 5");
    ToolPanel* textPanel = OpenPanel();
    Click(FindLabelled(textPanel, "Confirm"));
    Settle();
    EXPECT_FALSE(typing->IsShown());
    SaveWindow(frame, "print-mode-text-box.png");

    // Back to print mode by closing the text-box tool: the drill page's default tool keeps the range.
    ToolSingleton::GetInstance()->SetTool(TOOL_DEFAULT);
    Settle();
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PRINT_MODE);
    panel = dynamic_cast<ToolPMPanel*>(OpenPanel());
    ASSERT_NE(panel, nullptr);
    SaveWindow(frame, "print-mode-page.png");

    const PrintPages pages = PrintPages::Of(*range);
    const wxString path = dir.File("drill-pages.pdf");
    prompt.AnswerMessageBox(wxOK);  // "You are about to save a PDF document with ..."
    prompt.AnswerFileDialog(path);
    Click(FindLabelled(panel, "Save PDF"));
    EXPECT_EQ(PdfPages(path), pages.Count());
    EXPECT_NE(PdfText(path).Find("horns up on 5"), wxNOT_FOUND) << "the typed box is on page 1";
    EXPECT_EQ(pages.first, 1);
    EXPECT_EQ(pages.last, PrintPages::PageOf(3, 0));
    EXPECT_EQ(sets->GetCurrentSet(), 1) << "the moment is put back";
    EXPECT_TRUE(prompt.AllAnswersUsed());

    // The print preview of the drill pages, in its own window over the frame.
    MenuCommand(wxID_PREVIEW);
    wxTopLevelWindow* preview = FindTopLevel("Drill Print Preview");
    ASSERT_NE(preview, nullptr);
    SaveWindow(preview, "drill-print-preview.png");
    preview->Close(true);
    Settle();
}

// The printer takes the pages it prints from the printout (its first and last page, and the range chosen within
// them), never from the print dialog's data: print mode's Print prints the pages of the print range, File > Print
// every page.
TEST_F(PrintScenarioTest, PrintModesPrintPrintsThePagesOfThePrintRange)
{
    class PageRangePrompt : public platform::ScriptedPrompt {
    public:
        platform::PrintResult Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout) override
        {
            int from = 0;
            int to = 0;
            printout.GetPageInfo(&printed.first, &printed.second, &from, &to);
            chosen = {from, to};
            return ScriptedPrompt::Print(parent, data, printout);
        }
        std::pair<int, int> printed;
        std::pair<int, int> chosen;
    };
    PageRangePrompt printer;
    platform::ScopedPrompt scopedPrinter(printer);
    MenuCommand(frame::CMD_VIEW_PRINT);
    auto* panel = dynamic_cast<ToolPMPanel*>(OpenPanel());
    ASSERT_NE(panel, nullptr);
    TimeRange* range = FindTimelineToolRange();
    ASSERT_NE(range, nullptr);
    range->SetStart(SetSubsetCount(2, 0, 0));
    panel->UpdateToolDisplay();
    const PrintPages pages = PrintPages::Of(*range);
    ASSERT_GT(pages.first, 1);
    ASSERT_EQ(pages.last, DrillPrintout::GetNumberOfPages());

    auto button = [panel](const wxString& label) -> wxWindow* {
        for (wxWindow* child : panel->GetChildren())
            if (dynamic_cast<myPropertiesButtonHalf*>(child) && child->GetLabel() == label)
                return child;
        return nullptr;
    };
    ASSERT_NE(button("Print"), nullptr);
    Click(button("Print"));
    EXPECT_EQ(printer.printed, std::make_pair(pages.first, pages.last)) << "print mode: the print range";
    EXPECT_EQ(printer.chosen, printer.printed);

    // Its preview opens at the range's first page.
    Click(button("Preview"));
    auto* preview = dynamic_cast<wxPreviewFrame*>(FindTopLevel("Drill Print Preview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetControlBar()->GetPrintPreview()->GetCurrentPage(), pages.first);
    preview->Close(true);
    Settle();

    MenuCommand(wxID_PRINT);
    EXPECT_EQ(printer.printed, std::make_pair(1, pages.last)) << "File > Print: every page";
    EXPECT_EQ(printer.chosen, printer.printed);
    EXPECT_EQ(printer.Questions().size(), 2u);
    EXPECT_EQ(sets->GetCurrentSet(), 1) << "the moment is put back";
}

// The preview keeps the frame waiting while it is open; one that goes without being closed (with the frame it
// belongs to) gives the frame back all the same.
TEST_F(PrintScenarioTest, APreviewThatGoesWithoutClosingGivesTheFrameBack)
{
    MenuCommand(wxID_PREVIEW);
    wxTopLevelWindow* preview = FindTopLevel("Drill Print Preview");
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(frame->IsEnabled());
    preview->Destroy();
    Settle();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(FindTopLevel("Drill Print Preview"), nullptr);
    EXPECT_TRUE(frame->IsEnabled());
}

// Chosen while the drill page shows, the dot-sheet tool's preview has no empty notes field of the page across the
// sheet (the field is a window of its own, which the page had shown).
TEST_F(PrintScenarioTest, TheDotSheetPreviewHasNoNotesFieldAcrossIt)
{
    MenuCommand(frame::CMD_VIEW_PRINT);
    ASSERT_TRUE(page->GetNotesCtrl() && page->GetNotesCtrl()->IsShown()) << "the drill page shows its notes";
    MenuCommand(TOOL_PRINT_DOT_SHEETS);
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PRINT_DOT_SHEETS);
    EXPECT_FALSE(page->GetNotesCtrl()->IsShown());
    SaveWindow(frame, "dot-sheet-preview-chosen.png");
}

TEST_F(PrintScenarioTest, TheDotSheetToolPreviewsOnTheDrillPageAndSavesItsPages)
{
    MenuCommand(frame::CMD_VIEW_PRINT);
    auto* mode = dynamic_cast<ToolPMPanel*>(OpenPanel());
    ASSERT_NE(mode, nullptr);
    Click(FindLabelled(mode, "Dot Sheet Tool"));
    Settle();
    ASSERT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PRINT_DOT_SHEETS);
    auto* panel = dynamic_cast<ToolPDSPanel*>(OpenPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetPreview(), nullptr) << "the preview lies on the drill page";
    EXPECT_EQ(page->GetEventHandler(), panel->GetPreview());
    const wxImage shot = SaveWindow(frame, "dot-sheet-preview.png");
    ASSERT_TRUE(shot.IsOk());

    // A press on the preview edits nothing.
    const int steps = UndoSingleton::GetInstance()->GetUndoCount();
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(200, 200));
    page->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), steps);

    const wxString path = dir.File("dot-sheets.pdf");
    prompt.AnswerMessageBox(wxOK);  // the confirmation
    prompt.AnswerFileDialog(dir.File("dot-sheets"));
    Click(FindLabelled(panel, "Save PDF"));
    EXPECT_TRUE(prompt.AllAnswersUsed());
    EXPECT_EQ(PdfPages(path), panel->GetLastPage()) << "\".pdf\" was added";
    EXPECT_NE(PdfText(path).Find("Printed on:"), wxNOT_FOUND);
    const auto& asked = prompt.Questions();
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(),
                            [](const auto& question) { return question.message.Contains("ALL 6 Performers"); }))
        << "the confirmation names who is printed";

    Click(FindLabelled(panel, "Preview"));
    wxTopLevelWindow* preview = FindTopLevel("Drill Print Preview");
    ASSERT_NE(preview, nullptr);
    SaveWindow(preview, "dot-sheet-print-preview.png");
    preview->Close(true);
    Settle();

    // Closing the tool takes the preview off the drill page.
    ToolSingleton::GetInstance()->SetTool(TOOL_DEFAULT);
    Settle();
    EXPECT_EQ(ToolSingleton::GetInstance()->GetCurrentToolId(), TOOL_PRINT_MODE);
    EXPECT_EQ(page->GetEventHandler(), page);
    EXPECT_TRUE(page->GetNotesCtrl()->IsShown()) << "the drill page has its notes again";
}

}  // namespace
}  // namespace qvt::printing

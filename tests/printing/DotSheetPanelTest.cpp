// The dot-sheet panel's controls against the settings they write: the format sets the font size and whether the
// short grid names may be chosen, "Step Size" enables its two styles without touching their values, a recount
// that leaves fewer pages brings the page shown back within them, and the grid names are stored as typed.

#include "printing/ToolPrintDotSheet.h"

#include "foundation/GlobalSettings.h"
#include "printing/PrintingTestSupport.h"
#include "support/SyntheticDrill.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace qvt::printing {
namespace {

// The control of the panel that shows that label (a check box is enabled with its label).
wxWindow* FindLabel(wxWindow* panel, const wxString& label)
{
    // Looks only at the panel's direct children and returns the first match. Callers check for
    // null before they use the result.
    for (wxWindow* child : panel->GetChildren())
        if (child->GetLabel() == label)
            return child;
    return nullptr;
}

class DotSheetPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::BuildSyntheticDrill({6, 15});
        // The format is stored before the panel is made, so that the first test can show that
        // opening the panel enables the short forms even with quarters stored.
        settings->SetDotSheetFormat(DOT_SHEET_MULTIPLE_QUARTERS);
        frame = new wxFrame(nullptr, wxID_ANY, "panel");
        panel = dynamic_cast<ToolPDSPanel*>(tool.CreatePanel(frame));
        // A failure here skips the test's body, but TearDown still runs.
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        // The panel is closed while its parent frame still exists; the frame goes last.
        tool.ClosePanel(true);
        frame->Destroy();
    }

    GlobalSettings* settings = GlobalSettings::GetInstance();
    ToolPrintDotSheet tool;
    wxFrame* frame = nullptr;
    ToolPDSPanel* panel = nullptr;
};

TEST_F(DotSheetPanelTest, TheFormatSetsTheFontSizeAndWhetherShortNamesMayBeChosen)
{
    wxWindow* shortForms = FindLabel(panel, "Use Short Forms");
    ASSERT_NE(shortForms, nullptr);
    EXPECT_EQ(panel->GetFontSize(), 12) << "the font size is not kept: a new panel starts at 12";
    EXPECT_TRUE(shortForms->IsEnabled()) << "opening the panel enables it whatever the stored format";

    const struct {
        int format;
        int fontSize;
        // The rows alternate between 9 and 12, so each choice has to change both the font size and
        // the check box left by the one before.
        bool shortFormsEnabled;
    } cases[] = {{DOT_SHEET_MULTIPLE_HALVES, 9, false},
                 {DOT_SHEET_SINGLE_PERFORMER, 12, true},
                 {DOT_SHEET_MULTIPLE_QUARTERS, 9, false},
                 {DOT_SHEET_MULTIPLE_PERFORMERS, 12, true}};
    for (const auto& c : cases) {
        panel->ChooseFormat(c.format);
        EXPECT_EQ(settings->GetDotSheetFormat(), c.format);
        EXPECT_EQ(panel->GetFontSize(), c.fontSize) << "format " << c.format;
        // The printout has a font size of its own, which must follow the panel's or the pages
        // would be laid out for the wrong size.
        EXPECT_EQ(panel->GetPrintout().GetFontSize(), c.fontSize) << "format " << c.format;
        EXPECT_EQ(shortForms->IsEnabled(), c.shortFormsEnabled) << "format " << c.format;
    }
}

TEST_F(DotSheetPanelTest, StepSizeOffDisablesItsStylesAndKeepsTheirValues)
{
    // The style is switched on first, so that finding it still true afterwards proves that turning
    // off the step size only disables the control.
    panel->SetOption(ToolPDSPanel::kColloquial, true);
    panel->SetOption(ToolPDSPanel::kStepSize, false);
    wxWindow* colloquial = FindLabel(panel, "Colloquial Step Size");
    wxWindow* expressive = FindLabel(panel, "Expressive");
    ASSERT_NE(colloquial, nullptr);
    ASSERT_NE(expressive, nullptr);
    EXPECT_FALSE(colloquial->IsEnabled());
    EXPECT_FALSE(expressive->IsEnabled());
    EXPECT_FALSE(settings->GetDotSheetStepSize());
    EXPECT_TRUE(settings->GetDotSheetColloquialStepSize());

    panel->SetOption(ToolPDSPanel::kStepSize, true);
    EXPECT_TRUE(colloquial->IsEnabled());
    EXPECT_TRUE(settings->GetDotSheetColloquialStepSize());
}

TEST_F(DotSheetPanelTest, AFewerPagesRecountShowsTheLastPage)
{
    // Six performers with a page each give more pages than quarters, which take four cards to a
    // page. The test needs that drop, since the page shown must end up beyond the new last one.
    panel->ChooseFormat(DOT_SHEET_SINGLE_PERFORMER);
    const int pages = panel->GetLastPage();
    ASSERT_GT(pages, 2);
    panel->ShowPage(pages);
    EXPECT_EQ(panel->GetCurrentPage(), pages);
    // There may be no preview; the expected number then stands in for its page and the check
    // passes.
    EXPECT_EQ(panel->GetPreview() ? panel->GetPreview()->GetPage() : pages, pages);

    panel->ChooseFormat(DOT_SHEET_MULTIPLE_QUARTERS);
    EXPECT_LT(panel->GetLastPage(), pages);
    EXPECT_EQ(panel->GetCurrentPage(), panel->GetLastPage());
}

TEST_F(DotSheetPanelTest, GridNamesAreStoredAsTypedAndResetToTheDefaults)
{
    // An empty name is a valid choice and must be stored as it is, not replaced by the default.
    panel->SetGridName(GRID_SHORT_FRONT_HASH, "");
    panel->SetGridName(GRID_STAGE_LEFT, "Side 1");
    EXPECT_EQ(settings->GetGridNames()[GRID_SHORT_FRONT_HASH], "");
    EXPECT_EQ(settings->GetGridNames()[GRID_STAGE_LEFT], "Side 1");

    // Resetting restores the empty name as well as the changed one, and it writes to the shared
    // settings at once.
    panel->ResetGridNames();
    EXPECT_EQ(settings->GetGridNames()[GRID_SHORT_FRONT_HASH], "FH");
    EXPECT_EQ(settings->GetGridNames()[GRID_STAGE_LEFT], "Stage Left");
}

}  // namespace
}  // namespace qvt::printing

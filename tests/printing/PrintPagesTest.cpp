// Print mode's pages: the page numbers a print range covers when halts share the page before them, the PDF
// question, and the page views that print mode edits, each one undo step.

#include "printing/PrintRange.h"
#include "printing/ToolPrintMode.h"

#include "field/Gui.h"
#include "printing/PrintingTestSupport.h"
#include "sets/Subset.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

namespace qvt::printing {
namespace {

// Pages of the halt drill: 1 is set 1, 2 is set 2 and its halt, 3 is 2A, 4 is set 3.
TEST(PrintPagesTest, HaltsShareThePageBeforeThem)
{
    // The object is not used by name; the pages are counted over the sets it builds.
    test::HaltDrill drill;
    struct Case {
        int firstSet, firstSubset, lastSet, lastSubset;
        int first, last;
        const char* begin;
        const char* end;
    };
    // A range that starts on a halt starts on the page of the set before it: from 2Halt to 3 is
    // pages 2 to 4. The labels still name the rows chosen, so that range begins with "Set 2Halt"
    // and not "Set 2".
    const Case cases[] = {
        {1, 0, 3, 0, 1, 4, "Set 1", "Set 3"},
        {2, 1, 3, 0, 2, 4, "Set 2Halt", "Set 3"},
        {2, 0, 2, 2, 2, 3, "Set 2", "Set 2A"},
        {2, 0, 2, 1, 2, 2, "Set 2", "Set 2Halt"},
        {3, 0, 3, 0, 4, 4, "Set 3", "Set 3"},
    };
    for (const Case& c : cases) {
        const PrintPages pages = PrintPages::Of(test::RowRange(c.firstSet, c.firstSubset, c.lastSet, c.lastSubset));
        EXPECT_EQ(pages.first, c.first) << c.begin << " to " << c.end;
        EXPECT_EQ(pages.last, c.last) << c.begin << " to " << c.end;
        EXPECT_EQ(pages.beginLabel, c.begin);
        EXPECT_EQ(pages.endLabel, c.end);
    }
    // Set 2 and its halt are two rows on one page, so first and last are both 2 and the question
    // counts 2 - 2 + 1 = 1.
    const PrintPages one = PrintPages::Of(test::RowRange(2, 0, 2, 1));
    EXPECT_EQ(one.RangeText(), "2 - 2");
    EXPECT_EQ(one.PdfQuestion(), "You are about to save a PDF document with 1 pages.  You are saving between Set 2 and "
                                 "Set 2Halt.  Press OK to continue or Cancel to stop.");
}

TEST(PrintPagesTest, OpenedByItselfPrintModeRangesOverTheWholeDrillAndKeepsItAsTheDefault)
{
    test::HaltDrill drill;
    {
        ToolPrintMode tool(false);
        EXPECT_EQ(tool.GetRange().GetStart(), SetSubsetCount(1, 0, 0));
        // Set 3 is the last row of the halt drill, so start and end together span all of it.
        EXPECT_EQ(tool.GetRange().GetEnd(), SetSubsetCount(3, 0, 0));
        EXPECT_FALSE(tool.GetRange().IsLocked());
        EXPECT_TRUE(tool.GetRange().GetSnapToSets());
    }
}

TEST(PrintPagesTest, FitPasteAndSetAllPageViewsAreEachOneUndoStep)
{
    test::HaltDrill drill;
    UndoSingleton* undo = UndoSingleton::GetInstance();
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    ToolPrintMode tool(false);

    tool.FitToPage(nullptr);
    EXPECT_EQ(sets->GetSubset(1, 0)->GetPrintUserScale(), std::make_pair(0.07, 0.07)) << "a football field";
    EXPECT_EQ(undo->GetUndoCount(), 1);

    PageView view;
    view.origin = VECTOR2(12.0f, -3.0f);
    // Differs from both the starting zoom of 0.1 and the fitted 0.07, so a page that was not
    // changed shows up in the checks below.
    view.scale = {0.2, 0.2};
    tool.PasteView(view);
    EXPECT_EQ(sets->GetSubset(1, 0)->GetPrintOrigin(), VECTOR2(12.0f, -3.0f));
    tool.SetAllPageViews();
    // Fit, paste and set-all make three steps, although the last one alone changes several
    // subsets.
    EXPECT_EQ(undo->GetUndoCount(), 3);
    // The rows other than set 1, the halt among them: it shares a printed page but has a view of
    // its own.
    for (auto [set, subset] : {std::pair{2, 0}, {2, 1}, {2, 2}, {3, 0}}) {
        EXPECT_EQ(sets->GetSubset(set, subset)->GetPrintUserScale(), std::make_pair(0.2, 0.2));
        EXPECT_EQ(sets->GetSubset(set, subset)->GetPrintOrigin(), VECTOR2(12.0f, -3.0f));
    }
    // Takes back set-all for the other subsets in one go. The next two undo the paste and the fit,
    // so set 1 goes from 0.2 through 0.07 back to 0.1.
    undo->Undo();
    EXPECT_EQ(sets->GetSubset(3, 0)->GetPrintUserScale(), std::make_pair(0.1, 0.1)) << "a new subset's zoom";
    undo->Undo();
    undo->Undo();
    EXPECT_EQ(sets->GetSubset(1, 0)->GetPrintUserScale(), std::make_pair(0.1, 0.1));
}

TEST(PrintPagesTest, ColoursAndAnOutlineDragAreUndoneStepByStep)
{
    test::HaltDrill drill;
    UndoSingleton* undo = UndoSingleton::GetInstance();
    Gui* gui = Gui::GetInstance();
    // The field's look is held by a singleton, so the starting values are read here rather than
    // assumed, and the undos at the end have to return to them.
    const wxColour yardLines = gui->GetColour(411);
    const int outline = gui->GetLineWidth();
    ToolPrintMode tool(false);
    tool.SetFieldColour(411, *wxRED);
    EXPECT_EQ(gui->GetColour(411), *wxRED);
    // Seven calls, as a slider sends them while it is dragged. They merge into one step, which
    // with the colour before them makes two.
    for (int thickness = 3; thickness <= 9; ++thickness)
        tool.SetOutlineThickness(thickness);
    EXPECT_EQ(gui->GetLineWidth(), 9);
    EXPECT_EQ(undo->GetUndoCount(), 2) << "the slider's drag is one step";
    tool.ResetColours();
    // Another colour than the one set to red, so the reset is seen to cover more than the last
    // change.
    EXPECT_EQ(gui->GetColour(412), wxColour(140, 140, 140));
    // The first undo takes back the reset, the second the whole drag: the outline returns to its
    // width from before the 3, not to 8.
    undo->Undo();
    undo->Undo();
    EXPECT_EQ(gui->GetLineWidth(), outline);
    undo->Undo();
    EXPECT_EQ(gui->GetColour(411), yardLines);
}

}  // namespace
}  // namespace qvt::printing

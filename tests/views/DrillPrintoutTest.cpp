/*
 * Checks that a printed page's bitmap is the paper size halved as often as needed, and that pages
 * count from 1 over sets and their non-halt subsets.
 */
#include "views/DrillPageFixture.h"

#include "undo/StructureEdits.h"
#include "views/DrillPrintout.h"

namespace qvt::test {

TEST(DrillPrintoutSizeTest, ThePageBitmapIsHalvedUntilAtMost4400PixelsWide)
{
    struct Case {
        int paper;
        int bitmap;
    };
    // 8802 halves to 4401, still too wide, so it halves again to 2200; 8801 halves to 4400 in
    // integer division and stops there.
    for (const Case& c : {Case{5100, 2550}, Case{4400, 4400}, Case{8802, 2200}, Case{8801, 4400}, Case{800, 800}}) {
        const wxSize size = DrillPrintout::GetBitmapSize(wxSize(c.paper, c.paper / 2));
        EXPECT_EQ(size.GetWidth(), c.bitmap) << c.paper;
        EXPECT_EQ(size.GetHeight(), c.paper / 2 / (c.paper / c.bitmap)) << c.paper;
    }
}

class DrillPrintoutTest : public DrillPageFixture {};

TEST_F(DrillPrintoutTest, HaltSubsetsHaveNoPageAndAPageMakesItsSubsetCurrent)
{
    sets->SetCurrentSetAndCount(1, 4);
    ASSERT_TRUE(qvt::undo::InsertSubsetAt(1, 0, 4));
    sets->GetSubset(1, 1)->SetHalt(true);
    sets->SetCurrentSetAndCount(2, 4);
    ASSERT_TRUE(qvt::undo::InsertSubsetAt(2, 0, 4));

    DrillPrintout printout;
    printout.SetDrillPanel(panel);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 4) << "sets 1, 2 and 3 and subset 2A; not the halt 1Halt";
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_TRUE(printout.HasPage(4));
    EXPECT_FALSE(printout.HasPage(5));

    // The pages run 1, 2, 2A, 3, so page 3 is subset 1 of set 2; the halt after set 1 takes no
    // number.
    const wxBitmap page = printout.RenderPage(3, wxSize(1100, 850));
    ASSERT_TRUE(page.IsOk());
    int subset = 0;
    EXPECT_EQ(sets->GetCurrentSet(&subset), 2);
    EXPECT_EQ(subset, 1);
    EXPECT_EQ(sets->GetCurrentCount(), 4);
    EXPECT_FALSE(panel->IsPrinting());
}

} // namespace qvt::test

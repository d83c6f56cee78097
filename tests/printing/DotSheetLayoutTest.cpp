// The dot sheets without a device context: how cards fall on pages in each format, and the text of their rows
// (coordinates, counts in and out with halts merged or not, step sizes); and the confirmation of the output.

#include "printing/DotSheetLayout.h"
#include "printing/DotSheetOutput.h"

#include "app/wxTranslationHelper.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "performerlist/PerformerListSingleton.h"
#include "printing/PrintingTestSupport.h"
#include "support/SyntheticDrill.h"

#include <gtest/gtest.h>

namespace qvt::printing {
namespace {

// Writes the two choices into the shared settings and reads the options back from there. The other
// options come from whatever the settings hold at that moment, so a test that needs another
// setting changes it before calling this.
DotSheetOptions Options(int format, bool merge = false)
{
    GlobalSettings::GetInstance()->SetDotSheetFormat(format);
    GlobalSettings::GetInstance()->SetSkipHalts(merge);
    return DotSheetOptions::FromSettings();
}

// The rows of every card of every page, performer by performer: (number, rows) in page order.
std::vector<std::vector<std::pair<wxString, int>>> Cards(const std::vector<DotSheetPage>& pages, bool merge)
{
    // One inner list for each page, so its size is the number of cards on that page, and a card
    // split over two pages appears once in each.
    std::vector<std::vector<std::pair<wxString, int>>> result;
    for (const DotSheetPage& page : pages) {
        result.emplace_back();
        for (const DotSheetCard& card : page)
            result.back().emplace_back(card.GetNumber(),
                                       DotSheetLayout::CountRows(card.GetStart(), card.GetEnd(), merge));
    }
    return result;
}

TEST(DotSheetLayoutTest, APageHolds660LinesOverTheFontSizeAndAQuarterHalfOfThem)
{
    // Both divisions round down: 660 / 9 gives 73 lines, and 73 / 2 gives 36 for a quarter. Halves
    // stand side by side and so keep the full height of the page.
    EXPECT_EQ(DotSheetLayout::RowsPerPage(12), 55);
    EXPECT_EQ(DotSheetLayout::RowsPerSlot(12, DOT_SHEET_MULTIPLE_PERFORMERS), 55);
    EXPECT_EQ(DotSheetLayout::RowsPerPage(9), 73);
    EXPECT_EQ(DotSheetLayout::RowsPerSlot(9, DOT_SHEET_MULTIPLE_QUARTERS), 36);
    EXPECT_EQ(DotSheetLayout::RowsPerSlot(9, DOT_SHEET_MULTIPLE_HALVES), 73);
}

// Four performers over a synthetic drill of two subsets a set; each card costs its rows and five lines.
TEST(DotSheetLayoutTest, CardsFallOnPagesByFormatFontAndRows)
{
    // Each set makes two rows, so thirty sets give the 60 rows that the longest case needs.
    test::BuildSyntheticDrill({4, 30});
    struct Case {
        const char* what;
        int format;
        int fontSize;
        int rows;                      // the range from set 1 subset 0 on
        std::vector<int> cardsPerPage;
        std::vector<int> rowsOfFirstPerformer;  // the pieces of performer 1's card
    };
    // The five extra lines come off every piece of a card: a page of 55 lines holds 50 rows, and a
    // quarter of 36 holds 31, so 40 rows become 31 + 9. In the case of three cards, 3 x 15 = 45
    // lines leave 10, and the fourth card moves whole to the next page instead of being split. The
    // formats 0 to 3 are single, multiple, halves and quarters.
    const Case cases[] = {
        {"single: a card of 45 lines each on its own page", 0, 12, 40, {1, 1, 1, 1}, {40}},
        {"single: 65 lines split 50 + 10", 0, 12, 60, {1, 1, 1, 1, 1, 1, 1, 1}, {50, 10}},
        {"multiple: two cards of 25 lines, then 5 left", 1, 12, 20, {2, 2}, {20}},
        {"multiple: 45 lines leave 10, too few for the next", 1, 12, 40, {1, 1, 1, 1}, {40}},
        {"multiple: 10 rows, three cards of 15 a page, 10 left keeps it open", 1, 12, 10, {3, 1}, {10}},
        {"halves: two side by side", 2, 9, 40, {2, 2}, {40}},
        {"quarters: four cards of 25 lines in quarters of 36", 3, 9, 20, {4}, {20}},
        {"quarters: 45 lines split 31 + 9 in each quarter", 3, 9, 40, {4, 4}, {31, 9}},
        {"quarters at font 12: quarters of 27, 25 lines fit", 3, 12, 20, {4}, {20}},
    };
    for (const Case& c : cases) {
        const DotSheetOptions options = Options(c.format);
        // The end of a range is itself printed, so a range of 40 rows ends 39 rows after its
        // start, at set 20 subset 1.
        const SetSubsetCount end = DotSheetLayout::AdvanceRows(SetSubsetCount(1, 0, 0), c.rows - 1, false);
        const auto pages = DotSheetLayout::Paginate(DotSheetLayout::PerformersToPrint(options), options, c.fontSize,
                                                    test::RowRange(1, 0, end.GetSet(), end.GetSubset()));
        std::vector<int> perPage;
        std::vector<int> firstRows;
        for (const auto& page : Cards(pages, false)) {
            perPage.push_back(static_cast<int>(page.size()));
            // Collects the pieces of performer 1 over all pages in page order, so a split card
            // shows as two numbers.
            for (const auto& [number, rows] : page)
                if (number == "1")
                    firstRows.push_back(rows);
        }
        EXPECT_EQ(perPage, c.cardsPerPage) << c.what;
        EXPECT_EQ(firstRows, c.rowsOfFirstPerformer) << c.what;
    }
}

TEST(DotSheetLayoutTest, ASplitCardGoesOnFromTheRowAfterItsFirstPiece)
{
    test::BuildSyntheticDrill({1, 40});
    const DotSheetOptions options = Options(0);
    // Forty sets of two rows make 80 rows, and with 50 to a page the break falls after set 25. In
    // SetSubsetCount the subset is the third argument, while RowRange takes set and subset in
    // pairs.
    const auto pages =
        DotSheetLayout::Paginate(DotSheetLayout::PerformersToPrint(options), options, 12, test::RowRange(1, 0, 40, 1));
    ASSERT_EQ(pages.size(), 2u);
    const DotSheetCard& first = pages[0][0];
    const DotSheetCard& second = pages[1][0];
    EXPECT_EQ(first.GetStart(), SetSubsetCount(1, 0, 0));
    EXPECT_EQ(first.GetEnd(), SetSubsetCount(25, 0, 1)) << "50 rows";
    EXPECT_EQ(second.GetStart(), SetSubsetCount(26, 0, 0));
    EXPECT_EQ(second.GetEnd(), SetSubsetCount(40, 0, 1));
    EXPECT_EQ(DotSheetLayout::CountRows(second.GetStart(), second.GetEnd(), false), 30);
}

TEST(DotSheetLayoutTest, NoPerformersGiveNoPagesAndMergedHaltsAreNoRows)
{
    test::HaltDrill drill;
    // The five rows are 1, 2, 2Halt, 2A and 3. Merging drops only 2Halt, which leaves four.
    EXPECT_EQ(DotSheetLayout::CountRows(SetSubsetCount(1, 0, 0), SetSubsetCount(3, 0, 0), false), 5);
    EXPECT_EQ(DotSheetLayout::CountRows(SetSubsetCount(1, 0, 0), SetSubsetCount(3, 0, 0), true), 4);
    EXPECT_TRUE(DotSheetLayout::Paginate({}, Options(1), 12, test::RowRange(1, 0, 3, 0)).empty());
}

// Performer 1 of the halt drill, row by row: where it stands, the counts in and out and the step size.
TEST(DotSheetLayoutTest, RowsWordThePositionAndCountWithHaltsMergedOrNot)
{
    test::HaltDrill drill;
    test::UseAllDotSheetColumns();
    struct Row {
        const char* label;
        const char* across;
        bool hold;
        const char* countsIn;
        const char* countsOut;
        const char* stepSize;
    };
    // Counts out and step size describe the way to the next row, so each row's counts out return
    // as the next row's counts in, and the last row has neither counts out nor a step size. A hold
    // looks back instead: 2A is one because the performer has not moved since the row before,
    // though a step of 4 to 5 follows.
    const std::vector<Row> separate = {
        {"1", "On 50", false, "", "8", "8 to 5"},
        {"2", "On 45 Stage Left", false, "8", "4", "Halt"},
        {"2Halt", "On 45 Stage Left", true, "4", "2", "Halt"},
        {"2A", "On 45 Stage Left", true, "2", "2", "4 to 5"},
        {"3", "4.00 Outside 45 Stage Left", false, "2", "", ""},
    };
    // The halt's 2 counts are added to the 4 of row 2, and the sum of 6 is both row 2's counts out
    // and 2A's counts in. Row 2A stays a hold although the halt row before it is gone.
    const std::vector<Row> merged = {
        {"1", "On 50", false, "", "8", "8 to 5"},
        {"2", "On 45 Stage Left", false, "8", "6", "Halt"},
        {"2A", "On 45 Stage Left", true, "6", "2", "4 to 5"},
        {"3", "4.00 Outside 45 Stage Left", false, "2", "", ""},
    };
    for (const bool merge : {false, true}) {
        const DotSheetOptions options = Options(1, merge);
        DotSheetCard card(SetSubsetCount(1, 0, 0), SetSubsetCount(3, 0, 0));
        const std::vector<DotSheetRow> rows = DotSheetLayout::BuildRows(*drill.first, card, options);
        const std::vector<Row>& expected = merge ? merged : separate;
        // This has to stop the test on a mismatch, since the loop below uses the same index for
        // both lists.
        ASSERT_EQ(rows.size(), expected.size()) << "merged " << merge;
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string at = "row " + std::to_string(i) + (merge ? " merged" : "");
            EXPECT_EQ(rows[i].setLabel, expected[i].label) << at;
            EXPECT_TRUE(rows[i].stops) << at;
            EXPECT_EQ(rows[i].across, expected[i].across) << at;
            EXPECT_EQ(rows[i].hold, expected[i].hold) << at;
            EXPECT_EQ(rows[i].countsIn, expected[i].countsIn) << at;
            EXPECT_EQ(rows[i].countsOut, expected[i].countsOut) << at;
            EXPECT_EQ(rows[i].stepSize, expected[i].stepSize) << at;
        }
    }
}

TEST(DotSheetLayoutTest, ShortNamesColloquialStepsAndASubsetWithoutAStop)
{
    test::HaltDrill drill;
    test::UseAllDotSheetColumns();
    // Must come before the options are made, because they take this choice from the settings.
    GlobalSettings::GetInstance()->SetDotSheetColloquialStepSize(true);
    const DotSheetOptions quarters = Options(3);
    EXPECT_TRUE(quarters.UseShortForms()) << "halves and quarters always use the short names";
    DotSheetCard card(SetSubsetCount(1, 0, 0), SetSubsetCount(3, 0, 0));
    const std::vector<DotSheetRow> rows = DotSheetLayout::BuildRows(*drill.first, card, quarters);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].across, "On 45 St.L");
    EXPECT_EQ(rows[4].across, "4.00 Out 45 St.L");
    // These are the same moves as in the test above, now in words: 8 to 5 is Medium and 4 to 5 is
    // Large.
    EXPECT_EQ(rows[0].stepSize, "Medium");
    EXPECT_EQ(rows[3].stepSize, "Large");

    const std::vector<DotSheetRow> other = DotSheetLayout::BuildRows(*drill.second, card, quarters);
    // A subset without a stop still gets its row, marked by stops being false, so the cards of
    // both performers have the same number of rows.
    ASSERT_EQ(other.size(), 5u);
    EXPECT_TRUE(other[2].stops);
    EXPECT_FALSE(other[3].stops) << "performer 2 has no stop on set 2's last subset";
    EXPECT_TRUE(other[2].hold) << "standing still is a hold";
    EXPECT_FALSE(other[0].hold);
}

TEST(DotSheetLayoutTest, ACardEndingInsideTheLastSetPrintsAllItsSubsets)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->ClearSetList();
    // Set 1 has one subset of 8 counts and set 2 has two of 4, which makes the rows 1, 2 and 2A.
    // No set 3 follows, so the 4 counts of 2A lead nowhere and its counts out stay empty.
    test::BuildSets(*sets, {{{8}, 120}, {{4, 4}, 120}});
    auto performer = PerformerListSingleton::GetInstance()->AddPerformer(0.0f, 0.0f, "James");
    performer->InsertSubset(2, 1, 4);
    performer->SetPosition(VECTOR3(1.5f, 0.0f, 0.0f), 2, 0);
    performer->SetPosition(VECTOR3(3.0f, 0.0f, 0.0f), 2, 1);
    const DotSheetOptions options = Options(1);
    const std::vector<DotSheetRow> rows =
        DotSheetLayout::BuildRows(*performer, DotSheetCard(SetSubsetCount(1, 0, 0), SetSubsetCount(2, 0, 1)), options);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].setLabel, "2A");
    EXPECT_EQ(rows[1].countsOut, "4") << "a subset with one after it has its counts out";
    EXPECT_TRUE(rows[2].countsOut.empty()) << "the drill's last row has none";
}

TEST(DotSheetLayoutTest, ColumnsSitByTheirRelativeWidthsAndTheLeftMarginIsFoundFirst)
{
    // Options built here, not read from the settings, keep the widths independent of what other
    // tests have stored.
    DotSheetOptions options;
    options.rehearsalMark = false;
    options.measures = false;
    const DotSheetColumns columns = DotSheetColumns::ForOptions(options);
    // Positions are fractions of this total of 88, from which the two columns switched off are
    // left out. The counts in begin after the margin and the next column, 1 + 5 = 6 units, and
    // asking for the same column with false gives a place 5 units further on.
    EXPECT_FLOAT_EQ(columns.GetTotal(), 1 + 5 + 10 + 25 + 21 + 10 + 15 + 1);
    EXPECT_FLOAT_EQ(columns.GetColumnPosition(DotSheetColumns::kMargin, true), 0.0f);
    EXPECT_FLOAT_EQ(columns.GetColumnPosition(DotSheetColumns::kCountsIn, true), 6.0f / 88.0f);
    EXPECT_FLOAT_EQ(columns.GetColumnPosition(DotSheetColumns::kCountsIn, false), 11.0f / 88.0f);
    // An absent column answers the same 0 as the margin does, so only HasColumn can tell the two
    // apart.
    EXPECT_FLOAT_EQ(columns.GetColumnPosition(DotSheetColumns::kRehearsalMark, true), 0.0f) << "absent";
    EXPECT_FALSE(columns.HasColumn(DotSheetColumns::kMeasures));
}

TEST(DotSheetLayoutTest, ExpressiveStepSizesAreLightWhenSmallAndBoldWhenLarge)
{
    // The number counts the steps to five yards, so a larger number means a smaller step: 12 and
    // 16 are light, 8 is plain and 6.5 is bold. The leading blank in one text must not disturb the
    // reading of its number.
    const std::pair<const char*, StepEmphasis> cases[] = {
        {"Small", StepEmphasis::Light}, {"Large", StepEmphasis::Bold},     {"Medium", StepEmphasis::Plain},
        {"16 to 5", StepEmphasis::Light}, {"12 to 5", StepEmphasis::Light}, {" 8 to 5", StepEmphasis::Plain},
        {"6.5 to 5", StepEmphasis::Bold}, {"Halt", StepEmphasis::Plain},
    };
    for (const auto& [text, emphasis] : cases) {
        EXPECT_EQ(GetStepEmphasis(text, true), emphasis) << text;
        // With expressive sizes off, even a small or large step stays plain.
        EXPECT_EQ(GetStepEmphasis(text, false), StepEmphasis::Plain) << text;
    }
}

// In another language the step sizes the sheet shows are that language's, and an expressive sheet still makes the
// small ones light and the large ones bold.
TEST(DotSheetLayoutTest, ExpressiveStepSizesKeepTheirEmphasisInAnotherLanguage)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    // The settings outlive the test, so the present choice is kept here and put back at the end.
    const bool words = settings->GetColloquialStepSize();
    {
        wxTranslationHelper helper;
        helper.prv_CreateLocale(wxLANGUAGE_SPANISH);
        // 8 / (length / 0.1875) steps to five yards: 16, 8 and 6.5.
        const std::pair<float, StepEmphasis> cases[] = {
            {0.09375f, StepEmphasis::Light}, {0.1875f, StepEmphasis::Plain}, {0.2307692f, StepEmphasis::Bold}};
        for (const bool inWords : {false, true}) {
            settings->SetColloquialStepSize(inWords);
            for (const auto& [length, emphasis] : cases) {
                // The text can carry blanks around it, which would spoil the comparison with whole
                // words below.
                const wxString text = PerformerListSingleton::FormatStepSize(length).Strip(wxString::both);
                EXPECT_EQ(GetStepEmphasis(text, true), emphasis) << text.utf8_string();
                // Shows that the translation is really in force. If the text were still English,
                // the emphasis check alone would pass without testing anything new.
                EXPECT_FALSE(text.Contains("to 5") || text == "Small" || text == "Medium" || text == "Large")
                    << text.utf8_string();
            }
        }
    }
    settings->SetColloquialStepSize(words);
    // The language leaves with the helper; the choice it stored at its end is taken back.
    ASSERT_TRUE(misc::WriteStoreString("Quorvant", "wxTranslation_Language", ""));
}

TEST(DotSheetLayoutTest, TheConfirmationSaysWhoInTheSingularForOneAndPeopleBeforeProps)
{
    struct Case {
        bool print;
        bool selected;
        int people;
        int props;
        const char* who;
        const char* breakdown;
    };
    // The number in the first line is people and props together, 12 + 2 = 14, and decides between
    // singular and plural there, while each part of the breakdown follows its own number. A part
    // with none is left out, so zero of both leaves empty brackets.
    const Case cases[] = {
        {true, false, 1, 0, "ALL 1 Performer", "(1 Person)"},
        {false, false, 12, 2, "ALL 14 Performers", "(12 People and 2 Props)"},
        {false, true, 0, 1, "1 SELECTED Performer", "(1 Prop)"},
        {true, true, 3, 0, "3 SELECTED Performers", "(3 People)"},
        {true, false, 0, 0, "ALL 0 Performers", "()"},
    };
    for (const Case& c : cases) {
        const wxString text = DotSheetConfirmationText(c.print, c.selected, c.people, c.props, "Set 1", "Set 3");
        // The line breaks on both sides make this a match of whole lines; without them "ALL 1
        // Performer" would also be found within "ALL 1 Performers".
        EXPECT_NE(text.Find(wxString("\n\n") + c.who + "\n" + c.breakdown + "\n"), wxNOT_FOUND) << text;
        EXPECT_TRUE(text.StartsWith(c.print ? "You are about to print a document" : "You are about to save a PDF"))
            << text;
        EXPECT_NE(text.Find("from\nSet 1 to Set 3."), wxNOT_FOUND) << text;
    }
}

TEST(DotSheetLayoutTest, SelectedPerformersArePrintedOnlyWhenChosenAndSomeAreSelected)
{
    test::HaltDrill drill;
    DotSheetOptions options = Options(1);
    // 1 asks for the selected performers and 0 for all. The change is made in this copy of the
    // options and does not touch the settings.
    options.performersToPrint = 1;
    EXPECT_EQ(DotSheetLayout::PerformersToPrint(options).size(), 2u) << "nothing selected: everyone";
    PerformerListSingleton::GetInstance()->SelectPerformer(drill.second->GetName(), true);
    EXPECT_EQ(DotSheetLayout::PerformersToPrint(options), std::vector<wxString>{"2"});
    // The selection is still there, but with 0 it no longer matters.
    options.performersToPrint = 0;
    EXPECT_EQ(DotSheetLayout::PerformersToPrint(options).size(), 2u);
}

}  // namespace
}  // namespace qvt::printing

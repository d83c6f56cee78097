/*
 * Checks the strip of counts around a drill page without drawing anything. A fake drill supplies
 * sets and subsets, and a fixed text measure replaces real fonts, so the expected numbers can be
 * worked out by hand. The first test looks at the range of sets chosen and where long ones are
 * cut; the others look at the lines, dots, texts and marker that the layout produces from a page's
 * set and subset. Sets are numbered from 1 and subsets from 0 throughout.
 */
#include "views/SetCountStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// A drill given as the counts of each subset of each set; a negative count marks a halt subset.
class FakeSets : public StripSource {
public:
    explicit FakeSets(std::vector<std::vector<int>> sets) : m_sets(std::move(sets)) {}

    int GetNumberOfSets() const override { return static_cast<int>(m_sets.size()); }
    int GetNumberOfSubsets(int set) const override { return static_cast<int>(Set(set).size()); }
    // Adds absolute values, because the sign only marks a halt: {8, -4} is a set of 12 counts.
    int GetCountsForSet(int set) const override
    {
        int total = 0;
        for (int counts : Set(set))
            total += std::abs(counts);
        return total;
    }
    int GetCountsForSubset(int set, int subset) const override { return std::abs(Set(set)[subset]); }
    // Sums the subsets before the given one. In {10, 14} subset 0 starts at 0 and subset 1 at 10.
    int GetSubsetStart(int set, int subset) const override
    {
        int start = 0;
        for (int u = 0; u < subset; ++u)
            start += std::abs(Set(set)[u]);
        return start;
    }
    bool IsHalt(int set, int subset) const override { return Set(set)[subset] < 0; }
    wxString GetSetSubsetLabel(int set, int) const override { return wxString::Format("%d", set); }
    // Subset 1 becomes "A" and subset 2 "B"; subset 0 has no letter of its own and is not meant to
    // be asked for here.
    wxString GetSubsetLabel(int, int subset) const override { return wxString(wxUniChar('A' + subset - 1)); }

private:
    // Turns the set number from 1 into an index from 0. A number out of range is clamped to the
    // first or last set, so the drill must hold at least one set; the subset index gets no such
    // check.
    const std::vector<int>& Set(int set) const { return m_sets[std::clamp(set, 1, GetNumberOfSets()) - 1]; }
    std::vector<std::vector<int>> m_sets;
};

wxSize Measure(const wxString& text, StripFont)
{
    // Six pixels per character and ten in height, whatever the font, so results do not vary with
    // the fonts installed.
    return wxSize(6 * static_cast<int>(text.length()), 10);
}

// With a unit of 10 a count takes 40 pixels and its tick runs from 0 to -10.
constexpr double kUnit = 10.0;
constexpr double kPixelsPerMm = 4.0;

// The parts of a layout that the cases compare, reduced to numbers and the texts in the order they
// were laid out.
struct Shapes {
    int countTicks = 0;
    int dots = 0;
    std::vector<wxString> texts;
};

Shapes Count(const StripLayout& layout)
{
    Shapes shapes;
    // Only lines running exactly from 0 to -10 count as ticks. This holds for a unit of 10 alone,
    // so changing kUnit means changing the test here too.
    for (const StripLine& line : layout.lines)
        if (line.from.y == 0 && line.to.y == -10)
            ++shapes.countTicks;
    shapes.dots = static_cast<int>(layout.dots.size());
    for (const StripText& text : layout.texts)
        shapes.texts.push_back(text.text);
    return shapes;
}

} // namespace

// The last set of a range gives only its starting position, so its counts are not in the total:
// three sets of 8 around set 2 make 8 + 8 = 16. The cut flags have one entry per set in the range,
// the first set at index 0. With sets of 12, 20 and 8 around set 2, the first loses its start and
// the second its end, leaving 8 counts of each.
TEST(SetCountStripTest, RangeAndElisionOfTheSetsAroundThePage)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int>> sets;
        int set, subset;
        int first, last, counts;
        std::vector<bool> cutStart, cutEnd;
    };
    const Case cases[] = {
        {"first set", {{8}, {8}, {8}}, 1, 0, 1, 2, 8, {false, false}, {false, false}},
        {"middle set", {{8}, {8}, {8}}, 2, 0, 1, 3, 16, {false, false, false}, {false, false, false}},
        {"last set", {{8}, {6}, {8}}, 3, 0, 2, 3, 6, {false, false}, {false, false}},
        {"long first set", {{24}, {8}}, 1, 0, 1, 2, 16, {false, false}, {true, false}},
        {"long set before the last", {{8}, {24}, {8}}, 3, 0, 2, 3, 16, {true, false}, {false, false}},
        {"long neighbours", {{12}, {20}, {8}}, 2, 0, 1, 3, 16, {true, false, false}, {false, true, false}},
        {"subset page of a long set", {{8}, {10, 14}, {8}}, 2, 1, 2, 3, 16, {true, false}, {true, false}},
        {"subset page near the start", {{8}, {4, 20}, {8}}, 2, 1, 2, 3, 16, {false, false}, {true, false}},
        {"one set", {{8}}, 1, 0, 1, 1, 0, {false}, {false}},
    };
    for (const Case& c : cases) {
        const FakeSets sets(c.sets);
        const StripRange range = SetCountStrip(sets, Measure).ComputeRange(c.set, c.subset);
        EXPECT_EQ(range.first, c.first) << c.name;
        EXPECT_EQ(range.last, c.last) << c.name;
        EXPECT_EQ(range.counts, c.counts) << c.name;
        EXPECT_EQ(range.cutStart, c.cutStart) << c.name;
        EXPECT_EQ(range.cutEnd, c.cutEnd) << c.name;
    }
}

// A cut set is still labelled with its full length, as "24cts" shows, though fewer ticks are
// drawn. In the short subset case the 2 counts of the first subset get ticks but no text, giving 2
// + 6 = 8 ticks. Texts are compared in order, so a change in the order of layout fails as well.
TEST(SetCountStripTest, CountsTicksDotsAndLabelsOfEachCase)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int>> sets;
        int set, subset;
        int countTicks, dots;
        std::vector<wxString> texts;
    };
    const Case cases[] = {
        {"middle set", {{8}, {8}, {8}}, 2, 0, 16, 0, {"Set 1", "8cts", "Set 2", "8cts", "Set 3"}},
        // The cut end: 13 ticks, then three dots, then the last position without a mark.
        {"long first set", {{24}, {8}}, 1, 0, 13, 3, {"Set 1", "24cts", "Set 2"}},
        // The cut start: three dots, then the last 14 counts.
        {"long set before the last", {{8}, {24}, {8}}, 3, 0, 14, 3, {"Set 2", "24cts", "Set 3"}},
        // At most 8 positions before and after the page's subset, with dots on both sides.
        {"subset page", {{8}, {10, 14}, {8}}, 2, 1, 11, 6, {"Set 2", "10cts", "2A", "14cts", "24cts", "Set 3"}},
        {"one set", {{8}}, 1, 0, 0, 0, {"Set 1"}},
        // Subset counts are written only for subsets of 3 counts or more.
        {"short subset", {{2, 6}, {8}}, 1, 0, 8, 0, {"Set 1", "1A", "6cts", "8cts", "Set 2"}},
    };
    for (const Case& c : cases) {
        const FakeSets sets(c.sets);
        const Shapes shapes = Count(SetCountStrip(sets, Measure).Layout(c.set, c.subset, kUnit, kPixelsPerMm));
        EXPECT_EQ(shapes.countTicks, c.countTicks) << c.name;
        EXPECT_EQ(shapes.dots, c.dots) << c.name;
        EXPECT_EQ(shapes.texts, c.texts) << c.name;
    }
}

TEST(SetCountStripTest, TheCountAreaEndsAtTheSamePlaceAndTheMarkerSitsUnderThePage)
{
    const FakeSets sets({{8}, {4}, {8}, {8}});
    const SetCountStrip strip(sets, Measure);
    // The area starts 35 mm left of zero, at -140, and 16 counts of 40 pixels add 640, so it ends
    // at 500. The four pages show 8, 12, 12 and 8 counts, yet their right end must not move.
    const int end = static_cast<int>(kPixelsPerMm * -35) + 16 * 40;
    for (int set : {1, 2, 3, 4}) {
        const StripLayout layout = strip.Layout(set, 0, kUnit, kPixelsPerMm);
        // Starts below any coordinate, so a layout without lines cannot match the expected end by
        // chance.
        int right = INT_MIN;
        for (const StripLine& line : layout.lines)
            right = std::max(right, line.from.x);
        EXPECT_EQ(right, end) << "set " << set;
        // The middle point of the marker is read below, so the test must stop here if the size is
        // wrong.
        ASSERT_EQ(layout.marker.size(), 3u);
        const auto current = std::find_if(layout.texts.begin(), layout.texts.end(),
                                          [](const StripText& t) { return t.font == StripFont::Current; });
        ASSERT_NE(current, layout.texts.end());
        EXPECT_EQ(current->text, wxString::Format("Set %d", set));
        EXPECT_EQ(layout.marker[1].x, current->at.x);
        EXPECT_EQ(current->at.y, -95);
    }
}

TEST(SetCountStripTest, AHaltSubsetPageSaysItWillNotPrint)
{
    // Subset 1 of set 1 is the halt, stored as -4. Its page carries the warning alone, with no
    // ticks and no set labels.
    const FakeSets sets({{8, -4}, {8}});
    const StripLayout layout = SetCountStrip(sets, Measure).Layout(1, 1, kUnit, kPixelsPerMm);
    EXPECT_TRUE(layout.haltPage);
    ASSERT_EQ(layout.texts.size(), 1u);
    EXPECT_EQ(layout.texts[0].text, "This page will not print");
    EXPECT_EQ(layout.texts[0].font, StripFont::Warning);
    EXPECT_TRUE(layout.lines.empty());
}

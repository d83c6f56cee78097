/*
 * Works out the strip of counts for a page as geometry (lines, dots, texts and a marker) and draws
 * nothing itself; counts and labels come from m_source, text sizes from m_measure. ComputeRange
 * picks the sets and decides where a long run is cut, then Layout sends one Walk through LayoutSet
 * and LayoutSubset, which asks DecideCount about every count. The Walk carries x and the counters
 * along by reference, so sets and subsets must be laid out in ascending order. The last set of the
 * range only closes the strip: its counts are not laid out.
 */
#include "views/SetCountStrip.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The strip has room for 16 counts; where two sides share it, each gets up to 8.
constexpr int kMaxCounts = 16;
constexpr int kSpan = 8;

int ToInt(double value)
{
    // The cast truncates towards zero, so -2.7 becomes -2.
    return static_cast<int>(value);
}

} // namespace

// The running state of one layout.
struct SetCountStrip::Walk {
    StripLayout& layout;
    StripRange range;
    int currentSet;
    // Below 1 this is a set's own page, from 1 on a subset page; DecideCount follows different
    // rules for the two.
    int currentSubset;
    double unit;
    int step;
    int x = 0;
    int setStart = 0;     // x of the set's tick
    int counter = 1;      // counts of the set seen so far, from 1
    int k = 0;            // counts from the current subset on (subset pages)
    // Whether the last count laid out got a tick. It starts true for each set, whose opening line
    // LayoutSet has already drawn.
    bool previousTick = true;
};

// What one count of the strip takes and shows.
struct SetCountStrip::Mark {
    // Without a position a count adds no width, which is how the cut part of a long set
    // disappears.
    bool position = false;
    bool tick = false;
    bool dotA = false;
    bool dotB = false;
};

// A set page spans the neighbouring sets: set 5 of 9 gives the range 4 to 6, with the counts of 4
// and 5 and set 6 as the closing tick. A subset page takes its own set and closes with the one
// after.
StripRange SetCountStrip::ComputeRange(int set, int subset) const
{
    StripRange range;
    const int sets = m_source.GetNumberOfSets();
    if (subset < 1) {
        range.first = set == 1 ? 1 : set - 1;
        range.last = set == sets ? set : set + 1;
    } else {
        range.first = set;
        range.last = set + 1;
    }
    const int size = range.last - range.first + 1;
    range.cutStart.assign(size, false);
    range.cutEnd.assign(size, false);

    // The first or the last set has only one run of counts to show, so that run may use all 16.
    // For set 1 a long run is cut at its end, for the last set the run before it is cut at its
    // start.
    if (subset < 1 && range.last < range.first + 2) {
        range.counts = m_source.GetCountsForSet(range.first);
        if (range.counts > kMaxCounts) {
            if (set == 1)
                range.cutEnd[0] = true;
            else if (set == sets)
                range.cutStart[0] = true;
            range.firstSpan = kMaxCounts;
        }
    } else if (subset < 1) {
        int before = m_source.GetCountsForSet(range.first);
        int current = m_source.GetCountsForSet(range.first + 1);
        // The earlier set keeps its last 8 counts and the current one its first 8, so the cuts
        // fall at the outer ends and the current set's start stays in view.
        if (before > kSpan) {
            range.cutStart[0] = true;
            before = kSpan;
        }
        if (current > kSpan) {
            range.cutEnd[1] = true;
            current = kSpan;
        }
        range.counts = before + current;
    } else {
        range.counts = m_source.GetCountsForSet(set);
        if (range.counts > kMaxCounts) {
            const int start = m_source.GetSubsetStart(set, subset);
            // Each side of the subset's start is judged alone. With 40 counts and a start at 20
            // both ends are cut; with 20 counts and a start at 4 only the end is, as 16 remain
            // after it.
            range.cutStart[0] = start > kSpan;
            range.cutEnd[0] = range.counts - start > kSpan;
            range.firstSpan = kMaxCounts;
        }
    }
    if (sets <= 1)
        range.counts = 0;
    range.counts = std::min(range.counts, kMaxCounts);
    return range;
}

StripLayout SetCountStrip::Layout(int set, int subset, double unit, double pixelsPerMm) const
{
    StripLayout layout;
    // A halt page gets the warning and nothing else; pen width and dot radius are not set on this
    // path.
    if (subset >= 1 && m_source.IsHalt(set, subset)) {
        layout.haltPage = true;
        layout.texts.push_back({_("This page will not print"), wxPoint(ToInt(unit * -20), ToInt(unit * -2)),
                                StripFont::Warning, false});
        return layout;
    }
    Walk walk{layout, ComputeRange(set, subset), set, subset, unit, ToInt(unit * 4)};
    // Each count short of 16 moves the start one step along, so the end stays put. With unit 2 and
    // 4 pixels per mm, 12 counts start at -140 + 4 * 8 = -108 and end at -12, just where 16 counts
    // from -140 end.
    walk.x = ToInt(pixelsPerMm * -35) + (kMaxCounts - walk.range.counts) * walk.step;
    layout.penWidth = ToInt(unit / 3.0);
    layout.dotRadius = ToInt(unit * 0.5);
    for (int s = walk.range.first; s <= walk.range.last; ++s)
        LayoutSet(walk, s);
    return layout;
}

void SetCountStrip::LayoutSet(Walk& walk, int set) const
{
    StripLayout& layout = walk.layout;
    walk.setStart = walk.x;
    layout.lines.push_back({wxPoint(walk.x, ToInt(walk.unit)), wxPoint(walk.x, ToInt(walk.unit * -3))});
    walk.counter = 1;
    walk.previousTick = true;
    walk.k = 0;
    // A set past the last one (a subset page of the last set) only closes the count area.
    const int subsets = set <= m_source.GetNumberOfSets() ? m_source.GetNumberOfSubsets(set) : 0;
    const bool lastOfRange = set == walk.range.last;
    for (int u = 0; u < subsets; ++u) {
        LayoutSubset(walk, set, u);
        // One pass is enough for the closing set: it yields the label and, if due, the marker.
        if (lastOfRange)
            break;
    }
    if (lastOfRange)
        return;

    // States the set's full number of counts, even when the strip shows only some of them.
    const wxString text = wxString::Format("%d", m_source.GetCountsForSet(set)) + _("cts");
    const wxSize size = m_measure(text, StripFont::Label);
    const int end = walk.x;
    // Centres the text between the set's two ticks: from 100 to 228 with a text 30 wide, left is
    // 64 + 100 - 15 = 149. The two lines below fill the space on either side, one unit clear of
    // the text and the ticks.
    const int left = (end - walk.setStart) / 2 + walk.setStart - size.GetWidth() / 2;
    const double unit = walk.unit;
    layout.texts.push_back({text, wxPoint(left, ToInt(unit * 1.5)), StripFont::Label, false});
    const int y = size.GetHeight();
    layout.lines.push_back({wxPoint(ToInt(walk.setStart + unit), y), wxPoint(ToInt(left - unit), y)});
    layout.lines.push_back({wxPoint(ToInt(end - unit), y), wxPoint(ToInt(left + unit + size.GetWidth()), y)});
}

// Subset 0 is labelled at the set's tick in any case. Another subset gets its long tick and label
// only if the count before it had a tick, so nothing is written where counts are cut away or
// replaced by dots.
void SetCountStrip::AddLabel(Walk& walk, int set, int subset, int x, bool tick) const
{
    const bool current = set == walk.currentSet && subset == walk.currentSubset;
    const double unit = walk.unit;
    StripText label;
    label.centred = true;
    label.font = current ? StripFont::Current : StripFont::Label;
    if (subset == 0) {
        label.text = _("Set ") + (set <= m_source.GetNumberOfSets() ? m_source.GetSetSubsetLabel(set, 0) : "");
        label.at = wxPoint(walk.setStart, ToInt(unit * -7.5));
    } else if (tick) {
        walk.layout.lines.push_back({wxPoint(x, ToInt(unit)), wxPoint(x, ToInt(unit * -3))});
        label.text = m_source.GetSetSubsetLabel(set, 0) + m_source.GetSubsetLabel(set, subset);
        label.at = wxPoint(x, ToInt(unit * -5.5));
    } else {
        return;
    }
    // The current label sits on a row of its own, so it keeps clear of its neighbours' rows at
    // -7.5 and -5.5 units.
    if (current)
        label.at.y = ToInt(unit * -9.5);
    walk.layout.texts.push_back(label);
}

void SetCountStrip::LayoutSubset(Walk& walk, int set, int subset) const
{
    StripLayout& layout = walk.layout;
    const double unit = walk.unit;
    const int start = walk.x;
    AddLabel(walk, set, subset, start, walk.previousTick);
    if (set == walk.currentSet && subset == walk.currentSubset)
        layout.marker = {wxPoint(start + ToInt(unit * -1.5), 0), wxPoint(start, ToInt(unit * -2)),
                         wxPoint(start + ToInt(unit * 1.5), 0)};
    if (set == walk.range.last)
        return;

    const int counts = m_source.GetCountsForSubset(set, subset);
    bool lastTick = false;
    int dotA = 0;
    for (int i = 0; i < counts; ++i) {
        // Raised before DecideCount, so the first count of the current subset has k = 1.
        if (walk.currentSubset >= 1 && subset >= walk.currentSubset)
            ++walk.k;
        const Mark mark = DecideCount(walk, set, subset, walk.counter, walk.k);
        // The step comes before the drawing: a mark stands at the end of its count, and the start
        // already has its line.
        if (mark.position)
            walk.x += walk.step;
        if (mark.dotA) {
            layout.dots.push_back(wxPoint(walk.x, 0));
            dotA = walk.x;
        }
        if (mark.dotB) {
            layout.dots.push_back(wxPoint(walk.x, 0));
            layout.dots.push_back(wxPoint((dotA + walk.x) / 2, 0));
        }
        if (mark.tick)
            layout.lines.push_back({wxPoint(walk.x, 0), wxPoint(walk.x, ToInt(unit * -1))});
        lastTick = mark.tick;
        ++walk.counter;
    }

    const int end = walk.x;
    // True for the opening subset of a set whose start is cut, when the page's own place lies
    // further on; its count text is then left out.
    const bool cutAway = walk.range.CutsStart(walk.range.first) && subset == 0 &&
                         (walk.currentSubset > 1 || walk.currentSet > set);
    // A lone subset needs no text, as the set's label already gives the number, and one of fewer
    // than three counts gets none. Otherwise a tick at either end is enough, or being the subset
    // just before the current one.
    if (m_source.GetNumberOfSubsets(set) > 1 && counts >= 3 &&
        (walk.previousTick || lastTick || subset == walk.currentSubset - 1) && !cutAway) {
        const wxString text = wxString::Format("%d", counts) + _("cts");
        const wxSize size = m_measure(text, StripFont::Label);
        const int middle = (end - start) / 2 + start;
        const int left = middle - size.GetWidth() / 2;
        const int y = ToInt(unit * -2);
        layout.texts.push_back({text, wxPoint(middle, ToInt(unit * -4)), StripFont::Label, true});
        layout.lines.push_back({wxPoint(ToInt(start + unit), y), wxPoint(ToInt(left - unit), y)});
        layout.lines.push_back({wxPoint(ToInt(end - unit), y), wxPoint(ToInt(left + unit + size.GetWidth()), y)});
    }
    walk.previousTick = lastTick;
}

SetCountStrip::Mark SetCountStrip::DecideCount(const Walk& walk, int set, int subset, int counter, int k) const
{
    Mark mark;
    const StripRange& range = walk.range;
    auto all = [&mark] {
        mark.position = true;
        mark.tick = true;
    };
    if (walk.currentSubset < 1) {
        const int span = set == range.first ? range.firstSpan : kSpan;
        const int total = m_source.GetCountsForSet(set);
        // Keeps the last span counts. With 20 counts and a span of 8, counts 13 to 20 take a
        // position: 13 and 14 carry dots, and ticks start at 15.
        if (range.CutsStart(set)) {
            if (counter > total - span) {
                mark.position = true;
                mark.tick = counter > total - span + 2;
                mark.dotA = counter == total - span + 1;
                mark.dotB = counter == total - span + 2;
            }
        } else if (range.CutsEnd(set)) {
            // Keeps the first span counts. With a span of 8, counts 1 to 5 have ticks and 6 and 7
            // dots; count 8 only takes its step, because the next set's opening line falls there.
            if (counter <= span) {
                mark.position = true;
                mark.tick = counter < span - 2;
                mark.dotA = counter == span - 2;
                mark.dotB = counter == span - 1;
            }
        } else {
            all();
        }
    } else if (subset < walk.currentSubset) {
        if (!range.CutsStart(range.first)) {
            all();
        } else {
            // On a subset page the cut is measured back from the current subset. If it starts
            // after 20 counts, 13 and 14 carry dots, 15 to 20 have ticks, and earlier counts take
            // no room.
            const int begin = m_source.GetSubsetStart(walk.currentSet, walk.currentSubset);
            if (counter > begin - 8) {
                mark.position = true;
                mark.tick = counter > begin - 6;
                mark.dotA = counter == begin - 7;
                mark.dotB = counter == begin - 6;
            }
        }
    } else if (!range.CutsEnd(range.first)) {
        all();
    } else if (k < 9) {
        mark.position = true;
        mark.tick = k < 6;
        mark.dotA = k == 6;
        mark.dotB = k == 7;
    }
    return mark;
}

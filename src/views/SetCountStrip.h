#pragma once
// The set and count strip at the top right of every drill page: a small time line of the sets around the page's
// set or subset, a tick and a label for each set and subset start, one small tick per count, three dots where a
// long run of counts is left out, an arrow-head marker under the page's own set or subset, and the counts of
// each subset and set written as "8cts" between dimension lines. A halt subset (not a set's first) has no strip;
// its page says that it will not print.
//
// The strip is laid out here as plain shapes in strip coordinates (x to the right, y down, y = 0 the baseline),
// from what the set list says; the drill page draws them. Text sizes come from a measure handed in.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

// What the strip reads of the set list; sets from 1, subsets from 0.
class StripSource {
public:
    virtual ~StripSource() = default;
    virtual int GetNumberOfSets() const = 0;
    virtual int GetNumberOfSubsets(int set) const = 0;
    virtual int GetCountsForSet(int set) const = 0;
    virtual int GetCountsForSubset(int set, int subset) const = 0;
    // The count within the set at which the subset starts.
    virtual int GetSubsetStart(int set, int subset) const = 0;
    virtual bool IsHalt(int set, int subset) const = 0;
    // "12" for a set's first subset; the label of a later subset is "12" followed by its letter.
    virtual wxString GetSetSubsetLabel(int set, int subset) const = 0;
    virtual wxString GetSubsetLabel(int set, int subset) const = 0;
};

// The sets the strip shows and where their counts are cut.
struct StripRange {
    int first = 1;
    int last = 1;
    int counts = 0;       // count positions shown, at most 16
    int firstSpan = 8;    // count positions given to the first set of the range
    std::vector<bool> cutStart;  // per set of the range, from `first`
    std::vector<bool> cutEnd;

    bool CutsStart(int set) const { return Flag(cutStart, set); }
    bool CutsEnd(int set) const { return Flag(cutEnd, set); }

private:
    bool Flag(const std::vector<bool>& flags, int set) const
    {
        const int j = set - first;
        return j >= 0 && j < static_cast<int>(flags.size()) && flags[j];
    }
};

enum class StripFont {
    Label,    // the ordinary labels and count texts
    Current,  // the page's own set or subset: bold and larger
    Warning   // the halt page's note: bold, red
};

struct StripText {
    wxString text;
    wxPoint at;
    StripFont font = StripFont::Label;
    bool centred = false;  // at is the top centre, else the top left
};

struct StripLine {
    wxPoint from;
    wxPoint to;
};

struct StripLayout {
    bool haltPage = false;
    std::vector<StripLine> lines;
    std::vector<wxPoint> dots;      // centres; the radius is dotRadius
    std::vector<StripText> texts;
    std::vector<wxPoint> marker;    // the filled triangle under the current set or subset (3 points, or none)
    int dotRadius = 0;
    int penWidth = 0;
};

class SetCountStrip {
public:
    // The size of a text in a strip font.
    using Measure = std::function<wxSize(const wxString& text, StripFont font)>;

    SetCountStrip(const StripSource& source, Measure measure) : m_source(source), m_measure(std::move(measure)) {}

    // The range of sets around (set, subset).
    StripRange ComputeRange(int set, int subset) const;
    // The whole strip of the page of (set, subset); unit is the strip unit, pixelsPerMm the page's.
    StripLayout Layout(int set, int subset, double unit, double pixelsPerMm) const;

private:
    struct Walk;
    struct Mark;
    void LayoutSet(Walk& walk, int set) const;
    void LayoutSubset(Walk& walk, int set, int subset) const;
    Mark DecideCount(const Walk& walk, int set, int subset, int counter, int k) const;
    void AddLabel(Walk& walk, int set, int subset, int x, bool tick) const;

    const StripSource& m_source;
    Measure m_measure;
};

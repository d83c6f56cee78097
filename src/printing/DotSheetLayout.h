#pragma once
// What a dot sheet holds, without a device context: the options in force, the performers it covers, how their
// cards fall on pages, and the text of every row of a card. The printout (PrintoutDotSheet) draws what this
// computes; the tests read it directly.
//
// A card is one performer's coordinate card over a range of (set, subset) rows: two header lines and the title
// line above its rows and two blank lines below them, five lines in all besides the rows. A page holds R = 660 /
// font size lines; halves put two cards side by side, quarters four (each quarter R / 2 lines high). A card whose
// rows do not fit continues on the next page with a header of its own.
//
// Rows follow the walk of the drill's subsets from the card's start to its end, both included (halt subsets
// skipped when "Merge subset halts" is on), so that pagination counts exactly the rows that are drawn.

#include "sets/SetSubsetCount.h"
#include "setdata/TimeRange.h"

#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

class Performer;

namespace qvt::printing {

// The options of the sheets, as the settings hold them when the sheets are paginated or drawn.
struct DotSheetOptions {
    int format = 1;             // DotSheetFormat
    int performersToPrint = 0;  // 0 all, 1 the selection
    bool mergeHalts = false;
    bool allBlack = false;
    bool realNames = true;
    bool rehearsalMark = true;
    bool measures = false;
    bool countsOut = true;
    bool stepSize = true;
    bool expressive = false;
    bool tallypadNext = false;
    bool shortNames = false;

    static DotSheetOptions FromSettings();
    // Short grid names: asked for, or the narrow cards of halves and quarters.
    bool UseShortForms() const { return shortNames || format >= 2; }
    // Cards side by side or in quarters on one page: 1, 1, 2 or 4.
    int CardsPerGroup() const;
};

// One card of a page: a performer's rows from the range's start to its end, both included.
class DotSheetCard {
public:
    DotSheetCard(const SetSubsetCount& start, const SetSubsetCount& end);
    void SetNumber(const wxString& number) { m_number = number; }
    const wxString& GetNumber() const { return m_number; }
    const TimeRange& GetRange() const { return m_range; }
    void SetRange(const TimeRange& range) { m_range = range; }
    SetSubsetCount GetStart() const { return m_range.GetStart(); }
    SetSubsetCount GetEnd() const { return m_range.GetEnd(); }

private:
    TimeRange m_range;
    wxString m_number;
};

using DotSheetPage = std::vector<DotSheetCard>;

// The relative widths of a card's columns and where each one lies.
class DotSheetColumns {
public:
    enum Key {
        kSet = 0,
        kRehearsalMark = 1,
        kMeasures = 2,
        kCountsIn = 3,
        kAcross = 4,
        kDepth = 5,
        kCountsOut = 6,
        kStepSize = 7,
        kMargin = 8,
    };

    // The columns of a card with those options, in order, the total calculated.
    static DotSheetColumns ForOptions(const DotSheetOptions& options);

    void AddColumn(int key, float width) { m_columns.push_back({key, width}); }
    void CalculateTotal();
    float GetTotal() const { return m_total; }
    // The fraction of the card's width at which the first column of that key starts (leftEdge) or has its
    // centre; 0 for a missing key or an empty layout.
    float GetColumnPosition(int key, bool leftEdge) const;
    // The relative width of the first column of that key; 0 when there is none.
    float GetColumnWidth(int key) const;
    bool HasColumn(int key) const;

private:
    struct Column {
        int key;
        float width;
    };
    std::vector<Column> m_columns;
    float m_total = 0.0f;
};

// One row of a card, as text.
struct DotSheetRow {
    int set = 1;
    int subset = 0;
    wxString setLabel;
    bool stops = true;         // the performer has the subset; else "You don't stop on this subset"
    wxString across;           // side to side
    wxString depth;            // front to back
    bool hold = false;         // the same spot as the row before: drawn grey unless all black
    wxString rehearsalMark;    // empty without a mark or with the column off
    wxString measures;
    wxString countsIn;         // empty on the drill's first row
    wxString countsOut;        // empty where no subset follows, or with the column off
    wxString stepSize;         // likewise
};

class DotSheetLayout {
public:
    static constexpr int kLinesPerPageAt1 = 660;
    static constexpr int kHeaderLines = 5;

    // Lines of a page at that font size.
    static int RowsPerPage(int fontSize) { return kLinesPerPageAt1 / fontSize; }
    // Lines of one card's slot: a whole page, or half of it in quarters.
    static int RowsPerSlot(int fontSize, int format);

    // The numbers of the performers to print, in order: the selection's when the options ask for it and there
    // is one, else every performer that has set 1's first subset.
    static std::vector<wxString> PerformersToPrint(const DotSheetOptions& options);
    // How many of them are people and how many props.
    static void CountPerformers(const std::vector<wxString>& numbers, int& people, int& props);

    // The row after (set, subset): the next subset, or the next one that is not a halt when halts are merged.
    // False at the end of the drill.
    static bool NextRow(int& set, int& subset, bool mergeHalts);
    // The rows a card from start to end walks through (at least 1), and the row that lies rows after start.
    static int CountRows(const SetSubsetCount& start, const SetSubsetCount& end, bool mergeHalts);
    static SetSubsetCount AdvanceRows(const SetSubsetCount& start, int rows, bool mergeHalts);

    // The pages of the cards of those performers over the range (none: the whole drill).
    static std::vector<DotSheetPage> Paginate(const std::vector<wxString>& performers, const DotSheetOptions& options,
                                              int fontSize, const std::optional<TimeRange>& range);

    // The rows of a card for that performer.
    static std::vector<DotSheetRow> BuildRows(const Performer& performer, const DotSheetCard& card,
                                              const DotSheetOptions& options);

    // The titles of the two coordinate columns.
    static void CoordinateTitles(const DotSheetOptions& options, wxString& across, wxString& depth);
};

// How a step-size text is drawn with "Expressive" on: smaller and light, larger and bold, or as it is.
enum class StepEmphasis { Plain, Light, Bold };
StepEmphasis GetStepEmphasis(const wxString& text, bool expressive);

}  // namespace qvt::printing

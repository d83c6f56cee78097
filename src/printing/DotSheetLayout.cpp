/*
 * Works out what dot sheets print: the column proportions, the pages of cards and the rows of each
 * card. Paginate counts the rows of the wanted range once, then deals them out to pages as cards
 * that hold a performer's number and a first and last row. BuildRows expands such a card into
 * texts. Both step through the drill with NextRow, so merged halts are left out in the same way
 * when space is reckoned and when rows are made. Sets, performers and settings come from shared
 * singletons.
 */
#include "printing/DotSheetLayout.h"

#include "field/Gui.h"
#include "foundation/GlobalSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace qvt::printing {

namespace {

// The fixed middle 0 makes rows compare by set and subset alone.
SetSubsetCount Row(int set, int subset)
{
    return SetSubsetCount(set, 0, subset);
}

}  // namespace

// ---- Options ----------------------------------------------------------------------------------------------------

DotSheetOptions DotSheetOptions::FromSettings()
{
    const GlobalSettings& settings = *GlobalSettings::GetInstance();
    DotSheetOptions options;
    // A stored format outside 0 to 3 is pulled to the nearest end of the range.
    options.format = std::clamp(settings.GetDotSheetFormat(), 0, 3);
    options.performersToPrint = settings.GetPerformersToPrint();
    options.mergeHalts = settings.GetSkipHalts();
    options.allBlack = settings.GetDotSheetAllBlack();
    options.realNames = settings.GetDotSheetRealNames();
    options.rehearsalMark = settings.GetDotSheetRehearsalMark();
    options.measures = settings.GetDotSheetMeasures();
    options.countsOut = settings.GetDotSheetCountsOut();
    options.stepSize = settings.GetDotSheetStepSize();
    options.expressive = settings.GetDotSheetExpressiveStepSize();
    options.tallypadNext = settings.GetTallypadNextFormat();
    options.shortNames = settings.GetShortGridNames();
    return options;
}

int DotSheetOptions::CardsPerGroup() const
{
    // The number of performers laid out as one group, sharing the same rows; other formats take
    // one at a time.
    return format == DOT_SHEET_MULTIPLE_HALVES ? 2 : format == DOT_SHEET_MULTIPLE_QUARTERS ? 4 : 1;
}

// ---- Cards and columns ------------------------------------------------------------------------------------------

DotSheetCard::DotSheetCard(const SetSubsetCount& start, const SetSubsetCount& end)
{
    // Both ends are rebuilt through Row, so whatever else the given positions carry is dropped.
    m_range.SetStart(Row(start.GetSet(), start.GetSubset()));
    m_range.SetEnd(Row(end.GetSet(), end.GetSubset()));
}

DotSheetColumns DotSheetColumns::ForOptions(const DotSheetOptions& options)
{
    // Widths are relative weights, not pixels or characters. Without the optional columns they add
    // up to 1 + 5 + 10 + 25 + 21 + 1 = 63, with all of them to 114, so a left-out column widens
    // the share of the others. CalculateTotal has to follow the last AddColumn, as positions are
    // divided by its sum.
    DotSheetColumns columns;
    columns.AddColumn(kMargin, 1);
    columns.AddColumn(kSet, 5);
    if (options.rehearsalMark)
        columns.AddColumn(kRehearsalMark, 10);
    if (options.measures)
        columns.AddColumn(kMeasures, 16);
    columns.AddColumn(kCountsIn, 10);
    columns.AddColumn(kAcross, 25);
    columns.AddColumn(kDepth, 21);
    if (options.countsOut)
        columns.AddColumn(kCountsOut, 10);
    if (options.stepSize)
        columns.AddColumn(kStepSize, 15);
    columns.AddColumn(kMargin, 1);
    columns.CalculateTotal();
    return columns;
}

void DotSheetColumns::CalculateTotal()
{
    m_total = 0.0f;
    for (const Column& column : m_columns)
        m_total += column.width;
}

float DotSheetColumns::GetColumnPosition(int key, bool leftEdge) const
{
    // The result is a fraction of the full width. Without optional columns kAcross has 1 + 5 + 10
    // = 16 before it, so its left edge is 16 / 63 (about 0.25) and its centre (16 + 12.5) / 63
    // (about 0.45). A key that is not present gives 0, and kMargin, added twice, gives the first
    // one.
    if (m_total == 0.0f)
        return 0.0f;
    float before = 0.0f;
    for (const Column& column : m_columns) {
        if (column.key == key)
            return (before + (leftEdge ? 0.0f : column.width / 2.0f)) / m_total;
        before += column.width;
    }
    return 0.0f;
}

float DotSheetColumns::GetColumnWidth(int key) const
{
    // This is the raw weight, not divided by the total as positions are; 0 for a column left out.
    for (const Column& column : m_columns)
        if (column.key == key)
            return column.width;
    return 0.0f;
}

bool DotSheetColumns::HasColumn(int key) const
{
    return std::any_of(m_columns.begin(), m_columns.end(), [key](const Column& c) { return c.key == key; });
}

// ---- Performers --------------------------------------------------------------------------------------------------

std::vector<wxString> DotSheetLayout::PerformersToPrint(const DotSheetOptions& options)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    std::shared_ptr<PerformerGroup> group;
    const PerformerGroup* selection = list->GetSelection(false);
    // The selection counts only when it is asked for and has members; otherwise the performers
    // that have subset 0 of set 1 are taken.
    if (options.performersToPrint == 1 && selection && selection->GetNumberOfMembers() > 0)
        group = std::make_shared<PerformerGroup>(*selection);
    else
        group = list->GetPerformersWithSubset(1, 0);
    std::vector<wxString> numbers;
    for (int i = 0; group && i < group->GetNumberOfMembers(); ++i)
        if (const std::shared_ptr<Performer> performer = group->GetPerformerAt<Performer>(i))
            numbers.push_back(wxString::FromUTF8(performer->GetName()));
    return numbers;
}

void DotSheetLayout::CountPerformers(const std::vector<wxString>& numbers, int& people, int& props)
{
    people = 0;
    props = 0;
    for (const wxString& number : numbers) {
        const auto performer = PerformerListSingleton::GetInstance()->FindPerformer(number.utf8_string());
        // Numbers that match no performer count as neither people nor props.
        if (!performer)
            continue;
        ++(performer->IsProp() ? props : people);
    }
}

// ---- The walk of rows -------------------------------------------------------------------------------------------

bool DotSheetLayout::NextRow(int& set, int& subset, bool mergeHalts)
{
    DrillSetListSingleton& sets = Sets();
    // The search works on copies, so set and subset keep their values when there is no next row.
    int nextSet = set;
    int nextSubset = subset;
    if (mergeHalts)
        sets.GetNextNonHaltSubset(set, subset, nextSet, nextSubset);
    else
        sets.GetNextSubset(set, subset, nextSet, nextSubset);
    // An unchanged position is the sign that the drill has ended.
    if (nextSet == set && nextSubset == subset)
        return false;
    // A drill that ends in halts has no row after its last moving subset when they are merged.
    if (mergeHalts && nextSubset > 0 && sets.GetSubset(nextSet, nextSubset)->IsHalt())
        return false;
    set = nextSet;
    subset = nextSubset;
    return true;
}

int DotSheetLayout::CountRows(const SetSubsetCount& start, const SetSubsetCount& end, bool mergeHalts)
{
    int set = start.GetSet();
    int subset = start.GetSubset();
    // The start is itself a row, so the answer is at least 1. When halts are merged and the end is
    // one, the last step may land beyond it; BuildRows stops by the same test and so includes that
    // row too.
    int rows = 1;
    while (Row(set, subset) < Row(end.GetSet(), end.GetSubset()) && NextRow(set, subset, mergeHalts))
        ++rows;
    return rows;
}

SetSubsetCount DotSheetLayout::AdvanceRows(const SetSubsetCount& start, int rows, bool mergeHalts)
{
    int set = start.GetSet();
    int subset = start.GetSubset();
    // Stops early at the end of the drill and answers the last row reached; with rows 0 it answers
    // the start.
    for (int i = 0; i < rows && NextRow(set, subset, mergeHalts); ++i) {
    }
    return Row(set, subset);
}

// ---- Pagination ---------------------------------------------------------------------------------------------------

int DotSheetLayout::RowsPerSlot(int fontSize, int format)
{
    const int rows = RowsPerPage(std::max(1, fontSize));
    // A quarter gets half the rows of a page, rounded down.
    return format == DOT_SHEET_MULTIPLE_QUARTERS ? rows / 2 : rows;
}

std::vector<DotSheetPage> DotSheetLayout::Paginate(const std::vector<wxString>& performers,
                                                   const DotSheetOptions& options, int fontSize,
                                                   const std::optional<TimeRange>& range)
{
    DrillSetListSingleton& sets = Sets();
    const int cardsPerGroup = options.CardsPerGroup();
    const int pageRows = RowsPerSlot(fontSize, options.format);
    // The set number is kept at 1 or more and the subset at 0 or more, so the default range is
    // valid in form even when the counts are 0.
    const int lastSet = std::max(1, sets.GetNumberOfSets());
    const SetSubsetCount start = range ? range->GetStart() : Row(1, 0);
    const SetSubsetCount end = range ? range->GetEnd()
                                     : Row(lastSet, std::max(0, sets.GetDrillSetAt(lastSet)->GetNumberOfSubsets() - 1));
    // The count depends on the range and not on the performer, so it serves every group.
    const int rowsNeeded = CountRows(start, end, options.mergeHalts);

    std::vector<DotSheetPage> pages;
    DotSheetPage page;
    int remaining = pageRows;
    auto closePage = [&]() {
        pages.push_back(std::move(page));
        // A moved-from vector has no guaranteed content, so it is cleared before reuse.
        page.clear();
        remaining = pageRows;
    };
    const int count = static_cast<int>(performers.size());
    // Rounds up: 5 performers with 2 cards to a group make (5 + 1) / 2 = 3 groups, the last with a
    // single card.
    const int groups = (count + cardsPerGroup - 1) / cardsPerGroup;
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    for (int g = 0; g < groups; ++g) {
        const int first = g * cardsPerGroup;
        if (!list->FindPerformer(performers[first].utf8_string())) {
            wxLogWarning("PrintoutDotSheet::GetPageInfo performer at %i doesn't exist", first);
            continue;
        }
        auto addCards = [&](const SetSubsetCount& from, const SetSubsetCount& to) {
            // All cards of the group cover the same rows, and their space is taken off the page
            // only once. The second bound ends a last group that is not full.
            for (int k = first; k < first + cardsPerGroup && k < count; ++k) {
                DotSheetCard card(from, to);
                card.SetNumber(performers[k]);
                page.push_back(card);
            }
        };
        SetSubsetCount pieceStart = start;
        int rows = rowsNeeded;
        bool firstPiece = true;
        // Suppose pageRows were 40 and kHeaderLines 4, with 80 rows needed on a fresh page. The
        // first two rounds split off 36 rows each and close their pages; the last finds 8 rows
        // left, which fit, and leaves remaining at 28. The header is charged again for each piece.
        for (;;) {
            const int free = remaining - kHeaderLines;
            if (free >= rows) {
                remaining = free - rows;
                addCards(pieceStart, end);
                break;
            }
            const bool pageUsed = remaining < pageRows;
            // A group that does not fit under earlier cards moves to a fresh page instead of being
            // split at the bottom of a used one. The retry cannot come back here, because
            // closePage sets remaining to pageRows and the page no longer counts as used.
            if ((firstPiece && pageUsed) || (pageUsed && rows <= pageRows - kHeaderLines)) {
                closePage();
                continue;
            }
            // Split: as many rows as this page holds, the rest from the next page on.
            const int here = std::max(1, free);
            // Both ends of a card are inclusive, so a piece of 36 rows ends 35 steps after its
            // start, and the next piece starts one step after that end.
            const SetSubsetCount pieceEnd = AdvanceRows(pieceStart, here - 1, options.mergeHalts);
            addCards(pieceStart, pieceEnd);
            rows -= here;
            pieceStart = AdvanceRows(pieceEnd, 1, options.mergeHalts);
            firstPiece = false;
            closePage();
        }
        // Only this format lets the next group share the page, and only with 6 or more lines left;
        // the others start each group on a new page.
        const bool keepOpen = options.format == DOT_SHEET_MULTIPLE_PERFORMERS && remaining >= 6 && g + 1 < groups;
        if (!keepOpen)
            closePage();
    }
    // A page left open for a group that turned out to be missing still holds cards.
    if (!page.empty())
        closePage();
    return pages;
}

// ---- Rows -------------------------------------------------------------------------------------------------------

std::vector<DotSheetRow> DotSheetLayout::BuildRows(const Performer& performer, const DotSheetCard& card,
                                                   const DotSheetOptions& options)
{
    DrillSetListSingleton& sets = Sets();
    std::vector<DotSheetRow> rows;
    const SetSubsetCount end = card.GetEnd();
    int set = card.GetStart().GetSet();
    int subset = card.GetStart().GetSubset();
    std::optional<VECTOR3> previous;
    for (;;) {
        int nextSet = set;
        int nextSubset = subset;
        // This looks ahead in the drill, not in the card: the last row of a split card still shows
        // its counts and step size to the next row, while the last row of the drill leaves them
        // blank.
        const bool hasNext = NextRow(nextSet, nextSubset, options.mergeHalts);
        // A subset that is not valid is logged and left out, and the walk goes on to the next.
        if (sets.IsValidSubset(set, subset)) {
            DotSheetRow row;
            row.set = set;
            row.subset = subset;
            row.setLabel = sets.GetSetSubsetLabel(set, subset);
            row.stops = performer.HasSubset(set, subset);
            std::optional<VECTOR3> position;
            if (row.stops) {
                position = performer.GetPositionAtCount(set, sets.GetCountInSet(set, subset, 0));
                // The call returns the across text and fills row.depth through its parameter; both
                // are trimmed.
                row.across = Gui::GetInstance()
                                 ->GetHumanReadablePosition(*position, row.depth, options.UseShortForms())
                                 .Strip(wxString::both);
                row.depth.Trim(true).Trim(false);
                // Only a row after another: a performer who starts on the field centre is no hold.
                row.hold = previous && *previous == *position;
            }
            if (options.rehearsalMark && sets.HasRehearsalMark(set, subset))
                row.rehearsalMark = sets.GetRehearsalMarkLabel(set, subset);
            if (options.measures)
                row.measures = sets.GetMusicalMeasures(set, subset);
            // The very first subset of the drill has nothing before it to count from, so the field
            // stays empty.
            if (set != 1 || subset != 0)
                row.countsIn = wxString::Format("%i", sets.GetCountsFromPreviousSubset(set, subset));
            if (hasNext && options.countsOut)
                row.countsOut = wxString::Format("%i", sets.GetCountsToNextSubset(set, subset));
            if (hasNext && options.stepSize)
                row.stepSize = PerformerListSingleton::FormatStepSize(performer.GetSubsetStepSize(set, subset))
                                   .Strip(wxString::both);
            rows.push_back(row);
            // When the performer lacks this subset, position is empty, so the following row cannot
            // be marked as a hold against an older one.
            previous = position;
        } else {
            wxLogWarning("PrintoutDotSheet::DrawDotSheet: Performer: %s Subset (%i, %i) is not in range!",
                         wxString::FromUTF8(performer.GetTag()), set, subset);
        }
        if (!(Row(set, subset) < Row(end.GetSet(), end.GetSubset())) || !hasNext)
            break;
        set = nextSet;
        subset = nextSubset;
    }
    return rows;
}

void DotSheetLayout::CoordinateTitles(const DotSheetOptions& options, wxString& across, wxString& depth)
{
    if (!options.tallypadNext) {
        across = _("Left-Right");
        depth = _("Front-Back");
        return;
    }
    const GridNames& names = GlobalSettings::GetInstance()->GetGridNames();
    const bool shortForms = options.UseShortForms();
    // Picks the long or short entry of the user's grid names and translates it, so the titles
    // follow the same choice of forms as the coordinates in the rows.
    auto name = [&](int longIndex, int shortIndex) {
        return wxGetTranslation(names[shortForms ? shortIndex : longIndex]);
    };
    across = name(GRID_STAGE_LEFT, GRID_SHORT_STAGE_LEFT) + "-" + name(GRID_STAGE_RIGHT, GRID_SHORT_STAGE_RIGHT);
    depth = name(GRID_FRONT_HASH, GRID_SHORT_FRONT_HASH) + "-" + name(GRID_BACK_HASH, GRID_SHORT_BACK_HASH);
}

StepEmphasis GetStepEmphasis(const wxString& text, bool expressive)
{
    if (!expressive)
        return StepEmphasis::Plain;
    // The words and the "to 5" as FormatStepSize shows them, in the user's language.
    if (text.Contains(wxGetTranslation("Small")))
        return StepEmphasis::Light;
    if (text.Contains(wxGetTranslation("Large")))
        return StepEmphasis::Bold;
    // The translation is looked up with its leading space and stripped afterwards, so the search
    // does not depend on the spacing.
    if (!text.Contains(wxGetTranslation(" to 5").Strip(wxString::both)))
        return StepEmphasis::Plain;
    double steps = 0.0;
    // Reads the number before the first space; text that does not start with one stays plain. More
    // steps to the same distance mean smaller steps: "16 to 5" is light, "8 to 5" plain and "6 to
    // 5" bold.
    if (!text.Strip(wxString::both).BeforeFirst(' ').ToCDouble(&steps))
        return StepEmphasis::Plain;
    return steps >= 12.0 ? StepEmphasis::Light : steps < 7.0 ? StepEmphasis::Bold : StepEmphasis::Plain;
}

}  // namespace qvt::printing

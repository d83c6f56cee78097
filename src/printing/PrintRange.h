#pragma once
// The print range of the print-page tools: the From/Until range of the timeline (its tool range), which print mode,
// the text-box tool and the dot sheets unlock while they are open; and what it means in printed pages. Drill pages
// are numbered from 1 across the drill: a set has a page for its first subset and one for each later subset that
// is not a halt, and a halt subset shares the page of the subset before it.

#include "setdata/TimeRange.h"

#include <wx/string.h>

namespace qvt::printing {

// The timeline's tool range; null while there is no timeline pane (its model is the one installed).
TimeRange* FindTimelineToolRange();
// Redraws the timeline's range markers after the range changed from here.
void RefreshTimelineRange();

// The range a print tool works on: the timeline's when there is one, else a range of its own. While it lives
// the range is unlocked; it is locked again when it goes.
class PrintRangeHold {
public:
    PrintRangeHold();
    ~PrintRangeHold();
    PrintRangeHold(const PrintRangeHold&) = delete;
    PrintRangeHold& operator=(const PrintRangeHold&) = delete;
    TimeRange& Get() { return m_range ? *m_range : m_own; }
    const TimeRange& Get() const { return m_range ? *m_range : m_own; }

private:
    TimeRange* m_range;
    TimeRange m_own;
};

// The instruction beside the range's labels: the range is chosen with the timeline's range sliders.
wxString RangeInstruction();
// "Set " and the set and subset label of one end of the range.
wxString RangeEndLabel(const SetSubsetCount& position);

// The pages a range covers and the labels of its ends.
struct PrintPages {
    int first = 1;
    int last = 1;
    wxString beginLabel;  // "Set " and the set and subset label of the start
    wxString endLabel;

    static PrintPages Of(const TimeRange& range);
    // The page (from 1) of (set, subset).
    static int PageOf(int set, int subset);
    int Count() const { return last - first + 1; }
    // "first - last".
    wxString RangeText() const;
    // The question before the pages are saved as PDF.
    wxString PdfQuestion() const;
};

}  // namespace qvt::printing

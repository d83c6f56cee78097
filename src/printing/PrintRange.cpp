/*
 * Turns the timeline's From/Until range into page numbers and labels, and unlocks that range while
 * a print tool holds it. PrintRangeHold picks its range once, on construction, and keeps to it.
 * PrintPages::Of reads the two ends at the moment of the call, so its numbers and texts do not
 * follow a range that moves later.
 */
#include "printing/PrintRange.h"

#include "sets/DrillSetListSingleton.h"
#include "timing/TimelineModel.h"

#include <wx/intl.h>

namespace qvt::printing {

TimeRange* FindTimelineToolRange()
{
    TimelineModel* timeline = TimelineModel::GetInstalled();
    return timeline ? &timeline->GetToolRange() : nullptr;
}

void RefreshTimelineRange()
{
    if (TimelineModel* timeline = TimelineModel::GetInstalled())
        timeline->RefreshStrip();
}

PrintRangeHold::PrintRangeHold() : m_range(FindTimelineToolRange())
{
    Get().SetLocked(false);
}

// The held address is only compared, not followed, since the range may have gone with its
// timeline. A hold on its own range has a null pointer and goes on to lock that one.
PrintRangeHold::~PrintRangeHold()
{
    // The timeline pane may have gone first at shut-down.
    if (m_range && FindTimelineToolRange() != m_range)
        return;
    Get().SetSnapToSets(true);
    Get().SetLocked(true);
}

int PrintPages::PageOf(int set, int subset)
{
    // Absolute subset numbers start at 0, so number 11 is page 12.
    return DrillSetListSingleton::GetInstance()->GetAbsoluteSubsetNumber(set, subset) + 1;
}

wxString RangeInstruction()
{
    return "*" + _("Use the Multi-Range") + "\n" + _("Sliders in the timeline to") + "\n" + _("choose a starting") +
           "\n" + _("and ending set");
}

wxString RangeEndLabel(const SetSubsetCount& position)
{
    return _("Set ") + Sets().GetSetSubsetLabel(position.GetSet(), position.GetSubset());
}

PrintPages PrintPages::Of(const TimeRange& range)
{
    const SetSubsetCount start = range.GetStart();
    const SetSubsetCount end = range.GetEnd();
    PrintPages pages;
    pages.first = PageOf(start.GetSet(), start.GetSubset());
    pages.last = PageOf(end.GetSet(), end.GetSubset());
    pages.beginLabel = RangeEndLabel(start);
    pages.endLabel = RangeEndLabel(end);
    return pages;
}

wxString PrintPages::RangeText() const
{
    return wxString::Format("%d - %d", first, last);
}

wxString PrintPages::PdfQuestion() const
{
    return _("You are about to save a PDF document with ") + wxString::Format("%d", Count()) +
           _(" pages.  You are saving between ") + beginLabel + _(" and ") + endLabel +
           _(".  Press OK to continue or Cancel to stop.");
}

}  // namespace qvt::printing

// The draw entry points of the performer list that the views call.

#include "performerlist/PerformerListSingleton.h"

#include "foundation/PageFonts.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <optional>

void PerformerListSingleton::DrawPerformersOnPage(wxDC& dc, int set, int subset, const PerformerPage& page,
                                                  const wxRect* clip)
{
    if (!playing)
        msPerCount = 0;
    if (subset < 0)
        subset = 0;
    if (set < 0)
        set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    else
        DrillSetListSingleton::GetInstance()->SetCurrentSetSubsetAndCount(set, subset, 0);

    wxPen pen(*wxBLACK, 12, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    dc.SetBrush(*wxBLUE_BRUSH);
    wxFont font = fontPerformerLabel;
    if (page.printing && font.IsOk())
        font.SetPointSize(font.GetPointSize() + 8);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);

    // Props first, so that a prop never covers a performer.
    std::vector<Performer*> props;
    std::vector<Performer*> others;
    for (const PerformerPtr& performer : performers) {
        if (!performer || !performer->IsVisible() || !performer->HasSubset(set, subset))
            continue;
        if (clip) {
            // The clip is tested with the position that is drawn.
            const VECTOR3& at = performer->GetCurrentPosition().GetPosition();
            if (!clip->Contains(static_cast<int>(at.x * 100.0f), static_cast<int>(at.y * 100.0f)))
                continue;
        }
        (performer->IsProp() ? props : others).push_back(performer.get());
    }
    wxMemoryDC scratch;
    PerformerPage shared = page;
    if (!shared.memory)
        shared.memory = &scratch;
    for (Performer* performer : props)
        performer->Draw(dc, set, subset, shared, IsSelected(performer->GetName()));
    // On a PDF page the performers' leader lines (all of one pen) go into one path, flushed before a marker or a
    // label is drawn over one of them: the page holds a few strokes where it held one for each performer.
    std::optional<qvt::misc::LineBatch> leaders;
    if (page.pdf && page.graphics) {
        leaders.emplace(dc);
        shared.leaders = &*leaders;
    }
    for (Performer* performer : others)
        performer->Draw(dc, set, subset, shared, IsSelected(performer->GetName()));
}

void PerformerListSingleton::RefreshDrillPage()
{
    if (m_drillPageLink)
        m_drillPageLink->RequestRedraw();
}

void PerformerListSingleton::RelayoutDrillPage()
{
    if (!m_drillPageLink)
        return;
    m_drillPageLink->RequestRedraw();
    m_drillPageLink->LayoutTextBoxes();
    m_drillPageLink->TakeFocus();
}

/*
 * Shows the ends of a time range as labels in a panel. Create makes a caption and a value label
 * for each end asked for, and the pointers of an end left out stay null, which is how UpdateLabels
 * knows what to skip. The text for either end comes from EndLabel, which asks the drill set list
 * for the names.
 */
#include "tools/PlugSetDisplay.h"

#include "setdata/TimeRange.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/SetSubsetCount.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/sizer.h>

PlugSetDisplay::PlugSetDisplay(wxWindow* parent, wxSizer* sizer, bool withFrom, bool withUntil)
{
    Create(parent, sizer, withFrom, withUntil);
}

// One call is enough for each object: a second would add new labels and leave the first ones on
// the panel without updates.
void PlugSetDisplay::Create(wxWindow* parent, wxSizer* sizer, bool withFrom, bool withUntil)
{
    if (withFrom)
        prv_AddEnd(parent, sizer, _("From:"), m_fromCaption, m_fromValue);
    if (withUntil)
        prv_AddEnd(parent, sizer, _("Until:"), m_untilCaption, m_untilValue);
}

// The labels are passed as references to pointers, so one method can fill the members of either
// end.
void PlugSetDisplay::prv_AddEnd(wxWindow* parent, wxSizer* sizer, const wxString& caption,
                                myStaticText*& captionLabel, myStaticText*& value)
{
    captionLabel = new myStaticText(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    sizer->Add(captionLabel, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    // The placeholder stands until the first update.
    value = new myStaticText(parent, wxID_ANY, _("Set: x  Subet: y"), wxDefaultPosition, wxDefaultSize,
                             wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL, "staticText");
    sizer->Add(value, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
}

wxString PlugSetDisplay::EndLabel(const SetSubsetCount& end)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    wxString text = _("Set ") + sets->GetSetSubsetLabel(end.GetSet(), 0);
    if (end.GetSubset() > 0)
        text += sets->GetSubsetLabel(end.GetSet(), end.GetSubset(), true);
    return text;
}

void PlugSetDisplay::UpdateLabels(const TimeRange& range)
{
    if (m_fromValue)
        m_fromValue->SetLabel(EndLabel(range.GetStart()));
    if (m_untilValue)
        m_untilValue->SetLabel(EndLabel(range.GetEnd()));
}

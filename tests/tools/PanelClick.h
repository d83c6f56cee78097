#pragma once
// A user's click on a skinned control of a panel: a press and a release at its centre, as the mouse sends them.

#include <wx/window.h>

namespace qvt::test {

inline void ClickControl(wxWindow* control)
{
    const wxPoint centre(control->GetClientSize().x / 2, control->GetClientSize().y / 2);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(centre);
        event.SetEventObject(control);
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        control->GetEventHandler()->ProcessEvent(event);
    }
}

}  // namespace qvt::test

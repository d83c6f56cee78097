/*
 * Selects the whole text when the field gains the focus or is clicked while unfocused; other
 * clicks pass on to wxTextCtrl's own handling.
 */
#include "platform/QvtTextCtrl.h"

#include "platform/FocusState.h"

wxBEGIN_EVENT_TABLE(QvtTextCtrl, wxTextCtrl)
    EVT_LEFT_DOWN(QvtTextCtrl::OnLeftDown)
    EVT_SET_FOCUS(QvtTextCtrl::OnSetFocus)
wxEND_EVENT_TABLE()

QvtTextCtrl::QvtTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
}

bool QvtTextCtrl::HasKeyboardFocus() const
{
    return qvt::platform::HasFocus(this);
}

void QvtTextCtrl::OnLeftDown(wxMouseEvent& event)
{
    if (HasKeyboardFocus()) {
        event.Skip();
        return;
    }
    // The event is not skipped here, since the native click handling would place the caret and
    // drop the selection.
    SetFocus();
    SelectAll();
}

void QvtTextCtrl::OnSetFocus(wxFocusEvent& event)
{
    SelectAll();
    event.Skip();
}

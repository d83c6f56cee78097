/*
 * Paints the control's background in HoverColour while the pointer is inside and in plain white
 * once it leaves, whatever colour it had before.
 */
#include "views/HighlightTextCtrl.h"

wxBEGIN_EVENT_TABLE(HighlightTextCtrl, wxTextCtrl)
    EVT_ENTER_WINDOW(HighlightTextCtrl::OnEnter)
    EVT_LEAVE_WINDOW(HighlightTextCtrl::OnLeave)
wxEND_EVENT_TABLE()

HighlightTextCtrl::HighlightTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                     const wxSize& size, long style, const wxValidator& validator,
                                     const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
}

void HighlightTextCtrl::OnEnter(wxMouseEvent& event)
{
    SetBackgroundColour(HoverColour());
    Refresh();
    // Skip passes the event on, so the native control's own handling of the pointer still runs.
    event.Skip();
}

void HighlightTextCtrl::OnLeave(wxMouseEvent& event)
{
    SetBackgroundColour(*wxWHITE);
    Refresh();
    event.Skip();
}

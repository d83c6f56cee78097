/*
 * Shows toggle buttons whose pictures are read from image files after construction, a placeholder
 * standing in until then. The two-state button loads six bitmaps and keeps its own m_state;
 * SetValue picks the on or off set by it, and OnToggle flips it at each toggle event.
 */
#include "tools/myToggleButton.h"

#include "foundation/ImageFile.h"

#include <wx/image.h>
#include <wx/log.h>

namespace {

wxBitmap Placeholder()
{
    // The cleared image is one black pixel, which gives the base constructor a valid bitmap before
    // any file is read.
    wxImage black(1, 1, true);
    return wxBitmap(black);
}

}  // namespace

myToggleButton::myToggleButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxBitmapToggleButton(parent, id, Placeholder(), pos, size, style, wxDefaultValidator, "check")
{
}

void myToggleButton::SetImages(const wxString& normal, const wxString& pressed, const wxString& hover,
                               const wxString&, const wxString&, const wxString&)
{
    const wxBitmap normalBitmap = qvt::ReadBitmapFile(normal);
    SetBitmapLabel(normalBitmap);
    SetBitmapDisabled(normalBitmap);
    SetBitmapPressed(qvt::ReadBitmapFile(pressed));
    SetBitmapCurrent(qvt::ReadBitmapFile(hover));
}

myToggleButton2State::myToggleButton2State(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                           const wxPoint& pos, const wxSize& size, long style,
                                           const wxValidator& validator, const wxString& name)
    : wxBitmapToggleButton(parent, id, bitmap.IsOk() ? bitmap : Placeholder(), pos, size, style, validator, name)
{
    Bind(wxEVT_TOGGLEBUTTON, &myToggleButton2State::OnToggle, this);
}

void myToggleButton2State::SetImageNames(const wxString& onBase, const wxString& offBase)
{
    // The "_off" suffix means the resting picture, not the off state: both bases load one, as they
    // load "_over" and "_click".
    SetImages(onBase + "_off.gif", offBase + "_off.gif", onBase + "_over.gif", offBase + "_over.gif",
              onBase + "_click.gif", offBase + "_click.gif");
}

void myToggleButton2State::SetImages(const wxString& onNormal, const wxString& offNormal,
                                     const wxString& onHover, const wxString& offHover,
                                     const wxString& onPressed, const wxString& offPressed)
{
    m_onNormal = qvt::ReadBitmapFile(onNormal);
    m_offNormal = qvt::ReadBitmapFile(offNormal);
    m_onHover = qvt::ReadBitmapFile(onHover);
    m_offHover = qvt::ReadBitmapFile(offHover);
    m_onPressed = qvt::ReadBitmapFile(onPressed);
    m_offPressed = qvt::ReadBitmapFile(offPressed);
    m_state = true;  // so that the off set is shown below
    SetValue(false);
}

void myToggleButton2State::SetValue(bool state)
{
    m_state = state;
    const wxBitmap& normal = state ? m_onNormal : m_offNormal;
    // Each picture is checked on its own. One that is not valid is skipped, and the button keeps
    // the picture it last had there, possibly the other state's.
    if (normal.IsOk())
        SetBitmapLabel(normal);
    const wxBitmap& hover = state ? m_onHover : m_offHover;
    if (hover.IsOk())
        SetBitmapCurrent(hover);
    const wxBitmap& pressed = state ? m_onPressed : m_offPressed;
    if (pressed.IsOk())
        SetBitmapPressed(pressed);
}

void myToggleButton2State::OnToggle(wxCommandEvent& event)
{
    // The new state comes from m_state and not from the event, because SetValue leaves the
    // toolkit's toggle state alone and the two can differ. After SetValue(true) from code, the
    // next click shows the off set.
    SetValue(!m_state);
    event.Skip();
}

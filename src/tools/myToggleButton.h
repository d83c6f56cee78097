#pragma once
// Bitmap toggle buttons of the timeline and the tool bars. The two-state button shows one of two image sets,
// on or off; SetValue from code switches the set without an event and without touching the toolkit's own
// toggle state, while a click flips both and passes the toggle event on to the parent.

#include <wx/tglbtn.h>

class myToggleButton : public wxBitmapToggleButton {
public:
    myToggleButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    // The last three texts are not used.
    void SetImages(const wxString& normal, const wxString& pressed, const wxString& hover,
                   const wxString& = wxEmptyString, const wxString& = wxEmptyString,
                   const wxString& = wxEmptyString);
};

class myToggleButton2State : public wxBitmapToggleButton {
public:
    myToggleButton2State(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = 0, const wxValidator& validator = wxDefaultValidator,
                         const wxString& name = "check");

    // base + "_off", "_over", "_click" + ".gif" for each state.
    void SetImageNames(const wxString& onBase, const wxString& offBase);
    void SetImages(const wxString& onNormal, const wxString& offNormal, const wxString& onHover,
                   const wxString& offHover, const wxString& onPressed, const wxString& offPressed);
    void SetValue(bool state) override;
    bool GetState() const { return m_state; }

private:
    void OnToggle(wxCommandEvent& event);

    wxBitmap m_onNormal, m_onHover, m_onPressed;
    wxBitmap m_offNormal, m_offHover, m_offPressed;
    bool m_state = false;
};

#pragma once
// The toggle tool bar (pane "tbt"): two-state image buttons for the view mode, the selection mode and the
// selection type (each group behaves as radio buttons, pressed by the frame once it made the change) and the
// display switches, followed by the two labels of the tool context. A click sends a toggle event with the
// command's id up to the main frame; the bar itself only shows state.

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <vector>

class wxBitmapToggleButton;
class wxBoxSizer;

class ToggleToolbar : public wxPanel {
public:
    explicit ToggleToolbar(wxWindow* parent);

    // A toggle with a word shows it, translated, on its faces.
    void AddToggle(int id, const wxString& tooltip, const wxString& baseName, const wxSize& size, long style = -1,
                   const wxString& word = wxString());
    // Press the toggle of the id and release the other two of its group.
    void SetViewModeToggle(int id);
    void SetSelectionModeToggle(int id);
    void SetSelectionTypeToggle(int id);
    void SetToggle(int id, bool pressed);
    bool IsPressed(int id) const;
    // The display switches from the settings of the active view, the field and the performer list.
    void UpdateToggles();

    // Reads every toggle's hover look now; the bar does so at its first idle moment after it painted.
    void ReadHoverLooks();

private:
    void PressInGroup(const int (&group)[3], int id);
    void OnPaint(wxPaintEvent& event);
    // Reads the hover looks at the first idle moment after the bar painted.
    void OnIdle(wxIdleEvent& event);

    wxBoxSizer* m_sizer;
    wxBitmap m_background;
    bool m_painted = false;
    // Each toggle with the image file names without the state suffix and its word, until its hover look is read.
    struct HoverLook {
        wxBitmapToggleButton* toggle;
        wxString base;
        wxString word;
    };
    std::vector<HoverLook> m_hoverLooksToRead;
};

/*
 * Makes the controls as children of the panel and places them in the caller's sizer. The panel
 * deletes its children, so callers must not delete the pointers they get back.
 */
#include "formtools/FormPanelRows.h"

#include "tools/mySkinButtons.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/sizer.h>

namespace qvt::formtools {

namespace {

// Where a lock box would stand beside a spin that has none.
constexpr int kLockWidth = 23;

}  // namespace

myStaticText* AddLabel(wxWindow& panel, wxBoxSizer& sizer, const wxString& text)
{
    auto* label = new myStaticText(&panel, wxID_ANY, text);
    sizer.Add(label, 0, wxLEFT | wxRIGHT | wxTOP, kPanelMargin);
    return label;
}

// The spin and the lock must already exist; only the label is made here.
void AddSpinRow(wxWindow& panel, wxBoxSizer& sizer, const wxString& label, wxWindow* spin, wxWindow* lock)
{
    AddLabel(panel, sizer, label);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    // Without a lock the row still takes 23 + 5 = 28 pixels beside the spin.
    if (lock)
        row->Add(lock, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    else
        row->AddSpacer(kLockWidth + 5);
    sizer.AddSpacer(3);
    // From here the section's sizer owns the row and deletes it.
    sizer.Add(row, 0, wxLEFT | wxRIGHT, kPanelMargin);
}

myPropertiesButton* AddButton(wxWindow& panel, wxBoxSizer& sizer, int id, const wxString& label)
{
    auto* button = new myPropertiesButton(&panel, id, label);
    sizer.Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, kPanelMargin);
    return button;
}

mySkinSliderHorz* AddSlideOrder(wxWindow& panel, wxBoxSizer& sizer, int id)
{
    AddLabel(panel, sizer, _("Slide Order:"));
    auto* slider = new mySkinSliderHorz(&panel, id, 0, 100, wxDefaultPosition, wxSize(130, 18), wxBORDER_NONE);
    // Half the margin leaves 5 pixels above and below.
    sizer.Add(slider, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, kPanelMargin / 2);
    return slider;
}

}  // namespace qvt::formtools

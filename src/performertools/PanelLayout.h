#pragma once
// How the panels of the performer and set tools stack their controls in a section: a caption at the left, an
// input control centred, each with a border all round.

#include "tools/myStaticText.h"

#include <wx/sizer.h>
#include <wx/window.h>

namespace qvt::performertools {

constexpr int kPanelBorder = 5;
constexpr int kCaptionFlags = wxTOP | wxBOTTOM | wxRIGHT | wxLEFT;
constexpr int kInputFlags = wxALIGN_CENTER_HORIZONTAL | wxALL;

// A caption added below the section's controls.
inline myStaticText* AddCaption(wxWindow* panel, wxSizer& section, const wxString& text)
{
    auto* label = new myStaticText(panel, wxID_ANY, text);
    section.Add(label, 0, kCaptionFlags, kPanelBorder);
    return label;
}

// An input control added below the section's controls.
template <class Control>
Control* AddInput(wxSizer& section, Control* control)
{
    section.Add(control, 0, kInputFlags, kPanelBorder);
    return control;
}

}  // namespace qvt::performertools

#pragma once
// The rows the form-tool panels are built of, in one look: a label above its row, a spin control beside its lock
// box, a centred button, the slide-order slider. Each adds its controls to a section's sizer of the panel.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>

class myPropertiesButton;
class mySkinSliderHorz;
class myStaticText;
class wxBoxSizer;
class wxWindow;

namespace qvt::formtools {

constexpr int kPanelMargin = 10;
const wxSize kSpinSize(66, 20);
// The ranges of the dot-count and interval spins.
constexpr int kMostDots = 1000;
constexpr float kMostSteps = 1000.0f;

myStaticText* AddLabel(wxWindow& panel, wxBoxSizer& sizer, const wxString& text);
// The label, then the spin with the lock box beside it (or the lock's room left empty).
void AddSpinRow(wxWindow& panel, wxBoxSizer& sizer, const wxString& label, wxWindow* spin, wxWindow* lock);
myPropertiesButton* AddButton(wxWindow& panel, wxBoxSizer& sizer, int id, const wxString& label);
// "Slide Order:" and its slider, from 0 to 100 until a form gives it its number of dots.
mySkinSliderHorz* AddSlideOrder(wxWindow& panel, wxBoxSizer& sizer, int id);

// The control of that id among a panel's controls of one kind, or null.
template <class Control>
Control* ControlById(const std::map<int, Control*>& controls, int id)
{
    const auto found = controls.find(id);
    return found == controls.end() ? nullptr : found->second;
}

}  // namespace qvt::formtools

#pragma once
// The controls of a pane as the automation script reaches them: by the text they show, clicked, typed into and
// chosen from as the mouse and the keyboard do it, so that a scripted run goes through the panels' own handlers.

#include <wx/string.h>

class wxWindow;

namespace qvt::app {

// The window at or below root, depth first, whose label is the text (the nth such window, counted from 1, where a
// section's header carries the label of a button in it); null when there is none.
wxWindow* FindLabelled(wxWindow* root, const wxString& label, int nth = 1);
// The left button pressed and released in the middle of the control, as the mouse sends them (on the box of a
// skinned check box or radio button when the control is its label).
void ClickWindow(wxWindow& control);
// Types the text into the input under the caption (the nearest text field at or below it) and presses Enter;
// false when root holds no such caption or input, or the input is greyed.
bool TypeAfterCaption(wxWindow* root, const wxString& caption, const wxString& text);
// Chooses the item showing the text in the first tree or choice under root that has one, as a click on it does;
// false when none has it.
bool PickItem(wxWindow* root, const wxString& text);

}  // namespace qvt::app

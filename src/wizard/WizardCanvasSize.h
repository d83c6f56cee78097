#pragma once
// Step 5, the last: the field or floor. A preset fills the six numbers (only a custom floor lets its size be
// typed), a canvas file replaces every other choice, a custom floor takes its size, grid, a flooring image and a
// colour. The page writes the selections only when it is left, either way: a canvas file that exists wins; else
// every number must read as a number above zero, or the page stays with a message naming the field.

#include "wizard/myWizardPageSimple.h"

#include <array>

class QvtTextCtrl;
class wxChoice;
class wxColourPickerCtrl;

class WizardCanvasSize : public myWizardPageSimple {
public:
    explicit WizardCanvasSize(wxWizard* parent);

    void SetFieldTexts(const std::array<wxString, 6>& texts);

private:
    void OnChoicePreset(wxCommandEvent& event);
    void OnButtonLoad(wxCommandEvent& event);
    void OnButtonBrowse(wxCommandEvent& event);
    void OnPageChanging(wxWizardEvent& event);

    wxChoice* m_preset = nullptr;
    QvtTextCtrl* m_canvasFile = nullptr;
    QvtTextCtrl* m_flooringFile = nullptr;
    std::array<QvtTextCtrl*, 6> m_numbers{};
    wxColourPickerCtrl* m_colour = nullptr;
    int m_presetFieldType = 417;
};

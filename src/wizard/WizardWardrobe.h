#pragma once
// Step 4: the uniform of each section. The sections on the left (count, kind and uniform), the uniforms of the
// selected section's figure on the right with the chosen one's picture between; Apply dresses the selected
// section, Apply To All every section of the same figure. A section whose figure cannot be loaded shows no
// uniforms.

#include "wizard/NewDrillWizardSelections.h"
#include "wizard/myWizardPageSimple.h"

#include <vector>

class wxListBox;
class wxStaticBitmap;

class WizardWardrobe : public myWizardPageSimple {
public:
    explicit WizardWardrobe(wxWizard* parent);

    // The text of a section's row: "count name:  uniform".
    static wxString RowText(const NewDrillWizardSection& section);

private:
    void FillPerformerList();
    void FillAttireList();
    void ShowPreview(const wxString& path);
    void Dress(bool allOfFigure);
    void OnPageChanged(wxWizardEvent& event);
    void OnListBoxAttire(wxCommandEvent& event);
    void OnListBoxPerformers(wxCommandEvent& event);

    wxListBox* m_sections = nullptr;
    wxListBox* m_attire = nullptr;
    wxStaticBitmap* m_preview = nullptr;
    std::vector<WizardUniform> m_uniforms;
};

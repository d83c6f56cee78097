#pragma once
// Step 2: how many productions the show has (1 to 100), and for each a title and a music file. The count changes
// the selections' segments at once; titles and music reach them when the page is left, which it refuses while a
// title is blank or repeated (the rows before the refused one are stored all the same). A music file is stored
// only when it exists.

#include "wizard/myWizardPageSimple.h"

#include <vector>

class QvtTextCtrl;
class mySpinCtrl;
class wxFlexGridSizer;
class wxScrolledWindow;

class WizardProductionSegments : public myWizardPageSimple {
public:
    explicit WizardProductionSegments(wxWizard* parent);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }

private:
    struct Row {
        wxWindow* number;
        QvtTextCtrl* title;
        QvtTextCtrl* audio;
        wxWindow* browse;
    };
    void AddProductionRow(int index);
    void OnSpinProductions(wxSpinEvent& event);
    void OnButtonBrowse(int index);
    void OnPageChanging(wxWizardEvent& event);

    mySpinCtrl* m_count = nullptr;
    wxScrolledWindow* m_rowsArea = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
    std::vector<Row> m_rows;
};

#pragma once
// Step 1: the show's title, performing ensemble, drill writer and notes. The page keeps nothing: it shows what the
// selections hold when it is entered and writes its four texts back, as typed, when it is left either way.

#include "wizard/myWizardPageSimple.h"

class QvtTextCtrl;

class WizardProductionInfo : public myWizardPageSimple {
public:
    explicit WizardProductionInfo(wxWizard* parent);

private:
    void OnPageChanged(wxWizardEvent& event);
    void OnPageChanging(wxWizardEvent& event);

    QvtTextCtrl* m_title = nullptr;
    QvtTextCtrl* m_ensemble = nullptr;
    QvtTextCtrl* m_writer = nullptr;
    QvtTextCtrl* m_notes = nullptr;
};

#pragma once
// The wizard's first page: start a new show (on through the wizard), open a drill through a file dialog or from
// the recent files (the wizard then closes without building anything), visit the maker's web site, and the switch
// that reopens the latest drill at start-up, saved at once. It has no Back/Next bar: its "Close" cancels.

#include "wizard/myWizardPageSimple.h"

#include <wx/timer.h>

class myQuorvantButton;
class mySkinCheckBox;
class wxChoice;

class WizardStart : public myWizardPageSimple {
public:
    explicit WizardStart(wxWizard* parent);
    ~WizardStart() override;

    // The address "Visit us Online" opens: the setting "WEBSITE_URL" of the settings store when it is an https
    // address, else the maker's own.
    static wxString WebsiteAddress();
    // The recent files that still exist, newest first, each with its last-opened time when known.
    struct Recent {
        wxString path;
        wxString label;
    };
    static std::vector<Recent> RecentEntries();

private:
    void OnButtonNewShow(wxCommandEvent& event);
    void OnButtonLoadProduction(wxCommandEvent& event);
    void OnButtonLoadSelected(wxCommandEvent& event);
    void OnButtonVisitOnline(wxCommandEvent& event);
    void OnCheckAutoOpen(wxCommandEvent& event);
    void OnWizardPageChanging(wxWizardEvent& event);
    void OnTimer(wxTimerEvent& event);
    void prv_Repaint();
    // Closes the wizard as its Cancel would: a file was opened in its place.
    void prv_CloseWizard();

    myQuorvantButton* m_newShow = nullptr;
    myQuorvantButton* m_load = nullptr;
    myQuorvantButton* m_loadSelected = nullptr;
    myQuorvantButton* m_online = nullptr;
    mySkinCheckBox* m_autoOpen = nullptr;
    wxChoice* m_recent = nullptr;
    std::vector<wxString> m_recentPaths;
    wxTimer m_timer;
};

#pragma once
// Help > Credits: who translated the user interface, one section per translated language (Dutch, Chinese,
// Spanish). The program names no person it cannot vouch for: each section credits the Quorvant translation team.

#include <wx/dialog.h>

class myPropertiesButton;

class DialogCredits : public wxDialog {
public:
    DialogCredits(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                  long style);
    ~DialogCredits() override;

private:
    void OnButtonClose(wxCommandEvent& event);

    myPropertiesButton* m_close = nullptr;
};

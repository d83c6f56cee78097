#pragma once
// The question at start-up after a run that did not end properly: may the log of that run go to the developers
// of Quorvant? "Send" (the default button, so Enter sends) ends it with 0, "Don't Send" with 1, the close box
// with the toolkit's cancel, which counts as "Don't Send". The box "Do not ask me this again." starts ticked; the
// caller stores it as it was shown when the dialog closed. The dialog keeps the size it is given.

#include "web/LogUpload.h"

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxStaticText;

class DialogAskToSendLog : public wxDialog {
public:
    static constexpr int kSend = 0;
    static constexpr int kDontSend = 1;

    DialogAskToSendLog(wxWindow* parent, bool uncleanShutdown, wxWindowID id, const wxString& title,
                       const wxPoint& pos, const wxSize& size, long style);
    ~DialogAskToSendLog() override;

    // The message for a start after an unclean end, or for a run about to end after an error.
    static wxString Message(bool uncleanShutdown);
    bool IsDoNotAskTicked() const;

private:
    void OnSend(wxCommandEvent& event);
    void OnDontSend(wxCommandEvent& event);

    wxStaticText* m_message = nullptr;
    wxCheckBox* m_doNotAsk = nullptr;
    wxButton* m_send = nullptr;
    wxButton* m_dontSend = nullptr;
};

namespace qvt::shell {

// Shows the question over parent, as the start-up asks it, and answers how it was closed.
web::LogQuestionAnswer AskToSendLog(wxWindow* parent);

}  // namespace qvt::shell

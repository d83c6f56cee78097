#pragma once
// The question an import asks before it replaces a file of the same name: Yes, No and Yes To All. Its modal run
// answers wxID_YES, wxID_NO or wxID_YESTOALL; closing the window answers wxID_CANCEL. Model code asks it through
// the prompt (Prompt::AskOverwrite).
//
// OverwriteQuestion keeps a caller's "Yes To All" for the length of one import and turns each answer into what
// to do with the file, so that every caller reads the answers alike: a closed question keeps the file, as No does.

#include <wx/dialog.h>

#include <functional>

class DialogOverwrite : public wxDialog {
public:
    DialogOverwrite(wxWindow* parent, const wxString& message, wxWindowID id = wxID_ANY,
                    const wxString& title = _("Overwrite?"), long style = kStyle,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(423, 146));

    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxCENTRE;
};

class OverwriteQuestion {
public:
    enum class Decision { Write, Skip };
    // Asks with the dialog's answer code for one existing file.
    using Ask = std::function<int(const wxString& path)>;

    explicit OverwriteQuestion(Ask ask);
    // The prompt's question, with the message of the show import: "The file '<path>' Already Exists!" and "Do you
    // want to overwrite it?" on a line of its own.
    static OverwriteQuestion OfShowImport();

    // What to do with a file about to be placed at path: a missing file is written; an existing one is asked
    // about until the user answered Yes To All.
    Decision Decide(const wxString& path);
    // Whether an existing file is still asked about (false once the user answered Yes To All).
    bool IsAsking() const { return m_askEach; }
    // Existing files replaced without a question from now on.
    void StopAsking() { m_askEach = false; }

private:
    Ask m_ask;
    bool m_askEach = true;
};

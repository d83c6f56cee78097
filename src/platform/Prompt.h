// The questions that model code asks the user: message boxes and file dialogs. Model code calls
// qvt::platform::GetPrompt(); the program answers with real dialogs, tests install a ScriptedPrompt.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class wxPageSetupDialogData;
class wxPrintDialogData;
class wxPrintout;
class wxWindow;

namespace qvt::platform {

enum class PrintResult { Printed, Cancelled, Failed };

class Prompt {
public:
    virtual ~Prompt() = default;

    // A modal message box; style as for wxMessageBox (wxYES_NO, wxOK, wxCANCEL, icons, wxCENTRE), and
    // wxYES | wxCANCEL for a question of Yes and Cancel alone.
    // Answers wxYES, wxNO, wxOK or wxCANCEL.
    virtual int MessageBox(const wxString& message, const wxString& caption, long style) = 0;
    // A file-open dialog for an existing file; the chosen full path, or empty when cancelled.
    virtual wxString OpenFile(const wxString& message, const wxString& folder, const wxString& file,
                              const wxString& wildcard) = 0;
    // A file-save dialog that asks before overwriting; the chosen full path, or empty when cancelled. A name typed
    // without an extension takes that of the type chosen in the dialog (WithChosenTypeExtension).
    virtual wxString SaveFile(const wxString& message, const wxString& folder, const wxString& file,
                              const wxString& wildcard) = 0;
    // A folder dialog; the chosen folder, or empty when cancelled. Without a dialog of its own a prompt answers as
    // cancelled.
    virtual wxString ChooseFolder(const wxString& /*message*/, const wxString& /*folder*/) { return wxString(); }
    // A modal dialog for a password, its text hidden while typed; false when cancelled. Without a dialog of its
    // own a prompt answers as cancelled.
    virtual bool AskPassword(const wxString& /*message*/, const wxString& /*caption*/, wxString& /*typed*/)
    {
        return false;
    }
    // The toolkit's printer dialog on data, then printout printed on the printer chosen there; data then holds
    // what the dialog chose. Failed is the printer's error, not a cancel. Without a dialog of its own a prompt
    // answers as cancelled.
    virtual PrintResult Print(wxWindow* /*parent*/, wxPrintDialogData& /*data*/, wxPrintout& /*printout*/)
    {
        return PrintResult::Cancelled;
    }
    // The page setup dialog on data, which only OK changes; false when cancelled (also without a dialog).
    virtual bool SetUpPage(wxWindow* /*parent*/, wxPageSetupDialogData& /*data*/) { return false; }
    // The question an import asks before it replaces a file (platform/DialogOverwrite.h): answers wxID_YES, wxID_NO,
    // wxID_YESTOALL, or wxID_CANCEL when the window was closed. Without a dialog of its own a prompt answers as
    // closed.
    virtual int AskOverwrite(const wxString& /*message*/) { return wxID_CANCEL; }
};

// The toolkit's dialogs, parented to the application's top window.
class DialogPrompt : public Prompt {
public:
    int MessageBox(const wxString& message, const wxString& caption, long style) override;
    wxString OpenFile(const wxString& message, const wxString& folder, const wxString& file,
                      const wxString& wildcard) override;
    wxString SaveFile(const wxString& message, const wxString& folder, const wxString& file,
                      const wxString& wildcard) override;
    wxString ChooseFolder(const wxString& message, const wxString& folder) override;
    bool AskPassword(const wxString& message, const wxString& caption, wxString& typed) override;
    PrintResult Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout) override;
    bool SetUpPage(wxWindow* parent, wxPageSetupDialogData& data) override;
    int AskOverwrite(const wxString& message) override;
};

// The prompt in use: the installed one, else the real dialogs.
Prompt& GetPrompt();
// Installs prompt (not owned; nullptr goes back to the real dialogs) and returns the one it replaces.
Prompt* SetPrompt(Prompt* prompt);

// The path with the extension of the wildcard's type at index type ("Drill Archives (*.drlx)|*.drlx": "drlx") when
// its name has none and that type names one extension; the path as it is otherwise (also for a type of -1, none).
wxString WithChosenTypeExtension(const wxString& path, const wxString& wildcard, int type);
// Whether a name's extension counts in any letter case ("X.PDF" is a PDF) or only exactly as given.
enum class ExtensionCase { Any, Exact };
// The path with "." and the extension added unless its name already ends in that extension.
wxString WithExtension(const wxString& path, const wxString& extension, ExtensionCase match = ExtensionCase::Any);
// Asks whether the file at path may be replaced ("A file named ... already exists."), under the caption given, with
// the default button given (wxYES_DEFAULT or wxNO_DEFAULT); true only for Yes.
bool AskToReplaceFile(const wxString& path, const wxString& caption, long defaultButton);
// Adds the extension to a path chosen in a save dialog when its name lacks it. The dialog asked about replacing only
// the name as typed, so a file that only the added extension names is asked about here, under the caption given.
// False, the path left as it was, when the user keeps that file.
bool AddExtensionAskingToReplace(wxString& path, const wxString& extension, const wxString& caption,
                                 ExtensionCase match = ExtensionCase::Any);
// Asks where to save a file of one kind: the save dialog, then AddExtensionAskingToReplace. The path, or empty when
// the user cancelled either question.
wxString AskSavePathWithExtension(const wxString& message, const wxString& folder, const wxString& file,
                                  const wxString& wildcard, const wxString& extension, const wxString& caption);

// Installs a prompt for the lifetime of the object, then puts the previous one back.
class ScopedPrompt {
public:
    explicit ScopedPrompt(Prompt& prompt) : m_previous(SetPrompt(&prompt)) {}
    ~ScopedPrompt() { SetPrompt(m_previous); }
    ScopedPrompt(const ScopedPrompt&) = delete;
    ScopedPrompt& operator=(const ScopedPrompt&) = delete;

private:
    Prompt* m_previous;
};

// Answers from queues that a test fills beforehand, and records every question asked. A question with no
// answer left gets wxCANCEL (message box) or an empty path (file dialog) and is counted as unanswered.
class ScriptedPrompt : public Prompt {
public:
    enum class Kind { MessageBox, OpenFile, SaveFile, Folder, Password, Print, PageSetup, Overwrite };
    struct Question {
        Kind kind;
        wxString message;
        wxString caption;  // message boxes
        long style = 0;    // message boxes
                           // (a password's question keeps its message and caption, never what is typed)
        wxString folder;   // file dialogs
        wxString file;
        wxString wildcard;
    };

    void AnswerMessageBox(int answer) { m_boxAnswers.push_back(answer); }
    // The next file or folder dialog's path; an empty path answers as a cancelled dialog.
    void AnswerFileDialog(const wxString& path) { m_fileAnswers.push_back(path); }
    // The text typed into the next password dialog; a dialog without an answer is cancelled.
    void AnswerPassword(const wxString& typed) { m_passwordAnswers.push_back(typed); }
    // The next printer dialog's outcome (nothing is printed); a dialog without an answer is cancelled.
    void AnswerPrint(PrintResult result) { m_printAnswers.push_back(result); }
    // OK in the next page setup dialog after the user's changes; a dialog without an answer is cancelled.
    void AnswerPageSetup(std::function<void(wxPageSetupDialogData&)> changes)
    {
        m_pageSetupAnswers.push_back(std::move(changes));
    }

    // The answer code of the next overwrite question; one without an answer is closed (wxID_CANCEL).
    void AnswerOverwrite(int answer) { m_overwriteAnswers.push_back(answer); }

    const std::vector<Question>& Questions() const { return m_questions; }
    int Unanswered() const { return m_unanswered; }
    bool AllAnswersUsed() const
    {
        return m_boxAnswers.empty() && m_fileAnswers.empty() && m_passwordAnswers.empty() &&
               m_printAnswers.empty() && m_pageSetupAnswers.empty() && m_overwriteAnswers.empty();
    }

    int MessageBox(const wxString& message, const wxString& caption, long style) override;
    wxString OpenFile(const wxString& message, const wxString& folder, const wxString& file,
                      const wxString& wildcard) override;
    wxString SaveFile(const wxString& message, const wxString& folder, const wxString& file,
                      const wxString& wildcard) override;
    wxString ChooseFolder(const wxString& message, const wxString& folder) override;
    bool AskPassword(const wxString& message, const wxString& caption, wxString& typed) override;
    PrintResult Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout) override;
    bool SetUpPage(wxWindow* parent, wxPageSetupDialogData& data) override;
    int AskOverwrite(const wxString& message) override;

private:
    // Keeps the question and takes the next answer given for its kind; none, counted as unanswered, when none
    // is left.
    template <typename Answer>
    std::optional<Answer> Next(Question question, std::deque<Answer>& answers);

    std::deque<int> m_boxAnswers;
    std::deque<wxString> m_fileAnswers;
    std::deque<wxString> m_passwordAnswers;
    std::deque<PrintResult> m_printAnswers;
    std::deque<std::function<void(wxPageSetupDialogData&)>> m_pageSetupAnswers;
    std::deque<int> m_overwriteAnswers;
    std::vector<Question> m_questions;
    int m_unanswered = 0;
};

}  // namespace qvt::platform

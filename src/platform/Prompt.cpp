/*
 * Answers the questions of model code either with real wxWidgets dialogs or from queues filled
 * beforehand. GetPrompt picks the installed prompt or a static DialogPrompt, and the free
 * functions that ask something go through it, so a scripted prompt answers those too. Real file
 * dialogs run through RunFileDialog, which may complete a typed name and ask a second question
 * about replacing a file. ScriptedPrompt passes its questions to Next, which records the question
 * and then takes an answer from a queue, so answers have to be queued before the code under test
 * asks.
 */
#include "platform/Prompt.h"

#include "platform/DialogOverwrite.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/cmndata.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/textdlg.h>

namespace qvt::platform {

namespace {

// Not owned: the installer keeps the prompt alive until SetPrompt has put another in its place. No
// lock guards the pointer.
Prompt* g_installed = nullptr;

wxWindow* TopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

wxString RunFileDialog(const wxString& message, const wxString& folder, const wxString& file,
                       const wxString& wildcard, long style)
{
    wxFileDialog dialog(TopWindow(), message, folder, file, wildcard, style, wxDefaultPosition,
                        wxDefaultSize, wxFileDialogNameStr);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    if (!(style & wxFD_SAVE))
        return dialog.GetPath();
    // A name typed without an extension is saved as the type chosen below it. The toolkit asked about replacing
    // only the name as typed, so a file that only the extension names is asked about here.
    const wxString typed = dialog.GetPath();
    const wxString path = WithChosenTypeExtension(typed, wildcard, dialog.GetFilterIndex());
    // An unchanged name was already covered by wxFD_OVERWRITE_PROMPT, so comparing first avoids
    // asking twice about one file. Refusing gives the same empty result as Cancel.
    if (path != typed && wxFileName::FileExists(path) && !AskToReplaceFile(path, message, wxNO_DEFAULT))
        return wxString();
    return path;
}

}  // namespace

int DialogPrompt::MessageBox(const wxString& message, const wxString& caption, long style)
{
    if (!(style & wxYES) || (style & wxNO))
        return wxMessageBox(message, caption, style, TopWindow());
    // A Yes without a No: the toolkit's dialog takes Yes and No only together and would add a No doing what Cancel
    // does, so the question is asked as OK and Cancel with OK saying Yes.
    wxMessageDialog dialog(TopWindow(), message, caption, (style & ~wxYES) | wxOK);
    dialog.SetOKCancelLabels(wxID_YES, wxID_CANCEL);
    // The labels change only the button texts: pressing Yes still ends the dialog with wxID_OK,
    // which is mapped back to the wxYES that callers compare with.
    return dialog.ShowModal() == wxID_OK ? wxYES : wxCANCEL;
}

wxString DialogPrompt::OpenFile(const wxString& message, const wxString& folder, const wxString& file,
                                const wxString& wildcard)
{
    return RunFileDialog(message, folder, file, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

wxString DialogPrompt::SaveFile(const wxString& message, const wxString& folder, const wxString& file,
                                const wxString& wildcard)
{
    return RunFileDialog(message, folder, file, wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

wxString DialogPrompt::ChooseFolder(const wxString& message, const wxString& folder)
{
    wxDirDialog dialog(TopWindow(), message, folder, wxDD_DEFAULT_STYLE, wxDefaultPosition, wxDefaultSize,
                       "wxDirCtrl");
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

bool DialogPrompt::AskPassword(const wxString& message, const wxString& caption, wxString& typed)
{
    wxPasswordEntryDialog dialog(TopWindow(), message, caption, wxEmptyString, wxOK | wxCANCEL);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Written only after OK, so a cancelled dialog leaves the caller's string as it was.
    typed = dialog.GetValue();
    return true;
}

PrintResult DialogPrompt::Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout)
{
    wxPrinter printer(&data);
    if (printer.Print(parent, &printout, true)) {
        // The printer works on its own copy of the data, so the choices made in the dialog have to
        // be copied back; a cancelled or failed job leaves the caller's data without them.
        data = printer.GetPrintDialogData();
        return PrintResult::Printed;
    }
    // Print returns false for a cancel as well as for an error; the last error tells them apart.
    return wxPrinter::GetLastError() == wxPRINTER_ERROR ? PrintResult::Failed : PrintResult::Cancelled;
}

bool DialogPrompt::SetUpPage(wxWindow* parent, wxPageSetupDialogData& data)
{
    wxPageSetupDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    data = dialog.GetPageSetupDialogData();
    return true;
}

int DialogPrompt::AskOverwrite(const wxString& message)
{
    DialogOverwrite dialog(TopWindow(), message);
    return dialog.ShowModal();
}

Prompt& GetPrompt()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid when no prompt is installed.
    static DialogPrompt dialogs;
    return g_installed ? *g_installed : dialogs;
}

Prompt* SetPrompt(Prompt* prompt)
{
    Prompt* previous = g_installed;
    g_installed = prompt;
    return previous;
}

wxString WithChosenTypeExtension(const wxString& path, const wxString& wildcard, int type)
{
    if (type < 0 || !wxFileName(path).GetExt().empty())
        return path;
    // The '\0' turns off wxSplit's escape character, so a backslash in the wildcard stays an
    // ordinary character.
    const wxArrayString parts = wxSplit(wildcard, '|', '\0');
    // Descriptions and patterns alternate, so type 0 has its pattern at 1 and type 1 at 3. A
    // wildcard with too few parts fails the bound check and leaves the path unchanged.
    const size_t at = 2 * static_cast<size_t>(type) + 1;
    if (at >= parts.size())
        return path;
    const wxString pattern = parts[at].Strip(wxString::both);
    wxString extension;
    // "*.drlx" leaves "drlx" and passes. "*.*" leaves "*", "*.a;*.b" leaves "a;*.b" and "*.tar.gz"
    // leaves "tar.gz"; these are refused for the characters they contain.
    const bool single = pattern.StartsWith("*.", &extension) && !extension.empty() &&
                        extension.find_first_of("*?;. ") == wxString::npos;
    if (!single)
        return path;
    return path + "." + extension;
}

wxString WithExtension(const wxString& path, const wxString& extension, ExtensionCase match)
{
    const wxString has = wxFileName(path).GetExt();
    const bool named = match == ExtensionCase::Exact ? has == extension : has.Lower() == extension.Lower();
    // A different extension is kept and added to: "plan.v2" with "pdf" gives "plan.v2.pdf".
    return named ? path : path + "." + extension;
}

bool AskToReplaceFile(const wxString& path, const wxString& caption, long defaultButton)
{
    const wxString question = _("A file named \"") + wxFileName(path).GetFullName() + _("\" already exists.\n\n") +
                              _("Do you want to overwrite the existing file?");
    return GetPrompt().MessageBox(question, caption, wxYES_NO | defaultButton | wxICON_WARNING) == wxYES;
}

bool AddExtensionAskingToReplace(wxString& path, const wxString& extension, const wxString& caption,
                                 ExtensionCase match)
{
    const wxString named = WithExtension(path, extension, match);
    if (named != path && wxFileName::FileExists(named) && !AskToReplaceFile(named, caption, wxNO_DEFAULT))
        return false;
    path = named;
    return true;
}

wxString AskSavePathWithExtension(const wxString& message, const wxString& folder, const wxString& file,
                                  const wxString& wildcard, const wxString& extension, const wxString& caption)
{
    wxString path = GetPrompt().SaveFile(message, folder, file, wildcard);
    if (path.empty() || !AddExtensionAskingToReplace(path, extension, caption))
        return wxString();
    return path;
}

template <typename Answer>
std::optional<Answer> ScriptedPrompt::Next(Question question, std::deque<Answer>& answers)
{
    // Recorded before the queue is looked at, so an unanswered question shows up in Questions()
    // too.
    m_questions.push_back(std::move(question));
    if (answers.empty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    // Moved out first, because pop_front destroys the element.
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

int ScriptedPrompt::MessageBox(const wxString& message, const wxString& caption, long style)
{
    return Next({Kind::MessageBox, message, caption, style, {}, {}, {}}, m_boxAnswers).value_or(wxCANCEL);
}

wxString ScriptedPrompt::OpenFile(const wxString& message, const wxString& folder, const wxString& file,
                                  const wxString& wildcard)
{
    // Open, save and folder dialogs share one queue, so their answers must be queued in the order
    // the dialogs appear, whatever their kind.
    return Next({Kind::OpenFile, message, {}, 0, folder, file, wildcard}, m_fileAnswers).value_or(wxString());
}

wxString ScriptedPrompt::SaveFile(const wxString& message, const wxString& folder, const wxString& file,
                                  const wxString& wildcard)
{
    return Next({Kind::SaveFile, message, {}, 0, folder, file, wildcard}, m_fileAnswers).value_or(wxString());
}

wxString ScriptedPrompt::ChooseFolder(const wxString& message, const wxString& folder)
{
    return Next({Kind::Folder, message, {}, 0, folder, {}, {}}, m_fileAnswers).value_or(wxString());
}

bool ScriptedPrompt::AskPassword(const wxString& message, const wxString& caption, wxString& typed)
{
    const std::optional<wxString> answer = Next({Kind::Password, message, caption, 0, {}, {}, {}}, m_passwordAnswers);
    if (answer)
        typed = *answer;
    return answer.has_value();
}

PrintResult ScriptedPrompt::Print(wxWindow*, wxPrintDialogData&, wxPrintout& printout)
{
    // Only the title is taken from the printout; no page is rendered, and the print data stays
    // untouched.
    return Next({Kind::Print, printout.GetTitle(), {}, 0, {}, {}, {}}, m_printAnswers)
        .value_or(PrintResult::Cancelled);
}

bool ScriptedPrompt::SetUpPage(wxWindow*, wxPageSetupDialogData& data)
{
    const auto answer = Next({Kind::PageSetup, {}, {}, 0, {}, {}, {}}, m_pageSetupAnswers);
    if (answer)
        (*answer)(data);
    return answer.has_value();
}

int ScriptedPrompt::AskOverwrite(const wxString& message)
{
    return Next({Kind::Overwrite, message, {}, 0, {}, {}, {}}, m_overwriteAnswers).value_or(wxID_CANCEL);
}

}  // namespace qvt::platform

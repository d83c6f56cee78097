#include "platform/Prompt.h"

#include "platform/DialogOverwrite.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/cmndata.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/textdlg.h>

namespace qvt::platform {

namespace {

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
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

}  // namespace

int DialogPrompt::MessageBox(const wxString& message, const wxString& caption, long style)
{
    return wxMessageBox(message, caption, style, TopWindow());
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

bool DialogPrompt::AskPassword(const wxString& message, const wxString& caption, wxString& typed)
{
    wxPasswordEntryDialog dialog(TopWindow(), message, caption, wxEmptyString, wxOK | wxCANCEL);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    typed = dialog.GetValue();
    return true;
}

PrintResult DialogPrompt::Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout)
{
    wxPrinter printer(&data);
    if (printer.Print(parent, &printout, true)) {
        data = printer.GetPrintDialogData();
        return PrintResult::Printed;
    }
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
    static DialogPrompt dialogs;
    return g_installed ? *g_installed : dialogs;
}

Prompt* SetPrompt(Prompt* prompt)
{
    Prompt* previous = g_installed;
    g_installed = prompt;
    return previous;
}

int ScriptedPrompt::MessageBox(const wxString& message, const wxString& caption, long style)
{
    m_questions.push_back({Kind::MessageBox, message, caption, style, {}, {}, {}});
    if (m_boxAnswers.empty()) {
        ++m_unanswered;
        return wxCANCEL;
    }
    const int answer = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return answer;
}

wxString ScriptedPrompt::OpenFile(const wxString& message, const wxString& folder, const wxString& file,
                                  const wxString& wildcard)
{
    return NextFile({Kind::OpenFile, message, {}, 0, folder, file, wildcard});
}

wxString ScriptedPrompt::SaveFile(const wxString& message, const wxString& folder, const wxString& file,
                                  const wxString& wildcard)
{
    return NextFile({Kind::SaveFile, message, {}, 0, folder, file, wildcard});
}

bool ScriptedPrompt::AskPassword(const wxString& message, const wxString& caption, wxString& typed)
{
    m_questions.push_back({Kind::Password, message, caption, 0, {}, {}, {}});
    if (m_passwordAnswers.empty()) {
        ++m_unanswered;
        return false;
    }
    typed = m_passwordAnswers.front();
    m_passwordAnswers.pop_front();
    return true;
}

PrintResult ScriptedPrompt::Print(wxWindow*, wxPrintDialogData&, wxPrintout& printout)
{
    m_questions.push_back({Kind::Print, printout.GetTitle(), {}, 0, {}, {}, {}});
    if (m_printAnswers.empty()) {
        ++m_unanswered;
        return PrintResult::Cancelled;
    }
    const PrintResult answer = m_printAnswers.front();
    m_printAnswers.pop_front();
    return answer;
}

bool ScriptedPrompt::SetUpPage(wxWindow*, wxPageSetupDialogData& data)
{
    m_questions.push_back({Kind::PageSetup, {}, {}, 0, {}, {}, {}});
    if (m_pageSetupAnswers.empty()) {
        ++m_unanswered;
        return false;
    }
    m_pageSetupAnswers.front()(data);
    m_pageSetupAnswers.pop_front();
    return true;
}

int ScriptedPrompt::AskOverwrite(const wxString& message)
{
    m_questions.push_back({Kind::Overwrite, message, {}, 0, {}, {}, {}});
    if (m_overwriteAnswers.empty()) {
        ++m_unanswered;
        return wxID_CANCEL;
    }
    const int answer = m_overwriteAnswers.front();
    m_overwriteAnswers.pop_front();
    return answer;
}

wxString ScriptedPrompt::NextFile(Question question)
{
    m_questions.push_back(std::move(question));
    if (m_fileAnswers.empty()) {
        ++m_unanswered;
        return {};
    }
    wxString answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    return answer;
}

}  // namespace qvt::platform

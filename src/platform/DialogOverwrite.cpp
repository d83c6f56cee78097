/*
 * Builds a modal question whose three buttons each end it with their own id, and turns such
 * answers into write or skip. OverwriteQuestion reaches the user only through its Ask function, so
 * it needs no window itself. Its only changing state is m_askEach, which no method sets back to
 * true.
 */
#include "platform/DialogOverwrite.h"

#include "platform/Prompt.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

DialogOverwrite::DialogOverwrite(wxWindow* parent, const wxString& message, wxWindowID id, const wxString& title,
                                 long style, const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new wxStaticText(this, wxID_ANY, _("Warning!"), wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE | wxALIGN_CENTRE_HORIZONTAL),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    box->AddSpacer(20);
    box->Add(new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    box->AddStretchSpacer(1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<int, wxString> answers[] = {
        {wxID_YES, _("Yes")}, {wxID_NO, _("No")}, {wxID_YESTOALL, _("Yes To All")}};
    for (const auto& [code, label] : answers) {
        auto* button = new wxButton(this, code, label);
        // EndModal makes the id the result of ShowModal. The capture copies code under its own
        // name because a plain capture of a structured binding is not allowed before C++20.
        button->Bind(wxEVT_BUTTON, [this, code = code](wxCommandEvent&) { EndModal(code); });
        buttons->Add(button, 0, wxALL, 5);
    }
    box->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(box);
    // Fit replaces the size passed in with one that holds the contents; centring comes last
    // because it depends on that size.
    Fit();
    Layout();
    CentreOnParent(wxBOTH);
}

OverwriteQuestion::OverwriteQuestion(Ask ask) : m_ask(std::move(ask)) {}

OverwriteQuestion OverwriteQuestion::OfShowImport()
{
    return OverwriteQuestion([](const wxString& path) {
        return qvt::platform::GetPrompt().AskOverwrite(_("The file '") + path + _("' Already Exists!") + "\n" +
                                                      _("Do you want to overwrite it?"));
    });
}

OverwriteQuestion::Decision OverwriteQuestion::Decide(const wxString& path)
{
    // With three existing files answered Yes, then Yes To All, the third is written without a
    // question.
    if (!wxFileName::Exists(path) || !m_askEach)
        return Decision::Write;
    switch (m_ask(path)) {
    case wxID_YES: return Decision::Write;
    case wxID_YESTOALL: m_askEach = false; return Decision::Write;
    default: return Decision::Skip;  // No, or the window closed without an answer
    }
}

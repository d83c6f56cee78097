/*
 * Asks whether a log may be sent and turns the way the dialog closes into an answer for the
 * caller. AskToSendLog builds the dialog on the stack, runs it modally, and reads both the
 * button's result and the tick box. The two button handlers only end the modal loop with kSend or
 * kDontSend; nothing is sent or stored here.
 */
#include "shell/DialogAskToSendLog.h"

#include "foundation/ProductInfo.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

DialogAskToSendLog::DialogAskToSendLog(wxWindow* parent, bool uncleanShutdown, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    // With the minimum and maximum size equal, the Fit() further down can't change the size of the
    // dialog.
    SetSizeHints(size, size);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_message = new wxStaticText(this, wxID_ANY, Message(uncleanShutdown), wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL);
    // Wrapping comes before Fit() and Layout() so that they measure the broken lines. The 500
    // pixels and two borders of 5 make 510, which is within the width of 522 that AskToSendLog
    // asks for.
    m_message->Wrap(500);
    column->Add(m_message, 0, wxEXPAND | wxALL, 5);
    column->Add(0, 10, 0);
    m_doNotAsk = new wxCheckBox(this, wxID_ANY, _("Do not ask me this again. (This can be changed later from Edit->Options..)"));
    m_doNotAsk->SetValue(true);
    column->Add(m_doNotAsk, 1, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    m_send = new wxButton(this, wxID_ANY, _("Send"));
    m_send->SetDefault();
    buttons->Add(m_send, 1, wxEXPAND | wxALL, 5);
    m_dontSend = new wxButton(this, wxID_ANY, _("Don't Send"));
    buttons->Add(m_dontSend, 1, wxALL, 5);
    column->Add(buttons, 1, wxEXPAND | wxALL, 5);
    SetSizer(column);
    Fit();
    Layout();
    Centre(wxBOTH);
    m_send->Bind(wxEVT_BUTTON, &DialogAskToSendLog::OnSend, this);
    m_dontSend->Bind(wxEVT_BUTTON, &DialogAskToSendLog::OnDontSend, this);
}

DialogAskToSendLog::~DialogAskToSendLog()
{
    m_send->Unbind(wxEVT_BUTTON, &DialogAskToSendLog::OnSend, this);
    m_dontSend->Unbind(wxEVT_BUTTON, &DialogAskToSendLog::OnDontSend, this);
}

wxString DialogAskToSendLog::Message(bool uncleanShutdown)
{
    // Each sentence is looked up in the catalogue by its exact text. The space at the end of the
    // question is part of that key, and it also separates the question from the sentence after it.
    return _("Oops!") + "\n\n" +
           (uncleanShutdown ? _("Quorvant did not close properly last time.")
                            : _("Quorvant has encountered an error and will now close.")) +
           "\n" + _("Would you like to send a report to the developers of Quorvant? ") +
           _("We would be grateful for your help.") + "\n\n" +
           _("You can change this choice at any time in the Options found at:  Edit->Options..");
}

bool DialogAskToSendLog::IsDoNotAskTicked() const
{
    return m_doNotAsk->GetValue();
}

void DialogAskToSendLog::OnSend(wxCommandEvent&)
{
    EndModal(kSend);
}

void DialogAskToSendLog::OnDontSend(wxCommandEvent&)
{
    EndModal(kDontSend);
}

namespace qvt::shell {

web::LogQuestionAnswer AskToSendLog(wxWindow* parent)
{
    DialogAskToSendLog dialog(parent, true, wxID_ANY, wxGetTranslation(app::kProductFullName), wxDefaultPosition,
                              wxSize(522, 240), wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP | wxTAB_TRAVERSAL);
    web::LogQuestionAnswer answer;
    // Comparing with kSend, rather than with kDontSend, makes each other way of closing a refusal.
    answer.send = dialog.ShowModal() == DialogAskToSendLog::kSend;
    // The tick box can still be read here because ShowModal only hides the dialog; its controls
    // live until the function returns. The tick counts for either button.
    answer.doNotAskAgain = dialog.IsDoNotAskTicked();
    return answer;
}

}  // namespace qvt::shell

/*
 * Shows the general program options and writes changes to the global settings, saving them at once
 * except when operative status is cleared. Clicks on the first three boxes set their value
 * directly, while the operative box goes through a password check that can turn the change down.
 * After a change or a refused attempt, the panel is read back from the settings, so the boxes show
 * what is stored and not what was clicked.
 */
#include "tools/ToolOptions.h"

#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "platform/Prompt.h"
#include "tools/OperativePassword.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/wupdlock.h>

namespace qvt::tools {

// Changes the status in memory and leaves saving to the caller, which decides by the result.
// Cancelled and Refused both leave the status as it was.
OperativeChange ChangeOperativeStatus(bool on)
{
    AdministrationSettings* admin = GlobalSettings::GetInstance()->GetAdministrationSettings();
    // Switching off needs no password and returns before the prompt is fetched.
    if (!on) {
        admin->SetOperative(false);
        return OperativeChange::Cleared;
    }
    platform::Prompt& prompt = platform::GetPrompt();
    wxString typed;
    if (!prompt.AskPassword(_("Please enter the password to enable Quorvant Operative Status."),
                            _("Quorvant Operatives password"), typed))
        return OperativeChange::Cancelled;
    if (!IsOperativePassword(typed)) {
        prompt.MessageBox(_("You have not entered the correct password."), _("Invalid password"),
                          wxOK | wxICON_INFORMATION);
        return OperativeChange::Refused;
    }
    // Set before the message appears, so the status already holds while the user reads it.
    admin->SetOperative(true);
    prompt.MessageBox(_("Quorvant Operative Status has been enabled"), _("Congratulations!"),
                      wxOK | wxICON_INFORMATION);
    return OperativeChange::Enabled;
}

}  // namespace qvt::tools

namespace {

// A label in the section: 5 pixels at right and top, and at the bottom unless told otherwise.
myStaticText* AddLabel(ToolPanel& panel, wxSizer& section, const wxString& text, bool bottom = true)
{
    auto* label = new myStaticText(&panel, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // The 5 is one border width shared by the sides named in the flags, so leaving out wxBOTTOM
    // removes just the lower gap.
    section.Add(label, 0, wxRIGHT | wxTOP | (bottom ? wxBOTTOM : 0), 5);
    return label;
}

}  // namespace

ToolOpPanel::ToolOpPanel(wxWindow* parent)
    : ToolPanel(parent, false, true)
{
    // The section has to exist before its sizer is fetched and dereferenced in the next step.
    CreateSection0(_("General"));
    wxBoxSizer& section = *GetSectionSizer(0);

    m_labels[0] = AddLabel(*this, section, _("Preferences:"));
    auto* preferences = new wxBoxSizer(wxVERTICAL);
    m_autoScroll = new mySkinCheckBox(this, wxID_ANY, _("Auto Scroll"));
    preferences->Add(m_autoScroll, 0, wxLEFT, 10);
    section.Add(preferences, 0, wxTOP | wxBOTTOM, 5);

    m_labels[1] = AddLabel(*this, section, _("Logging:"));
    auto* logging = new wxBoxSizer(wxVERTICAL);
    m_sendLogs = new mySkinCheckBox(this, wxID_ANY, _("Send Logs"));
    logging->Add(m_sendLogs, 0, wxLEFT, 10);
    m_askToSendLogs = new mySkinCheckBox(this, wxID_ANY, _("Ask To Send Logs"));
    logging->Add(m_askToSendLogs, 0, wxLEFT | wxTOP, 10);
    section.Add(logging, 0, wxTOP | wxBOTTOM, 5);

    // No bottom margin here, because the check box below brings 10 pixels of its own at the top.
    m_labels[2] = AddLabel(*this, section, _("Quorvant Operatives:"), false);
    m_operate = new mySkinCheckBox(this, wxID_ANY, _("Operate"));
    section.Add(m_operate, 0, wxLEFT | wxTOP, 10);

    LayoutSections();
    Layout();
    // The boxes get their values before the handlers are connected, so filling them in cannot
    // write or save settings.
    UpdateToolDisplay();
    m_autoScroll->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolOpPanel::OnCheckBoxAutoScroll), nullptr, this);
    m_sendLogs->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolOpPanel::OnCheckBoxSendLogs), nullptr, this);
    m_askToSendLogs->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolOpPanel::OnCheckBoxAskToSendLogs), nullptr,
                             this);
    m_operate->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolOpPanel::OnCheckBoxOperate), nullptr, this);
}

ToolOpPanel::~ToolOpPanel()
{
    // Disconnect finds a handler just when event type, function and sink match those given to
    // Connect, so the two lists must change together. Detaching here happens while the panel,
    // whose members are the handlers, is still whole.
    m_autoScroll->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolOpPanel::OnCheckBoxAutoScroll), nullptr, this);
    m_sendLogs->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolOpPanel::OnCheckBoxSendLogs), nullptr, this);
    m_askToSendLogs->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolOpPanel::OnCheckBoxAskToSendLogs), nullptr,
                                this);
    m_operate->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolOpPanel::OnCheckBoxOperate), nullptr, this);
}

void ToolOpPanel::UpdateToolDisplay()
{
    {
        // Holds back painting while the four boxes change; the block closes before the repaint
        // below so that it takes effect.
        wxWindowUpdateLocker freeze(this);
        m_autoScroll->SetValue(GlobalSettings::GetInstance()->GetAutoScroll());
        m_sendLogs->SetValue(Admin().GetSendLogs());
        m_askToSendLogs->SetValue(Admin().GetAskToSendLogs());
        m_operate->SetValue(Admin().GetOperative());
    }
    Refresh(false);
    Update();
}

AdministrationSettings& ToolOpPanel::Admin()
{
    // Fetched anew at each use and not kept, so the panel holds no pointer that could go stale.
    return *GlobalSettings::GetInstance()->GetAdministrationSettings();
}

// Expects the new value to be in the settings already: it reads them back into the boxes and then
// writes them to storage.
void ToolOpPanel::prv_ShowAndSave()
{
    UpdateToolDisplay();
    GlobalSettings::GetInstance()->Save();
}

void ToolOpPanel::OnCheckBoxAutoScroll(wxCommandEvent& event)
{
    GlobalSettings::GetInstance()->SetAutoScroll(event.IsChecked());
    prv_ShowAndSave();
}

void ToolOpPanel::OnCheckBoxSendLogs(wxCommandEvent& event)
{
    Admin().SetSendLogs(event.IsChecked());
    prv_ShowAndSave();
}

void ToolOpPanel::OnCheckBoxAskToSendLogs(wxCommandEvent& event)
{
    Admin().SetAskToSendLogs(event.IsChecked());
    prv_ShowAndSave();
}

// After a cancelled or wrong password the click has left the box ticked while the status is
// unchanged; reading the settings back corrects the box. When the status is cleared, the box
// already shows the right state and needs no update.
void ToolOpPanel::OnCheckBoxOperate(wxCommandEvent& event)
{
    // Clearing the status asks nothing and saves nothing: the next save of the settings takes it along.
    if (qvt::tools::ChangeOperativeStatus(event.IsChecked()) != qvt::tools::OperativeChange::Cleared)
        prv_ShowAndSave();
}

ToolPanel* ToolOptions::CreatePanel(wxWindow* parent)
{
    // Tool and panel are linked both ways before the panel is returned. The constructor runs
    // earlier, so it cannot count on the panel's tool being set.
    auto* panel = new ToolOpPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}

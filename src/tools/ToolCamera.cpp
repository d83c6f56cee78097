#include "tools/ToolCamera.h"

#include "field/Gui.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "tools/CameraPresets.h"
#include "tools/ToolSingleton.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"
#include "views/Camera.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/wupdlock.h>

using qvt::tools::kFirstSavedPreset;
using qvt::tools::kSavedPresetCount;

ToolCPanel::ToolCPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    CreateSection0(_("Presets"));
    wxBoxSizer& presets = *GetSectionSizer(0);
    auto* center = new myPropertiesButton(this, wxID_ANY, _("Center View"));
    center->SetToolTip(_("Center View (Ctrl-Shift-c)"));
    center->Bind(wxEVT_BUTTON, &ToolCPanel::OnButtonCenterView, this);
    presets.Add(center, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    m_center = center;
    auto* home = new myPropertiesButton(this, kHomeId, _("Home"));
    home->Bind(wxEVT_BUTTON, &ToolCPanel::OnButtonHome, this);
    presets.Add(home, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    for (const qvt::tools::CameraPreset& preset : qvt::tools::FixedCameraPresets()) {
        auto* button = new myPropertiesButton(this, preset.id, wxGetTranslation(preset.label));
        button->Bind(wxEVT_BUTTON, &ToolCPanel::OnButtonView, this);
        presets.Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
        m_viewButtons[preset.id] = button;
    }
    m_userDefined = new myStaticText(this, wxID_ANY, _("User Defined:"));
    presets.Add(m_userDefined, 0, wxALL, 10);
    auto* saved = new wxFlexGridSizer(2, 0, 20);
    saved->SetFlexibleDirection(wxBOTH);
    for (int j = 0; j < kSavedPresetCount; ++j) {
        const wxString key = wxString::Format("F%d", 8 + j);
        auto* update = new myPropertiesButtonHalf(this, kFirstUpdateId + j, _("Update ") + key);
        update->SetToolTip(_("Assign this Function key to the current 3D view"));
        update->Bind(wxEVT_BUTTON, &ToolCPanel::OnButtonUpdateView, this);
        saved->Add(update, 0, wxTOP, 5);
        auto* view = new myButtonArrow(this, kFirstSavedPreset + j, key, wxDefaultPosition, wxSize(50, 18), 0,
                                       myButtonArrow::kPlain);
        view->SetToolTip(_("View this camera angle"));
        view->Bind(wxEVT_BUTTON, &ToolCPanel::OnButtonView, this);
        m_viewButtons[kFirstSavedPreset + j] = view;
        saved->Add(view, 0, wxALL, 5);
    }
    presets.Add(saved, 0, wxALIGN_CENTER_HORIZONTAL);

    CreateSection1(_("Follow Performer"));
    wxBoxSizer& follow = *GetSectionSizer(1);
    m_selectPerformer = new myStaticText(this, wxID_ANY, _("Select Performer:"));
    follow.Add(m_selectPerformer, 0, wxALL, 10);
    m_choice = new wxChoice(this, kChoiceId, wxDefaultPosition, wxSize(112, -1), 0, nullptr, 0, wxDefaultValidator,
                            "choice");
    m_choice->Bind(wxEVT_CHOICE, &ToolCPanel::OnChoicePerformer, this);
    follow.Add(m_choice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    m_follow = new mySkinCheckBox(this, kFollowId, _("Follow Performer"));
    m_follow->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCPanel::OnCheckFollowPerformer), nullptr, this);
    follow.Add(m_follow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    m_autoFit = new mySkinCheckBox(this, kAutoFitId, _("Auto Fit Performers"));
    m_autoFit->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCPanel::OnCheckAutoFit), nullptr, this);
    follow.Add(m_autoFit, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

ToolCPanel::~ToolCPanel()
{
    m_follow->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCPanel::OnCheckFollowPerformer), nullptr, this);
    m_autoFit->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCPanel::OnCheckAutoFit), nullptr, this);
}

Camera* ToolCPanel::FieldCamera()
{
    return dynamic_cast<Camera*>(Gui::GetInstance()->GetCamera());
}

void ToolCPanel::prv_RefreshViews()
{
    if (ToolFrame* frame = ToolSingleton::GetInstance()->GetFrame())
        frame->RefreshDisplay();
}

void ToolCPanel::prv_UpdateToggles()
{
    if (ToolFrame* frame = ToolSingleton::GetInstance()->GetFrame())
        frame->UpdateToggleToolbar();
}

void ToolCPanel::OnButtonView(wxCommandEvent& event)
{
    if (Camera* camera = FieldCamera())
        qvt::tools::ApplyCameraPreset(event.GetId(), *camera);
    prv_RefreshViews();
    UpdateToolDisplay();
}

void ToolCPanel::OnButtonUpdateView(wxCommandEvent& event)
{
    if (Camera* camera = FieldCamera())
        qvt::tools::StoreCameraView(event.GetId() - kFirstUpdateId, *camera);
}

void ToolCPanel::OnButtonCenterView(wxCommandEvent&)
{
    if (Camera* camera = FieldCamera())
        camera->CenterOnField();
    prv_RefreshViews();
    UpdateToolDisplay();
}

void ToolCPanel::OnButtonHome(wxCommandEvent&)
{
    if (Camera* camera = FieldCamera())
        camera->ResetView();
    prv_RefreshViews();
    UpdateToolDisplay();
}

void ToolCPanel::OnCheckFollowPerformer(wxCommandEvent& event)
{
    // Refused without performers: the box clears again.
    const bool following = Performers().SetCameraFollowPerformer(event.IsChecked());
    if (!following)
        m_follow->SetValue(false);
    if (Camera* camera = FieldCamera())
        camera->SetPanMode(!m_follow->GetValue());
    prv_RefreshViews();
    prv_UpdateToggles();
}

void ToolCPanel::OnCheckAutoFit(wxCommandEvent& event)
{
    GlobalSettings::GetInstance()->GetCurrentDisplaySettings()->SetAutoFitPerformers(event.IsChecked());
    prv_UpdateToggles();
}

void ToolCPanel::OnChoicePerformer(wxCommandEvent& event)
{
    // Only the name is stored: following is switched on by its own box.
    auto* data = dynamic_cast<PerformerNameData*>(m_choice->GetClientObject(event.GetSelection()));
    if (event.GetString().empty() || !data)
        return;
    Performers().SetFollowedPerformerName(data->GetName());
    prv_RefreshViews();
}

void ToolCPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    m_follow->SetValue(Performers().IsCameraFollowingPerformer());
    m_autoFit->SetValue(GlobalSettings::GetInstance()->GetCurrentDisplaySettings()->GetAutoFitPerformers());
    UpdatePerformerChoice();
}

void ToolCPanel::UpdatePerformerChoice()
{
    m_choice->Clear();
    const PerformerListSingleton::PerformerPtr followed = Performers().GetFollowedPerformer();
    const std::string followedName = followed ? followed->GetName() : std::string();
    auto add = [this](const std::shared_ptr<Performer>& performer) {
        if (performer)
            m_choice->Append(wxString::FromUTF8(performer->GetName()), new PerformerNameData(performer->GetName()));
    };
    const PerformerGroup* selection = Performers().GetSelection(false);
    if (selection && selection->GetNumberOfMembers() > 0) {
        for (int i = 0; i < selection->GetNumberOfMembers(); ++i)
            add(selection->GetPerformerAt<Performer>(i));
    } else {
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            add(performer);
    }
    if (m_choice->IsEmpty())
        return;
    const int found = m_choice->FindString(wxString::FromUTF8(followedName), true);
    m_choice->SetSelection(found == wxNOT_FOUND ? 0 : found);
}

ToolPanel* ToolCamera::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolCPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}

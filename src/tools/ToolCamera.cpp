/*
 * Builds the camera panel and carries its controls' events to the camera, the performer list and
 * the display settings. The camera is fetched anew for each event, and a handler skips the camera
 * step when there is none. Handlers that move the camera then refresh the views and read the
 * panel's state back through UpdateToolDisplay, which also rebuilds the performer choice. The two
 * check boxes update the toolbar's toggles as well, since the same flags are shown there.
 */
#include "tools/ToolCamera.h"

#include "field/Gui.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "tools/CameraPresets.h"
#include "tools/ToolSingleton.h"
#include "tools/PanelRows.h"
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
    qvt::tools::PanelRows presets(*this, 0);
    myPropertiesButton* center = presets.Button(wxID_ANY, _("Center View"));
    center->SetToolTip(_("Center View (Ctrl-Shift-c)"));
    center->Bind(wxEVT_BUTTON, &ToolCPanel::OnButtonCenterView, this);
    m_center = center;
    presets.Button(kHomeId, _("Home"))->Bind(wxEVT_BUTTON, &ToolCPanel::OnButtonHome, this);
    for (const qvt::tools::CameraPreset& preset : qvt::tools::FixedCameraPresets()) {
        myPropertiesButton* button = presets.Button(preset.id, wxGetTranslation(preset.label));
        button->Bind(wxEVT_BUTTON, &ToolCPanel::OnButtonView, this);
        // Kept by id in a map because the section headers share some of these ids, so a search by
        // window id could find a header instead.
        m_viewButtons[preset.id] = button;
    }
    m_userDefined = presets.Caption(_("User Defined:"));
    auto* saved = new wxFlexGridSizer(2, 0, 6);
    saved->SetFlexibleDirection(wxBOTH);
    // Each pass makes one row for one saved view: j = 2 gives the key name F10, the update id 8
    // and the recall id kFirstSavedPreset + 2.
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
        saved->Add(view, 0, wxTOP, 5);
    }
    presets.GetSizer().Add(saved, 0, wxALIGN_CENTER_HORIZONTAL);
    presets.Gap();

    CreateSection1(_("Follow Performer"));
    qvt::tools::PanelRows follow(*this, 1);
    m_selectPerformer = follow.Caption(_("Select Performer:"));
    m_choice = follow.Centred(new wxChoice(this, kChoiceId, wxDefaultPosition,
                                           wxSize(qvt::tools::PanelRows::kFieldWidth, -1), 0, nullptr, 0,
                                           wxDefaultValidator, "choice"));
    m_choice->Bind(wxEVT_CHOICE, &ToolCPanel::OnChoicePerformer, this);
    m_follow = follow.Check(kFollowId, _("Follow Performer"));
    // The last argument makes this panel the object the handler runs on, although the event is
    // connected at the check box.
    m_follow->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCPanel::OnCheckFollowPerformer), nullptr, this);
    m_autoFit = follow.Check(kAutoFitId, _("Auto Fit Performers"));
    m_autoFit->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCPanel::OnCheckAutoFit), nullptr, this);
    follow.Gap();

    LayoutSections();
    Layout();
    // Must come after both sections are built, since it uses both boxes and the choice without
    // checking them.
    UpdateToolDisplay();
}

// The boxes are child windows and outlive this destructor body, so their connections to the panel
// are cut while both sides still exist. The arguments must match those given to Connect, or
// nothing is removed.
ToolCPanel::~ToolCPanel()
{
    m_follow->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCPanel::OnCheckFollowPerformer), nullptr, this);
    m_autoFit->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCPanel::OnCheckAutoFit), nullptr, this);
}

Camera* ToolCPanel::FieldCamera()
{
    // The cast gives null both when no camera is held and when it is of another type.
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
    // The button's id is itself the preset id, so fixed and saved views share this handler.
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
    // Read from the box after it may have been cleared, so a refused request leaves the camera in
    // pan mode just as unchecking does.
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
    // The name comes from the item's attached data, so an item without that data changes nothing.
    if (event.GetString().empty() || !data)
        return;
    Performers().SetFollowedPerformerName(data->GetName());
    prv_RefreshViews();
}

void ToolCPanel::UpdateToolDisplay()
{
    // Holds back repainting until the function returns, so that emptying and refilling the choice
    // does not flicker.
    wxWindowUpdateLocker freeze(this);
    m_follow->SetValue(Performers().IsCameraFollowingPerformer());
    m_autoFit->SetValue(GlobalSettings::GetInstance()->GetCurrentDisplaySettings()->GetAutoFitPerformers());
    UpdatePerformerChoice();
}

void ToolCPanel::UpdatePerformerChoice()
{
    // Clearing also deletes the name objects attached to the old items, because the choice owns
    // them.
    m_choice->Clear();
    const PerformerListSingleton::PerformerPtr followed = Performers().GetFollowedPerformer();
    // With nobody followed the name stays empty, and the search below normally falls back to the
    // first item.
    const std::string followedName = followed ? followed->GetName() : std::string();
    auto add = [this](const std::shared_ptr<Performer>& performer) {
        // The name is attached as a copy, so an item stays usable even if its performer goes away
        // before the next rebuild.
        if (performer)
            m_choice->Append(wxString::FromUTF8(performer->GetName()), new PerformerNameData(performer->GetName()));
    };
    const PerformerGroup* selection = Performers().GetSelection(false);
    // An empty selection counts as none, so the choice then offers all performers.
    if (selection && selection->GetNumberOfMembers() > 0) {
        for (int i = 0; i < selection->GetNumberOfMembers(); ++i)
            add(selection->GetPerformerAt<Performer>(i));
    } else {
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            add(performer);
    }
    // Without items there is no index 0 to select.
    if (m_choice->IsEmpty())
        return;
    // The match is case-sensitive. If the followed performer is the third item, index 2 is
    // selected; if a selection leaves that performer out, index 0 is shown. Setting the selection
    // from code sends no choice event, so the stored followed name is not changed by this.
    const int found = m_choice->FindString(wxString::FromUTF8(followedName), true);
    m_choice->SetSelection(found == wxNOT_FOUND ? 0 : found);
}

ToolPanel* ToolCamera::CreatePanel(wxWindow* parent)
{
    // The panel's constructor already fills its controls, before the tool and panel are linked, so
    // nothing it runs may depend on that link.
    auto* panel = new ToolCPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}

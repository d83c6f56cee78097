#pragma once
// The camera tool (806): the fixed viewpoints of the field, five views the user stores and recalls (F8 to F12),
// centring and resetting the camera, following one performer with the 3D camera, and fitting all performers into
// the 3D view during playback. It draws nothing and takes no clicks; its panel holds no state of its own: the
// follow flag and the followed name live in the performer list, the auto-fit flag in the display settings, the
// saved views in the settings, the viewpoint in the camera.

#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <wx/clntdata.h>

#include <map>

class Camera;
class ToolCamera;
class mySkinCheckBox;
class myStaticText;
class wxChoice;

namespace qvt::platform {
class SkinButton;
}

// The name of the performer an item of the performer choice stands for.
class PerformerNameData : public wxClientData {
public:
    explicit PerformerNameData(const std::string& name) : m_name(name) {}
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

class ToolCPanel : public ToolPanel {
public:
    static constexpr int kHomeId = 5122;
    static constexpr int kFirstUpdateId = 6;
    static constexpr int kFollowId = 16;
    static constexpr int kChoiceId = 17;
    static constexpr int kAutoFitId = 352;

    explicit ToolCPanel(wxWindow* parent);
    ~ToolCPanel() override;
    void UpdateToolDisplay() override;
    // The choice lists the selection, or every performer, and shows the followed one (else the first).
    void UpdatePerformerChoice();

    wxWindow* GetCenterButton() const { return m_center; }
    // The button of a viewpoint or a saved view (ids 0 to 5 and 11 to 15; the section headers share 0 to 3).
    wxWindow* GetViewButton(int id) const { return m_viewButtons.at(id); }
    wxChoice* GetPerformerChoice() const { return m_choice; }
    mySkinCheckBox* GetFollowBox() const { return m_follow; }
    mySkinCheckBox* GetAutoFitBox() const { return m_autoFit; }

    // The handlers, as the buttons, boxes and choice call them.
    void OnButtonView(wxCommandEvent& event);
    void OnButtonUpdateView(wxCommandEvent& event);
    void OnButtonCenterView(wxCommandEvent& event);
    void OnButtonHome(wxCommandEvent& event);
    void OnCheckFollowPerformer(wxCommandEvent& event);
    void OnCheckAutoFit(wxCommandEvent& event);
    void OnChoicePerformer(wxCommandEvent& event);

private:
    // The 3D view's camera, as the field state holds it; null without one.
    static Camera* FieldCamera();
    void prv_RefreshViews();
    void prv_UpdateToggles();

    wxWindow* m_center = nullptr;
    std::map<int, wxWindow*> m_viewButtons;
    myStaticText* m_userDefined = nullptr;
    myStaticText* m_selectPerformer = nullptr;
    wxChoice* m_choice = nullptr;
    mySkinCheckBox* m_follow = nullptr;
    mySkinCheckBox* m_autoFit = nullptr;
};

class ToolCamera : public Tool {
public:
    ToolCamera() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The choice is built afresh from the new drill's performers.
    bool Reset(ToolResetReason) override { return true; }
};

#pragma once
// The props tool (823, Design > Props and its tool-bar button): creates, edits, combines, loads and saves props,
// in the three sections of its docked panel (Create, Edit All Selected, Manage). What the controls do is
// PropsEditing's (PropsEditing.h); the panel shows its State and forwards each control. On the field the tool
// outlines the selected props, the current one highlighted over its diamond, and in combined edit lets a part of
// the current combined prop be picked and dragged or turned by its rotate handle.

#include "foundation/WidgetRotate.h"
#include "show/PropsEditing.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <array>

class QvtTextCtrl;
class mySkinCheckBox;
class mySpinCtrlFloat;
class myPropertiesButton;
class myPropertiesButtonHalf;
class myStaticText;
class wxChoice;
class wxColourPickerCtrl;
class wxListBox;

class ToolProps;

class ToolPrPanel : public ToolPanel {
public:
    enum Id {
        kLabel = 1000, kList = 1001, kReplace = 1002, kDuplicate = 1003, kCombine = 1004, kEditCombined = 1005,
        kWidth = 10, kHeight = 11, kDepth = 12, kFaceLoad = 1282, kFaceCheck = 1292,
    };

    ToolPrPanel(wxWindow* parent, ToolProps& tool);
    ~ToolPrPanel() override;

    void UpdateToolDisplay() override;

    // The controls, for the tests that press them.
    mySpinCtrlFloat* GetWidthSpin() const { return m_width; }
    wxListBox* GetPropList() const { return m_list; }
    myPropertiesButton* GetEditCombinedButton() const { return m_editCombined; }
    wxChoice* GetModelChoice() const { return m_model; }

private:
    // One image row per face: caption, check box, Load button and the image's name.
    struct FaceRow {
        myStaticText* caption = nullptr;
        mySkinCheckBox* check = nullptr;
        myPropertiesButtonHalf* load = nullptr;
        myStaticText* name = nullptr;
        void Enable(bool on);
    };

    void FillModelChoice();
    void OnButton(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnFaceCheck(wxCommandEvent& event);
    void OnFaceLoad(wxCommandEvent& event);
    void LoadPropFile();
    void SavePropFile();
    void CombineProps();
    // The camera follows the current prop in 3D while there is one; given back as it was when there is none.
    void FollowCurrentProp(bool follow);
    // After an edit: the views redraw, and the panel shows what it made (unless it must keep what it shows).
    void Done(bool refreshPanel = true);

    ToolProps& m_tool;
    myPropertiesButtonHalf* m_new = nullptr;
    myPropertiesButton* m_combine = nullptr;
    myPropertiesButton* m_editCombined = nullptr;
    QvtTextCtrl* m_label = nullptr;
    myPropertiesButtonHalf* m_previous = nullptr;
    myPropertiesButtonHalf* m_next = nullptr;
    mySkinCheckBox* m_standing = nullptr;
    wxChoice* m_type = nullptr;
    wxChoice* m_model = nullptr;
    mySpinCtrlFloat* m_width = nullptr;
    mySpinCtrlFloat* m_height = nullptr;
    mySpinCtrlFloat* m_depth = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
    std::array<FaceRow, 6> m_faces;
    wxListBox* m_list = nullptr;
    myPropertiesButtonHalf* m_replace = nullptr;
    myPropertiesButtonHalf* m_save = nullptr;
    bool m_cameraPushed = false;
};

class ToolProps : public Tool {
public:
    ToolProps();
    ~ToolProps() override;
    ToolPanel* CreatePanel(wxWindow* parent) override;
    void Draw(unsigned int renderMode) override;
    bool Press(const qvt::views::ToolPointer& pointer) override;
    void Drag(const qvt::views::ToolPointer& pointer) override;
    void Release(const qvt::views::ToolPointer& pointer) override;
    bool IsRestrictingFunctionality() override { return m_editing.IsCombinedEdit(); }
    bool FollowsSelection() override { return true; }

    qvt::show::PropsEditing& GetEditing() { return m_editing; }
    // The rotate handle goes onto the current part (combined edit).
    void UpdateRotateWidget();

private:
    void DrawProp(unsigned int renderMode, PropBase& prop, int index);

    qvt::show::PropsEditing m_editing;
    ToolPrPanel* m_prPanel = nullptr;
    WidgetRotate m_widget;
};

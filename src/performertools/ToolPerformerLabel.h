#pragma once
// The performer-label tool (821, "Performer Label"): where the labels of the selected performers sit at the
// current set and subset (a direction from the pad or the rotation spin, a longer or shorter leader, a drag of a
// label on the drill page, which opens the tool), their placement by the forms they stand on, the copy of one
// placement into the whole drill, the label font, and two settings of the whole program: the label colour of the
// field views and whether forms re-aim their labels by themselves. Every edit of the drill is one undo step
// (PerformerLabels.h); the settings are not the drill's and are kept in the settings file.

#include "performertools/DirectionPad.h"
#include "performertools/PerformerLabels.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <memory>

class Performer;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class myPropertiesButton;
class myPropertiesButtonHalf;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxSpinEvent;

class ToolPLPanel : public ToolPanel {
public:
    static constexpr int kFirstDirectionId = 1000;
    static constexpr int kRotationId = 1008;

    explicit ToolPLPanel(wxWindow* parent);
    ~ToolPLPanel() override;
    void UpdateToolDisplay() override;

    qvt::performertools::LabelPlacement& GetPlacement() { return m_placement; }
    myButtonArrow* GetDirectionButton(int index) const { return m_pad.GetButton(index); }
    mySpinCtrl* GetRotation() const { return m_rotation; }
    myPropertiesButton* GetFollowFormButton() const { return m_followForm; }
    mySkinRadioButton* GetSide1() const { return m_side1; }
    mySkinRadioButton* GetSide2() const { return m_side2; }
    mySkinCheckBox* GetAlternate() const { return m_alternate; }
    myPropertiesButtonHalf* GetLongerButton() const { return m_longer; }
    myPropertiesButtonHalf* GetShorterButton() const { return m_shorter; }
    myPropertiesButton* GetFontButton() const { return m_font; }
    myPropertiesButton* GetUpdateAllButton() const { return m_updateAll; }
    mySkinCheckBox* GetAdjustOnForms() const { return m_adjustOnForms; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }

private:
    void prv_Edited(bool changed);

    void OnButtonDirection(wxCommandEvent& event);
    void OnSpinRotation(wxSpinEvent& event);
    void OnButtonFollowForm(wxCommandEvent& event);
    void OnRadioSide1(wxCommandEvent& event);
    void OnRadioSide2(wxCommandEvent& event);
    void OnCheckAlternateSides(wxCommandEvent& event);
    void OnButtonLengthPlus(wxCommandEvent& event);
    void OnButtonLengthMinus(wxCommandEvent& event);
    void OnButtonLabelFont(wxCommandEvent& event);
    void OnButtonUpdateAll(wxCommandEvent& event);
    void OnCheckAdjustOnForms(wxCommandEvent& event);
    void OnColourChanged(wxColourPickerEvent& event);

    qvt::performertools::LabelPlacement m_placement;
    qvt::performertools::DirectionPad m_pad;
    mySpinCtrl* m_rotation = nullptr;
    myPropertiesButton* m_followForm = nullptr;
    mySkinRadioButton* m_side1 = nullptr;
    mySkinRadioButton* m_side2 = nullptr;
    mySkinCheckBox* m_alternate = nullptr;
    myPropertiesButtonHalf* m_longer = nullptr;
    myPropertiesButtonHalf* m_shorter = nullptr;
    myPropertiesButton* m_font = nullptr;
    myPropertiesButton* m_updateAll = nullptr;
    mySkinCheckBox* m_adjustOnForms = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
};

class ToolPerformerLabel : public Tool {
public:
    ToolPerformerLabel() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The grabbed performer's white diamond, in the render pass only.
    void Draw(unsigned int renderMode) override;
    // A drag step of the grabbed label; the release lets it go (one undo step).
    void Drag(const qvt::views::ToolPointer& pointer) override;
    void Release(const qvt::views::ToolPointer& pointer) override;
    // A press on a label of the drill page: that label is grabbed.
    bool TakePageHit(const qvt::views::ToolHit& hit) override;
    // The panel reads the selection afresh; a drag under way is forgotten with the old drill.
    bool Reset(ToolResetReason reason) override;
    // The "Labels" section is there for a selection only.
    bool FollowsSelection() override { return true; }

    // Grabs the performer's label at the performer list's last mouse point (the press).
    void GrabLabel(const std::shared_ptr<Performer>& performer);
    // The selected labels longer (shorter) by delta field units; the views are repainted.
    bool ChangeLabelLength(float delta);
    const qvt::performertools::LabelDrag& GetDrag() const { return m_drag; }

private:
    qvt::performertools::LabelDrag m_drag;
};

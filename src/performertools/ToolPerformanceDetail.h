#pragma once
// The performance-detail tool (820, "Performance Detail"): the count events of the selected performers at the
// current moment, or spread over the tools' From/Until range when the user widens it on the timeline (upper and
// lower body facing, facing type, instrument poses and equipment moves, marching style, lower-body animations,
// equipment, uniform, drum set or flag), and the step timing and holds of the current subset. While it is open
// the selection's own handles give way to one rotate handle on the first selected performer, whose drag turns
// the upper bodies of the whole selection. Every edit is one undo step (PerformanceDetail.h); the panel shows the
// first selected performer at the current moment and collapses the range onto the moment whenever it moves.

#include "foundation/WidgetRotate.h"
#include "performertools/DirectionPad.h"
#include "performertools/PerformanceDetail.h"
#include "sets/SetSubsetCount.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <array>
#include <vector>

class ToolPerformanceDetail;
class myPropertiesButtonHalf;
class mySkinRadioButton;
class mySpinCtrl;
class mySpinCtrlFloat;
class myStaticText;
class wxChoice;
class wxListBox;
class wxSpinEvent;

class ToolPDPanel : public ToolPanel {
public:
    static constexpr int kFirstUpperFacingId = 1000;
    static constexpr int kFirstLowerFacingId = 1008;
    static constexpr int kUpperRotationId = 1016;
    static constexpr int kLowerRotationId = 1017;
    static constexpr int kStepTimingOtherId = 1018;
    static constexpr int kStepoffCountId = 1019;
    static constexpr int kEndingHoldLengthId = 1020;
    static constexpr int kFirstStepTimingId = 1021;
    static constexpr int kStepTimings = 6;
    static constexpr int kFacingTypes = 5;
    // The facing types in the order of their radio buttons.
    static const std::array<int, kFacingTypes> kFacingCodes;

    ToolPDPanel(wxWindow* parent, ToolPerformanceDetail& tool);
    ~ToolPDPanel() override;
    void UpdateToolDisplay() override;

    // Whether the panel offers the holds of the cascade (the application's ENABLE_CASCADE_TOOL setting, handed
    // in at start-up); read when a panel is built.
    static void SetHoldsShown(bool shown) { s_holdsShown = shown; }
    static bool AreHoldsShown() { return s_holdsShown; }

    myButtonArrow* GetUpperFacingButton(int index) const { return m_upperPad.GetButton(index); }
    myButtonArrow* GetLowerFacingButton(int index) const { return m_lowerPad.GetButton(index); }
    mySpinCtrl* GetUpperRotation() const { return m_upperRotation; }
    mySpinCtrl* GetLowerRotation() const { return m_lowerRotation; }
    mySkinRadioButton* GetFacingRadio(int index) const { return m_facing[static_cast<size_t>(index)]; }
    mySkinRadioButton* GetStepTimingRadio(int index) const { return m_stepTiming[static_cast<size_t>(index)]; }
    mySkinRadioButton* GetMarchingRadio(int index) const { return m_marching[static_cast<size_t>(index)]; }
    mySpinCtrlFloat* GetStepTimingOther() const { return m_stepTimingOther; }
    mySpinCtrl* GetStepoffCount() const { return m_stepoffCount; }
    mySpinCtrl* GetEndingHoldLength() const { return m_endingHoldLength; }
    wxListBox* GetUpperActions() const { return m_upperActions; }
    wxListBox* GetLowerActions() const { return m_lowerActions; }
    myPropertiesButtonHalf* GetApplyUpper() const { return m_applyUpper; }
    myPropertiesButtonHalf* GetApplyLower() const { return m_applyLower; }
    wxChoice* GetEquipmentChoice() const { return m_equipment; }
    wxChoice* GetUniformChoice() const { return m_uniform; }
    wxChoice* GetEquipmentTextureChoice() const { return m_equipmentTexture; }
    myStaticText* GetEquipmentTextureLabel() const { return m_equipmentTextureLabel; }
    int GetFacingType() const { return m_facingType; }

private:
    void prv_BuildUpperBody();
    void prv_BuildLowerBody();
    void prv_BuildEquipment();
    void prv_Bind(bool bind);
    // After an edit: the panel and the views show it.
    void prv_Edited();
    void prv_ApplyUpperBodyAngle(float degrees);

    void prv_ShowAngles(const Performer* first, int set, int count);
    void prv_ShowStepTiming(const Performer* first, int set, int subset);
    void prv_ShowHolds(const Performer* first, int set, int subset);
    void prv_ShowFacingAndStyle(const Performer* first, int set, int count);
    void prv_FillLists(const Performer* first);

    void OnButtonUpperFacing(wxCommandEvent& event);
    void OnSpinUpperRotation(wxSpinEvent& event);
    void OnRadioFacingType(wxCommandEvent& event);
    void OnListBoxUpperAction(wxCommandEvent& event);
    void OnButtonLowerFacing(wxCommandEvent& event);
    void OnSpinLowerRotation(wxSpinEvent& event);
    void OnSpinStepoffCount(wxSpinEvent& event);
    void OnSpinEndingHoldLength(wxSpinEvent& event);
    void OnRadioStepTiming(wxCommandEvent& event);
    void OnSpinStepTimingOther(wxSpinEvent& event);
    void OnRadioMarchingStyle(wxCommandEvent& event);
    void OnListBoxLowerAction(wxCommandEvent& event);
    void OnChoiceEquipment(wxCommandEvent& event);
    void OnChoiceUniform(wxCommandEvent& event);
    void OnChoiceEquipmentTexture(wxCommandEvent& event);

    static bool s_holdsShown;

    ToolPerformanceDetail& m_owner;
    int m_facingType = 0;
    int m_marchingStyle = 1720;
    SetSubsetCount m_lastMoment;
    const bool m_holds;

    qvt::performertools::DirectionPad m_upperPad;
    qvt::performertools::DirectionPad m_lowerPad;
    mySpinCtrl* m_upperRotation = nullptr;
    mySpinCtrl* m_lowerRotation = nullptr;
    std::array<mySkinRadioButton*, kFacingTypes> m_facing{};
    std::array<mySkinRadioButton*, kStepTimings> m_stepTiming{};
    std::array<mySkinRadioButton*, 2> m_marching{};
    mySpinCtrlFloat* m_stepTimingOther = nullptr;
    mySpinCtrl* m_stepoffCount = nullptr;
    mySpinCtrl* m_endingHoldLength = nullptr;
    wxListBox* m_upperActions = nullptr;
    wxListBox* m_lowerActions = nullptr;
    myPropertiesButtonHalf* m_applyUpper = nullptr;
    myPropertiesButtonHalf* m_applyLower = nullptr;
    wxChoice* m_equipment = nullptr;
    wxChoice* m_uniform = nullptr;
    wxChoice* m_equipmentTexture = nullptr;
    myStaticText* m_equipmentTextureLabel = nullptr;
    // The rows of the lists and choices as values, rebuilt with them: nothing here points into the figures',
    // the equipment's or the drum sets' and flags' own lists.
    std::vector<qvt::performertools::PerformanceAction> m_upperRows;
    std::vector<qvt::performertools::PerformanceAction> m_lowerRows;
    std::vector<qvt::performertools::EquipmentChoice> m_equipmentRows;
};

class ToolPerformanceDetail : public Tool {
public:
    // The GL name under which the rotate handle is picked (its pivot 903, its arm 904).
    static constexpr unsigned int kPickName = 820;

    // Collapses the tools' range onto the current moment, unsnapped and unlocked.
    ToolPerformanceDetail();
    // Gives the range back as it was found and shows the selection's handles again.
    ~ToolPerformanceDetail() override;
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // The rotate handle, while something is selected and the drill does not play.
    void Draw(unsigned int renderMode) override;
    // A press on the handle grabs it; the drag turns the upper bodies of the selection and the release ends its
    // undo step.
    bool Press(const qvt::views::ToolPointer& pointer) override;
    void Drag(const qvt::views::ToolPointer& pointer) override;
    void Release(const qvt::views::ToolPointer& pointer) override;
    // The panel reads the new drill afresh; a drag under way stays with the old one.
    bool Reset(ToolResetReason reason) override;
    bool FollowsSelection() override { return true; }

    // The handle's pivot on the first selected performer (the origin without a selection); its angle back to 0
    // when asked.
    void PlaceRotateWidget(bool resetAngle);
    WidgetRotate& GetRotateWidget() { return m_widget; }
    const qvt::performertools::UpperBodyTurn& GetTurn() const { return m_turn; }

private:
    WidgetRotate m_widget;
    qvt::performertools::UpperBodyTurn m_turn;
    bool m_rangeWasSnapped = true;
    bool m_rangeWasLocked = true;
};

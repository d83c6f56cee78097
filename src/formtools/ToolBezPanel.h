#pragma once
// The multi-curve tool's panel. "Global Properties": the number of dots and the interval in paces, each beside
// its lock box (one of the two is on), "Auto Adjust", "Create New Form" (which reads "Finish Setting Points"
// once the curve being built has two nodes), the hint shown while a curve is built, "Delete Form" ("Cancel"
// while a curve is built) and the flips. "Segment Properties": the segment chosen, " Line" or " Curve", "Set to
// All Segments", "Split Segment" and "Delete Segment". "Ordering": the reversals, "Expand to Fit" and the slide
// order. The panel holds no form: it shows the tool's curve and sends every change to the tool.

#include "formtools/FormToolPanel.h"

#include <map>

class ToolFormBezier;
class myLockCheck;
class myPropertiesButton;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class mySpinCtrlFloat;
class myStaticText;
class wxComboBox;

class ToolBezPanel : public FormToolPanel {
public:
    enum Id {
        kSegmentLine = 2,
        kSegmentCurve = 3,
        kNumberOfDots = 535,
        kInterval = 536,
        kLockNumberOfDots = 539,
        kLockInterval = 541,
        kAutoAdjust = 543,
        kSetToAllSegments = 1070,
    };

    ToolBezPanel(wxWindow* parent, ToolFormBezier& tool);

    void UpdateToolDisplay() override;

    mySpinCtrl* GetDotsSpin() const { return m_dots; }
    mySpinCtrlFloat* GetIntervalSpin() const { return m_interval; }
    wxComboBox* GetSegmentChoice() const { return m_segment; }
    bool IsHintShown() const;

private:
    void prv_Build();
    void prv_BuildSegmentSection();
    void prv_Bind();
    void prv_ShowSegments();

    bool PressOwnButton(int id) override;
    void OnCheckLock(wxCommandEvent& event);
    void OnCheckAutoAdjust(wxCommandEvent& event);
    void OnSpinNumDots(wxCommandEvent& event);
    void OnSpinInterval(wxCommandEvent& event);
    void OnRadioSegmentType(wxCommandEvent& event);
    void OnComboSegment(wxCommandEvent& event);

    ToolFormBezier& m_tool;
    mySpinCtrl* m_dots = nullptr;
    mySpinCtrlFloat* m_interval = nullptr;
    std::map<int, myLockCheck*> m_locks;
    mySkinCheckBox* m_autoAdjust = nullptr;
    myStaticText* m_hint = nullptr;
    wxComboBox* m_segment = nullptr;
    mySkinRadioButton* m_line = nullptr;
    mySkinRadioButton* m_curve = nullptr;
};

#pragma once
// The block tool's panel. "Global Properties": the number of dots, the horizontal and vertical intervals in
// paces, the alignment (rows or columns), "Window", the starting corner (left or right, top or bottom), "Create
// New Form", "Delete Form" and the flips. "Segment Properties": the outline segment chosen, "Split Segment" and
// "Delete Segment". "Ordering": the reversals, zig-zag or weave, and the slide order. The panel holds no form:
// it shows the tool's block and sends every change to the tool; while a block is drawn, or without one, every
// control but "Create New Form" is greyed.

#include "tools/ToolPanel.h"

#include <map>

class ToolFormBlock;
class myPropertiesButton;
class mySkinCheckBox;
class mySkinRadioButton;
class mySkinSliderHorz;
class mySpinCtrlFloat;
class myStaticText;
class wxComboBox;

class ToolFBPanel : public ToolPanel {
public:
    enum Id {
        kAlignHorizontal = 4,
        kAlignVertical = 8,
        kHorizontalInterval = 16,
        kVerticalInterval = 17,
        kStartLeft = 16,
        kStartRight = 32,
        kStartTop = 64,
        kStartBottom = 128,
        kWeave = 22,
        kZigZag = 23,
        kWindow = 24,
        kSegment = 526,
        kReverseLastSelection = 533,
        kReverseAll = 534,
        kDeleteSegment = 542,
        kCreateNewForm = 1073,
        kDeleteForm = 3001,
        kSlideOrder = 3002,
        kFlipHorizontal = 3003,
        kFlipVertical = 3004,
        kSplitSegment = 3005,
    };

    ToolFBPanel(wxWindow* parent, ToolFormBlock& tool);

    void UpdateToolDisplay() override;
    // Greys every control but "Create New Form", or enables them all.
    void EnableAll(bool enable);

    myPropertiesButton* GetButton(int id) const;
    mySpinCtrlFloat* GetIntervalSpin(int index) const { return index == 0 ? m_across : m_along; }
    // The radio button of that id (alignment, corner or ordering).
    mySkinRadioButton* GetRadio(int id) const;
    wxString GetDotsText() const;

private:
    void prv_Build();
    void prv_Bind();
    mySkinRadioButton* prv_AddRadio(wxBoxSizer& sizer, int id, const wxString& label, bool first);

    void OnButton(wxCommandEvent& event);
    void OnSpinInterval(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnCheckBoxWindow(wxCommandEvent& event);
    void OnComboSegment(wxCommandEvent& event);
    void OnSliderSlideOrder(wxCommandEvent& event);

    ToolFormBlock& m_tool;
    myStaticText* m_dots = nullptr;
    mySpinCtrlFloat* m_across = nullptr;
    mySpinCtrlFloat* m_along = nullptr;
    // Alignment, corner and ordering radios by a key of their own: the corner's Left shares its id with a spin.
    std::map<int, mySkinRadioButton*> m_radios;
    mySkinCheckBox* m_window = nullptr;
    std::map<int, myPropertiesButton*> m_buttons;
    wxComboBox* m_segment = nullptr;
    mySkinSliderHorz* m_slider = nullptr;
};

#pragma once
// The block tool's panel. "Global Properties": the number of dots, the horizontal and vertical intervals in
// paces, the alignment (rows or columns), "Window", the starting corner (left or right, top or bottom), "Create
// New Form", "Delete Form" and the flips. "Segment Properties": the outline segment chosen, "Split Segment" and
// "Delete Segment". "Ordering": the reversals, zig-zag or weave, and the slide order. The panel holds no form:
// it shows the tool's block and sends every change to the tool; while a block is drawn, or without one, every
// control but "Create New Form" is greyed.

#include "formtools/FormToolPanel.h"

#include <map>

class ToolFormBlock;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrlFloat;
class myStaticText;
class wxComboBox;
namespace qvt::tools {
class PanelRows;
}

class ToolFBPanel : public FormToolPanel {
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
    };

    ToolFBPanel(wxWindow* parent, ToolFormBlock& tool);

    void UpdateToolDisplay() override;
    mySpinCtrlFloat* GetIntervalSpin(int index) const { return index == 0 ? m_across : m_along; }
    // The radio button of that id (alignment, corner or ordering).
    mySkinRadioButton* GetRadio(int id) const;
    wxString GetDotsText() const;

private:
    void prv_Build();
    void prv_Bind();
    mySkinRadioButton* prv_AddRadio(qvt::tools::PanelRows& rows, int id, const wxString& label, bool first);

    bool PressOwnButton(int id) override;
    void OnSpinInterval(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnCheckBoxWindow(wxCommandEvent& event);
    void OnComboSegment(wxCommandEvent& event);

    ToolFormBlock& m_tool;
    myStaticText* m_dots = nullptr;
    mySpinCtrlFloat* m_across = nullptr;
    mySpinCtrlFloat* m_along = nullptr;
    // Alignment, corner and ordering radios by a key of their own: the corner's Left shares its id with a spin.
    std::map<int, mySkinRadioButton*> m_radios;
    mySkinCheckBox* m_window = nullptr;
    wxComboBox* m_segment = nullptr;
};

#pragma once
// The panel of the line, arc and circle tools. Section "Global Properties": the number of dots, the interval in
// paces (steps) and, by the tool, the length or radius in feet, each beside its lock box, and the number of
// sides; "Create New Form", "Delete Form" and the two flips. Section "Ordering": reversing the performers (all,
// or the last selection of dots), "Expand to Fit" and the slide-order slider. The panel holds no form: it shows
// the tool's current form and sends every change to the tool, which makes it one undo step. Without a form
// every control but "Create New Form" is greyed.

#include "formtools/FormLocks.h"
#include "tools/ToolPanel.h"

#include <map>

class ToolFormDots;
namespace qvt::tools {
class PanelRows;
}
class myLockCheck;
class myPropertiesButton;
class mySkinSliderHorz;
class mySpinCtrl;
class mySpinCtrlFloat;
class myStaticText;

class FormDotsPanel : public ToolPanel {
public:
    enum Id {
        kReverseLastSelection = 533,
        kReverseAll = 534,
        kNumberOfDots = 535,
        kInterval = 536,
        kFeet = 537,
        kNumberOfSides = 538,
        kLockNumberOfDots = FORM_LOCK_NUM_DOTS,
        kLockFeet = FORM_LOCK_LENGTH,
        kLockInterval = FORM_LOCK_INTERVAL,
        kExpandToFit = 1008,
        kCreateNewForm = 1073,
        kDeleteForm = 3001,
        kSlideOrder = 3002,
    };

    // What differs between the three panels.
    struct Rows {
        int leastDots;            // the dot-count spin's minimum
        const char* feetLabel;    // the length or radius row; null: none (the arc)
        int leastSides;           // the sides spin's minimum; 0: no sides row (the line)
        int flipHorizontalId;
        int flipVerticalId;
    };

    FormDotsPanel(wxWindow* parent, ToolFormDots& tool, const Rows& rows);

    void UpdateToolDisplay() override;
    // Greys every control but "Create New Form", or enables them all.
    void EnableControls(bool enable);

    mySpinCtrl* GetDotsSpin() const { return m_dots; }
    mySpinCtrlFloat* GetIntervalSpin() const { return m_interval; }
    mySpinCtrlFloat* GetFeetSpin() const { return m_feet; }
    mySpinCtrl* GetSidesSpin() const { return m_sides; }
    myLockCheck* GetLock(qvt::formtools::FormLock lock) const;
    mySkinSliderHorz* GetSlider() const { return m_slider; }
    // The button of that id; null for none.
    wxWindow* GetButton(int id) const;

private:
    myPropertiesButton* prv_AddButton(qvt::tools::PanelRows& rows, int id, const wxString& label);
    void prv_Bind();

    void OnButtonCreateNewForm(wxCommandEvent& event);
    void OnButtonDeleteForm(wxCommandEvent& event);
    void OnButtonFlipHorizontal(wxCommandEvent& event);
    void OnButtonFlipVertical(wxCommandEvent& event);
    void OnButtonReverseAll(wxCommandEvent& event);
    void OnButtonReverseLastSelection(wxCommandEvent& event);
    void OnButtonExpandToFit(wxCommandEvent& event);
    void OnCheckLock(wxCommandEvent& event);
    void OnSpinNumberOfDots(wxCommandEvent& event);
    void OnSpinInterval(wxCommandEvent& event);
    void OnSpinFeet(wxCommandEvent& event);
    void OnSpinNumberOfSides(wxCommandEvent& event);
    void OnSliderSlideOrder(wxCommandEvent& event);

    ToolFormDots& m_tool;
    Rows m_rows;
    mySpinCtrl* m_dots = nullptr;
    mySpinCtrlFloat* m_interval = nullptr;
    mySpinCtrlFloat* m_feet = nullptr;
    mySpinCtrl* m_sides = nullptr;
    std::map<int, myLockCheck*> m_locks;
    std::map<int, myPropertiesButton*> m_buttons;
    mySkinSliderHorz* m_slider = nullptr;
};

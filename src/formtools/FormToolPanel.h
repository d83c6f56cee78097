#pragma once
// What the curve, block and clone panels share: the ids of their common controls, their buttons kept by id and
// pressed through one handler (the edits every form tool has go to ToolForm; a panel takes the presses that are
// its own or differ for its tool), the slide-order slider, the numbered lists of segments or points, and the
// three sections greyed or enabled together. A panel builds its controls in its constructor and ends it with
// FinishBuilding.

#include "tools/ToolPanel.h"

#include <map>

class ToolForm;
class myPropertiesButton;
class mySkinSliderHorz;
class wxItemContainer;
namespace qvt::tools {
class PanelRows;
}

class FormToolPanel : public ToolPanel {
public:
    // The ids of the controls the panels share (the numbers of the line, arc and circle's panel where it has them).
    enum SharedId {
        kSegment = 526,
        kReverseLastSelection = 533,
        kReverseAll = 534,
        kDeleteSegment = 542,
        kExpandToFit = 1008,
        kCreateNewForm = 1073,
        kDeleteForm = 3001,
        kSlideOrder = 3002,
        kFlipHorizontal = 3003,
        kFlipVertical = 3004,
        kSplitSegment = 3005,
    };

    // The button of that id; null for none.
    myPropertiesButton* GetButton(int id) const;

protected:
    FormToolPanel(wxWindow* parent, ToolForm& tool);

    // Once the panel's controls are made and bound: the sections laid out and the tool's state shown.
    void FinishBuilding();
    // A centred button kept under its id, whose press comes to PressOwnButton or the shared edits.
    myPropertiesButton* AddFormButton(qvt::tools::PanelRows& rows, int id, const wxString& label);
    // "Slide Order:" and its slider, from 0 to 100 until a form gives it its number of dots; its moves go to the tool.
    void AddSlideOrder(qvt::tools::PanelRows& rows);
    // The slider back at 0 with the form's number of dots for its maximum, when the tool asks for that.
    void ResetSlideOrder();
    // The list holds "1" to "count", made anew only when the number changed.
    static void ShowNumbers(wxItemContainer& list, int count);
    // Greys the three sections but "Create New Form", or enables them.
    void EnableSections(bool enable);
    // A press that is the panel's own, or whose edit differs for its tool from the shared one; false lets the
    // shared edit take it (Create New Form, Delete Form, the flips, the reversals, Expand to Fit).
    virtual bool PressOwnButton(int id) = 0;

private:
    void OnButton(wxCommandEvent& event);
    void OnSlideOrder(wxCommandEvent& event);

    ToolForm& m_formTool;
    std::map<int, myPropertiesButton*> m_buttons;
    mySkinSliderHorz* m_slider = nullptr;
};

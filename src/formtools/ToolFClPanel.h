#pragma once
// The clone tool's panel. "Create": the number of dots, the number of clones, the offset in paces across and
// along, the rotational offset, the create/finish button ("Finish Setting Points" while points are being set,
// else "Create New Form") and "Delete Form". "Dots": the shape's point chosen, "Add New Dots" and "Delete Dot".
// "Ordering": the reversals and the slide order. Without a clone every control but the create/finish button is
// greyed.

#include "formtools/FormToolPanel.h"


class ToolFormClone;
class myPropertiesButton;
class mySpinCtrl;
class mySpinCtrlFloat;
class myStaticText;
class wxChoice;

class ToolFClPanel : public FormToolPanel {
public:
    enum Id {
        kOffsetX = 3011,
        kOffsetY = 3012,
        kRotationalOffset = 3013,
        kNumberOfClones = 3014,
    };

    ToolFClPanel(wxWindow* parent, ToolFormClone& tool);

    void UpdateToolDisplay() override;
    myPropertiesButton* GetCreateButton() const { return GetButton(kCreateNewForm); }
    myPropertiesButton* GetDeleteButton() const { return GetButton(kDeleteForm); }
    mySpinCtrl* GetClonesSpin() const { return m_clones; }
    wxChoice* GetDotChoice() const { return m_dot; }
    wxString GetDotsText() const;

private:
    void prv_Build();
    void prv_Bind();

    bool PressOwnButton(int id) override;
    void OnButtonAddNewDots(wxCommandEvent& event);
    void OnButtonDeleteDot(wxCommandEvent& event);
    void OnChoiceCurrentDot(wxCommandEvent& event);
    void OnSpinNumberOfClones(wxCommandEvent& event);
    void OnSpinOffset(wxCommandEvent& event);
    void OnSpinRotationalOffset(wxCommandEvent& event);

    ToolFormClone& m_tool;
    myStaticText* m_dots = nullptr;
    mySpinCtrl* m_clones = nullptr;
    mySpinCtrl* m_offset[2] = {nullptr, nullptr};
    mySpinCtrlFloat* m_rotation = nullptr;
    wxChoice* m_dot = nullptr;
    myPropertiesButton* m_addDots = nullptr;
    myPropertiesButton* m_deleteDot = nullptr;
    // The point of the shape that "Delete Dot" takes out.
    int m_dotIndex = 0;
};

#pragma once
// The ordering tool (809, "Ordering"): lists the selected performers by tag in the selection's order and reorders
// that order in place: one member up or down, out of the selection, by the forms of the current subset, across or
// up the field, reversed, in A-B order out (straight) or out and back (loop), or turned round by the slide
// slider. It draws nothing on the field and records no step of the history.

#include "performertools/SelectionOrder.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <array>

class PerformerGroup;
class QvtTextCtrl;
class myPropertiesButtonBase;
class wxListBox;

namespace qvt::platform {
class SkinSlider;
}

class ToolOPanel : public ToolPanel {
public:
    using Operation = qvt::performertools::SelectionOrder::Operation;

    explicit ToolOPanel(wxWindow* parent);
    ~ToolOPanel() override;
    void UpdateToolDisplay() override;

    // The button of each operation, in the panel's order: Move Up, Move Down, Remove, Sort by Form, Sort
    // Horizontal, Sort Vertical, Reverse Order, A-B Straight, A-B Loop.
    myPropertiesButtonBase* GetButton(Operation operation) const { return m_buttons[static_cast<int>(operation)]; }
    wxListBox* GetList() const { return m_list; }
    QvtTextCtrl* GetGroupName() const { return m_groupName; }
    qvt::platform::SkinSlider* GetSlider() const { return m_slider; }
    const qvt::performertools::SelectionOrder& GetOrder() const { return m_order; }

private:
    void OnListBoxSelection(wxCommandEvent& event);
    void OnButton(Operation operation);
    void OnSliderSlideOrder(wxCommandEvent& event);
    // Fills the list, keeping the chosen row by its tag, and enables the row buttons for it.
    void FillList(const PerformerGroup& selection);

    qvt::performertools::SelectionOrder m_order;
    QvtTextCtrl* m_groupName = nullptr;
    wxListBox* m_list = nullptr;
    std::array<myPropertiesButtonBase*, 9> m_buttons{};
    qvt::platform::SkinSlider* m_slider = nullptr;
};

class ToolOrdering : public Tool {
public:
    ToolOrdering() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // Nothing of the drill is kept: the panel reads the selection afresh.
    bool Reset(ToolResetReason) override { return true; }
    bool FollowsSelection() override { return true; }
};

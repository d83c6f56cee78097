#pragma once
// The revert tool (822, "Revert To..."): sends the selected performers back, in the current subset, to where they
// stand in a target subset, earlier or later in the show. Skip Over changes the current subset alone; Step
// Through gives every subset between the two the target's positions too, the performers holding still through
// them. The target is the start of the tools' From/Until range, whose end is pinned to the current subset while
// the tool is open. One revert is one undo step, and the tool closes after it.

#include "performertools/ToolRangeTarget.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

class myPropertiesButton;
class mySkinRadioButton;
class myStaticText;

namespace qvt::performertools {

// The tool's logic without its panel.
class RevertTarget {
public:
    // Pins the range's end to the current subset and aims at the subset before it (set 1 subset 0 stays).
    RevertTarget();

    RangeTarget& Range() { return m_range; }
    // A selection, and a target other than the current subset.
    bool CanRevert() const;
    // Reverts the selection to the target, one undo step; false (nothing changed) when it cannot.
    bool Perform(bool stepThrough);

private:
    RangeTarget m_range;
};

}  // namespace qvt::performertools

class ToolRPanel : public ToolPanel {
public:
    static constexpr int kNextId = 1013;  // the target buttons (RangePanelControls.h)
    static constexpr int kPreviousId = 1014;
    static constexpr int kSkipOverId = 30;
    static constexpr int kStepThroughId = 31;
    static constexpr int kRevertId = 5100;

    explicit ToolRPanel(wxWindow* parent);
    void UpdateToolDisplay() override;

    qvt::performertools::RevertTarget& GetTarget() { return m_target; }
    myStaticText* GetTargetLabel() const { return m_targetLabel; }
    mySkinRadioButton* GetStepThrough() const { return m_stepThrough; }
    mySkinRadioButton* GetSkipOver() const { return m_skipOver; }
    myPropertiesButton* GetRevertButton() const { return m_revert; }

private:
    void OnButtonRevertOk(wxCommandEvent& event);

    qvt::performertools::RevertTarget m_target;
    myStaticText* m_targetLabel = nullptr;
    mySkinRadioButton* m_skipOver = nullptr;
    mySkinRadioButton* m_stepThrough = nullptr;
    myPropertiesButton* m_revert = nullptr;
};

class ToolRevert : public Tool {
public:
    ToolRevert() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // It reads the drill afresh at every refresh.
    bool Reset(ToolResetReason) override { return true; }
};

#pragma once
// The switch performers tool (824, "Switch Performers"): exchanges the drill of the selected performers among
// themselves over a span of the show, from the current subset (From, the pinned start of the tools' range) to a
// chosen subset (Until, its end). Member i of the selection, in its order, takes the positions and paths member
// (i + Rotate By) mod n had over the span; with two performers and 1 they swap. One switch is one undo step, and
// the tool stays open.

#include "performertools/ToolRangeTarget.h"
#include "tools/Tool.h"
#include "tools/ToolPanel.h"

class PerformerGroup;
class myPropertiesButton;
class mySpinCtrl;
class myStaticText;

class ToolSwPPanel : public ToolPanel {
public:
    static constexpr int kFirstId = 102;
    static constexpr int kLastId = 103;
    static constexpr int kNextId = 1013;
    static constexpr int kPreviousId = 1014;
    static constexpr int kRotateId = 917;
    static constexpr int kSwitchId = 5100;

    explicit ToolSwPPanel(wxWindow* parent);
    void UpdateToolDisplay() override;

    qvt::performertools::RangeTarget& GetUntil() { return m_until; }
    myStaticText* GetFromLabel() const { return m_fromLabel; }
    myStaticText* GetUntilLabel() const { return m_untilLabel; }
    mySpinCtrl* GetRotateBy() const { return m_rotateBy; }
    myPropertiesButton* GetSwitchButton() const { return m_switch; }

private:
    void OnButtonPerformSwitch(wxCommandEvent& event);

    qvt::performertools::RangeTarget m_until;
    myStaticText* m_fromLabel = nullptr;
    myStaticText* m_untilLabel = nullptr;
    mySpinCtrl* m_rotateBy = nullptr;
    myPropertiesButton* m_switch = nullptr;
};

class ToolSwitchPerformer : public Tool {
public:
    ToolSwitchPerformer() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    bool Reset(ToolResetReason) override { return true; }
};

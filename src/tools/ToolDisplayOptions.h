#pragma once
// The display options tool (861): what the field views draw and how, written straight into the settings (no
// undo, nothing saved here; the settings reach their file with the next save). Its panel is built from the table
// of DisplayOptions.h: a change writes its setting, the panel reads every control back, and the views and the
// toggle tool bar are refreshed.

#include "tools/Tool.h"
#include "tools/ToolPanel.h"

#include <vector>

class mySkinCheckBox;
class mySkinRadioButton;
class myStaticText;

class ToolDOPanel : public ToolPanel {
public:
    explicit ToolDOPanel(wxWindow* parent);
    void UpdateToolDisplay() override;

    // The controls of a group of the table, in its order (tests click them as a user does).
    const std::vector<mySkinCheckBox*>& GetSwitches(size_t group) const { return m_switches.at(group); }
    const std::vector<mySkinRadioButton*>& GetChoices(size_t group) const { return m_choices.at(group); }

private:
    void prv_AddGroup(size_t index);
    void prv_RefreshViews();

    std::vector<myStaticText*> m_labels;
    std::vector<std::vector<mySkinCheckBox*>> m_switches;
    std::vector<std::vector<mySkinRadioButton*>> m_choices;
};

class ToolDisplayOptions : public Tool {
public:
    ToolDisplayOptions() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    bool Reset(ToolResetReason) override { return true; }
};

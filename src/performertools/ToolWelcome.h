#pragma once
// The welcome tool: the default tool, open whenever no other tool is. Its panel fills the docked tool area with
// the panels' plain background; it has no controls and does nothing to the drill. The tool switcher makes it
// once and keeps it for the whole run.

#include "tools/Tool.h"
#include "tools/ToolPanel.h"

class ToolWPanel : public ToolPanel {
public:
    explicit ToolWPanel(wxWindow* parent) : ToolPanel(parent, false, false) {}
};

class ToolWelcome : public Tool {
public:
    ToolWelcome() : Tool(false) {}
    ToolPanel* CreatePanel(wxWindow* parent) override;
    // It holds nothing of any drill.
    bool Reset(ToolResetReason) override { return true; }
};

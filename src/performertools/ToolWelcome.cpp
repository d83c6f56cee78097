/*
 * Creates the empty welcome panel and links it with its tool.
 */
#include "performertools/ToolWelcome.h"

ToolPanel* ToolWelcome::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolWPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    return panel;
}

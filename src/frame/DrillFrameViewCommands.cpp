// The frame's view and display commands: the view mode, the selection type and the display switches of the toggle
// tool bar.

#include "frame/DrillFrame.h"

#include "field/Gui.h"
#include "foundation/CameraView.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "frame/CommandTable.h"
#include "frame/ToggleToolbar.h"
#include "performerlist/PerformerListSingleton.h"
#include "groups/PerformerGroup.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolSingleton.h"
#include "views/PanelMain.h"

#include <wx/log.h>

using namespace qvt::frame;

namespace {

// The display switches that flip one value of the current display settings.
struct DisplaySwitch {
    int id;
    bool (DisplaySettings::*get)() const;
    void (DisplaySettings::*set)(bool);
};

constexpr DisplaySwitch kDisplaySwitches[] = {
    {CMD_TOGGLE_NEXT_PATH, &DisplaySettings::GetShowPathsTo, &DisplaySettings::SetShowPathsTo},
    {CMD_TOGGLE_PREVIOUS_PATH, &DisplaySettings::GetShowPathsFrom, &DisplaySettings::SetShowPathsFrom},
    {CMD_TOGGLE_GROUPS, &DisplaySettings::GetShowGroups, &DisplaySettings::SetShowGroups},
    {CMD_TOGGLE_LABELS, &DisplaySettings::GetShowLabels, &DisplaySettings::SetShowLabels},
    {CMD_TOGGLE_FORMS, &DisplaySettings::GetShowForms, &DisplaySettings::SetShowForms},
    {CMD_TOGGLE_PATH_COLOURS, &DisplaySettings::GetPathColours, &DisplaySettings::SetPathColours},
    {CMD_TOGGLE_AUTO_FIT, &DisplaySettings::GetAutoFitPerformers, &DisplaySettings::SetAutoFitPerformers},
    {CMD_TOGGLE_ALL_PATHS, &DisplaySettings::GetShowAllPaths, &DisplaySettings::SetShowAllPaths},
    {CMD_TOGGLE_SCENERY, &DisplaySettings::GetShowScenery, &DisplaySettings::SetShowScenery},
    {CMD_TOGGLE_GRID, &DisplaySettings::GetShowGrid, &DisplaySettings::SetShowGrid},
};

// Flips the display setting of the command; false when the command is none of those switches.
bool FlipDisplaySwitch(int id, bool& pressed)
{
    DisplaySettings* display = GlobalSettings::GetInstance()->GetCurrentDisplaySettings();
    for (const DisplaySwitch& flip : kDisplaySwitches) {
        if (flip.id != id)
            continue;
        pressed = !(display->*flip.get)();
        (display->*flip.set)(pressed);
        return true;
    }
    return false;
}

// The display commands that step through a choice or flip a value held elsewhere; false for any other command.
bool ToggleOtherDisplay(int id, bool& pressed)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    DisplaySettings* display = settings->GetCurrentDisplaySettings();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    switch (id) {
    case CMD_TOGGLE_PERFORMER_DETAIL: {
        const int style = display->GetPerformerStyle();
        const int next = style == PERFORMER_STYLE_FULL         ? PERFORMER_STYLE_2D_MARQUEE
                         : style == PERFORMER_STYLE_2D_MARQUEE ? PERFORMER_STYLE_SIMPLE_3D
                                                               : PERFORMER_STYLE_FULL;
        display->SetPerformerStyle(next);
        pressed = next == PERFORMER_STYLE_FULL;
        return true;
    }
    case CMD_TOGGLE_PERFORMERS_DRAWN:
        pressed = !performers->GetDrawPerformers();
        performers->SetDrawPerformers(pressed);
        return true;
    case CMD_TOGGLE_PROPS:
        pressed = !performers->GetDrawProps();
        performers->SetDrawProps(pressed);
        return true;
    case CMD_TOGGLE_EQUIPMENT_TEXTURES:
        pressed = !performers->GetDrawEquipment();
        performers->SetDrawEquipment(pressed);
        return true;
    case CMD_TOGGLE_CANVAS_TEXTURES:
        pressed = !settings->GetCanvasTexturesEnabled();
        settings->SetCanvasTexturesEnabled(pressed);
        return true;
    case CMD_TOGGLE_PAPER_MODE:
        pressed = display->GetCanvasTexture() == CANVAS_TEXTURE_FIELD;
        display->SetCanvasTexture(pressed ? CANVAS_TEXTURE_PAPER : CANVAS_TEXTURE_FIELD);
        return true;
    case CMD_TOGGLE_FOLLOW_PERFORMER:
        pressed = performers->SetCameraFollowPerformer(!performers->IsCameraFollowingPerformer());
        return true;
    case CMD_TOGGLE_SNAP_TO_GRID:
        pressed = !Gui::GetInstance()->IsSnapToGrid();
        Gui::GetInstance()->SetSnapToGrid(pressed);
        return true;
    default: return false;
    }
}

}  // namespace

void DrillFrame::SetViewMode(int mode, bool closeEditors)
{
    ToolSingleton* tools = ToolSingleton::GetInstance();
    const ToolId open = tools->GetCurrentToolId();
    const bool editorOpen = qvt::tools::ToolCatalog::IsKind(open, qvt::tools::ToolKind::Editor);
    if (closeEditors && editorOpen && !tools->SetTool(TOOL_DEFAULT))
        return;
    if (m_toggleToolbar)
        m_toggleToolbar->SetViewModeToggle(mode == 703 ? CMD_VIEW_2D : mode == 704 ? CMD_VIEW_3D : mode);
    // The main panel shows the view and tells the tool switcher its display mode.
    if (m_panes.panelMain)
        m_panes.panelMain->SetViewMode(mode);
    else
        tools->SetDisplayMode(mode);
    ForceRelayout();
    const bool pageTool = qvt::tools::ToolCatalog::IsKind(open, qvt::tools::ToolKind::Page);
    if (pageTool && mode != CMD_VIEW_PRINT)
        tools->SetTool(TOOL_DEFAULT);
    if (const qvt::tools::ToolRow* viewTool = qvt::tools::ToolCatalog::FindViewTool(mode)) {
        // Asked for by the view itself, not returning as the default tool: print mode starts on the whole drill.
        if (!tools->IsCurrentTool(viewTool->id))
            tools->SetTool(viewTool->id);
        UpdateToggleToolbar();
    }
    RefreshDisplay();
}

void DrillFrame::ChooseSelectionType(int type)
{
    Gui::GetInstance()->SetSelectionType(type);
    if (m_toggleToolbar)
        m_toggleToolbar->SetSelectionTypeToggle(type);
}

void DrillFrame::ToggleDisplay(int id)
{
    bool pressed = false;
    if (!FlipDisplaySwitch(id, pressed) && !ToggleOtherDisplay(id, pressed))
        return;
    if (m_toggleToolbar)
        m_toggleToolbar->SetToggle(id, pressed);
    // The open tool may show the switch (the display options, the camera's follow and fit boxes).
    ToolSingleton::GetInstance()->UpdateToolDisplay();
    RefreshDisplay();
}

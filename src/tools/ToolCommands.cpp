/*
 * Fills the command registry with handlers for opening tools, changing the editing mode and moving
 * the field camera. The handlers act through the host they are given and end by redrawing the
 * views, except when a tool's open rule refuses. State is read when a command runs or is queried,
 * not when it is registered.
 */
#include "tools/ToolCommands.h"

#include "field/Gui.h"
#include "foundation/CommandIds.h"
#include "tools/CameraPresets.h"
#include "tools/CommandRegistry.h"
#include "tools/ToolCatalog.h"
#include "tools/ToolHost.h"
#include "tools/ToolSingleton.h"
#include "views/Camera.h"

namespace qvt::tools {

using namespace commands;

namespace {

Camera* FieldViewCamera()
{
    // Null when the current camera is of another class, so callers test the result before they use
    // it.
    return dynamic_cast<Camera*>(Gui::GetInstance()->GetCamera());
}

void OpenFromRow(ToolHost& host, const ToolRow& row)
{
    // The rule is asked again here, so a command that arrives without its enabled state being
    // checked still cannot open the tool.
    if (!ToolCatalog::CanOpen(row.id))
        return;
    // Must come before the switcher opens the tool: a new form tool would otherwise start with the
    // old form still selected.
    if (row.onCommand)
        row.onCommand();
    host.GetSwitcher().OpenFromCommand(row.id);
    host.RefreshDisplay();
}

void RegisterToolRows()
{
    for (const ToolRow& row : ToolCatalog::Rows()) {
        if (!row.ownCommand)
            continue;
        const ToolId id = row.id;
        // The row can be captured by reference because the catalog's table lives on. The last
        // function reports whether a class is registered, asked at each query.
        CommandRegistry::Register(row.command,
                                  CommandEntry{[&row](ToolHost& host, const Command&) { OpenFromRow(host, row); },
                                               [id](ToolHost&) { return ToolCatalog::CanOpen(id); }, {},
                                               [id](ToolHost&) { return ToolCatalog::IsRegistered(id); }});
    }
}

void ChooseMode(ToolHost& host, int mode)
{
    host.GetSwitcher().ChooseToolMode(mode);
    host.RefreshDisplay();
}

void RegisterModes()
{
    for (int mode : {CMD_MODE_PERFORMER, CMD_MODE_FORM, CMD_MODE_PATH})
        CommandRegistry::Register(
            mode, [mode](ToolHost& host, const Command&) { ChooseMode(host, mode); }, {},
            [mode](ToolHost& host) { return host.GetSwitcher().GetToolMode() == mode; });
    // Ctrl+Tab: performer mode and form mode in turn.
    CommandRegistry::Register(CMD_SWITCH_PERFORMER_FORM_MODE, [](ToolHost& host, const Command&) {
        const bool performers = host.GetSwitcher().GetToolMode() == TOOL_MODE_PERFORMER;
        ChooseMode(host, performers ? TOOL_MODE_FORM : TOOL_MODE_PERFORMER);
    });
}

// F5 to F7 the overhead and the two press-box views, F8 to F12 the saved views; the two commands without a key
// show the default view in the 3D view.
void ShowCameraPreset(ToolHost& host, int command)
{
    const int key = command - CMD_CAMERA_PRESET_FIRST;
    // Key 0 to 2 is the preset itself, 3 to 7 counts on from kFirstSavedPreset, and the rest gives
    // -1 for the default view. F10 is key 5 and so shows kFirstSavedPreset + 2.
    const int preset = key < 3 ? key : key < 8 ? kFirstSavedPreset + key - 3 : -1;
    if (Camera* camera = FieldViewCamera())
        ApplyCameraPreset(preset, *camera);
    host.RefreshDisplay();
}

void Zoom(ToolHost& host, float steps)
{
    if (Camera* camera = FieldViewCamera())
        camera->Zoom(steps, -1, -1);
    host.RefreshDisplay();
}

void RegisterCamera()
{
    for (int id = CMD_CAMERA_PRESET_FIRST; id <= CMD_CAMERA_PRESET_LAST; ++id)
        CommandRegistry::Register(id, [id](ToolHost& host, const Command&) { ShowCameraPreset(host, id); });
    const std::pair<int, float> zooms[] = {{CMD_ZOOM_IN_5, 5.0f},  {CMD_ZOOM_IN_3, 3.0f},  {CMD_ZOOM_IN_1, 1.0f},
                                           {CMD_ZOOM_OUT_5, -5.0f}, {CMD_ZOOM_OUT_3, -3.0f}, {CMD_ZOOM_OUT_1, -1.0f}};
    // The steps are copied into the handler, since the array is gone once this function returns.
    for (const auto& [id, steps] : zooms)
        CommandRegistry::Register(id, [steps = steps](ToolHost& host, const Command&) { Zoom(host, steps); });
    CommandRegistry::Register(CMD_CENTER_VIEW, [](ToolHost& host, const Command&) {
        if (Camera* camera = FieldViewCamera())
            camera->CenterOnField();
        host.RefreshDisplay();
    });
}

}  // namespace

void RegisterToolCommands()
{
    RegisterToolRows();
    RegisterModes();
    RegisterCamera();
}

}  // namespace qvt::tools

#include "frame/Register.h"

#include "drillfile/DrillDocument.h"
#include "field/Gui.h"
#include "foundation/CommandIds.h"
#include "frame/DrillFrame.h"
#include "tools/CommandRegistry.h"
#include "tools/ToolSingleton.h"

#include <wx/defs.h>

#include <functional>

namespace qvt::frame {

using namespace commands;
using tools::Command;
using tools::CommandRegistry;

namespace {

using FrameAction = std::function<void(DrillFrame& frame, const Command& command)>;

// The frame's own commands act on the frame that runs them.
tools::CommandHandler OnFrame(FrameAction action)
{
    return [action = std::move(action)](ToolHost& host, const Command& command) {
        if (auto* frame = dynamic_cast<DrillFrame*>(&host))
            action(*frame, command);
    };
}

// A file command, after which the recent list and the undo buttons show what it did.
tools::CommandHandler FileCommand(std::function<void(DrillFrame& frame)> action)
{
    return OnFrame([action = std::move(action)](DrillFrame& frame, const Command&) {
        action(frame);
        frame.BuildRecentFilesMenu(frame.GetRecentFilesMenu());
        frame.UpdateUndoRedoButtons();
    });
}

void RegisterFileCommands()
{
    CommandRegistry::Register(wxID_NEW, FileCommand([](DrillFrame& frame) { frame.NewDrillCommand(); }));
    CommandRegistry::Register(wxID_OPEN, FileCommand([](DrillFrame& frame) { frame.OpenCommand(); }));
    CommandRegistry::Register(wxID_SAVE, FileCommand([](DrillFrame& frame) { frame.OnSave(); }));
    CommandRegistry::Register(wxID_SAVEAS, FileCommand([](DrillFrame& frame) { frame.OnSaveAs(); }));
    CommandRegistry::Register(CMD_EXPORT_DRLX, FileCommand([](DrillFrame& frame) { frame.OnExportDrlx(); }));
    CommandRegistry::Register(CMD_IMPORT_DRLX, FileCommand([](DrillFrame& frame) { frame.OnImportDrlx(); }));
    CommandRegistry::Register(CMD_LOAD_MUSIC, FileCommand([](DrillFrame& frame) { frame.LoadMusic(); }));
    CommandRegistry::Register(CMD_SAVE_PRODUCTION_INFO_TEST, FileCommand([](DrillFrame& frame) {
                                  frame.GetDocument().SaveProductionInfo("ProductionInfoTest.Qvt");
                              }));
    for (int id = CMD_RECENT_FIRST; id <= CMD_RECENT_LAST; ++id)
        CommandRegistry::Register(
            id, OnFrame([index = id - CMD_RECENT_FIRST](DrillFrame& frame, const Command&) { frame.OpenRecent(index); }));
    CommandRegistry::Register(CMD_CLEAR_RECENT,
                              OnFrame([](DrillFrame& frame, const Command&) { frame.ClearRecentProductions(); }));
    // An ordinary close, as the title bar's: Cancel at the unsaved-changes question keeps the program open (a
    // forced close went on over Cancel and lost the drill's unsaved edits).
    CommandRegistry::Register(wxID_EXIT, OnFrame([](DrillFrame& frame, const Command&) { frame.Close(false); }));
}

void RegisterViewCommands()
{
    for (int mode : {CMD_VIEW_PRINT, CMD_VIEW_3D, CMD_VIEW_2D})
        CommandRegistry::Register(
            mode,
            OnFrame([mode](DrillFrame& frame, const Command&) {
                frame.SetViewMode(mode, true);
                // Each view has display settings of its own, which the open tool may show. Only the user's
                // choice of a view asks: a tool that changes the view itself does so from its own display.
                ToolSingleton::GetInstance()->UpdateToolDisplay();
            }),
            {},
            [mode](ToolHost& host) { return host.GetSwitcher().GetDisplayMode() == mode; });
    CommandRegistry::Register(CMD_LIGHTING, [](ToolHost& host, const Command& command) {
        Gui::GetInstance()->SetLightingType(command.checked ? LIGHTING_ON : LIGHTING_OFF);
        host.RefreshDisplay();
    });
    for (int type : {CMD_SELECT_RECTANGLE, CMD_SELECT_LASSO, CMD_SELECT_PROXIMITY})
        CommandRegistry::Register(
            type, OnFrame([type](DrillFrame& frame, const Command&) { frame.ChooseSelectionType(type); }), {},
            [type](ToolHost&) { return Gui::GetInstance()->GetSelectionType() == type; });
    for (int snap : {CMD_SNAP_ONE, CMD_SNAP_HALF, CMD_SNAP_QUARTER, CMD_SNAP_OFF}) {
        tools::CommandRule shown;
        if (snap != CMD_SNAP_OFF)  // no menu item shows it
            shown = [snap](ToolHost&) { return Gui::GetInstance()->GetSnapType() == snap; };
        CommandRegistry::Register(
            snap, [snap](ToolHost&, const Command&) { Gui::GetInstance()->SetSnapType(snap); }, {}, shown);
    }
    for (int id : {CMD_TOGGLE_GRID, CMD_TOGGLE_SNAP_TO_GRID, CMD_TOGGLE_PREVIOUS_PATH, CMD_TOGGLE_NEXT_PATH,
                   CMD_TOGGLE_PATH_COLOURS, CMD_TOGGLE_ALL_PATHS, CMD_TOGGLE_FORMS, CMD_TOGGLE_LABELS,
                   CMD_TOGGLE_GROUPS, CMD_TOGGLE_PERFORMER_DETAIL, CMD_TOGGLE_PERFORMERS_DRAWN, CMD_TOGGLE_PROPS,
                   CMD_TOGGLE_EQUIPMENT_TEXTURES, CMD_TOGGLE_CANVAS_TEXTURES, CMD_TOGGLE_PAPER_MODE,
                   CMD_TOGGLE_FOLLOW_PERFORMER, CMD_TOGGLE_AUTO_FIT, CMD_TOGGLE_SCENERY})
        CommandRegistry::Register(id, OnFrame([id](DrillFrame& frame, const Command&) { frame.ToggleDisplay(id); }));
    // Ctrl+Shift+F: the forms' switch from the keyboard.
    CommandRegistry::Register(CMD_TOGGLE_FORMS_KEY, OnFrame([](DrillFrame& frame, const Command&) {
                                  frame.ToggleDisplay(CMD_TOGGLE_FORMS);
                              }));
    for (int id : {CMD_DO_NOTHING, CMD_DO_NOTHING_2})
        CommandRegistry::Register(id, [](ToolHost&, const Command&) {});
}

}  // namespace

void RegisterCommands()
{
    RegisterFileCommands();
    RegisterViewCommands();
}

}  // namespace qvt::frame

/*
 * Carries out the commands on the selection and the history, and enters them in the command
 * registry, some with a test of whether they can be used now. Copy, Paste, Select All, Flip and
 * the key moves look at the switcher's tool mode and act on performers in performer mode, on forms
 * in form mode, and on neither in another mode. Undo and redo offer the step to the open tool
 * first and only then to the drill's history. What an edit changes is shown through the host's
 * RefreshDisplay.
 */
#include "tools/SelectionCommands.h"

#include "edits/FormEdits.h"
#include "edits/History.h"
#include "edits/PerformerEdits.h"
#include "field/Gui.h"
#include "foundation/CommandIds.h"
#include "groups/ObjectGroup.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/CommandRegistry.h"
#include "tools/EditCommands.h"
#include "tools/Tool.h"
#include "tools/ToolHost.h"
#include "tools/ToolSingleton.h"

#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <string>

namespace qvt::tools {

using namespace commands;

namespace {

bool InMode(ToolHost& host, ToolMode mode)
{
    return host.GetSwitcher().GetToolMode() == mode;
}

bool HasSelectedPerformers()
{
    return Performers().GetSelection(false) != nullptr;
}

bool HasSelectedForms()
{
    return Sets().GetFormSelection().GetNumberOfMembers() > 0;
}

// The open tool when it keeps a history of its own.
Tool* ToolWithOwnHistory(ToolHost& host)
{
    Tool* tool = host.GetSwitcher().GetCurrentTool();
    // The answer is also null when the open tool keeps no history, and the callers then ask the
    // drill's history instead.
    return tool && tool->HasLocalUndo() ? tool : nullptr;
}

void Copy(ToolHost& host)
{
    int subset = 0;
    // The set is returned and the subset is written through the pointer.
    const int set = Sets().GetCurrentSet(&subset);
    PerformerGroup* selection = Performers().GetSelection(false);
    // In performer mode without a selection the form test below fails as well, so nothing is
    // copied.
    if (InMode(host, TOOL_MODE_PERFORMER) && selection)
        Performers().CopyPerformerPositions(selection, set, subset);
    else if (InMode(host, TOOL_MODE_FORM))
        Sets().CopySelectedFormsEmpty();
}

void Paste(ToolHost& host)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    // The positions are pasted at the set and subset current now, which need not be those they
    // were copied from.
    if (InMode(host, TOOL_MODE_PERFORMER))
        Performers().PastePerformerPositions(set, subset);
    else if (InMode(host, TOOL_MODE_FORM))
        edits::PasteForms();
    host.RefreshDisplay();
}

// Outside performer and form mode Paste does nothing, and shows so.
bool CanPaste(ToolHost& host)
{
    if (InMode(host, TOOL_MODE_PERFORMER))
        return !Performers().GetCopyClipboard().empty();
    return InMode(host, TOOL_MODE_FORM) && Sets().HasCopiedForms();
}

void SelectAll(ToolHost& host)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    if (InMode(host, TOOL_MODE_PERFORMER))
        Performers().SelectAll();
    else if (InMode(host, TOOL_MODE_FORM))
        Sets().SelectAllFormsOfSubset(set, subset);
    // The tool's display is brought up to date as well, since it may depend on the selection just
    // changed.
    host.GetSwitcher().UpdateToolDisplay();
    host.RefreshDisplay();
}

// Axis 0 left to right, 1 front to back.
void Flip(ToolHost& host, int axis)
{
    if (InMode(host, TOOL_MODE_PERFORMER)) {
        // The answer is not needed: without a selection nothing is mirrored, and the updates below
        // run all the same.
        EditCommands::MirrorSelection(axis);
    } else if (InMode(host, TOOL_MODE_FORM)) {
        edits::MirrorSelectedForms(axis);
    }
    host.GetSwitcher().UpdateToolDisplay();
    host.RefreshDisplay();
}

// A command that changes the drill, then redraws.
template <class Edit>
CommandHandler Redrawn(Edit edit)
{
    // The handler keeps its own copy of edit, because it is called long after this function has
    // returned.
    return [edit](ToolHost& host, const Command&) {
        edit();
        host.RefreshDisplay();
    };
}

}  // namespace

void StepHistory(ToolHost& host, bool redo)
{
    // The busy cursor lasts until this object goes out of scope, so each return below restores it.
    wxBusyCursor busy;
    Tool* tool = host.GetSwitcher().GetCurrentTool();
    // A tool that answers true has taken the step itself, so the drill's history is not touched
    // and the updates below are left out. With false, or with no tool open, the step goes to the
    // drill.
    if (tool && (redo ? tool->Redo() : tool->Undo()))
        return;
    if (!edits::StepDrillHistory(redo))
        return;
    // A step in the drill's history can change what the buttons, the open tool, the timeline and
    // the views show, so each is updated.
    host.UpdateUndoRedoButtons();
    host.GetSwitcher().UpdateToolDisplay();
    Sets().UpdateTimeline();
    host.RefreshDisplay();
}

void MoveSelectionByKey(ToolHost& host, int keyCode)
{
    // The edits below work on a set and subset as a whole, with no count, so away from the
    // subset's count 0 the keys only ring the bell.
    if (Sets().GetCurrentCountInSubset() != 0) {
        wxBell();
        return;
    }
    if (host.GetSwitcher().GetDisplayMode() == CMD_VIEW_PRINT)
        return;
    const float across = Gui::GetInstance()->GetGridMinorDistance(0) / 10.0f;
    const float along = Gui::GetInstance()->GetGridMinorDistance(1) / 10.0f;
    VECTOR3 offset(0, 0, 0);
    switch (keyCode) {
    case WXK_LEFT: offset = VECTOR3(-across, 0, 0); break;
    case WXK_RIGHT: offset = VECTOR3(across, 0, 0); break;
    case WXK_UP: offset = VECTOR3(0, along, 0); break;
    case WXK_DOWN: offset = VECTOR3(0, -along, 0); break;
    // Returning here keeps an unknown key from recording an undo step for a move of nothing.
    default: wxLogError("MoveSelectionByKey: Incorrect keyCode=%d", keyCode); return;
    }
    if (InMode(host, TOOL_MODE_PERFORMER)) {
        EditCommands::MoveSelection(offset);
    } else if (InMode(host, TOOL_MODE_FORM)) {
        edits::MoveSelectedForms(offset);
    }
    host.RefreshDisplay();
}

void DeleteSelectedPerformers(ToolHost& host)
{
    if (!HasSelectedPerformers()) {
        wxLogStatus("DeleteSelectedPerformers: No selection.");
        return;
    }
    // No is the default button, because the deletion cannot be undone; an answer other than Yes
    // leaves everything as it is.
    const int answer = platform::GetPrompt().MessageBox(
        _("Are you sure you want to delete these Performers?") + "\n" + _("This action cannot be undone."),
        wxGetTranslation("Quorvant Drill Designer"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    if (answer != wxYES)
        return;
    // The switch to the default tool comes first, so that the tool open until now is not the
    // current one when the performers it may be working on are deleted.
    host.GetSwitcher().SetTool(TOOL_DEFAULT);
    Performers().DeleteSelectedPerformers();
}

void RegisterSelectionCommands()
{
    CommandRegistry::Register(
        wxID_UNDO, [](ToolHost& host, const Command&) { StepHistory(host, false); },
        [](ToolHost& host) {
            // A tool with its own history decides alone: when it has nothing to undo, the command
            // is unavailable even if the drill's history holds steps.
            Tool* tool = ToolWithOwnHistory(host);
            return tool ? tool->CanUndo() : edits::History::OfDrill().CanUndo();
        });
    CommandRegistry::Register(
        wxID_REDO, [](ToolHost& host, const Command&) { StepHistory(host, true); },
        [](ToolHost& host) {
            Tool* tool = ToolWithOwnHistory(host);
            return tool ? tool->CanRedo() : edits::History::OfDrill().CanRedo();
        });
    CommandRegistry::Register(
        wxID_COPY, [](ToolHost& host, const Command&) { Copy(host); },
        [](ToolHost& host) {
            // The test follows the branches of Copy, so the command is offered just when one of
            // them would run.
            return (InMode(host, TOOL_MODE_PERFORMER) && HasSelectedPerformers()) ||
                   (InMode(host, TOOL_MODE_FORM) && HasSelectedForms());
        });
    CommandRegistry::Register(wxID_PASTE, [](ToolHost& host, const Command&) { Paste(host); }, CanPaste);
    // Select All and the two flips are registered without a test of their own; in other modes
    // their handlers change no selection or position and only refresh.
    CommandRegistry::Register(wxID_SELECTALL, [](ToolHost& host, const Command&) { SelectAll(host); });
    CommandRegistry::Register(CMD_FLIP_HORIZONTALLY, [](ToolHost& host, const Command&) { Flip(host, 0); });
    CommandRegistry::Register(CMD_FLIP_VERTICALLY, [](ToolHost& host, const Command&) { Flip(host, 1); });
    CommandRegistry::Register(CMD_HIDE, Redrawn(edits::HideSelectedPerformers),
                              [](ToolHost&) { return HasSelectedPerformers(); });
    CommandRegistry::Register(CMD_SHOW_ALL, Redrawn(edits::ShowAllPerformers),
                              [](ToolHost&) { return Performers().HasHiddenPerformers(); });
    CommandRegistry::Register(
        CMD_DELETE_SELECTED_PERFORMERS,
        [](ToolHost& host, const Command&) {
            // The question is asked inside this call, which does not report the answer, so the
            // redraw follows a refusal too.
            DeleteSelectedPerformers(host);
            host.RefreshDisplay();
        },
        [](ToolHost&) { return HasSelectedPerformers(); });
    CommandRegistry::Register(CMD_LOAD_FORMS, Redrawn([] { edits::OpenForms(); }));
    CommandRegistry::Register(
        CMD_SAVE_FORMS, [](ToolHost&, const Command&) { Sets().SaveSelectedForms(); },
        [](ToolHost&) { return HasSelectedForms(); });
    // Queued to the frame by a form tool, naming the form.
    CommandRegistry::Register(CMD_CONVERT_FORM, [](ToolHost& host, const Command& command) {
        // The converted text is a temporary that lives only to the end of this statement, so it is
        // copied into a string for the call.
        Sets().ConvertForm(std::string(command.text.mb_str()));
        host.RefreshDisplay();
    });
}

}  // namespace qvt::tools

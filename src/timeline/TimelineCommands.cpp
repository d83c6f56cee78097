/*
 * Ties the set and playback command ids to the code that runs them, by registering a handler for
 * each and, where needed, a rule for when it is enabled or checked. The set commands come mostly
 * from a table, so that they share one sequence of running, updating the undo buttons and
 * redrawing. The playback commands are registered one by one and redraw through PlayRange, PlayAll
 * and Stop, or bring the pane's toggles up to date. The state itself stays in SetCommands and
 * PlaybackCommands.
 */
#include "timeline/TimelineCommands.h"

#include "foundation/CommandIds.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"
#include "timeline/PanelTimeline.h"
#include "timeline/PlaybackCommands.h"
#include "timeline/SetCommands.h"
#include "timing/DrillMediaCtrl.h"
#include "tools/CommandRegistry.h"
#include "tools/ToolHost.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/numdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>

namespace qvt::timeline {

using namespace commands;
using tools::Command;
using tools::CommandRegistry;

namespace {

// ---- Sets ---------------------------------------------------------------------------------------------------------

struct SetCommandRow {
    // Serves both as the key in the registry and as the question put to SetCommands::IsEnabled.
    int id;
    // Gets no host, because the redraw and the button update that follow are added in
    // RegisterSetCommands.
    std::function<void()> run;
    bool enableRule;  // enabled by SetCommands::IsEnabled; the others always are
};

void InsertSubset()
{
    // Beeps when no subset could be inserted. The bell is a user interface call, so it is left out
    // when the command runs on another thread.
    if (SetCommands::InsertSubset() == SetCommands::Result::NothingToDo && wxIsMainThread())
        wxBell();
}

const std::vector<SetCommandRow>& SetCommandRows()
{
    // Must stay static: the registered handlers keep references to these rows and use them long
    // after registration has returned.
    static const std::vector<SetCommandRow> rows = {
        {CMD_ADD_SET, [] { SetCommands::AddSet(); }, true},
        {CMD_DELETE_SET,
         [] {
             // Shows the busy cursor until the deletion returns.
             wxBusyCursor busy;
             SetCommands::DeleteSet();
         },
         true},
        {CMD_INSERT_SUBSET, InsertSubset, true},
        {CMD_CONVERT_TO_SUBSET, [] { SetCommands::ConvertSetToSubset(); }, true},
        {CMD_CONVERT_TO_SET, [] { SetCommands::ConvertSubsetToSet(); }, true},
        {CMD_REMOVE_SELECTED_FROM_SUBSET, [] { SetCommands::RemoveSelectedFromSubset(); }, true},
        {CMD_CROP_SELECTED_FROM_SUBSET, [] { SetCommands::CropSelectedFromSubset(); }, true},
        {CMD_PREPEND_SET, [] { SetCommands::PrependSet(); }, false},
        {CMD_NEXT_SET, SetCommands::NextSet, true},
        {CMD_PREVIOUS_SET, SetCommands::PreviousSet, true},
        {CMD_GO_TO_START, SetCommands::GoToStart, false},
        {CMD_TIMELINE_GO_TO_START, SetCommands::GoToStart, false},
        {CMD_GO_TO_END, SetCommands::GoToEnd, false},
        {CMD_TIMELINE_GO_TO_END, SetCommands::GoToEnd, false},
        {CMD_NEXT_COUNT, SetCommands::NextCount, true},
        {CMD_PREVIOUS_COUNT, SetCommands::PreviousCount, true},
    };
    return rows;
}

// Asks for a set number as displayed, which need not start at 1: with a first number of 0 and 20
// sets the range is 0 to 19.
void GoToSet(ToolHost& host)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const int first = sets->GetFirstSetNumber();
    const long number = wxGetNumberFromUser(wxString(), _("Set Number:"), _("Go to Set"), first, first,
                                            first + sets->GetNumberOfSets() - 1, host.GetDialogParent());
    // A cancelled dialog returns -1. The test is for less than 0 because 0 can be a proper set
    // number.
    if (number < 0)
        return;
    SetCommands::GoToDisplayedSet(static_cast<int>(number));
    host.RefreshDisplay();
}

void LogSetData()
{
    // The report is written as debug lines, which the program's log leaves out at its usual level: here the user
    // asked for them, so for the report they go in.
    const wxLogLevel usual = wxLog::GetLogLevel();
    // Higher wxLog levels let more through, so taking the larger value opens the log for debug
    // lines without narrowing a level that is already wider.
    wxLog::SetLogLevel(std::max<wxLogLevel>(usual, wxLOG_Debug));
    PerformerListSingleton::GetInstance()->ValidatePerformerSetData();
    // Restored before the message box, so that other debug lines are not logged while it waits for
    // the user.
    wxLog::SetLogLevel(usual);
    platform::GetPrompt().MessageBox(_("Logging Set Data Complete"), wxGetTranslation("Quorvant Drill Designer"),
                                     wxOK | wxCENTRE);
}

}  // namespace

// Registers the table rows with a common handler, then the two commands that do not fit it: one
// needs the host for its dialog, the other changes no set and so needs no redraw.
void RegisterSetCommands()
{
    for (const SetCommandRow& row : SetCommandRows()) {
        const int id = row.id;
        // Left empty for a row without the rule, which registers the command without any
        // condition.
        tools::CommandRule enable;
        if (row.enableRule)
            enable = [id](ToolHost&) { return SetCommands::IsEnabled(id); };
        CommandRegistry::Register(
            id,
            [&row](ToolHost& host, const Command&) {
                // The command runs first, so that the undo buttons and the display show the state
                // after it.
                row.run();
                host.UpdateUndoRedoButtons();
                host.RefreshDisplay();
            },
            enable);
    }
    CommandRegistry::Register(CMD_GO_TO_SET, [](ToolHost& host, const Command&) { GoToSet(host); });
    CommandRegistry::Register(CMD_LOG_SET_DATA, [](ToolHost&, const Command&) { LogSetData(); });
}

namespace {

// ---- Playback -----------------------------------------------------------------------------------------------------

// The pane's speed and loop toggles after a menu item or a key changed them.
void ShowPlaybackToggles(ToolHost& host)
{
    PanelTimeline* timeline = host.GetTimelinePanel();
    if (!timeline)
        return;
    // Both toggles are read back from PlaybackCommands and not taken from the command, so the pane
    // shows the state actually held there.
    timeline->SetSpeedToggles(PlaybackCommands::GetSpeedToggleMode());
    timeline->SetLoopPlayback(PlaybackCommands::IsChecked(CMD_LOOP));
}

void SyncMusic(ToolHost& host)
{
    if (PanelTimeline* timeline = host.GetTimelinePanel())
        timeline->OnRecordSetLocations();
    host.RefreshDisplay();
}

}  // namespace

void RegisterPlaybackCommands()
{
    // These two build a rule for one id. The id is captured by value, as the rule outlives this
    // function.
    const auto enabled = [](int id) { return [id](ToolHost&) { return PlaybackCommands::IsEnabled(id); }; };
    const auto checked = [](int id) { return [id](ToolHost&) { return PlaybackCommands::IsChecked(id); }; };
    CommandRegistry::Register(
        CMD_PLAY_RANGE, [](ToolHost& host, const Command&) { PlayRange(host); }, enabled(CMD_PLAY_RANGE));
    // Runs the same PlayRange as the command above but has no enable rule, so it can be called
    // when that one is disabled.
    CommandRegistry::Register(CMD_PLAY_OR_STOP, [](ToolHost& host, const Command&) { PlayRange(host); });
    CommandRegistry::Register(
        CMD_PLAY_ALL, [](ToolHost& host, const Command&) { PlayAll(host); }, enabled(CMD_PLAY_ALL));
    CommandRegistry::Register(CMD_STOP_PLAYBACK, [](ToolHost& host, const Command&) { Stop(host); });
    CommandRegistry::Register(
        CMD_LOOP,
        [](ToolHost& host, const Command& command) {
            // The command carries the new state of the check mark, so the loop is set to it and
            // not flipped. The empty braces stand for no enable rule.
            PlaybackCommands::SetLoop(command.checked);
            ShowPlaybackToggles(host);
        },
        {}, checked(CMD_LOOP));
    for (int id : {CMD_TURTLE_SPEED, CMD_BUNNY_SPEED})
        CommandRegistry::Register(
            id,
            [id](ToolHost& host, const Command& command) {
                // One handler serves both speeds: the comparison tells PlaybackCommands which of
                // the two toggles was changed.
                PlaybackCommands::SetSpeedToggle(id == CMD_TURTLE_SPEED, command.checked);
                ShowPlaybackToggles(host);
            },
            {}, checked(id));
    // Offered only while music is loaded, since there is nothing to synchronise with otherwise.
    CommandRegistry::Register(
        CMD_SYNC_MUSIC, [](ToolHost& host, const Command&) { SyncMusic(host); },
        [](ToolHost&) { return DrillMediaCtrl::GetInstance()->IsLoaded(); });
}

// Like PlayAll and Stop below, pairs the playback call with a redraw, so callers outside the
// registry get the same result as the command.
void PlayRange(ToolHost& host)
{
    PlaybackCommands::PlayRange();
    host.RefreshDisplay();
}

void PlayAll(ToolHost& host)
{
    PlaybackCommands::PlayAll();
    host.RefreshDisplay();
}

void Stop(ToolHost& host)
{
    PlaybackCommands::Stop();
    host.RefreshDisplay();
}

}  // namespace qvt::timeline

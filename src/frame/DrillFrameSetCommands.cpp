// The Drill menu's commands, the timeline's set buttons and their enable rules: the work is SetCommands'; the
// frame adds the busy cursor, the number dialog and the redraw.

#include "frame/DrillFrame.h"

#include "frame/CommandTable.h"
#include "frame/SetCommands.h"
#include "performerlist/PerformerListSingleton.h"
#include "platform/Prompt.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/numdlg.h>
#include <wx/utils.h>

using namespace qvt::frame;

// One handler serves the set commands by event id. Whatever the case, even an unmatched id,
// control then reaches the undo/redo update and the redraw, so a new command needs only its own
// case.
void DrillFrame::OnSetCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case CMD_ADD_SET: SetCommands::AddSet(); break;
    case CMD_DELETE_SET: {
        // The braces end the busy cursor's life at the break, before the redraw below, and keep
        // its declaration out of reach of the later case labels.
        wxBusyCursor busy;
        SetCommands::DeleteSet();
        break;
    }
    case CMD_INSERT_SUBSET:
        // The insert runs on any thread because it is the left operand; only the bell depends on
        // the result and on being in the main thread.
        if (SetCommands::InsertSubset() == SetCommands::Result::NothingToDo && wxIsMainThread())
            wxBell();
        break;
    case CMD_CONVERT_TO_SUBSET: SetCommands::ConvertSetToSubset(); break;
    case CMD_CONVERT_TO_SET: SetCommands::ConvertSubsetToSet(); break;
    case CMD_REMOVE_SELECTED_FROM_SUBSET: SetCommands::RemoveSelectedFromSubset(); break;
    case CMD_CROP_SELECTED_FROM_SUBSET: SetCommands::CropSelectedFromSubset(); break;
    case CMD_PREPEND_SET: SetCommands::PrependSet(); break;
    case CMD_NEXT_SET: SetCommands::NextSet(); break;
    case CMD_PREVIOUS_SET: SetCommands::PreviousSet(); break;
    case CMD_GO_TO_START:
    case CMD_TIMELINE_GO_TO_START: SetCommands::GoToStart(); break;
    case CMD_GO_TO_END:
    case CMD_TIMELINE_GO_TO_END: SetCommands::GoToEnd(); break;
    case CMD_NEXT_COUNT: SetCommands::NextCount(); break;
    case CMD_PREVIOUS_COUNT: SetCommands::PreviousCount(); break;
    default: break;
    }
    UpdateUndoRedoButtons();
    RefreshDisplay();
}

void DrillFrame::OnGoToSet(wxCommandEvent&)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const int first = sets->GetFirstSetNumber();
    // The limits are displayed set numbers, both inclusive: with a first number of 1 and 12 sets
    // the dialog accepts 1 to 12, with a first number of 0 it accepts 0 to 11.
    const long number = wxGetNumberFromUser(wxString(), _("Set Number:"), _("Go to Set"), first, first,
                                            first + sets->GetNumberOfSets() - 1, this);
    // wxGetNumberFromUser returns -1 when the user cancels, so the current set stays as it is.
    if (number < 0)
        return;
    // The number goes on as entered, without subtracting the first set number.
    SetCommands::GoToDisplayedSet(static_cast<int>(number));
    RefreshDisplay();
}

void DrillFrame::OnLogSetData(wxCommandEvent&)
{
    PerformerListSingleton::GetInstance()->ValidatePerformerSetData();
    qvt::platform::GetPrompt().MessageBox(_("Logging Set Data Complete"),
                                          wxGetTranslation("Quorvant Drill Designer"), wxOK | wxCENTRE);
}

// wxWidgets sends these events repeatedly, in idle time and when menus open, so the rule behind
// IsEnabled should stay quick and free of side effects.
void DrillFrame::OnUpdateSetCommands(wxUpdateUIEvent& event)
{
    event.Enable(SetCommands::IsEnabled(event.GetId()));
}

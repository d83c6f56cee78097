#pragma once
// The decisions of the main frame's start-up, autosave and close, apart from the window, so that tests drive
// them directly: whether the previous run ended cleanly, whether an autosave tick writes, and where this run
// autosaves.
//
// The clean-shutdown flag of the settings links two runs: the start-up clears it (and saves the settings), a
// completed close sets it. A run that ends any other way leaves it cleared; so does a second run of the same
// user, which reads the first run's flag as clean.

#include <functional>

#include <wx/string.h>

class AdministrationSettings;

namespace qvt::frame {

enum class PreviousRun { Clean, Unclean };

// Reads and clears the clean-shutdown flag; a run while another instance runs counts as after a clean one.
// The caller saves the settings.
PreviousRun CheckPreviousRun(AdministrationSettings& admin, bool anotherInstanceRunning);

enum class AutoSaveResult { Revoked, Saved, Failed };

struct AutoSaveState {
    bool playing = false;
    bool saved = true;       // the undo stack is at its saved point
    bool frameActive = true;
};

// One autosave tick: logs "Auto Saving...", then "Auto Save Revoked" while playing, with nothing to save or
// while another window is active; else writes through write and logs "Saved." only when it succeeded,
// "Auto Save Failed!" otherwise (an exception from write counts as a failure).
AutoSaveResult AutoSaveTick(const AutoSaveState& state, const std::function<bool()>& write);

// The autosave file of this run: "__autoSave.tmp" in the Drills folder for the user's first run, a file of its
// own for any other.
wxString AutoSavePathForThisRun();

// The question of the recovery offer.
wxString RecoveryQuestion();

}  // namespace qvt::frame

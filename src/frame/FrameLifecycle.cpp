/*
 * Holds the decisions behind the frame's start-up check and autosave, apart from the window
 * itself. The caller supplies the state and the writing function and gets a result back, while the
 * autosave path depends on whether this is the primary instance.
 */
#include "frame/FrameLifecycle.h"

#include "foundation/AdministrationSettings.h"
#include "foundation/Misc.h"
#include "platform/InstanceLock.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <exception>

namespace qvt::frame {

PreviousRun CheckPreviousRun(AdministrationSettings& admin, bool anotherInstanceRunning)
{
    // Another running instance has cleared the flag for its own run, so a false value then proves
    // no crash.
    const bool clean = admin.GetCleanShutdown() || anotherInstanceRunning;
    // Cleared only after it was read above; it stays false until a normal close sets it again.
    admin.SetCleanShutdown(false);
    if (clean) {
        wxLogStatus("DrillFrame::OnInit: Quorvant closed properly last time");
        return PreviousRun::Clean;
    }
    wxLogStatus("Quorvant didn't close properly last time! Asking to send log");
    return PreviousRun::Unclean;
}

AutoSaveResult AutoSaveTick(const AutoSaveState& state, const std::function<bool()>& write)
{
    wxLogStatus("Auto Saving...");
    // Any one of these is enough to skip the write: playback, no unsaved changes, or an inactive
    // frame.
    if (state.playing || state.saved || !state.frameActive) {
        wxLogStatus("Auto Save Revoked");
        return AutoSaveResult::Revoked;
    }
    bool written = false;
    // A standard exception from the writer is logged and ends as Failed, since written is still
    // false.
    try {
        written = write();
    } catch (const std::exception& error) {
        wxLogStatus("DrillFrame::OnTimerAutoSave: %s", error.what());
    }
    if (!written) {
        wxLogStatus("Auto Save Failed!");
        return AutoSaveResult::Failed;
    }
    wxLogStatus("Saved.");
    return AutoSaveResult::Saved;
}

wxString AutoSavePathForThisRun()
{
    if (platform::IsPrimaryInstance())
        return misc::GetAutoSavePath();
    // The instance suffix gives a further instance its own file name beside the primary's.
    return misc::GetDrillsDir(true) + "__autoSave" + platform::InstanceFileSuffix() + ".tmp";
}

wxString RecoveryQuestion()
{
    return wxGetTranslation("Quorvant did not close properly and it has detected an automatically ") +
           wxGetTranslation("saved file from the last time it was run. Do you want to open it now?");
}

}  // namespace qvt::frame

#pragma once
// Files the program refuses to read (a damaged uniform material, a drum set nested too deep, a picture declaring
// gigabytes, a forms file of a newer version, ...): each is logged at once, and told to the user once per file and
// reason in a run, in one message box for all those refused together, shown through the prompt seam (Prompt.h)
// when the program is next idle, never in the middle of a load or a paint. The program goes on without the file.
//
// The box is shown only once the program has turned the notices on (the real program at start-up); until then,
// and in tests that do not turn them on, refusals are logged and kept for ShowRefusedFiles.

#include <wx/string.h>

#include <vector>

namespace qvt::platform {

// Logs "<path> is refused: <why>" at warning level and queues the notice, when this file was not told for this
// reason before.
void TellRefusedFile(const wxString& path, const wxString& why);
// The notices queued and not shown yet, as "<path>: <why>" lines.
std::vector<wxString> QueuedRefusals();
// Shows every queued notice in one message box now (nothing when none is queued) and empties the queue.
void ShowRefusedFiles();
// From now on a queued notice is shown when the program is next idle.
void ShowRefusalsWhenIdle();
// Forgets every file told, drops the queue and turns the idle showing off (a fresh test).
void ResetRefusedFiles();

}  // namespace qvt::platform

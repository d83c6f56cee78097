#include "platform/FileRefusals.h"

#include "platform/Prompt.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <set>
#include <utility>

namespace qvt::platform {

namespace {

struct Refusals {
    std::set<std::pair<wxString, wxString>> told;
    std::vector<wxString> queued;
    bool whenIdle = false;
    bool showing = false;  // a box is on its way: the next refusals join it
};

Refusals& State()
{
    static Refusals state;
    return state;
}

}  // namespace

void TellRefusedFile(const wxString& path, const wxString& why)
{
    Refusals& state = State();
    if (!state.told.insert({path, why}).second)
        return;
    wxLogWarning("The file \"%s\" is refused: %s", path, why);
    state.queued.push_back(path + ": " + why);
    if (state.whenIdle && !state.showing && wxTheApp) {
        state.showing = true;
        wxTheApp->CallAfter([] { ShowRefusedFiles(); });
    }
}

std::vector<wxString> QueuedRefusals()
{
    return State().queued;
}

void ShowRefusedFiles()
{
    Refusals& state = State();
    state.showing = false;
    if (state.queued.empty())
        return;
    const std::vector<wxString> queued = std::move(state.queued);
    state.queued.clear();
    wxString message = queued.size() == 1 ? _("Quorvant did not read this file and goes on without it:")
                                          : _("Quorvant did not read these files and goes on without them:");
    for (const wxString& line : queued)
        message += "\n\n" + line;
    GetPrompt().MessageBox(message, _("Quorvant"), wxOK | wxICON_WARNING | wxCENTRE);
}

void ShowRefusalsWhenIdle()
{
    Refusals& state = State();
    state.whenIdle = true;
    if (!state.queued.empty() && !state.showing && wxTheApp) {
        state.showing = true;
        wxTheApp->CallAfter([] { ShowRefusedFiles(); });
    }
}

void ResetRefusedFiles()
{
    State() = Refusals();
}

}  // namespace qvt::platform

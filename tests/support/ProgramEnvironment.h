#pragma once
// The environment a test starts the real program in: a home folder of its own (its settings, content folders and
// log under it) and the automation script it runs (app/Automation.h); and where its screenshots are kept.

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/utils.h>

namespace qvt::test {

inline wxExecuteEnv ProgramEnvironment(const wxString& home, const wxString& script)
{
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["HOME"] = home;
    env.env["XDG_CONFIG_HOME"] = home + "/.config";
    env.env["XDG_DATA_HOME"] = home + "/.local/share";
    env.env["XDG_CACHE_HOME"] = home + "/.cache";
    env.env["XDG_RUNTIME_DIR"] = home;
    env.env["QUORVANT_AUTOMATION"] = script;
    return env;
}

// A screenshot's path in the build tree's screenshots folder, no earlier file of that name left there.
inline wxString ScreenshotPath(const wxString& name)
{
    const wxString shots = wxString(QUORVANT_TEST_BINARY_DIR) + "/screenshots";
    wxFileName::Mkdir(shots, 0777, wxPATH_MKDIR_FULL);
    wxRemoveFile(shots + "/" + name);
    return shots + "/" + name;
}

}  // namespace qvt::test

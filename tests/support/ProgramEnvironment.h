#pragma once
// The environment a test starts the real program in: a home folder of its own (its settings, content folders and
// log under it) and the automation script it runs (app/Automation.h); and where its screenshots are kept.

#include "support/Screenshots.h"

#include <wx/dir.h>
#include <wx/ffile.h>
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

// Runs the program in a home of its own with the script, and the file on its command line when one is given,
// ended when it runs over five minutes; its exit code. log gets the run's log and what it wrote to its error
// output. environment adds to the program's environment.
inline int RunProgram(const wxString& home, const wxString& script, const wxString& file, wxString& log,
                      const wxExecuteEnv* environment = nullptr)
{
    wxExecuteEnv env = ProgramEnvironment(home, script);
    if (environment)
        for (const auto& [name, value] : environment->env)
            env.env[name] = value;
    wxArrayString output, errors;
    wxString command = wxString("timeout -s KILL 300 \"") + QUORVANT_PROGRAM + "\"";
    if (!file.empty())
        command += " \"" + file + "\"";
    const int code = static_cast<int>(wxExecute(command, output, errors, wxEXEC_BLOCK | wxEXEC_NOEVENTS, &env));
    wxArrayString logs;
    log.clear();
    wxDir::GetAllFiles(home, &logs, "QuorvantLog_1.log", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    if (!logs.empty())
        wxFFile(logs[0]).ReadAll(&log);
    for (const wxString& line : errors)
        log += "stderr: " + line + "\n";
    return code;
}

}  // namespace qvt::test

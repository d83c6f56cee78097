#include "platform/InstanceLock.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace qvt::platform {

namespace {
bool g_primary = true;
}

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

wxString InstanceLock::DefaultFolder()
{
    wxString runtime;
    if (wxGetEnv("XDG_RUNTIME_DIR", &runtime) && wxDirExists(runtime))
        return runtime;
    const wxString data = wxStandardPaths::Get().GetUserDataDir();
    wxFileName::Mkdir(data, 0700, wxPATH_MKDIR_FULL);
    return data;
}

bool InstanceLock::Acquire(const wxString& folder)
{
    m_checker = std::make_unique<wxSingleInstanceChecker>();
    const wxString name = "Quorvant-" + wxGetUserId() + ".lock";
    wxLogNull quiet;  // a lock that cannot be made leaves this run the first one
    if (!m_checker->Create(name, folder.empty() ? DefaultFolder() : folder)) {
        m_checker.reset();
        return true;
    }
    return !m_checker->IsAnotherRunning();
}

bool InstanceLock::IsAnotherRunning() const
{
    return m_checker && m_checker->IsAnotherRunning();
}

bool IsPrimaryInstance()
{
    return g_primary;
}

void SetPrimaryInstance(bool primary)
{
    g_primary = primary;
}

wxString InstanceFileSuffix()
{
    return g_primary ? wxString() : wxString::Format("_%lu", wxGetProcessId());
}

}  // namespace qvt::platform

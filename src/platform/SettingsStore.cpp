#include "platform/SettingsStore.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace qvt::platform {

namespace {

wxString ConfigFolder()
{
    wxString folder;
    if (wxGetEnv("XDG_CONFIG_HOME", &folder) && wxFileName::DirName(folder).IsAbsolute())
        return folder;
    return wxFileName::GetHomeDir() + "/.config";
}

}  // namespace

wxString SettingsStore::FilePath(const wxString& appName)
{
    wxFileName file(ConfigFolder(), appName + ".conf");
    file.AppendDir(appName);
    return file.GetFullPath();
}

SettingsStore::SettingsStore(const wxString& appName) : m_path(FilePath(appName))
{
    m_config = std::make_unique<wxFileConfig>(appName, wxString(), m_path, wxString(), wxCONFIG_USE_LOCAL_FILE);
    m_config->SetExpandEnvVars(false);
    m_config->SetUmask(0077);  // the store may hold private settings: readable by the user only
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::Read(const wxString& key, wxString& value) const
{
    return m_config->Read(key, &value);
}

bool SettingsStore::Write(const wxString& key, const wxString& value)
{
    const wxFileName file(m_path);
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    return m_config->Write(key, value) && m_config->Flush();
}

}  // namespace qvt::platform

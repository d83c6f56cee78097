#include "platform/SettingsStore.h"

#include "platform/RegularFile.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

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

// Made from a stream, the toolkit's config knows no file of its own, so it never writes one behind our back.
SettingsStore::SettingsStore(const wxString& appName) : m_path(FilePath(appName))
{
    // A regular file only: a pipe would hold the start-up for good.
    if (qvt::platform::IsRegularFile(m_path)) {
        wxFileInputStream file(m_path);
        if (file.IsOk())
            m_config = std::make_unique<wxFileConfig>(file);
    }
    if (!m_config) {
        wxMemoryInputStream empty("", 0);
        m_config = std::make_unique<wxFileConfig>(empty);
    }
    m_config->SetExpandEnvVars(false);
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::Read(const wxString& key, wxString& value) const
{
    return m_config->Read(key, &value);
}

bool SettingsStore::Set(const wxString& key, const wxString& value)
{
    return m_config->Write(key, value);
}

bool SettingsStore::WriteContent(wxOutputStream& out) const
{
    return m_config->Save(out);
}

bool SettingsStore::MakeFolder() const
{
    const wxFileName file(m_path);
    return file.DirExists() || wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL);
}

}  // namespace qvt::platform

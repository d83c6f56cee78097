// The desktop's settings store: a small key/value file per application name, kept under the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config) as "<name>/<name>.conf" through wxFileConfig.
// Values come back exactly as written: no environment variables are expanded.
#pragma once

#include <wx/string.h>

#include <memory>

class wxFileConfig;

namespace qvt::platform {

class SettingsStore {
public:
    explicit SettingsStore(const wxString& appName);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // False (value untouched) when the key is absent.
    bool Read(const wxString& key, wxString& value) const;
    // Writes the value and flushes the whole store to disk; false when it could not be saved.
    bool Write(const wxString& key, const wxString& value);

    // Where the store of appName lives.
    static wxString FilePath(const wxString& appName);

private:
    wxString m_path;
    std::unique_ptr<wxFileConfig> m_config;
};

}  // namespace qvt::platform

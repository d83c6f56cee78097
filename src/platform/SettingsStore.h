// The desktop's settings store: a small key/value file per application name, kept under the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config) as "<name>/<name>.conf" in wxFileConfig's format.
// Values come back exactly as written: no environment variables are expanded. The file is read once, when the
// store is made; the store never writes it itself (the toolkit's own flush removes the old file before renaming
// the new one in): the caller saves the content whole, atomically.
#pragma once

#include <wx/string.h>

#include <memory>

class wxFileConfig;
class wxOutputStream;

namespace qvt::platform {

class SettingsStore {
public:
    explicit SettingsStore(const wxString& appName);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // False (value untouched) when the key is absent.
    bool Read(const wxString& key, wxString& value) const;
    // Changes the value in the store, not yet on disk.
    bool Set(const wxString& key, const wxString& value);

    // The whole store as its file holds it.
    bool WriteContent(wxOutputStream& out) const;
    // Makes the store's folder, private to the user, when it is missing; false when it cannot be made.
    bool MakeFolder() const;
    const wxString& GetPath() const { return m_path; }

    // Where the store of appName lives.
    static wxString FilePath(const wxString& appName);

private:
    wxString m_path;
    std::unique_ptr<wxFileConfig> m_config;
};

}  // namespace qvt::platform

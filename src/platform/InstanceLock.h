#pragma once
// Which run of the program this process is for its user. The first run takes a per-user lock (a lock file in
// the user's runtime folder, released by the system when the process ends, however it ends); a second run
// finds it taken. Only the first run rotates the numbered logs and uses the shared autosave file; a second run
// gets files of its own, named with its process id, so that neither overwrites what the other has open.

#include <wx/string.h>

#include <memory>

class wxSingleInstanceChecker;

namespace qvt::platform {

class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock in folder (the user's runtime folder when empty); answers whether this is the first run.
    bool Acquire(const wxString& folder = wxEmptyString);
    bool IsAnotherRunning() const;

    // The folder of the lock: $XDG_RUNTIME_DIR, else the user's data folder.
    static wxString DefaultFolder();

private:
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
};

// Whether this process is the user's first run (true until a lock says otherwise).
bool IsPrimaryInstance();
void SetPrimaryInstance(bool primary);
// "" for the first run, "_" + the process id for any other: what a second run adds to the names of its files.
wxString InstanceFileSuffix();

}  // namespace qvt::platform

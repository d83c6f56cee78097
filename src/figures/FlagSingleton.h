#pragma once
// The flags of the Flags content folder: one Flag for every "*.flag" package there (the extension exactly so),
// read as a profile when the list is made and loaded in full (its materials on the figure "Sally") the first time
// it is asked for by name or index. Profile lookups never load. Lookups search from the front, unloading and
// removal by name from the back. The default flag is "Flag1", else the first listed.
//
// Reading the folder again (the flag editor does after each new flag) takes the flags it drops off the figure, so
// that no rescan leaves materials behind; a flag held elsewhere lives on, unloaded.

#include "figures/Flag.h"

#include <wx/sharedptr.h>
#include <wx/string.h>

#include <vector>

class FlagSingleton {
public:
    static constexpr const char* kDefaultName = "Flag1";

    static FlagSingleton* GetInstance();
    static bool HasInstance();
    // Deletes the list without taking its flags off the figure; the next GetInstance reads the folder again.
    static void DestroyInstance();

    // Empties the list (taking its flags off the figure) and fills it from the Flags folder.
    void LoadFlagProfiles();
    int GetFlagCount() const { return static_cast<int>(m_flags.size()); }
    bool IsEmpty() const { return m_flags.empty(); }

    Flag* GetFlagProfileAt(int index) const;
    Flag* GetFlagProfileByName(const wxString& name) const;
    Flag* GetDefaultFlagProfile() const;
    Flag* GetFlagAt(int index);
    Flag* GetFlagByName(const wxString& name);
    Flag* GetDefaultFlag();
    bool HasFlag(const wxString& name);

    void UnloadFlagAt(int index);
    void UnloadFlagByName(const wxString& name);
    void RemoveFlagAt(int index);
    void RemoveFlagByName(const wxString& name);

private:
    FlagSingleton();
    Flag* Loaded(Flag* flag);
    int LastIndexOf(const wxString& name) const;

    std::vector<wxSharedPtr<Flag>> m_flags;
};

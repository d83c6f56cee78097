/*
 * Keeps one shared list of flags, filled from the Flags folder at the first GetInstance. Profile
 * lookups hand out what was read with the list; the others pass the flag through Loaded, which
 * loads it in full when needed. The pointers handed out are not owned by the caller, so a new read
 * of the folder, a removal or DestroyInstance may end them.
 */
#include "figures/FlagSingleton.h"

#include "figures/EquipmentFolder.h"
#include "foundation/Misc.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace {

FlagSingleton*& FlagListInstance()
{
    static FlagSingleton* instance = nullptr;
    return instance;
}

} // namespace

FlagSingleton* FlagSingleton::GetInstance()
{
    if (!FlagListInstance()) {
        // The pointer is stored before the folder is read, so a GetInstance call made during the
        // read would find this list instead of starting another.
        FlagListInstance() = new FlagSingleton();
        FlagListInstance()->LoadFlagProfiles();
    }
    return FlagListInstance();
}

bool FlagSingleton::HasInstance()
{
    return FlagListInstance() != nullptr;
}

void FlagSingleton::DestroyInstance()
{
    delete FlagListInstance();
    FlagListInstance() = nullptr;
}

FlagSingleton::FlagSingleton()
{
    m_flags.reserve(17);
}

void FlagSingleton::LoadFlagProfiles()
{
    // Unloading comes before clear, as a Flag that is destroyed leaves its materials on the
    // figure.
    for (const wxSharedPtr<Flag>& flag : m_flags)
        flag->UnloadFlag();
    m_flags.clear();
    const wxString folder = qvt::misc::GetFlagsDir(false);
    if (!wxFileName::DirExists(folder)) {
        wxLogError("FlagSingleton::LoadFlagProfiles: Flags directory doesn't exist");
        return;
    }
    for (const wxString& path : qvt::figures::ListPackages(folder, "flag")) {
        wxSharedPtr<Flag> flag(new Flag());
        flag->LoadProfile(wxFileName(path));
        // A profile whose name HasFlag finds is dropped without a message; one that does not read
        // is reported.
        if (flag->IsProfileLoaded() && !HasFlag(flag->GetName()))
            m_flags.push_back(flag);
        else if (!flag->IsProfileLoaded())
            qvt::figures::TellRefusedPackage(path, flag->GetLoadError());
    }
}

Flag* FlagSingleton::GetFlagProfileAt(int index) const
{
    if (index < 0 || index >= GetFlagCount())
        return nullptr;
    Flag* flag = m_flags[static_cast<size_t>(index)].get();
    return flag->IsProfileLoaded() ? flag : nullptr;
}

Flag* FlagSingleton::GetFlagProfileByName(const wxString& name) const
{
    for (const wxSharedPtr<Flag>& flag : m_flags)
        if (flag->GetName() == name)
            return flag->IsProfileLoaded() ? flag.get() : nullptr;
    return nullptr;
}

Flag* FlagSingleton::GetDefaultFlagProfile() const
{
    Flag* flag = GetFlagProfileByName(kDefaultName);
    // For an empty list the null flag is returned as it is.
    return flag || IsEmpty() ? flag : GetFlagProfileAt(0);
}

Flag* FlagSingleton::Loaded(Flag* flag)
{
    // IsLoaded decides the outcome, not ReloadFlag's result; a flag that failed is tried again at
    // the next request.
    if (flag && !flag->IsLoaded())
        flag->ReloadFlag();
    return flag && flag->IsLoaded() ? flag : nullptr;
}

Flag* FlagSingleton::GetFlagAt(int index)
{
    if (index < 0 || index >= GetFlagCount())
        return nullptr;
    return Loaded(m_flags[static_cast<size_t>(index)].get());
}

Flag* FlagSingleton::GetFlagByName(const wxString& name)
{
    for (const wxSharedPtr<Flag>& flag : m_flags)
        if (flag->GetName() == name)
            return Loaded(flag.get());
    return nullptr;
}

Flag* FlagSingleton::GetDefaultFlag()
{
    Flag* flag = GetFlagByName(kDefaultName);
    return flag || IsEmpty() ? flag : GetFlagAt(0);
}

bool FlagSingleton::HasFlag(const wxString& name)
{
    return GetFlagByName(name) != nullptr;
}

int FlagSingleton::LastIndexOf(const wxString& name) const
{
    for (int i = GetFlagCount() - 1; i >= 0; --i)
        if (m_flags[static_cast<size_t>(i)]->GetName() == name)
            return i;
    return -1;
}

void FlagSingleton::UnloadFlagAt(int index)
{
    if (index >= 0 && index < GetFlagCount())
        m_flags[static_cast<size_t>(index)]->UnloadFlag();
}

void FlagSingleton::UnloadFlagByName(const wxString& name)
{
    UnloadFlagAt(LastIndexOf(name));
}

void FlagSingleton::RemoveFlagAt(int index)
{
    if (index < 0 || index >= GetFlagCount())
        return;
    m_flags[static_cast<size_t>(index)]->UnloadFlag();
    // The flags behind move down by one: with index 1 removed, the former 2 answers to 1.
    m_flags.erase(m_flags.begin() + index);
}

void FlagSingleton::RemoveFlagByName(const wxString& name)
{
    RemoveFlagAt(LastIndexOf(name));
}

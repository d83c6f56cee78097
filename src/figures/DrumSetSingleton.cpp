/*
 * Keeps one list of drum sets for the whole program, filled with profiles when it is created.
 * Profile getters return entries as they stand, while the other getters pass through Loaded, which
 * runs the full load when it is still due. The list owns its sets, so a pointer handed out is good
 * until that set is removed or the list destroyed.
 */
#include "figures/DrumSetSingleton.h"

#include "figures/EquipmentFolder.h"
#include "foundation/Misc.h"

#include <wx/log.h>

namespace {

// Returns a reference to the pointer itself, so that GetInstance can fill it and DestroyInstance
// can clear it.
DrumSetSingleton*& DrumSetListInstance()
{
    static DrumSetSingleton* instance = nullptr;
    return instance;
}

} // namespace

DrumSetSingleton* DrumSetSingleton::GetInstance()
{
    if (!DrumSetListInstance()) {
        // The pointer is stored before the profiles are read, so a GetInstance call made during
        // that reading finds this list instead of starting a second one.
        DrumSetListInstance() = new DrumSetSingleton();
        DrumSetListInstance()->LoadDrumSetProfiles();
    }
    return DrumSetListInstance();
}

bool DrumSetSingleton::HasInstance()
{
    return DrumSetListInstance() != nullptr;
}

void DrumSetSingleton::DestroyInstance()
{
    delete DrumSetListInstance();
    DrumSetListInstance() = nullptr;
}

DrumSetSingleton::DrumSetSingleton() = default;

void DrumSetSingleton::LoadDrumSetProfiles()
{
    for (const wxString& path : qvt::figures::ListPackages(qvt::misc::GetDrumsDir(false), "drum")) {
        auto drumSet = std::make_shared<DrumSet>();
        drumSet->LoadProfile(path);
        // The flag decides, not LoadProfile's result, which is also true for a readable package
        // without a profile.
        if (drumSet->IsProfileLoaded() && !HasDrumSet(drumSet->GetName()))
            m_drumSets.push_back(drumSet);
        else
            wxLogError("DrumSet %s could not be loaded.", path);
        if (!drumSet->IsProfileLoaded())
            qvt::figures::TellRefusedPackage(path, drumSet->GetLoadError());
    }
}

DrumSet* DrumSetSingleton::GetDrumSetProfileAt(int index) const
{
    if (index < 0 || index >= GetDrumSetCount())
        return nullptr;
    DrumSet* drumSet = m_drumSets[static_cast<size_t>(index)].get();
    return drumSet->IsProfileLoaded() ? drumSet : nullptr;
}

DrumSet* DrumSetSingleton::GetDrumSetProfileByName(const wxString& name) const
{
    // The first entry of the name settles the answer: if its profile is not loaded, the result is
    // null and later entries are not tried.
    for (const auto& drumSet : m_drumSets)
        if (drumSet->GetName() == name)
            return drumSet->IsProfileLoaded() ? drumSet.get() : nullptr;
    return nullptr;
}

// A set whose load fails gives null but stays listed, so the next request tries its file again.
DrumSet* DrumSetSingleton::Loaded(DrumSet* drumSet)
{
    if (drumSet && !drumSet->IsLoaded())
        drumSet->LoadDrumSet();
    return drumSet && drumSet->IsLoaded() ? drumSet : nullptr;
}

DrumSet* DrumSetSingleton::GetDrumSetAt(int index)
{
    if (index < 0 || index >= GetDrumSetCount())
        return nullptr;
    return Loaded(m_drumSets[static_cast<size_t>(index)].get());
}

DrumSet* DrumSetSingleton::GetDrumSetByName(const wxString& name)
{
    for (const auto& drumSet : m_drumSets)
        if (drumSet->GetName() == name)
            return Loaded(drumSet.get());
    return nullptr;
}

// Asking goes through GetDrumSetByName, so a listed set is loaded in full by the question.
bool DrumSetSingleton::HasDrumSet(const wxString& name)
{
    return GetDrumSetByName(name) != nullptr;
}

DrumSet* DrumSetSingleton::GetDefaultDrumSetProfile() const
{
    DrumSet* drumSet = GetDrumSetProfileByName(kDefaultName);
    return drumSet || IsEmpty() ? drumSet : GetDrumSetProfileAt(0);
}

DrumSet* DrumSetSingleton::GetDefaultDrumSet()
{
    DrumSet* drumSet = GetDrumSetByName(kDefaultName);
    return drumSet || IsEmpty() ? drumSet : GetDrumSetAt(0);
}

void DrumSetSingleton::RemoveDrumSetAt(int index)
{
    if (index < 0 || index >= GetDrumSetCount())
        return;
    // Destroying a DrumSet does not take its materials off the figure, so the unload must come
    // before the erase. Later sets move down by one index.
    m_drumSets[static_cast<size_t>(index)]->UnloadDrumSet();
    m_drumSets.erase(m_drumSets.begin() + index);
}

void DrumSetSingleton::RemoveDrumSetByName(const wxString& name)
{
    for (int i = GetDrumSetCount() - 1; i >= 0; --i)
        if (m_drumSets[static_cast<size_t>(i)]->GetName() == name) {
            RemoveDrumSetAt(i);
            return;
        }
}

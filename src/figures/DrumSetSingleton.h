#pragma once
// The drum sets of the Drums content folder. Created on first use, it reads the profile ("DrumSet.drm") of every
// "*.drum" package there (the extension exactly so), and loads a drum set in full, with its drums' materials on
// the figure "James", the first time it is asked for by name or index. Profile lookups never load. Names are
// compared exactly; lookups by name take the first entry of a name, removal by name the last. The default drum
// set is "Quorvant Blue", else the first listed.

#include "figures/DrumSet.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class DrumSetSingleton {
public:
    static constexpr const char* kDefaultName = "Quorvant Blue";

    static DrumSetSingleton* GetInstance();
    static bool HasInstance();
    // Deletes the list without taking its drum sets off the figure; the next GetInstance reads the folder again.
    static void DestroyInstance();

    // Adds the profiles of the folder's packages whose names are not listed yet; a package that does not read, or
    // whose name is listed already, is reported with its path.
    void LoadDrumSetProfiles();
    bool IsEmpty() const { return m_drumSets.empty(); }
    int GetDrumSetCount() const { return static_cast<int>(m_drumSets.size()); }

    DrumSet* GetDrumSetProfileAt(int index) const;
    DrumSet* GetDrumSetProfileByName(const wxString& name) const;
    DrumSet* GetDrumSetAt(int index);
    DrumSet* GetDrumSetByName(const wxString& name);
    bool HasDrumSet(const wxString& name);
    DrumSet* GetDefaultDrumSetProfile() const;
    DrumSet* GetDefaultDrumSet();

    // Takes the drum set off the figure and out of the list; its package stays.
    void RemoveDrumSetAt(int index);
    void RemoveDrumSetByName(const wxString& name);

private:
    DrumSetSingleton();
    DrumSet* Loaded(DrumSet* drumSet);

    std::vector<std::shared_ptr<DrumSet>> m_drumSets;
};

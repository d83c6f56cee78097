#pragma once
// One performer's figure: its two animated body halves and what the performer's count events set on it.

#include "figures/CallyModel.h"
#include "figures/Flag.h"

#include <wx/string.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

class DrumSet;

class ModelSetInstance {
public:
    int uniformId = -1;
    // The figure's parts-table index of the carried item (-1: none), kept with it by ModelGroup::SetEquipment: a
    // guard figure is asked for its carry at every step, and finding the part by its name read the item's text and
    // compared it with the names of the table each time.
    int equipmentPart = -1;
    // The lower body is destroyed first. The halves, the running actions and the carry loop lie together: they are
    // what a step's request for the carry reads.
    std::unique_ptr<qvt::figures::CallyModel> upper;
    std::unique_ptr<qvt::figures::CallyModel> lower;
    // File names of one-shot equipment actions started on the upper body and not yet seen finished.
    std::vector<wxString> runningActions;
    wxString equipmentCycle = "Set";
    // The loop ModelGroup::PlayEquipmentAnimation last put on the upper body, the loop equipmentCycle names, stands
    // with nothing changed on the body since (every other change of the upper body clears it); whether the item
    // is the flag, with the flag it dressed (null: none) and that flag's materials then (NoteCarry, CarryStands).
    bool carrying = false;
    bool carriedFlagPart = false;
    const Flag* carriedFlag = nullptr;
    int carriedFlagMaterial = -1;
    int carriedPoleMaterial = -1;
    wxString equipment = "None";
    // The equipment list's id of the item, when the field state put it on by id (-1 otherwise): the performers
    // ask for their item at every draw, and the same id again changes nothing.
    int equipmentId = -1;
    wxString flag = "Flag1";
    // A flag shown that is none of the flag list's (an editor's own copy), while it lives; else the list's flag
    // of the name is shown.
    wxWeakRef<Flag> shownFlag;
    wxString drumSet = "Quorvant Blue";
    wxString lowerAnimation;
    // Drawn far off, as the simple figure, at its last draw: its updates only move its animations on (the pose
    // is made when it is drawn in detail again).
    bool distant = false;
    // Drawn in detail a few dozen pixels tall: in the lighter form of its faces (figures/LighterFaces.h).
    bool lighter = false;
    // The performer the instance belongs to, which lets it go when it ends (only compared, never followed).
    const void* owner = nullptr;

    const wxString& GetEquipment() const { return equipment; }
    const wxString& GetEquipmentCycle() const { return equipmentCycle; }
    void SetEquipmentCycle(const wxString& cycle)
    {
        equipmentCycle = cycle;
        carrying = false;
    }
    // The flag and drum set are kept by name; GetFlag looks the flag up in the flag list (loading it on its first
    // use), null when there is none, unless a flag of no list is shown.
    void SetFlag(Flag& shown);
    void SetDrumSet(const DrumSet& shown);
    Flag* GetFlag() const;

    // The loop named cycle now carried, after the item's flag (flagPart) was dressed for it.
    void NoteCarry(bool flagPart);
    // Whether the loop named cycle is carried as NoteCarry left it, over the flag it dressed, with the same
    // materials: a guard figure is asked for its carry at every step, and the same loop asked again changes nothing.
    bool CarryStands(const wxString& cycle) const;

    // Drops, from the last to the first, every running action whose animation the upper body's mixer no longer
    // plays, or plays fading out or stopped.
    void PruneFinishedActions();
};

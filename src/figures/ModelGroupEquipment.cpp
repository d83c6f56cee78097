// The drum sets and flags a figure's instances show.

#include "figures/ModelGroup.h"

#include "figures/DrumSet.h"
#include "figures/FlagSingleton.h"

#include <wx/log.h>

// Records which flag and drum set an instance shows and puts their materials on its equipment
// meshes. The ModelSetInstance methods hold the choice and resolve the flag again when asked; the
// ModelGroup methods pick the instance, store the choice through them and then set the submesh
// materials. Flags reach "Sally" only and drum sets "James" only. NoteCarry stores what the
// carried item was dressed with, and CarryStands compares that with the present state to tell
// whether the dressing still holds.
void ModelSetInstance::SetFlag(Flag& shown)
{
    flag = shown.GetName();
    // A flag the singleton lists is held by name alone, so GetFlag looks it up afresh. Another
    // object, even one with a listed flag's name, is held through shownFlag, which GetFlag
    // prefers.
    const bool listed = FlagSingleton::GetInstance()->GetFlagProfileByName(flag) == &shown;
    shownFlag = listed ? nullptr : &shown;
}

void ModelSetInstance::SetDrumSet(const DrumSet& shown)
{
    drumSet = shown.GetName();
}

Flag* ModelSetInstance::GetFlag() const
{
    if (shownFlag)
        return shownFlag.get();
    return FlagSingleton::GetInstance()->GetFlagByName(flag);
}

void ModelSetInstance::NoteCarry(bool flagPart)
{
    const Flag* worn = flagPart ? GetFlag() : nullptr;
    carrying = true;
    carriedFlagPart = flagPart;
    carriedFlag = worn;
    carriedFlagMaterial = worn ? worn->GetFlagMaterialId() : -1;
    carriedPoleMaterial = worn ? worn->GetPoleMaterialId() : -1;
}

bool ModelSetInstance::CarryStands(const wxString& cycle) const
{
    if (!carrying || equipmentCycle != cycle)
        return false;
    if (!carriedFlagPart)
        return true;
    // A flag loaded again, another flag under the name, or none: the flag is dressed anew.
    const Flag* worn = GetFlag();
    return worn == carriedFlag && (!worn || (worn->GetFlagMaterialId() == carriedFlagMaterial &&
                                             worn->GetPoleMaterialId() == carriedPoleMaterial));
}

ModelSetInstance* ModelGroup::InstanceAt(int index) const
{
    return index == -1 ? GetCurrentModelSetInstance() : GetModelSetInstance(index);
}

void ModelGroup::DressFlag(ModelSetInstance& instance, const UniformPart& part)
{
    const Flag* flag = instance.GetFlag();
    // The flag takes two neighbouring meshes: with meshIndex 7, meshes 7 and 6 are dressed.
    // Submesh 0 is the pole, submesh 1 the cloth.
    for (int mesh : {part.meshIndex, part.meshIndex - 1}) {
        if (!flag) {
            for (int submesh : {0, 1})
                instance.upper->SetSubmeshMaterialSet(mesh, submesh, 0);
            continue;
        }
        if (flag->GetPoleMaterialId() >= 0)
            instance.upper->SetSubmeshMaterial(mesh, 0, flag->GetPoleMaterialId());
        else
            instance.upper->SetSubmeshMaterialSet(mesh, 0, 0);
        instance.upper->SetSubmeshMaterial(mesh, 1, flag->GetFlagMaterialId());
    }
}

void ModelGroup::SetFlag(Flag& flag, int index)
{
    ModelSetInstance* instance = IsSally() ? InstanceAt(index) : nullptr;
    // A flag of no list (an editor's copy) is dressed at every call: its materials change with what it loads.
    if (!instance || (instance->flag == flag.GetName() && !instance->shownFlag && instance->GetFlag() == &flag))
        return;
    instance->SetFlag(flag);
    if (const UniformPart* part = GetUniformPartByName("Flag"))
        DressFlag(*instance, *part);
}

void ModelGroup::SetDrumSet(DrumSet& drumSet, int index)
{
    ModelSetInstance* instance = m_name == "James" ? InstanceAt(index) : nullptr;
    if (!instance)
        return;
    const UniformPart* part = EquipmentPart(*instance);
    instance->SetDrumSet(drumSet);
    // The set is recorded before this exit, so an instance without a drum still keeps the choice.
    // Drum ids run from 1801 to 1899.
    if (!part || part->id <= 1800 || part->id >= 1900)
        return;
    const Drum* drum = drumSet.GetDrum(part->id);
    if (!drum) {
        wxLogError("ModelGroup::SetDrumSet Drum doesn't exist: %i", part->id);
        return;
    }
    // A drum whose material is not on the figure keeps the part's own material.
    if (drum->GetCoreMaterialId() < 0)
        return;
    instance->upper->SetSubmeshMaterial(part->meshIndex, 0, drum->GetCoreMaterialId());
    // The cymbals also use the mesh just before the part's own, and both take the same material.
    if (part->id == DRUM_CYMBALS)
        instance->upper->SetSubmeshMaterial(part->meshIndex - 1, 0, drum->GetCoreMaterialId());
}

#pragma once
// A figure ("James", model folder "Male01"; "Sally", model folder "Sally"): its two Cal3D core models, its parts
// table, its lower-body animations and one instance (ModelSetInstance) per performer shown with it. The figure
// owner (ModelControl) loads it in this order: parts, lower body ("Bottom.cfg"), lower-body actions, upper body
// ("Top.cfg"), accessory and equipment meshes with the equipment animations, base materials, default uniform.
//
// Every file name is relative to the program's resource folder.
//
// Base materials: each body region and accessory of the parts table has its own material "<Name>_material.xrf"
// in the model folder, registered as the material of its thread in material set 0, so a figure wears the kit's
// own colours until a uniform is put on it (uniforms are material sets 1 and up).
//
// Uniforms (ModelGroupUniforms.cpp): the figure's uniform folder is the "Uniforms" content folder + the figure's
// name. Its "*.uni" files are listed as profiles when the figure is made (a name taken by an earlier file gets
// "(1)", "(2)" ... in the list; the file itself is never rewritten); a uniform is loaded into the core models on
// first use by name, taking the next id of the figure (never reused). Each region's material goes into the upper
// body (region below 4000) or the lower body (4000 and up) as the material of thread = region in set = id. A
// uniform file missing from the user's folder is looked for among the stock uniforms of the resource folder
// ("Uniforms/<figure>/"), so the default uniform "Quorvant.uni" is there even before the first start copied it.

#include "figures/AnimationEntry.h"
#include "figures/MapTexture.h"
#include "figures/ModelSetInstance.h"
#include "figures/Uniform.h"
#include "figures/UniformPart.h"

#include <wx/string.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

class CalCoreModel;

namespace qvt::figures {

// Body-half codes of updates and draws.
enum BodyHalf : int {
    kBothHalves = 15,
    kUpperBody = 912,
    kLowerBody = 913,
};

} // namespace qvt::figures

class ModelGroup {
public:
    explicit ModelGroup(const wxString& name);
    ~ModelGroup();
    ModelGroup(const ModelGroup&) = delete;
    ModelGroup& operator=(const ModelGroup&) = delete;

    const wxString& GetName() const { return m_name; }

    // ---- Loading (the figure owner calls these in order) -----------------------------------------------------
    // Reads modelFolder + "/ModelParts.cfg"; false when it does not open.
    bool LoadUniformParts(const wxString& modelFolder);
    void SetLowerBodyCoreModel(qvt::figures::CoreModelPtr model) { m_lower = std::move(model); }
    void SetUpperBodyCoreModel(qvt::figures::CoreModelPtr model) { m_upper = std::move(model); }
    // The lower-body actions of prefix + folder + "/lowerAnimations.xml" (their files in prefix), then the lower
    // body's material threads.
    void LoadLowerBody(const wxString& prefix, const wxString& folder);
    // The meshes of every part that is not a body region, the equipment animations, then the upper body's
    // material threads.
    void LoadAccessoryMeshes(const wxString& prefix, const wxString& modelFolder);
    bool LoadEquipmentAnimations(const wxString& folder);
    // Makes sure every submesh's thread exists and tells each part which core mesh and submesh carry its Id.
    int CreateMaterialThreads(CalCoreModel& model);
    void LoadBaseMaterials(const wxString& modelFolder);
    // Loads and adds "Quorvant.uni" of the figure's uniform folder (the first uniform, id 1, on a fresh figure).
    void LoadDefaultUniform();

    // An animation of a list into the core model; the animation folder is the base path's folder. False, logged,
    // also when the file is refused before Cal3D sees it (figures/CalFileCheck.h).
    static bool LoadCallyAnimation(AnimationEntry& entry, CalCoreModel& model, const wxString& basePath);
    // A material file (its maps in the same folder), read by the program's own reader (figures/MaterialFile.h),
    // into the core model; its id, or -1 with the reason logged and in `why`. A region given takes the full paths
    // of the colour map and the last alpha map.
    static int LoadMaterialFile(CalCoreModel& model, const wxString& folder, const wxString& file,
                                UniformRegion* region = nullptr, wxString* why = nullptr);
    // A file of the figure kit (an animation or mesh of its parts) was refused or did not load: the figure is
    // not drawn (its performers show as markers).
    bool HasDamagedKit() const { return m_damagedKit; }

    CalCoreModel* GetUpperBodyCoreModel() const { return m_upper.get(); }
    CalCoreModel* GetLowerBodyCoreModel() const { return m_lower.get(); }
    std::vector<UniformPart>& GetUniformParts() { return m_parts; }
    UniformPart* GetUniformPartByName(const wxString& name);
    UniformPart* GetUniformPartByMesh(const wxString& mesh);
    // The part of the item the instance carries (SetEquipment keeps its index); null when it carries none.
    UniformPart* EquipmentPart(const ModelSetInstance& instance);
    const std::map<wxString, AnimationEntry>& GetLowerBodyAnimations() const { return m_lowerAnimations; }

    // ---- Instances --------------------------------------------------------------------------------------------
    // A new instance, made current; its index (the first slot a released instance left, else a new one).
    int NewModelSetInstance();
    // Frees the instance at the index (nothing for an index outside the list or an empty slot) as
    // ReleaseInstancesOf frees an owner's: its slot stays empty, so no other instance's index changes. A
    // performer keeps its index for as long as it keeps its instance, wherever it is held (the current drill,
    // an undo step, another drill).
    void DeleteModelSetInstance(int index);
    // Frees every instance of the owner. Their slots stay empty, so no other instance's index changes. A
    // uniform that no instance wears any more is unloaded with them (materials another loaded uniform holds
    // stay), the figure's default uniform excepted.
    void ReleaseInstancesOf(const void* owner);
    // The instance at the index belongs to the owner.
    void SetInstanceOwner(int index, const void* owner);
    int GetNumberOfInstances() const { return static_cast<int>(m_instances.size()); }
    // The current instance; null when the current index names none.
    ModelSetInstance* GetCurrentModelSetInstance() const;
    ModelSetInstance* GetModelSetInstance(int index) const;
    void SetCurrentModelSetInstance(int index) { m_currentInstance = index; }
    int GetCurrentModelSetInstanceIndex() const { return m_currentInstance; }

    // The current instance carries the item (a part's Name).
    void SetEquipment(const wxString& item);
    // The flag (figure "Sally" only) or the drum set (figure "James" only) shown by the instance at the index (-1:
    // the current one): its materials go on the flag's meshes, or on the carried drum's.
    void SetFlag(Flag& flag, int index);
    void SetDrumSet(DrumSet& drumSet, int index);
    void PlayEquipmentAnimation(const wxString& name, float delay);
    void SetInstrumentPose(int pose, float delay);
    // False when the name is already the lower animation or is not a lower-body animation.
    bool SetAnimationLower(const wxString& name, float delay);
    void SetMotionBlend(const std::array<float, 4>& weights, int motionCode, float delay);
    // Upper body at t, lower body at t + 1.
    void SetAnimationTime(float seconds);
    void SetTimeFactor(float factor);
    void Update(double seconds, int bodyHalf);
    void RenderCurrentModelTop(bool lighting);
    void RenderCurrentModelBottom(bool lighting);

    // ---- Uniforms (ModelGroupUniforms.cpp) ---------------------------------------------------------------------
    // The "Uniforms" content folder + the figure's name.
    wxString GetUniformDirectory(bool withSeparator) const;
    // Rebuilds the profiles from the uniform folder's "*.uni" files, in name order.
    void LoadUniformProfiles();
    // One file's profile; null when it does not open or has a line without "=".
    std::unique_ptr<Uniform> LoadUniformProfile(const wxString& file) const;
    // Replaces the name line's name in the file (written whole, atomically); false when none was found.
    static bool RenameUniformInFile(const wxString& path, const wxString& oldName, const wxString& newName);
    void ClearUniformProfiles() { m_profiles.clear(); }
    const std::vector<std::unique_ptr<Uniform>>& GetUniforms() const { return m_profiles; }
    Uniform* GetUniformProfile(const wxString& name) const;
    // The names a list of the figure's uniforms offers: its profiles', then those of loaded uniforms without one.
    std::vector<wxString> GetUniformNames() const;
    // Reads the file and loads its materials into the core models under a new id; null when it does not read
    // (its materials are then unloaded again). The uniform is not yet among the loaded ones.
    std::unique_ptr<Uniform> LoadUniform(const wxString& file);
    // Takes the uniform unless one of its id is loaded; the loaded record, or null when it was not taken.
    Uniform* AddUniform(std::unique_ptr<Uniform> uniform);
    const std::vector<std::unique_ptr<Uniform>>& GetLoadedUniforms() const { return m_uniforms; }
    // The loaded uniform of that name, loaded from its profile first when needed.
    Uniform* GetUniformByName(const wxString& name);
    // Through the profile of that file name (with extension).
    Uniform* GetUniformByFileName(const wxString& fileName);
    Uniform* GetUniformById(int id) const;
    int GetUniformIndexById(int id) const;
    int GetUniformIdByName(const wxString& name) const;
    bool IsUniformLoaded(const wxString& name) const;
    // Unloads the uniform's materials that no other loaded uniform uses, and forgets it; the instances that wore
    // it wear the figure's own materials again. False when no loaded uniform has the id.
    bool DeleteUniform(int id);
    void ExportUniform(const wxString& target, int id) const;
    // Put a loaded uniform on the instance (which becomes current); by name it is not loaded from its profile.
    void SetUniformByName(int index, const wxString& name);
    void SetUniformById(int index, int id);
    void SetUniform(int index, const Uniform& uniform);
    // Takes every accessory mesh off the instance's upper body (the body and the equipment stay).
    void DetachAccessories(int index);
    void AttachAccessory(const wxString& meshName);
    void AttachUniformPart(const UniformPart& part);
    bool DetachUniformPart(const UniformPart& part);

private:
    bool IsSally() const { return m_sally; }
    // The instance wears material set `set` on every attached mesh but its equipment, which keeps its own; a
    // region without a material in the set wears the figure's own (set 0).
    void WearMaterialSet(ModelSetInstance& instance, int set);
    // Unloads from the core model the materials of the uniform's set on the given threads that no other loaded
    // uniform holds and that are not the figure's own.
    void ReleaseUniformMaterials(CalCoreModel& model, const Uniform& uniform, bool upperBody);
    // Both flag meshes' pole and cloth take the instance's flag's materials, or those of set 0 without a flag.
    void DressFlag(ModelSetInstance& instance, const UniformPart& part);
    ModelSetInstance* InstanceAt(int index) const;
    // Frees the instances the predicate picks (see ReleaseInstancesOf).
    template <typename Picked>
    void FreeInstances(Picked picked);

    int m_currentInstance = 0;
    const wxString m_name;
    // The figure is "Sally" (guard equipment): asked at every pose, decided once.
    const bool m_sally;
    std::vector<UniformPart> m_parts;
    std::map<wxString, AnimationEntry> m_lowerAnimations;
    qvt::figures::CoreModelPtr m_upper;
    qvt::figures::CoreModelPtr m_lower;
    std::vector<std::unique_ptr<ModelSetInstance>> m_instances;
    std::vector<std::unique_ptr<Uniform>> m_profiles;
    std::vector<std::unique_ptr<Uniform>> m_uniforms;
    int m_uniformCounter = 0;
    int m_defaultUniformId = -1;
    bool m_damagedKit = false;
};

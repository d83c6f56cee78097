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

#include "figures/AnimationEntry.h"
#include "figures/MapTexture.h"
#include "figures/ModelSetInstance.h"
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
    // The figure's default uniform: read by the uniforms once they come; until then it wears its base materials.
    void LoadDefaultUniform() {}

    // An animation of a list into the core model; the animation folder is the base path's folder.
    static bool LoadCallyAnimation(AnimationEntry& entry, CalCoreModel& model, const wxString& basePath);
    // A material file (its maps in the same folder) into the core model; its id, or -1.
    static int LoadMaterialFile(CalCoreModel& model, const wxString& folder, const wxString& file);

    CalCoreModel* GetUpperBodyCoreModel() const { return m_upper.get(); }
    CalCoreModel* GetLowerBodyCoreModel() const { return m_lower.get(); }
    std::vector<UniformPart>& GetUniformParts() { return m_parts; }
    UniformPart* GetUniformPartByName(const wxString& name);
    UniformPart* GetUniformPartByMesh(const wxString& mesh);
    const std::map<wxString, AnimationEntry>& GetLowerBodyAnimations() const { return m_lowerAnimations; }

    // ---- Instances --------------------------------------------------------------------------------------------
    // A new instance, made current; its index.
    int NewModelSetInstance();
    // Nothing for an index outside the list; later instances move down by one.
    void DeleteModelSetInstance(int index);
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
    void SetFlag(const Flag& flag, int index);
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

private:
    bool IsSally() const { return m_name == "Sally"; }
    // Both flag meshes' pole and cloth take the instance's flag's materials, or those of set 0 without a flag.
    void DressFlag(ModelSetInstance& instance, const UniformPart& part);
    ModelSetInstance* InstanceAt(int index) const;

    int m_currentInstance = 0;
    wxString m_name;
    std::vector<UniformPart> m_parts;
    std::map<wxString, AnimationEntry> m_lowerAnimations;
    qvt::figures::CoreModelPtr m_upper;
    qvt::figures::CoreModelPtr m_lower;
    std::vector<std::unique_ptr<ModelSetInstance>> m_instances;
};

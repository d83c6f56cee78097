/*
 * Builds one figure from its kit files and then poses, equips and draws its instances. The part
 * list is read first, because the mesh, thread, animation and base material steps walk m_parts and
 * write mesh indices and animation ids back into it. An instance pairs a lower and an upper Cal3D
 * body over the shared core models m_lower and m_upper. Posing, equipping, updating and drawing
 * act on the slot m_currentInstance, so a caller selects an instance before using them. Update
 * also brings the flag bearer back to her remembered loop once a one-shot move has ended.
 */
#include "figures/ModelGroup.h"

#include "figures/CalCoreModelLoader.h"
#include "figures/CalFileCheck.h"
#include "figures/FlagSingleton.h"
#include "figures/MaterialFile.h"

#include <cal3d/animation.h>
#include <cal3d/animation_action.h>
#include <cal3d/coreanimation.h>
#include <cal3d/coremesh.h>
#include <cal3d/coremodel.h>
#include <cal3d/coresubmesh.h>
#include <cal3d/corematerial.h>
#include <cal3d/error.h>
#include <cal3d/mixer.h>
#include <cal3d/model.h>

#include <wx/filename.h>
#include <wx/log.h>

#include <GL/gl.h>

#include <algorithm>
#include <fstream>
#include <iostream>

using qvt::figures::CalCoreModelLoader;
using qvt::figures::CallyFemale;
using qvt::figures::CallyMale;
using qvt::figures::CallyModel;

namespace {

// The texts a guard figure's pose is looked up by at every step, made once: compared as written, each call turned
// them into wide text first.
const wxString& SetAnimationName()
{
    static const wxString name("Set");
    return name;
}

const wxString& FlagPartName()
{
    static const wxString name("Flag");
    return name;
}

// Gives the text as UTF-8, the form used here for both Cal3D names and paths, so names compared
// later match byte for byte.
std::string Narrow(const wxString& text)
{
    return std::string(text.utf8_str());
}

std::string Resolved(const wxString& path)
{
    return CalCoreModelLoader::ResolvePath(Narrow(path));
}

// Cal3D is given a kit file only when the check passes; the refusal is logged with the file and the reason.
bool CheckKitFile(const wxString& path, CalCoreModel& model)
{
    // The check gets the bone count of the model the file is meant for, so the same file can pass
    // for one body half and be refused for the other. An empty reason means it passed.
    const wxString resolved = wxString::FromUTF8(Resolved(path).c_str());
    const wxString why = qvt::figures::CheckCalFile(resolved, qvt::figures::SkeletonBoneCount(model));
    if (why.empty())
        return true;
    wxLogError("ModelGroup - the figure file \"%s\" is refused: %s", resolved, why);
    return false;
}

} // namespace

// Drops from runningActions each file name for which the upper body's mixer has no action still
// running. An action that is already fading out (STATE_OUT) counts as finished, so the return to
// the carry can start during the fade.
void ModelSetInstance::PruneFinishedActions()
{
    CalModel* model = upper ? upper->GetCalModel() : nullptr;
    if (!model)
        return;
    auto& actions = model->getMixer()->getAnimationActionList();
    // Walks from the back, so that erasing an entry does not shift the ones still to be visited.
    for (std::size_t i = runningActions.size(); i-- > 0;) {
        const std::string name = Narrow(runningActions[i]);
        bool running = false;
        for (CalAnimationAction* action : actions) {
            const CalAnimation::State state = action->getState();
            if (action->getCoreAnimation()->getName() == name && state != CalAnimation::STATE_OUT &&
                state != CalAnimation::STATE_STOPPED && state != CalAnimation::STATE_NONE)
                running = true;
        }
        if (!running)
            runningActions.erase(runningActions.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

ModelGroup::ModelGroup(const wxString& name) : m_name(name), m_sally(name == "Sally")
{
    wxLogStatus("ModelGroup::ModelGroup()");
    LoadUniformProfiles();
}

ModelGroup::~ModelGroup()
{
    wxLogStatus("ModelGroup::~ModelGroup()");
    // The instances go before the core models, because their Cal3D models were built on m_lower
    // and m_upper and must not outlive them.
    m_instances.clear();
    ClearUniformProfiles();
    m_uniforms.clear();
    m_parts.clear();
    m_currentInstance = 0;
    m_lower.reset();
    m_upper.reset();
}

// Fills m_parts from the folder's part list. A file that cannot be opened gives false without a
// log entry here, while a read error or a syntax error is reported first, the latter with its line
// number.
bool ModelGroup::LoadUniformParts(const wxString& modelFolder)
{
    const wxString path = modelFolder + "/ModelParts.cfg";
    std::ifstream in(Resolved(path), std::ios::binary);
    if (!in)
        return false;
    int faultLine = 0;
    const UniformPart::ReadResult result =
        UniformPart::ReadParts(in, wxString::FromUTF8(Resolved(modelFolder).c_str()), m_parts, faultLine);
    if (result == UniformPart::ReadResult::ReadError) {
        wxLogError("Error while reading from the model configuration file '%s'.", path);
        return false;
    }
    if (result == UniformPart::ReadResult::Syntax) {
        std::cerr << Narrow(path) << "(" << faultLine << "): Invalid syntax." << std::endl;
        return false;
    }
    return true;
}

bool ModelGroup::LoadCallyAnimation(AnimationEntry& entry, CalCoreModel& model, const wxString& basePath)
{
    // "data/Male01/" is its own folder; "data/LowerBody" names a file in "data/".
    wxString folder = basePath;
    // A base without a trailing separator is cut back to its parent: "data/LowerBody" becomes
    // "data/", so a file name "x" is looked for as "data/x". A base such as "data/Male01/" is kept
    // whole.
    if (!folder.EndsWith("/") && !folder.EndsWith(wxFileName::GetPathSeparator()))
        folder = folder.BeforeLast('/', nullptr) + "/";
    const wxString path = folder + entry.fileName;
    if (!CheckKitFile(path, model))
        return false;
    // The animation is registered under its plain file name. The same text goes into
    // runningActions and is what the one-shot actions are matched by, so the two must stay equal.
    const int id = model.loadCoreAnimation(Resolved(path), Narrow(entry.fileName));
    if (id == -1) {
        wxLogError("ModelGroup::LoadCallyAnimation(%s) loading Animation failed.", path);
        return false;
    }
    // The id is written only after a successful load, into the caller's entry, and is what later
    // starts the animation. It is valid only for the core model passed in.
    entry.animationId = id;
    return true;
}

// The list is read from inside the folder, but its animation files are resolved from the parent,
// since the base is passed on without a trailing slash. A failed animation marks the kit as
// damaged and the rest still load. The material threads are created even when the list itself does
// not load.
void ModelGroup::LoadLowerBody(const wxString& prefix, const wxString& folder)
{
    const wxString base = prefix + folder;
    const wxString listPath = base + "/lowerAnimations.xml";
    const AnimationList list =
        LoadAnimationXML(wxString::FromUTF8(Resolved(listPath).c_str()), "REGION");
    if (!list) {
        wxLogError("ModelGroup::LoadLowerBody(%s) animation file will not load.", listPath);
    } else if (m_lower) {
        for (const AnimationEntry& entry : *list) {
            // The slot refers to the copy stored in the map, so the animation id set by the load
            // lands there and not in the temporary list. A name listed twice keeps its last entry.
            AnimationEntry& slot = m_lowerAnimations[entry.name] = entry;
            if (!LoadCallyAnimation(slot, *m_lower, base)) {
                wxLogError("ModelGroup::LoadLowerBody - Loading an Animation failed.");
                m_damagedKit = true;
            }
        }
    }
    if (m_lower)
        CreateMaterialThreads(*m_lower);
}

void ModelGroup::LoadAccessoryMeshes(const wxString& prefix, const wxString& modelFolder)
{
    if (!m_upper)
        return;
    const wxString folder = prefix + modelFolder + "/";
    // Region parts are skipped here. A refused or unreadable mesh marks the kit as damaged and the
    // loop goes on, so one bad accessory does not stop the others.
    for (const UniformPart& part : m_parts)
        if (!part.IsRegion() && (!CheckKitFile(folder + part.mesh, *m_upper) ||
                                 m_upper->loadCoreMesh(Resolved(folder + part.mesh), Narrow(part.mesh)) == -1))
            m_damagedKit = true;
    LoadEquipmentAnimations(folder);
    // Runs after the meshes are loaded, because it finds the threads by walking the meshes the
    // model holds at that moment.
    CreateMaterialThreads(*m_upper);
}

// Loads the animations of the equipment parts into the upper core model and stores their ids in
// m_parts. A failure shows in m_damagedKit, not in the return value.
bool ModelGroup::LoadEquipmentAnimations(const wxString& folder)
{
    if (!m_upper)
        return true;
    for (UniformPart& part : m_parts) {
        if (!part.IsEquipment())
            continue;
        for (AnimationEntry& entry : part.animations)
            if (!LoadCallyAnimation(entry, *m_upper, folder)) {
                wxLogError("ModelGroup::LoadEquipmentAnimations - Loading an Animation failed.");
                m_damagedKit = true;
            }
    }
    return true;
}

// Creates a material thread for each submesh and records in the part with that thread id where its
// submesh sits. With mesh 3, submesh 1 on thread 100, the part with id 100 gets meshIndex 3 and
// submeshIndex 1. If several submeshes share a thread, the last one visited is kept. The indices
// count within the model passed in, so they must be used with that body half.
int ModelGroup::CreateMaterialThreads(CalCoreModel& model)
{
    for (int mesh = 0; mesh < model.getCoreMeshCount(); ++mesh) {
        CalCoreMesh* core = model.getCoreMesh(mesh);
        if (!core)
            continue;
        for (int submesh = 0; submesh < core->getCoreSubmeshCount(); ++submesh) {
            const int thread = core->getCoreSubmesh(submesh)->getCoreMaterialThreadId();
            model.createCoreMaterialThread(thread);
            for (UniformPart& part : m_parts)
                if (part.id == thread) {
                    part.meshIndex = mesh;
                    part.submeshIndex = submesh;
                    break;
                }
        }
    }
    return model.getCoreMeshCount();
}

// Adds a material to the core model and attaches its map textures. The result is the material id,
// or a negative number when it could not be added. When a region is given, it is told which colour
// and alpha map files were found, and a map that was not found leaves the region's entry as it
// was.
int ModelGroup::LoadMaterialFile(CalCoreModel& model, const wxString& folder, const wxString& file,
                                 UniformRegion* region, wxString* why)
{
    const wxString path = wxString::FromUTF8(Resolved(folder + file).c_str());
    const int id = qvt::figures::AddMaterialFile(model, path, "ModelGroup::LoadMaterialFile", why);
    CalCoreMaterial* material = id < 0 ? nullptr : model.getCoreMaterial(id);
    if (!material)
        return id;
    std::string colourMap, alphaMap;
    qvt::figures::AttachMapTextures(*material, Narrow(folder), &colourMap, &alphaMap);
    if (region && !colourMap.empty())
        region->SetColourMapFile(wxFileName(wxString::FromUTF8(colourMap.c_str())));
    if (region && !alphaMap.empty())
        region->SetAlphaMapFile(wxFileName(wxString::FromUTF8(alphaMap.c_str())));
    return id;
}

void ModelGroup::LoadBaseMaterials(const wxString& modelFolder)
{
    const wxString folder = modelFolder + "/";
    for (const UniformPart& part : m_parts) {
        if (part.id < 0 || part.IsEquipment())
            continue;
        // Part ids from 4000 up belong to the lower body and smaller ones to the upper: the
        // jacket's 100 goes to m_upper, an id of 4000 to m_lower.
        CalCoreModel* model = part.id >= 4000 ? m_lower.get() : m_upper.get();
        const wxString file = part.name + "_material.xrf";
        // A part without a material file of its own is passed over silently, so the file is
        // optional.
        if (!model || !wxFileExists(wxString::FromUTF8(Resolved(folder + file).c_str())))
            continue;
        const int material = LoadMaterialFile(*model, folder, file);
        if (material < 0)
            continue;
        model->createCoreMaterialThread(part.id);
        // The base material goes into set 0 of the part's thread, the set that SetEquipment
        // selects for items other than the flag.
        model->setCoreMaterialId(part.id, 0, material);
    }
}

// Gives the first part of that name, or null. The pointer leads into m_parts and is lost when that
// vector is refilled or grows, which is why instances keep an index instead.
UniformPart* ModelGroup::GetUniformPartByName(const wxString& name)
{
    for (UniformPart& part : m_parts)
        if (part.name == name)
            return &part;
    return nullptr;
}

// Turns the index kept by the instance back into a part. Null covers both -1, when the item has no
// part, and an index beyond the present list.
UniformPart* ModelGroup::EquipmentPart(const ModelSetInstance& instance)
{
    const int index = instance.equipmentPart;
    return index >= 0 && static_cast<std::size_t>(index) < m_parts.size() ? &m_parts[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

UniformPart* ModelGroup::GetUniformPartByMesh(const wxString& mesh)
{
    for (UniformPart& part : m_parts)
        if (part.mesh == mesh)
            return &part;
    return nullptr;
}

// ---- Instances ------------------------------------------------------------------------------------------------

int ModelGroup::NewModelSetInstance()
{
    auto instance = std::make_unique<ModelSetInstance>();
    instance->lower = std::make_unique<CallyFemale>(m_lower.get(), std::string());
    wxString item;
    if (m_name == "James") {
        item = "trumpet";
        instance->upper = std::make_unique<CallyMale>(m_upper.get(), Narrow(item));
    } else {
        item = "Saber";
        instance->upper = std::make_unique<CallyFemale>(m_upper.get(), Narrow(item));
        if (Flag* flag = FlagSingleton::GetInstance()->GetDefaultFlag())
            instance->flag = flag->GetName();
        else
            wxLogError("ModelGroup::NewModelSetInstance Default Flag doesn't exist");
    }
    // A freed slot is reused before the list grows: with slots 0 and 2 in use and 1 empty, the new
    // instance gets index 1. With no empty slot the index equals the old size, which the push_back
    // then makes valid.
    const auto free = std::find(m_instances.begin(), m_instances.end(), nullptr);
    m_currentInstance = static_cast<int>(free - m_instances.begin());
    if (free == m_instances.end())
        m_instances.push_back(std::move(instance));
    else
        *free = std::move(instance);
    // These calls work on the current instance, so the new one must already be in its slot with
    // m_currentInstance pointing at it.
    SetEquipment(item);
    m_instances[static_cast<std::size_t>(m_currentInstance)]->upper->Update(0.1f);
    SetAnimationLower("None", 0.0f);
    Update(1.0, qvt::figures::kBothHalves);
    return m_currentInstance;
}

void ModelGroup::DeleteModelSetInstance(int index)
{
    if (index < 0 || index >= static_cast<int>(m_instances.size()))
        return;
    const ModelSetInstance* freed = m_instances[static_cast<std::size_t>(index)].get();
    // The instance is picked by address. If the slot is already empty, freed is null, no instance
    // matches and nothing is released.
    FreeInstances([freed](const ModelSetInstance& instance) { return &instance == freed; });
}

void ModelGroup::SetInstanceOwner(int index, const void* owner)
{
    if (ModelSetInstance* instance = GetModelSetInstance(index))
        instance->owner = owner;
}

void ModelGroup::ReleaseInstancesOf(const void* owner)
{
    // A null owner is ignored, as it would otherwise match the instances marked with no owner and
    // free them all.
    if (owner)
        FreeInstances([owner](const ModelSetInstance& instance) { return instance.owner == owner; });
}

// Frees the picked instances, then deletes the uniforms that nobody wears any more. Freed slots
// are emptied, not erased, so the indices held by callers stay true; only empty slots at the end
// are cut off. Freeing 1 and 3 of four slots leaves three, with slot 2 still at index 2.
// m_currentInstance is not moved and may then name an empty or missing slot.
template <typename Picked>
void ModelGroup::FreeInstances(Picked picked)
{
    std::vector<int> worn;
    for (std::unique_ptr<ModelSetInstance>& instance : m_instances)
        if (instance && picked(*instance)) {
            // The uniform id is noted before the reset, since it is gone with the instance. The
            // uniforms are judged only after all picked instances are freed, so that those do not
            // count as wearers.
            worn.push_back(instance->uniformId);
            instance.reset();
        }
    while (!m_instances.empty() && !m_instances.back())
        m_instances.pop_back();
    for (int uniform : worn) {
        // Ids of zero or less, the default uniform and ids no longer in the list are left alone.
        // The lookup is made afresh for each entry, as an id can be listed twice when two freed
        // instances wore the same uniform.
        if (uniform <= 0 || uniform == m_defaultUniformId || GetUniformIndexById(uniform) < 0)
            continue;
        const bool stillWorn = std::any_of(m_instances.begin(), m_instances.end(), [uniform](const auto& other) {
            return other && other->uniformId == uniform;
        });
        if (!stillWorn)
            DeleteUniform(uniform);
    }
}

// Null means either an index out of range or a slot whose instance was freed, so callers need to
// test the result even for an index that was once valid.
ModelSetInstance* ModelGroup::GetModelSetInstance(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_instances.size()))
        return nullptr;
    return m_instances[static_cast<std::size_t>(index)].get();
}

ModelSetInstance* ModelGroup::GetCurrentModelSetInstance() const
{
    return GetModelSetInstance(m_currentInstance);
}


// Puts the item on the current instance, first clearing the state of the previous one. An unknown
// item is logged and leaves the name set with no part (-1), so later equipment animations find
// nothing to play.
void ModelGroup::SetEquipment(const wxString& item)
{
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (!instance)
        return;
    instance->equipment = item;
    instance->equipmentId = -1;
    instance->carrying = false;
    UniformPart* part = GetUniformPartByName(item);
    instance->equipmentPart = part ? static_cast<int>(part - m_parts.data()) : -1;
    if (!part) {
        wxLogError("ModelGroup::SetEquipment %s type does not exist", item);
        return;
    }
    // Sally's body is given the part's mesh name, the other figure's body the item name itself.
    const wxString carried = IsSally() ? part->mesh : item;
    instance->upper->SetEquipment(Narrow(carried), part->equipmentMaterialId);
    // The flag takes its look from the flag the instance carries, so it goes through DressFlag;
    // other items use the base set 0.
    if (part->name == "Flag")
        DressFlag(*instance, *part);
    else
        instance->upper->SetSubmeshMaterialSet(part->meshIndex, part->submeshIndex, 0);
    if (IsSally())
        if (const AnimationEntry* set = part->GetAnimation("Set"))
            instance->upper->SetCycle(set->animationId, 0.0f);
}

// Starts a named animation of the carried item on the upper body. A repeating one becomes the
// remembered loop; a one-shot is entered in runningActions and blocks further calls until that
// list is empty again.
void ModelGroup::PlayEquipmentAnimation(const wxString& name, float delay)
{
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (!instance || !instance->runningActions.empty())
        return;  // one one-shot action at a time
    // The loop carried already, over the flag it was dressed with, is left as it is: neither the body, nor its
    // meshes, nor the parts' animations are read.
    if (instance->CarryStands(name))
        return;
    instance->carrying = false;
    UniformPart* part = EquipmentPart(*instance);
    AnimationEntry* entry = part ? part->GetAnimation(name) : nullptr;
    if (!entry)
        return;
    CallyModel& upper = *instance->upper;
    CalModel* model = upper.GetCalModel();
    CalCoreModel* core = upper.GetCoreModel();
    if (!model || !core)
        return;
    if (part->name == FlagPartName()) {
        const bool set = name == SetAnimationName();
        // The flag has two meshes and one is swapped for the other: "Set" takes off
        // guardFlag_mesh.xmf and puts on guardFlagDown_mesh.xmf, and other names do the reverse. A
        // mesh the core model does not know gives a negative id and is skipped.
        const int off = core->getCoreMeshId(set ? "guardFlag_mesh.xmf" : "guardFlagDown_mesh.xmf");
        const int on = core->getCoreMeshId(set ? "guardFlagDown_mesh.xmf" : "guardFlag_mesh.xmf");
        if (off >= 0)
            model->detachMesh(off);
        if (on >= 0) {
            model->attachMesh(on);
            // Dressing comes after attaching, because a newly attached Cal3D mesh does not take
            // over the materials of the one just detached.
            DressFlag(*instance, *part);
        }
    }
    if (entry->repeat) {
        upper.SetCycle(entry->animationId, delay);
        // Update passes equipmentCycle itself as the name, and the test then also saves assigning
        // the text to itself.
        if (instance->equipmentCycle != name)
            instance->equipmentCycle = name;
        instance->NoteCarry(part->name == FlagPartName());
        return;
    }
    const std::string file = Narrow(entry->fileName);
    // The same action is not started twice. Unlike PruneFinishedActions, this also counts one that
    // is still fading out, so the move can start again only once the mixer has stopped it.
    for (CalAnimationAction* action : model->getMixer()->getAnimationActionList())
        if (action->getCoreAnimation()->getName() == file && action->getState() != CalAnimation::STATE_STOPPED)
            return;
    upper.PlayActionOnce(entry->animationId);
    instance->runningActions.push_back(entry->fileName);
}

void ModelGroup::SetInstrumentPose(int pose, float delay)
{
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (!instance)
        return;
    // For Sally, pose 0 and attention are played as the equipment animation "Set", which also
    // swaps her flag mesh. Other poses blend the upper body directly, so the carry mark is cleared
    // and the next carry request is carried out again.
    if (IsSally() && (pose == 0 || pose == qvt::figures::kPoseAttention)) {
        PlayEquipmentAnimation(SetAnimationName(), delay);
    } else {
        instance->carrying = false;
        instance->upper->SetMotionBlendUpper(pose, delay);
    }
}

// Plays a lower-body action by name, or stops it for "None" and the empty name. False means
// nothing was started: there is no instance, the name is already set, or it is unknown.
bool ModelGroup::SetAnimationLower(const wxString& name, float delay)
{
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (!instance || instance->lowerAnimation == name)
        return false;
    // Stored before the lookup, so an unknown name asked for at each step is logged once and then
    // returns early, until another name or a motion blend replaces it.
    instance->lowerAnimation = name;
    if (name.empty() || name == "None") {
        instance->lower->StopAction(delay);
        SetMotionBlend({0.0f, 0.0f, 0.0f, 0.0f}, qvt::figures::kMotionResting, delay);
        return true;
    }
    const auto it = m_lowerAnimations.find(name);
    if (it == m_lowerAnimations.end()) {
        wxLogError("ModelGroup::SetAnimationtLower(%s) - animation doesn't exist", name);
        return false;
    }
    instance->lower->PlayAction(it->second.animationId, delay);
    return true;
}

void ModelGroup::SetMotionBlend(const std::array<float, 4>& weights, int motionCode, float delay)
{
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (!instance)
        return;
    instance->lower->setMotionBlend(weights, motionCode, delay);
    // Walking replaces the action, so its name is forgotten. Otherwise, asking for the same action
    // after a march would look like a repeat and be ignored.
    instance->lowerAnimation = "None";
}

void ModelGroup::SetAnimationTime(float seconds)
{
    if (ModelSetInstance* instance = GetCurrentModelSetInstance()) {
        instance->upper->SetAnimationTime(seconds);
        // The lower body runs one second ahead of the upper: a time of 2.5 sets the upper to 2.5
        // and the lower to 3.5.
        instance->lower->SetAnimationTime(seconds + 1.0f);
    }
}

void ModelGroup::SetTimeFactor(float factor)
{
    if (ModelSetInstance* instance = GetCurrentModelSetInstance()) {
        instance->upper->SetTimeFactor(factor);
        instance->lower->SetTimeFactor(factor);
    }
}

// Steps one or both halves of the current instance by the given seconds. A distant instance is
// moved on with Advance, a near one with Update. A code that is none of the three changes nothing.
void ModelGroup::Update(double seconds, int bodyHalf)
{
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (!instance)
        return;
    const float step = static_cast<float>(seconds);
    auto update = [&](CallyModel& half) {
        if (instance->distant)
            half.Advance(step);
        else
            half.Update(step);
    };
    if (bodyHalf == qvt::figures::kLowerBody || bodyHalf == qvt::figures::kBothHalves)
        update(*instance->lower);
    if (bodyHalf == qvt::figures::kUpperBody || bodyHalf == qvt::figures::kBothHalves) {
        // The finished moves are dropped before the upper body is stepped, because
        // PlayEquipmentAnimation refuses to start the loop while runningActions still has an
        // entry.
        if (IsSally() && !instance->runningActions.empty()) {
            instance->PruneFinishedActions();
            // The flag bearer returns to her carry after a one-shot move.
            if (instance->runningActions.empty())
                PlayEquipmentAnimation(instance->equipmentCycle, 0.0f);
        }
        update(*instance->upper);
    }
}

void ModelGroup::RenderCurrentModelTop(bool lighting)
{
    // The shift for Sally's upper body is applied to the current matrix and not undone here, not
    // even on the early returns, so the caller has to save and restore the matrix around this
    // call.
    if (IsSally())
        glTranslatef(0.0f, -0.012f, -0.025f);
    if (m_currentInstance < 0 || m_currentInstance >= static_cast<int>(m_instances.size())) {
        wxLogError("ModelGroup::RenderCurrentModelTop currentModel is not in range! '%i'", m_currentInstance);
        return;
    }
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    // An index within range can still point at a slot emptied by FreeInstances, so this test is
    // needed besides the range check.
    if (!instance || !instance->upper) {
        wxLogError("ModelGroupRenderCurrentModelTop modelSet at %i doesn't exist!", m_currentInstance);
        return;
    }
    instance->upper->Render(lighting, instance->lighter);
}

void ModelGroup::RenderCurrentModelBottom(bool lighting)
{
    ModelSetInstance* instance = GetCurrentModelSetInstance();
    if (!instance) {
        wxLogError("ModelGroup::RenderCurrentModelBottom currentModel is not in range! '%i'", m_currentInstance);
        return;
    }
    instance->lower->Render(lighting, instance->lighter);
}

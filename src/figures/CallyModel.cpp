/*
 * Drives the Cal3D mixer of one body half: it builds the model instance, attaches and detaches
 * meshes, starts and stops cycles and actions, and moves the clock. Requests for motions and poses
 * go through a table of entries to core animation numbers, which then reach the mixer; the drawing
 * code later reads the skeleton that Update or Pose has left. Without a core model there is no
 * instance, and the methods that need one return quietly. The current action number is shared by
 * the actions and by the cycles of SetCycle, and the pending flag links Advance to Pose.
 */
#include "figures/CallyModel.h"

#include "figures/MeshBuffers.h"

#include <cal3d/animation.h>
#include <cal3d/animation_action.h>
#include <cal3d/coreanimation.h>
#include <cal3d/coremodel.h>
#include <cal3d/coresubmesh.h>
#include <cal3d/mesh.h>
#include <cal3d/mixer.h>
#include <cal3d/model.h>
#include <cal3d/submesh.h>

#include <wx/log.h>

#include <algorithm>
#include <map>

namespace qvt::figures {

namespace {

// The first 32 entries name their own core animation; a body half with more animations names them all.
constexpr int kIdentityEntries = 32;

} // namespace

const std::vector<CallyModel::Blend>& CallyModel::BlendsOf(int motionCode)
{
    // Weight -1 is full weight; 0 to 3 are w0 to w3.
    static const std::map<int, std::vector<Blend>> table = {
        {0, {{0, -1}}},
        {1610, {{1, 0}, {2, 1}}},
        {1611, {{2, 0}, {3, 1}}},
        {1612, {{4, 0}, {5, 1}}},
        {1613, {{1, 0}, {9, 1}, {6, 3}}},
        {1614, {{9, 0}, {10, 1}, {6, 2}, {7, 3}}},
        {1615, {{10, 0}, {11, 1}, {7, 2}, {8, 3}}},
        {1616, {{1, 0}, {12, 1}, {6, 3}}},
        {1617, {{12, 0}, {13, 1}, {6, 2}, {7, 3}}},
        {1618, {{13, 0}, {14, 1}, {7, 2}, {8, 3}}},
        {1620, {{1, 0}, {15, 1}}},
        {1621, {{15, 0}, {16, 1}}},
        {1622, {{16, 0}, {17, 1}}},
        {1623, {{1, 0}, {18, 1}, {15, 3}}},
        {1624, {{18, 0}, {19, 1}, {15, 2}, {16, 3}}},
        {1625, {{19, 0}, {20, 1}, {16, 2}, {17, 3}}},
        {1626, {{1, 0}, {21, 1}, {15, 3}}},
        {1627, {{21, 0}, {22, 1}, {15, 2}, {16, 3}}},
        {1628, {{22, 0}, {23, 1}, {16, 2}, {17, 3}}},
    };
    // The result is a reference, so a code without a row needs an empty list that outlives the
    // call.
    static const std::vector<Blend> none;
    const auto it = table.find(motionCode);
    return it == table.end() ? none : it->second;
}

// The table has at least 32 entries, so the equipment can write entries 0 to 2 whatever the core
// holds: 10 core animations give 32 entries, 40 give 40.
CallyModel::CallyModel(CalCoreModel* core, const std::string& creationName)
{
    const int count = core ? std::max(kIdentityEntries, core->getCoreAnimationCount()) : kIdentityEntries;
    m_animations.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_animations[static_cast<std::size_t>(i)] = i;
    Create(core, creationName);
}

// The buffer name means something only with the GL context it was made in, so both are handed
// over. The name stays 0 until the drawing code makes a buffer.
CallyModel::~CallyModel()
{
    DeleteBuffer(m_buffer.name, m_buffer.context);
}

// May be called again to replace the instance. The core is kept as a plain pointer and never
// deleted here, so it must outlive this object.
void CallyModel::Create(CalCoreModel* core, const std::string& creationName)
{
    m_core = core;
    m_equipment.clear();
    m_model.reset();
    if (!core)
        return;
    m_model = std::make_unique<CalModel>(core);
    if (creationName.empty()) {
        for (int mesh = 0; mesh < core->getCoreMeshCount(); ++mesh)
            m_model->attachMesh(mesh);
    } else if (core->getCoreMeshCount() > 0) {
        m_model->attachMesh(0);  // the body; equipment meshes come with SetEquipment
    }
    // Reaches only the meshes attached by now, so it follows the attaching; equipment put on later
    // is given its material by number.
    m_model->setMaterialSet(0);
    // A step of no time, so that the skeleton has a pose before the first draw.
    m_model->update(0.0f);
}

// A number outside the table passes through unchanged: with 32 entries, 40 gives 40 and -1 gives
// -1.
int CallyModel::GetAnimationEntry(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(m_animations.size()))
        return entry;
    return m_animations[static_cast<std::size_t>(entry)];
}

int CallyModel::AnimationId(const std::string& name) const
{
    return m_core ? m_core->getCoreAnimationId(name) : -1;
}

void CallyModel::setMotionBlend(const std::array<float, 4>& weights, int motionCode, float delay)
{
    m_weights = weights;
    if (!m_model)
        return;
    // The current action is dropped without a fade before the motion's cycles are weighted.
    StopAction(0.0f);
    CalMixer* mixer = m_model->getMixer();
    // Clearing under an unchanged code would fade out the very cycles that the loop below only
    // re-weights. The previous code starts as 0, so a first call with 0 clears nothing.
    if (motionCode != m_previousMotionCode) {
        const int count = static_cast<int>(mixer->getAnimationVector().size());
        for (int i = 0; i < count; ++i)
            mixer->clearCycle(GetAnimationEntry(i), delay);
    }
    // For code 1613 with weights 0.6, 0.3, 0, 0.1, entry 1 gets 0.6, entry 9 gets 0.3 and entry 6
    // gets 0.1; w2 goes unused.
    for (const Blend& blend : BlendsOf(motionCode))
        mixer->blendCycle(GetAnimationEntry(blend.entry), blend.weight < 0 ? 1.0f : weights[blend.weight], delay);
    m_previousMotionCode = motionCode;
}

void CallyModel::StopAction(float fade)
{
    if (m_currentAction < 0 || !m_model)
        return;
    const int old = m_currentAction;
    // Forgotten before any early return below, so the fading remainder no longer counts as the
    // current action.
    m_currentAction = -1;
    CalMixer* mixer = m_model->getMixer();
    mixer->removeAction(old);
    if (fade <= 0.0f)
        return;
    // Start it again near its end so that it fades out over its last `fade` seconds.
    mixer->executeAction(old, 0.0f, fade, 1.0f, false);
    // With a duration of 2 s and a fade of 0.3 s, the action is moved to 1.7 s. When the fade is
    // as long as the animation or longer, it plays from its start instead.
    CalCoreAnimation* core = m_core->getCoreAnimation(old);
    if (!core || core->getDuration() - fade <= 0.0f)
        return;
    // The running action is found by its core animation, so every listed action of that animation
    // is moved.
    for (CalAnimationAction* action : mixer->getAnimationActionList())
        if (action->getCoreAnimation() == core)
            action->setTime(core->getDuration() - fade);
}

void CallyModel::PlayActionOnce(int animation)
{
    if (m_model)
        m_model->getMixer()->executeAction(animation, 0.1f, 0.1f, 1.0f, false);
}

void CallyModel::SetSubmeshMaterial(int coreMesh, int submesh, int material)
{
    CalMesh* mesh = m_model ? m_model->getMesh(coreMesh) : nullptr;
    if (mesh && submesh >= 0 && submesh < mesh->getSubmeshCount())
        mesh->getSubmesh(submesh)->setCoreMaterialId(material);
}

void CallyModel::SetSubmeshMaterialSet(int coreMesh, int submesh, int materialSet)
{
    CalMesh* mesh = m_model ? m_model->getMesh(coreMesh) : nullptr;
    if (!mesh || submesh < 0 || submesh >= mesh->getSubmeshCount())
        return;
    CalSubmesh* sub = mesh->getSubmesh(submesh);
    // The core submesh names a material thread, and the thread and the set together pick the
    // material: thread 2 with set 1 takes the one the core model registered for that pair.
    if (CalCoreSubmesh* core = sub->getCoreSubmesh())
        sub->setCoreMaterialId(m_core->getCoreMaterialId(core->getCoreMaterialThreadId(), materialSet));
}

void CallyModel::Update(float seconds)
{
    if (m_model)
        m_model->update(seconds);
    // The full update has posed the skeleton, which settles any earlier Advance.
    m_posePending = false;
}

void CallyModel::Advance(float seconds)
{
    if (!m_model)
        return;
    // Only the mixer moves here; the bones keep their old pose until Pose or Update.
    m_model->getMixer()->updateAnimation(seconds);
    m_posePending = true;
}

void CallyModel::Pose()
{
    // The time has already been counted by Advance, so the update adds none: three advances of
    // 0.02 s cost one pose, at 0.06 s.
    if (m_posePending && m_model)
        m_model->update(0.0f);
    m_posePending = false;
}

// Does not mark a pose as pending, so Pose alone will not show the new time unless an Advance is
// outstanding.
void CallyModel::SetAnimationTime(float seconds)
{
    if (m_model)
        m_model->getMixer()->setAnimationTime(seconds);
}

void CallyModel::SetTimeFactor(float factor)
{
    if (m_model)
        m_model->getMixer()->setTimeFactor(factor);
}

bool CallyModel::AttachByName(const std::string& meshName, int materialId)
{
    const int id = m_core ? m_core->getCoreMeshId(meshName) : -1;
    if (id < 0 || !m_model || !m_model->attachMesh(id))
        return false;
    // Must follow the attaching, since the material is set on the instance's mesh. Only submesh 0
    // is given it.
    SetSubmeshMaterial(id, 0, materialId);
    return true;
}

void CallyModel::DetachByName(const std::string& meshName)
{
    const int id = m_core ? m_core->getCoreMeshId(meshName) : -1;
    if (id >= 0 && m_model)
        m_model->detachMesh(id);
}

void CallyMale::SetEquipment(const std::string& item, int materialId)
{
    if (item == m_equipment || !m_model)
        return;
    CalMixer* mixer = m_model->getMixer();
    // The old loops are cleared while the table still names them; once entries 0 to 2 are
    // rewritten, their numbers are lost and they would run on.
    for (int entry = 0; entry < 3; ++entry)
        mixer->clearCycle(GetAnimationEntry(entry), 0.0f);
    if (!m_equipment.empty()) {
        DetachByName(m_equipment + "_mesh.xmf");
        if (m_equipment == "cymbal")
            DetachByName("cymbalLeft18_mesh.xmf");
    }
    if (item.empty() || item == "None") {
        m_equipment.clear();
        // Empty-handed, all three poses play core animation 0.
        std::fill(m_animations.begin(), m_animations.begin() + 3, 0);
    } else {
        m_equipment = item;
        AttachByName(item + "_mesh.xmf", materialId);
        if (item == "cymbal")
            AttachByName("cymbalLeft18_mesh.xmf", materialId);
        m_animations[0] = AnimationId(item + "Attention_animation.xaf");
        m_animations[1] = AnimationId(item + "Play_animation.xaf");
        m_animations[2] = AnimationId(item + "Pop_animation.xaf");
    }
    // Without this, a figure already at attention would take the call below as a pose it holds and
    // be left with no loop, the old ones having just been cleared.
    m_pose = -1;  // the item's own loops
    SetMotionBlendUpper(kPoseAttention, 0.0f);
}

void CallyMale::SetMotionBlendUpper(int pose, float /*delay*/)
{
    if (!m_model || m_core->getCoreAnimationCount() < 3)
        return;
    // The pose asked for at every draw keeps its loop running: blended anew, the loop would start over at every
    // frame, and the mixer's clock with it.
    if (pose == m_pose)
        return;
    m_pose = pose;
    CalMixer* mixer = m_model->getMixer();
    for (int entry = 0; entry < 3; ++entry)
        mixer->clearCycle(GetAnimationEntry(entry), 0.0f);
    // Pose 1712 gives entry 2. A code outside the three, such as 1713, has its loops cleared above
    // and starts none.
    if (pose >= kPoseAttention && pose <= kPosePop)
        mixer->blendCycle(GetAnimationEntry(pose - kPoseAttention), 1.0f, 0.0f);
}

void CallyFemale::SetEquipment(const std::string& meshName, int materialId)
{
    if (meshName == m_equipment || !m_model)
        return;
    if (!m_equipment.empty()) {
        DetachByName(m_equipment);
        if (m_equipment == "guardFlagDown_mesh.xmf")
            DetachByName("guardFlag_mesh.xmf");
    }
    // Noted before the attaching is tried, so a name that fails is logged once and not tried again
    // while it is asked for repeatedly.
    m_equipment = meshName;
    const int id = m_core->getCoreMeshId(meshName);
    if (id == -1 || !m_model->attachMesh(id)) {
        wxLogError("CallyFemale::attachMesh - Failed to attach mesh name=%s meshId=%d", wxString::FromUTF8(meshName), id);
        return;
    }
    CalMesh* mesh = m_model->getMesh(id);
    if (!mesh)
        wxLogError("CallyFemale::attachMesh - model does not have mesh with meshId=%d", id);
    else if (mesh->getSubmeshCount() < 1)
        wxLogError("CallyFemale::attachMesh - model does not have submesh at position=0");
    else
        mesh->getSubmesh(0)->setCoreMaterialId(materialId);
}

void CallyFemale::PlayAction(int animation, float delay)
{
    if (animation == m_currentAction || !m_model)
        return;
    // Must come before the new number is stored, because StopAction reads the old one from the
    // same field.
    StopAction(delay);
    m_currentAction = animation;
    // The last argument locks the action on its final frame, where it stays until it is removed. A
    // negative number only stops the old action.
    if (animation >= 0)
        m_model->getMixer()->executeAction(animation, delay, 0.0f, 1.0f, true);
}

void CallyFemale::SetCycle(int animation, float /*delay*/)
{
    if (!m_model)
        return;
    if (animation == m_currentAction && animation >= 0)
        return;  // already looping: started again it would stand still at its first frame
    CalMixer* mixer = m_model->getMixer();
    if (m_currentAction >= 0)
        mixer->clearCycle(m_currentAction, 0.0f);
    // A negative number ends the old cycle and leaves none current.
    m_currentAction = animation;
    if (animation >= 0)
        mixer->blendCycle(animation, 0.5f, 0.0f);
}

} // namespace qvt::figures

#pragma once
// One animated body half of a figure (or the marker, or a prop's model): a Cal3D model instance on a core model,
// the table that maps the program's animation entries to core animations, the lower-body motion blends, the
// upper-body poses and the equipment meshes, and its GL drawing (CallyModelDraw.cpp).
//
// CallyMale is the upper body of "James" (items with their three pose animations) and the marker and props;
// CallyFemale is every lower body and the upper body of "Sally" (items given by mesh name, actions and a
// replaceable cycle).
//
// Lower-body motion codes blend cycles by table entry (entry i is core animation i of the lower body):
//   0     entry 0 at full weight (resting)
//   1610  1 at w0, 2 at w1        1611  2 at w0, 3 at w1        1612  4 at w0, 5 at w1   (forward, three speeds)
//   1613  1 at w0, 9 at w1, 6 at w3   1614  9, 10 at w0, w1; 6, 7 at w2, w3   1615  10, 11; 7, 8
//   1616  1 at w0, 12 at w1, 6 at w3  1617  12, 13; 6, 7                     1618  13, 14; 7, 8
//   1620  1 at w0, 15 at w1       1621  15, 16                 1622  16, 17             (backward)
//   1623  1 at w0, 18 at w1, 15 at w3  1624  18, 19; 15, 16                  1625  19, 20; 16, 17
//   1626  1 at w0, 21 at w1, 15 at w3  1627  21, 22; 15, 16                  1628  22, 23; 16, 17
// (1613 to 1618 and 1623 to 1628 are the crab in four quadrants; 1619 and any code without a row blend nothing.)
// A new code clears every cycle first; the same code again only re-weights its own cycles.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CalCoreModel;
class CalCoreSubmesh;
class CalModel;
class CalRenderer;
class CalSubmesh;

namespace qvt::figures {

class PosedFigures;

enum MotionCode : int {
    kMotionResting = 0,
    kMotionForward = 1610,
    kMotionBackward = 1620,
};

enum PoseCode : int {
    kPoseAttention = 1710,
    kPosePlaying = 1711,
    kPosePop = 1712,
    kPoseNamedAnimation = 1713,
};

class CallyModel {
public:
    // One cycle of a motion code: a table entry and the weight it takes (the index of w0..w3; -1 for 1.0).
    struct Blend {
        int entry;
        int weight;
    };
    // The cycles blended for a motion code; empty for a code without a row.
    static const std::vector<Blend>& BlendsOf(int motionCode);

    // creationName empty: every core mesh attached; otherwise only core mesh 0 (the body).
    CallyModel(CalCoreModel* core, const std::string& creationName);
    virtual ~CallyModel();
    CallyModel(const CallyModel&) = delete;
    CallyModel& operator=(const CallyModel&) = delete;

    virtual void PlayAction(int /*animation*/, float /*delay*/) {}
    virtual void SetEquipment(const std::string& item, int materialId) = 0;
    virtual void SetCycle(int /*animation*/, float /*delay*/) {}
    virtual void SetMotionBlendUpper(int /*pose*/, float /*delay*/) {}

    void Create(CalCoreModel* core, const std::string& creationName);
    void setMotionBlend(const std::array<float, 4>& weights, int motionCode, float delay);
    void StopAction(float fade);
    // A one-shot action (fade in and out 0.1 s) that leaves the current action alone.
    void PlayActionOnce(int animation);
    void SetSubmeshMaterial(int coreMesh, int submesh, int material);
    void SetSubmeshMaterialSet(int coreMesh, int submesh, int materialSet);
    // Draws the body half as it stands, in the lighter form of its faces when asked (a figure a few dozen pixels
    // tall); while a Gathering lives (figures/PosedFigures.h), gathers it into that batch, placed by the model-view
    // matrix in force, to be drawn with the other figures' parts of the same look.
    void Render(bool lighting, bool lighter = false);
    // Moves the animations on by the seconds and poses the skeleton for the new moment.
    void Update(float seconds);
    // Moves the animations on by the seconds and leaves the skeleton as it stands: a figure drawn far off (as the
    // simple figure) keeps its clock, so that it marches in step when it comes near, without the cost of a pose
    // nothing shows. The pose is made when it is next needed (Pose).
    void Advance(float seconds);
    // Poses the skeleton for the animations' moment, when they were only advanced since the last pose. Drawing,
    // collecting the form and reading the root bones do it first.
    void Pose();
    bool IsPosePending() const { return m_posePending; }
    void SetAnimationTime(float seconds);
    void SetTimeFactor(float factor);

    CalModel* GetCalModel() const { return m_model.get(); }
    CalCoreModel* GetCoreModel() const { return m_core; }
    int GetAnimationEntry(int entry) const;
    const std::string& GetEquipment() const { return m_equipment; }
    int GetCurrentAction() const { return m_currentAction; }
    int GetPreviousMotionCode() const { return m_previousMotionCode; }
    const std::array<float, 4>& GetMotionWeights() const { return m_weights; }

    // Compares the skeleton's pose with the one noted last; a changed pose starts a new revision. Drawing notes
    // the pose once, then asks for each submesh's vertices.
    void NotePose();
    // The submesh's vertices in the pose noted last, interleaved with their normals (x y z nx ny nz for each
    // vertex). They are worked out again only for a new pose, so a figure standing still costs no skinning from
    // one frame to the next.
    const float* SkinnedVertices(CalSubmesh& submesh);
    // The whole model in the pose noted now, for drawing many copies of it at once: each vertex as x y z nx ny nz,
    // and three indices into them for each triangle, every submesh after the other.
    void CollectForm(std::vector<float>& vertices, std::vector<unsigned int>& indices);
    // How many times a submesh's vertices were worked out (for tests of the reuse).
    std::uint64_t GetSkinningCount() const { return m_skinnings; }

    // The multitexture entry points, as the field state fetches them (fetched here on first need otherwise).
    using ActiveTextureFn = void (*)(unsigned int);
    static void SetMultitexture(ActiveTextureFn active, ActiveTextureFn clientActive);

protected:
    void renderMesh(bool lighting);
    bool AttachByName(const std::string& meshName, int materialId);
    void DetachByName(const std::string& meshName);
    int AnimationId(const std::string& name) const;

    std::unique_ptr<CalModel> m_model;
    // Entry i names core animation i, except where the equipment sets entries 0 to 2.
    std::vector<int> m_animations;
    int m_currentAction = -1;
    std::array<float, 4> m_weights{};
    int m_previousMotionCode = 0;
    std::string m_equipment;
    CalCoreModel* m_core = nullptr;

private:
    struct Skin {
        std::vector<float> data;
        std::uint64_t revision = 0;
    };
    // By core submesh, whose vertices and weights alone (with the pose) decide the result: a mesh taken off and
    // put on again finds its vertices still there.
    std::unordered_map<const CalCoreSubmesh*, Skin> m_skins;
    std::vector<float> m_pose, m_poseScratch;
    std::uint64_t m_poseRevision = 1;
    bool m_posePending = false;
    std::uint64_t m_skinnings = 0;

    // What renderMesh draws: each attached submesh with faces (CallyModelDraw.cpp).
    struct Part;
    // The parts in the pose noted now, between the renderer's begin (false when it would not begin) and its end.
    bool BeginParts(std::vector<Part>& parts);
    void CollectParts(CalRenderer& renderer, std::vector<Part>& parts);
    void Gather(PosedFigures& batch, bool lighting);
    // The body half's vertex buffer: the posed vertices and normals of its parts one after the other, then their
    // texture coordinates; laid out anew when the parts change, its vertices written again for a new pose.
    struct VertexBuffer {
        unsigned int name = 0;
        void* context = nullptr;
        std::vector<const CalCoreSubmesh*> layout;
        std::vector<int> firstVertex;
        int vertices = 0;
        std::uint64_t revision = 0;
    };
    // True when the parts are drawn from buffer objects; false leaves them to the client arrays.
    bool DrawFromBuffers(const std::vector<Part>& parts, bool lighting);
    void DrawFromClientArrays(const std::vector<Part>& parts, bool lighting);
    VertexBuffer m_buffer;
    // The form of the draw under way.
    bool m_lighter = false;
};

class CallyMale : public CallyModel {
public:
    using CallyModel::CallyModel;
    // The item's mesh (item + "_mesh.xmf"; the cymbals also "cymbalLeft18_mesh.xmf") and its three poses
    // (item + "Attention_animation.xaf", "Play", "Pop") as entries 0 to 2; "None" or empty carries nothing.
    void SetEquipment(const std::string& item, int materialId) override;
    // 1710 attention (entry 0), 1711 playing (1), 1712 pop (2), at once; the pose already held changes nothing.
    void SetMotionBlendUpper(int pose, float delay) override;

private:
    int m_pose = -1;
};

class CallyFemale : public CallyModel {
public:
    using CallyModel::CallyModel;
    // Carries the core mesh of that name ("guardFlagDown_mesh.xmf" also takes "guardFlag_mesh.xmf" off).
    void SetEquipment(const std::string& meshName, int materialId) override;
    // A one-shot action that holds its last frame.
    void PlayAction(int animation, float delay) override;
    // Replaces the current cycle; the cycle already looping goes on.
    void SetCycle(int animation, float delay) override;
};

} // namespace qvt::figures

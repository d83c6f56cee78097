// A body half drawn in GL: every attached submesh in its material colours, textured (one colour map, or a colour
// map on unit 0 and an alpha map on unit 1) when the performer textures are switched on. The posed vertices of
// each submesh are kept while the skeleton holds its pose; faces and texture coordinates are the core model's,
// which every figure of its kind shares. With buffer objects the faces lie in the core model's shared index
// buffer and the posed vertices in the body half's own vertex buffer (figures/MeshBuffers.h), and submeshes one
// after the other in the same colours and textures go out in one draw; without them, from client arrays, one
// draw for each submesh. A figure drawn a few dozen pixels tall draws the lighter form of its faces
// (figures/LighterFaces.h) on the same vertices. A part whose faces close round a solid is drawn with its back
// faces culled (figures/ClosedSurface.h): they would be hidden behind its front faces all the same. In a display
// pass the parts are gathered instead and drawn with the other figures' parts of their look (figures/PosedFigures.h).

#include "figures/CallyModel.h"

#include "figures/ClosedSurface.h"
#include "figures/LighterFaces.h"
#include "figures/FigureLook.h"
#include "figures/MeshBuffers.h"
#include "figures/PosedFigures.h"
#include "foundation/GLContext.h"
#include "foundation/GlobalSettings.h"

#include <cal3d/bone.h>
#include <cal3d/coremodel.h>
#include <cal3d/corematerial.h>
#include <cal3d/coresubmesh.h>
#include <cal3d/mesh.h>
#include <cal3d/model.h>
#include <cal3d/physique.h>
#include <cal3d/renderer.h>
#include <cal3d/skeleton.h>
#include <cal3d/submesh.h>

#include <wx/log.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <vector>

namespace qvt::figures {

void CallyModel::Render(bool lighting, bool lighter)
{
    m_lighter = lighter;
    if (PosedFigures* batch = Gathering::Current()) {
        Gather(*batch, lighting);
        return;
    }
    renderMesh(lighting);
}

void CallyModel::NotePose()
{
    Pose();
    CalSkeleton* skeleton = m_model ? m_model->getSkeleton() : nullptr;
    if (!skeleton)
        return;
    m_poseScratch.clear();
    for (CalBone* bone : skeleton->getVectorBone()) {
        const CalVector& t = bone->getTranslationBoneSpace();
        const CalQuaternion& r = bone->getRotationBoneSpace();
        m_poseScratch.insert(m_poseScratch.end(), {t.x, t.y, t.z, r.x, r.y, r.z, r.w});
    }
    if (m_poseScratch == m_pose)
        return;
    m_pose.swap(m_poseScratch);
    ++m_poseRevision;
}

const float* CallyModel::SkinnedVertices(CalSubmesh& submesh)
{
    Skin& skin = m_skins[submesh.getCoreSubmesh()];
    const std::size_t size = static_cast<std::size_t>(std::max(submesh.getVertexCount(), 0)) * 6;
    if (skin.revision != m_poseRevision || skin.data.size() != size) {
        skin.data.resize(size);
        if (size > 0 && submesh.hasInternalData()) {
            // A submesh that keeps its own vertices (springs) has them worked out with the model's update.
            const std::vector<CalVector>& vertices = submesh.getVectorVertex();
            const std::vector<CalVector>& normals = submesh.getVectorNormal();
            for (std::size_t v = 0; v < size / 6 && v < vertices.size() && v < normals.size(); ++v) {
                std::copy_n(&vertices[v].x, 3, &skin.data[v * 6]);
                std::copy_n(&normals[v].x, 3, &skin.data[v * 6 + 3]);
            }
        } else if (size > 0) {
            m_model->getPhysique()->calculateVerticesAndNormals(&submesh, skin.data.data());
        }
        skin.revision = m_poseRevision;
        ++m_skinnings;
    }
    return skin.data.data();
}

void CallyModel::CollectForm(std::vector<float>& vertices, std::vector<unsigned int>& indices)
{
    vertices.clear();
    indices.clear();
    if (!m_model)
        return;
    NotePose();
    for (CalMesh* mesh : m_model->getVectorMesh())
        for (CalSubmesh* submesh : mesh->getVectorSubmesh()) {
            CalCoreSubmesh* core = submesh->getCoreSubmesh();
            const int vertexCount = submesh->getVertexCount();
            const int faceCount = submesh->getFaceCount();
            if (!core || vertexCount <= 0 || faceCount <= 0 ||
                static_cast<int>(core->getVectorFace().size()) < faceCount)
                continue;
            const unsigned int first = static_cast<unsigned int>(vertices.size() / 6);
            const float* skinned = SkinnedVertices(*submesh);
            vertices.insert(vertices.end(), skinned, skinned + static_cast<std::size_t>(vertexCount) * 6);
            const std::vector<CalCoreSubmesh::Face>& faces = core->getVectorFace();
            for (int face = 0; face < faceCount; ++face)
                for (int corner = 0; corner < 3; ++corner)
                    indices.push_back(first + static_cast<unsigned int>(
                                                  faces[static_cast<std::size_t>(face)].vertexId[corner]));
        }
}

// A part as the body half draws it: an attached submesh with faces, and its look.
struct CallyModel::Part {
    CalSubmesh* submesh = nullptr;
    CalCoreSubmesh* core = nullptr;
    int faces = 0;
    int vertices = 0;
    const float* coordinates = nullptr;  // texture coordinates (layer 0), null without
    // The lighter form's faces, when the figure is drawn in it (null in the full form).
    const std::vector<unsigned int>* lighter = nullptr;
    Look look;
    bool culled = false;  // drawn with its back faces culled
};

void CallyModel::CollectParts(CalRenderer& renderer, std::vector<Part>& parts)
{
    NotePose();
    const bool textures = GlobalSettings::GetInstance()->GetPerformerTexturesEnabled();
    // A caller that culls already keeps its culling.
    const bool mayCull = m_core && !glIsEnabled(GL_CULL_FACE) && BackFacesMayBeCulled();
    // Faces and texture coordinates are the core submesh's own, shared by every figure of the core model; only
    // the posed vertices and normals are the figure's.
    parts.clear();
    const std::vector<CalMesh*>& meshes = m_model->getVectorMesh();
    for (int mesh = 0; mesh < static_cast<int>(meshes.size()); ++mesh) {
        const std::vector<CalSubmesh*>& submeshes = meshes[static_cast<std::size_t>(mesh)]->getVectorSubmesh();
        for (int index = 0; index < static_cast<int>(submeshes.size()); ++index) {
            CalSubmesh& submesh = *submeshes[static_cast<std::size_t>(index)];
            CalCoreSubmesh* core = submesh.getCoreSubmesh();
            const int faceCount = submesh.getFaceCount();
            if (!core || submesh.getVertexCount() <= 0 || faceCount <= 0 ||
                static_cast<int>(core->getVectorFace().size()) < faceCount || !renderer.selectMeshSubmesh(mesh, index))
                continue;
            Part part;
            part.submesh = &submesh;
            part.core = core;
            part.faces = faceCount;
            part.vertices = submesh.getVertexCount();
            const auto& layers = core->getVectorVectorTextureCoordinate();
            if (!layers.empty() && static_cast<int>(layers[0].size()) >= part.vertices)
                part.coordinates = &layers[0][0].u;
            part.look = LookOf(renderer, textures && part.coordinates);
            if (m_lighter && m_core)
                part.lighter = &LighterFacesOf(*m_core, *core);
            if (mayCull) {
                const ClosedForms& closed = ClosedFormsOf(*m_core, *core);
                part.culled = part.lighter ? closed.lighter : closed.full;
            }
            parts.push_back(part);
        }
    }
}

bool CallyModel::BeginParts(std::vector<Part>& parts)
{
    CalRenderer* renderer = m_model ? m_model->getRenderer() : nullptr;
    if (!renderer) {
        wxLogError("CallyModel::renderMesh calModel doesn't exist");
        return false;
    }
    if (!renderer->beginRendering()) {
        wxLogStatus("CallyModel::renderMesh Not rendering.");
        return false;
    }
    CollectParts(*renderer, parts);
    return true;
}

void CallyModel::Gather(PosedFigures& batch, bool lighting)
{
    static std::vector<Part> parts;
    if (!BeginParts(parts))
        return;
    std::array<float, 16> modelview;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    static_assert(sizeof(CalCoreSubmesh::Face) == 3 * sizeof(unsigned int), "faces are three 32-bit indices");
    for (const Part& part : parts) {
        const float* coordinates = part.look.units > 0 ? part.coordinates : nullptr;
        const float* vertices = SkinnedVertices(*part.submesh);
        if (part.lighter) {
            // Only the vertices the lighter faces name are placed and drawn.
            const CompactFaces& compact = CompactLighterFacesOf(*m_core, *part.core);
            if (!compact.vertices.empty() && compact.vertices.back() < static_cast<unsigned int>(part.vertices)) {
                batch.Add(part.look, part.culled, lighting, modelview, vertices, coordinates, compact.vertices.data(),
                          static_cast<int>(compact.vertices.size()), compact.indices.data(),
                          static_cast<int>(compact.indices.size()));
                continue;
            }
        }
        const unsigned int* indices =
            part.lighter ? part.lighter->data()
                         : reinterpret_cast<const unsigned int*>(part.core->getVectorFace().data());
        const int count = part.lighter ? static_cast<int>(part.lighter->size()) : part.faces * 3;
        batch.Add(part.look, part.culled, lighting, modelview, vertices, coordinates, nullptr, part.vertices, indices,
                  count);
    }
    m_model->getRenderer()->endRendering();
}

void CallyModel::renderMesh(bool lighting)
{
    static std::vector<Part> parts;
    if (!BeginParts(parts))
        return;
    glPolygonMode(GL_FRONT, GL_FILL);
    if (lighting) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_NORMALIZE);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    if (!DrawFromBuffers(parts, lighting))
        DrawFromClientArrays(parts, lighting);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (lighting) {
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        glDisable(GL_NORMALIZE);
    }
    m_model->getRenderer()->endRendering();
}

void CallyModel::DrawFromClientArrays(const std::vector<Part>& parts, bool lighting)
{
    static_assert(sizeof(CalCoreSubmesh::Face) == 3 * sizeof(GLuint), "faces are three 32-bit indices");
    Culling culling;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        culling.Set(part.culled);
        if (i == 0 || !part.look.SameColours(parts[i - 1].look))
            ApplyColours(part.look, lighting);
        const float* skinned = SkinnedVertices(*part.submesh);
        glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), skinned);
        glNormalPointer(GL_FLOAT, 6 * sizeof(float), skinned + 3);
        EnableTextures(part.look, part.coordinates);
        if (part.lighter)
            glDrawElements(GL_TRIANGLES, static_cast<int>(part.lighter->size()), GL_UNSIGNED_INT, part.lighter->data());
        else
            glDrawElements(GL_TRIANGLES, part.faces * 3, GL_UNSIGNED_INT, part.core->getVectorFace().data());
        DisableTextures(part.look);
    }
}

bool CallyModel::DrawFromBuffers(const std::vector<Part>& parts, bool lighting)
{
    const BufferApi* api = BufferObjects();
    const SharedFaces* faces = api && m_core && !parts.empty() ? SharedFacesOf(*m_core) : nullptr;
    if (!faces)
        return false;
    static std::vector<const FaceRange*> ranges;
    ranges.clear();
    for (const Part& part : parts) {
        const auto found = faces->ranges.find(part.core);
        if (found == faces->ranges.end() || found->second.full.indices < part.faces * 3)
            return false;
        ranges.push_back(part.lighter ? &found->second.lighter : &found->second.full);
    }

    // The buffer, laid out for these parts: made anew in this context, or when the parts changed.
    void* context = gl::CurrentContext();
    if (m_buffer.name != 0 && (m_buffer.context != context || !api->isBuffer(m_buffer.name)))
        DeleteBuffer(m_buffer.name, m_buffer.context);
    bool same = m_buffer.name != 0 && m_buffer.layout.size() == parts.size();
    for (std::size_t i = 0; same && i < parts.size(); ++i)
        same = m_buffer.layout[i] == parts[i].core;
    if (m_buffer.name == 0) {
        api->genBuffers(1, &m_buffer.name);
        m_buffer.context = context;
    }
    api->bindBuffer(GL_ARRAY_BUFFER, m_buffer.name);
    constexpr std::size_t kVertexBytes = 6 * sizeof(float), kCoordinateBytes = 2 * sizeof(float);
    if (!same) {
        m_buffer.layout.clear();
        m_buffer.firstVertex.clear();
        m_buffer.vertices = 0;
        for (const Part& part : parts) {
            m_buffer.layout.push_back(part.core);
            m_buffer.firstVertex.push_back(m_buffer.vertices);
            m_buffer.vertices += part.vertices;
        }
        const std::size_t vertices = static_cast<std::size_t>(m_buffer.vertices);
        api->bufferData(GL_ARRAY_BUFFER, static_cast<std::ptrdiff_t>(vertices * (kVertexBytes + kCoordinateBytes)),
                        nullptr, GL_DYNAMIC_DRAW);
        std::vector<float> coordinates(vertices * 2, 0.0f);
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].coordinates)
                std::copy_n(parts[i].coordinates, static_cast<std::size_t>(parts[i].vertices) * 2,
                            coordinates.begin() + 2 * m_buffer.firstVertex[i]);
        api->bufferSubData(GL_ARRAY_BUFFER, static_cast<std::ptrdiff_t>(vertices * kVertexBytes),
                           static_cast<std::ptrdiff_t>(vertices * kCoordinateBytes), coordinates.data());
        m_buffer.revision = 0;
    }
    if (m_buffer.revision != m_poseRevision) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            api->bufferSubData(GL_ARRAY_BUFFER, static_cast<std::ptrdiff_t>(m_buffer.firstVertex[i] * kVertexBytes),
                               static_cast<std::ptrdiff_t>(parts[i].vertices * kVertexBytes),
                               SkinnedVertices(*parts[i].submesh));
        m_buffer.revision = m_poseRevision;
    }

    glVertexPointer(3, GL_FLOAT, kVertexBytes, nullptr);
    glNormalPointer(GL_FLOAT, kVertexBytes, reinterpret_cast<const void*>(3 * sizeof(float)));
    const void* coordinates =
        reinterpret_cast<const void*>(static_cast<std::size_t>(m_buffer.vertices) * kVertexBytes);
    api->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, faces->buffer);
    // Parts one after the other with the same look and culling go out together.
    static std::vector<int> counts, bases;
    static std::vector<const void*> offsets;
    Culling culling;
    for (std::size_t first = 0; first < parts.size();) {
        std::size_t end = first + 1;
        while (end < parts.size() && parts[end].look == parts[first].look && parts[end].culled == parts[first].culled)
            ++end;
        culling.Set(parts[first].culled);
        const Look& look = parts[first].look;
        if (first == 0 || !look.SameColours(parts[first - 1].look))
            ApplyColours(look, lighting);
        EnableTextures(look, coordinates);
        counts.clear();
        bases.clear();
        offsets.clear();
        for (std::size_t i = first; i < end; ++i) {
            counts.push_back(parts[i].lighter ? ranges[i]->indices : parts[i].faces * 3);
            offsets.push_back(reinterpret_cast<const void*>(ranges[i]->offset));
            bases.push_back(m_buffer.firstVertex[i]);
        }
        if (api->multiDrawElementsBaseVertex)
            api->multiDrawElementsBaseVertex(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                                             static_cast<int>(counts.size()), bases.data());
        else
            for (std::size_t i = 0; i < counts.size(); ++i)
                api->drawElementsBaseVertex(GL_TRIANGLES, counts[i], GL_UNSIGNED_INT, offsets[i], bases[i]);
        DisableTextures(look);
        first = end;
    }
    api->bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    api->bindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

} // namespace qvt::figures

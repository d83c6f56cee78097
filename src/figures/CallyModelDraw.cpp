// A body half drawn with GL client arrays: every submesh in its material colours, textured (one colour map, or a
// colour map on unit 0 and an alpha map on unit 1) when the performer textures are switched on. The posed
// vertices of each submesh are kept while the skeleton holds its pose; faces and texture coordinates are read
// straight from the core model that every figure of its kind shares.

#include "figures/CallyModel.h"

#include "figures/MapTexture.h"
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
#include <vector>

namespace qvt::figures {

namespace {

CallyModel::ActiveTextureFn& ActiveTexture()
{
    static CallyModel::ActiveTextureFn function = nullptr;
    return function;
}

CallyModel::ActiveTextureFn& ClientActiveTexture()
{
    static CallyModel::ActiveTextureFn function = nullptr;
    return function;
}

bool HaveMultitexture()
{
    if (!ActiveTexture())
        ActiveTexture() = reinterpret_cast<CallyModel::ActiveTextureFn>(gl::GetProcAddress("glActiveTextureARB"));
    if (!ClientActiveTexture())
        ClientActiveTexture() =
            reinterpret_cast<CallyModel::ActiveTextureFn>(gl::GetProcAddress("glClientActiveTextureARB"));
    return ActiveTexture() && ClientActiveTexture();
}

void SetMaterial(CalRenderer& renderer, bool lighting)
{
    unsigned char colour[4];
    float ambient[4], diffuse[4], specular[4];
    renderer.getAmbientColor(colour);
    for (int i = 0; i < 4; ++i)
        ambient[i] = colour[i] / 255.0f;
    renderer.getDiffuseColor(colour);
    for (int i = 0; i < 4; ++i)
        diffuse[i] = colour[i] / 255.0f;
    renderer.getSpecularColor(colour);
    for (int i = 0; i < 4; ++i)
        specular[i] = colour[i] / 255.0f;
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 64.0f);
    if (!lighting)
        glColor4fv(diffuse);
}

// The texture name of a map of the submesh's material, made when it is pending.
unsigned int MapName(CalRenderer& renderer, int map)
{
    auto* texture = static_cast<MapTexture*>(renderer.getMapUserData(map));
    return texture ? texture->Resolve() : 0;
}

void EnableUnit(unsigned int unit, unsigned int texture, const float* coordinates)
{
    ActiveTexture()(unit);
    ClientActiveTexture()(unit);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
}

void DisableUnit(unsigned int unit)
{
    ActiveTexture()(unit);
    ClientActiveTexture()(unit);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

} // namespace

void CallyModel::SetMultitexture(ActiveTextureFn active, ActiveTextureFn clientActive)
{
    ActiveTexture() = active;
    ClientActiveTexture() = clientActive;
}

void CallyModel::Render(bool lighting)
{
    renderMesh(lighting);
}

void CallyModel::NotePose()
{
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

void CallyModel::renderMesh(bool lighting)
{
    CalRenderer* renderer = m_model ? m_model->getRenderer() : nullptr;
    if (!renderer) {
        wxLogError("CallyModel::renderMesh calModel doesn't exist");
        return;
    }
    if (!renderer->beginRendering()) {
        wxLogStatus("CallyModel::renderMesh Not rendering.");
        return;
    }
    NotePose();
    glPolygonMode(GL_FRONT, GL_FILL);
    if (lighting) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_NORMALIZE);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    const bool textures = GlobalSettings::GetInstance()->GetPerformerTexturesEnabled();
    // Faces and texture coordinates are the core submesh's own, shared by every figure of the core model; only
    // the posed vertices and normals are the figure's.
    const std::vector<CalMesh*>& meshes = m_model->getVectorMesh();
    for (int mesh = 0; mesh < static_cast<int>(meshes.size()); ++mesh) {
        const std::vector<CalSubmesh*>& submeshes = meshes[static_cast<std::size_t>(mesh)]->getVectorSubmesh();
        for (int index = 0; index < static_cast<int>(submeshes.size()); ++index) {
            CalSubmesh& submesh = *submeshes[static_cast<std::size_t>(index)];
            CalCoreSubmesh* core = submesh.getCoreSubmesh();
            const int faceCount = submesh.getFaceCount();
            if (!core || submesh.getVertexCount() <= 0 || faceCount <= 0 ||
                static_cast<int>(core->getVectorFace().size()) < faceCount || !renderer->selectMeshSubmesh(mesh, index))
                continue;
            SetMaterial(*renderer, lighting);
            const float* skinned = SkinnedVertices(submesh);
            glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), skinned);
            glNormalPointer(GL_FLOAT, 6 * sizeof(float), skinned + 3);

            const auto& layers = core->getVectorVectorTextureCoordinate();
            const float* coordinates = !layers.empty() && static_cast<int>(layers[0].size()) >= submesh.getVertexCount()
                                           ? &layers[0][0].u
                                           : nullptr;
            const int maps = textures && coordinates ? renderer->getMapCount() : 0;
            const bool two = maps >= 2 && HaveMultitexture();
            if (maps == 1 || (maps >= 2 && !two)) {
                const unsigned int name = MapName(*renderer, 0);
                if (name == 0) {
                    wxLogError("CallyModel::renderMesh texture0 does not exist");
                } else {
                    glEnable(GL_TEXTURE_2D);
                    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                    glBindTexture(GL_TEXTURE_2D, name);
                    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
                }
            } else if (two) {
                const unsigned int colour = MapName(*renderer, 0), alpha = MapName(*renderer, 1);
                if (colour == 0)
                    wxLogError("CallyModel::renderMesh alpha texture0 does not exist");
                else
                    EnableUnit(GL_TEXTURE0, colour, coordinates);
                if (alpha == 0)
                    wxLogError("CallyModel::renderMesh alpha texture1 does not exist");
                else
                    EnableUnit(GL_TEXTURE1, alpha, coordinates);
            }

            static_assert(sizeof(CalCoreSubmesh::Face) == 3 * sizeof(GLuint), "faces are three 32-bit indices");
            glDrawElements(GL_TRIANGLES, faceCount * 3, GL_UNSIGNED_INT, core->getVectorFace().data());

            if (two) {
                DisableUnit(GL_TEXTURE1);
                DisableUnit(GL_TEXTURE0);
            } else if (maps >= 1) {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                glDisable(GL_TEXTURE_2D);
            }
        }
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (lighting) {
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        glDisable(GL_NORMALIZE);
    }
    renderer->endRendering();
}

} // namespace qvt::figures

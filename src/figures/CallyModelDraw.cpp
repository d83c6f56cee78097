// A body half drawn with GL client arrays: every submesh in its material colours, textured (one colour map, or a
// colour map on unit 0 and an alpha map on unit 1) when the performer textures are switched on.

#include "figures/CallyModel.h"

#include "figures/MapTexture.h"
#include "foundation/GLContext.h"
#include "foundation/GlobalSettings.h"

#include <cal3d/coremodel.h>
#include <cal3d/corematerial.h>
#include <cal3d/coresubmesh.h>
#include <cal3d/mesh.h>
#include <cal3d/model.h>
#include <cal3d/renderer.h>
#include <cal3d/submesh.h>

#include <wx/log.h>

#include <GL/gl.h>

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

// Buffers that live for the run and grow with the largest submesh drawn: a figure's draw takes no memory.
struct DrawBuffers {
    std::vector<float> vertices, normals, coordinates;
    std::vector<CalIndex> faces;
};

DrawBuffers& Buffers()
{
    static DrawBuffers buffers;
    return buffers;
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
    glPolygonMode(GL_FRONT, GL_FILL);
    if (lighting) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_NORMALIZE);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    const bool textures = GlobalSettings::GetInstance()->GetPerformerTexturesEnabled();
    DrawBuffers& b = Buffers();
    for (int mesh = 0; mesh < renderer->getMeshCount(); ++mesh)
        for (int submesh = 0; submesh < renderer->getSubmeshCount(mesh); ++submesh) {
            if (!renderer->selectMeshSubmesh(mesh, submesh))
                continue;
            SetMaterial(*renderer, lighting);
            const int vertexCount = renderer->getVertexCount();
            if (vertexCount <= 0)
                continue;
            const std::size_t vertices = static_cast<std::size_t>(vertexCount);
            if (b.vertices.size() < vertices * 3) {
                b.vertices.resize(vertices * 3);
                b.normals.resize(vertices * 3);
            }
            if (b.coordinates.size() < vertices * 2)
                b.coordinates.resize(vertices * 2);
            const std::size_t faces = static_cast<std::size_t>(renderer->getFaceCount());
            if (b.faces.size() < faces * 3)
                b.faces.resize(faces * 3);
            renderer->getVertices(b.vertices.data());
            renderer->getNormals(b.normals.data());
            const int coordinateCount = renderer->getTextureCoordinates(0, b.coordinates.data());
            const int faceCount = renderer->getFaces(b.faces.data());
            glVertexPointer(3, GL_FLOAT, 0, b.vertices.data());
            glNormalPointer(GL_FLOAT, 0, b.normals.data());

            const int maps = textures && coordinateCount > 0 ? renderer->getMapCount() : 0;
            const bool two = maps >= 2 && HaveMultitexture();
            if (maps == 1 || (maps >= 2 && !two)) {
                const unsigned int name = MapName(*renderer, 0);
                if (name == 0) {
                    wxLogError("CallyModel::renderMesh texture0 does not exist");
                } else {
                    glEnable(GL_TEXTURE_2D);
                    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                    glBindTexture(GL_TEXTURE_2D, name);
                    glTexCoordPointer(2, GL_FLOAT, 0, b.coordinates.data());
                }
            } else if (two) {
                const unsigned int colour = MapName(*renderer, 0), alpha = MapName(*renderer, 1);
                if (colour == 0)
                    wxLogError("CallyModel::renderMesh alpha texture0 does not exist");
                else
                    EnableUnit(GL_TEXTURE0, colour, b.coordinates.data());
                if (alpha == 0)
                    wxLogError("CallyModel::renderMesh alpha texture1 does not exist");
                else
                    EnableUnit(GL_TEXTURE1, alpha, b.coordinates.data());
            }

            glDrawElements(GL_TRIANGLES, faceCount * 3, GL_UNSIGNED_INT, b.faces.data());

            if (two) {
                DisableUnit(GL_TEXTURE1);
                DisableUnit(GL_TEXTURE0);
            } else if (maps >= 1) {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                glDisable(GL_TEXTURE_2D);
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

#include "field/FigureBatch.h"

#include "figures/ClosedSurface.h"
#include "figures/Placement.h"
#include "foundation/RasterHandOff.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace qvt::field {

void FigureBatch::SetForm(std::vector<float> vertices, std::vector<unsigned int> indices)
{
    m_form = std::move(vertices);
    m_indices = std::move(indices);
    m_closed = qvt::figures::EnclosesFromOutside(m_indices, m_form.data(), m_form.size() / 6, 6);
}

void FigureBatch::Add(const std::array<float, 16>& modelview, const std::array<float, 3>& colour)
{
    m_copies.push_back(Copy{modelview, colour});
}

namespace {

bool& DrawnAsDue()
{
    static bool enabled = true;
    return enabled;
}

} // namespace

void SetFigureBatchDrawnAsDue(bool enabled)
{
    DrawnAsDue() = enabled;
}

bool FigureBatch::IsDue() const
{
    return DrawnAsDue() && m_copies.size() >= kCopiesDue;
}

void FigureBatch::Flush()
{
    const std::size_t vertices = m_form.size() / 6;
    if (m_copies.empty() || vertices == 0 || m_indices.empty()) {
        m_copies.clear();
        return;
    }
    // Each copy's vertices and normals placed by its matrix, its colour on every vertex.
    m_vertices.resize(m_copies.size() * vertices * 6);
    m_colours.resize(m_copies.size() * vertices * 4);
    float* out = m_vertices.data();
    unsigned char* colour = m_colours.data();
    // The copies are drawn in the eye's space: a copy mirrored by its matrix turns its faces over.
    bool turned = false;
    for (const Copy& copy : m_copies) {
        const qvt::figures::Placement placement(copy.modelview);
        turned = turned || placement.Determinant() <= 0.0f;
        const unsigned char rgba[4] = {static_cast<unsigned char>(std::lround(copy.colour[0] * 255.0f)),
                                       static_cast<unsigned char>(std::lround(copy.colour[1] * 255.0f)),
                                       static_cast<unsigned char>(std::lround(copy.colour[2] * 255.0f)), 255};
        for (std::size_t v = 0; v < vertices; ++v) {
            placement.Place(&m_form[v * 6], out);
            out += 6;
            colour = std::copy_n(rgba, 4, colour);
        }
    }
    // The copies go out in draws of some thousand vertices each: one draw of them all costs the software
    // renderer fresh buffers of its size (and their pages) every frame. The indices count from a draw's first
    // vertex, the same for every full draw.
    const std::size_t perDraw = std::max<std::size_t>(1, 8192 / vertices);
    m_drawIndices.resize(std::min(m_copies.size(), perDraw) * m_indices.size());
    for (std::size_t c = 0; c * m_indices.size() < m_drawIndices.size(); ++c)
        for (std::size_t i = 0; i < m_indices.size(); ++i)
            m_drawIndices[c * m_indices.size() + i] = static_cast<unsigned int>(c * vertices + m_indices[i]);

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // The material by the vertex colour: ambient and diffuse alike, so the light model's ambient carries the
    // ambient's share of the colour; no specular, no emission.
    float ambient[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    for (int i = 0; i < 3; ++i)
        ambient[i] *= kAmbientShare;
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT, GL_EMISSION, none);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_NORMALIZE);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (m_closed && !turned && !glIsEnabled(GL_CULL_FACE) && qvt::figures::BackFacesMayBeCulled()) {
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    qvt::gl::RasterHandOff handOff;
    for (std::size_t first = 0; first < m_copies.size(); first += perDraw) {
        const std::size_t copies = std::min(perDraw, m_copies.size() - first);
        const float* at = m_vertices.data() + first * vertices * 6;
        glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), at);
        glNormalPointer(GL_FLOAT, 6 * sizeof(float), at + 3);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colours.data() + first * vertices * 4);
        glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(copies * vertices - 1),
                            static_cast<GLsizei>(copies * m_indices.size()), GL_UNSIGNED_INT, m_drawIndices.data());
        handOff.Sent(copies * vertices);
    }
    handOff.Now();
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    m_copies.clear();
}

} // namespace qvt::field

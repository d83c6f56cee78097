/*
 * Collects textured quads as vertices already in eye space and draws them later with few GL calls.
 * A caller takes CurrentState while its matrix and colour are set, passes it to Add for each quad,
 * and calls Flush at the end of the pass. Add transforms the corners on the CPU, so Flush can draw
 * quads from different matrices under one identity matrix. The vertices and runs grow together and
 * are cleared together, since each run names a range of the vertex array.
 */
#include "field/SpriteBatch.h"

#include <GL/gl.h>

namespace qvt::field {

namespace {

// Multiplies by the column-major matrix with z = 0 and w = 1, so m[12] to m[14] are the
// translation. The resulting w is dropped, which suits matrices without a perspective part.
SpriteVertex Transformed(const SpriteState& state, float x, float y, float u, float v)
{
    const std::array<float, 16>& m = state.modelview;
    return SpriteVertex{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], m[2] * x + m[6] * y + m[14],
                        u, v, state.colour};
}

} // namespace

void SpriteBatch::Add(const SpriteState& state, const TextureRegion& region, float cx, float cy, float hx, float hy)
{
    // Compares with the last run alone, so textures A, B, A make three runs and the drawing order
    // is kept.
    if (m_runs.empty() || m_runs.back().texture != region.texture || m_runs.back().depthTest != state.depthTest)
        m_runs.push_back(Run{region.texture, state.depthTest, m_vertices.size(), 0});
    // The corners go top left, bottom left, bottom right, top right, counter-clockwise as GL_QUADS
    // expects; v0 belongs to the top edge.
    m_vertices.push_back(Transformed(state, cx - hx, cy + hy, region.u0, region.v0));
    m_vertices.push_back(Transformed(state, cx - hx, cy - hy, region.u0, region.v1));
    m_vertices.push_back(Transformed(state, cx + hx, cy - hy, region.u1, region.v1));
    m_vertices.push_back(Transformed(state, cx + hx, cy + hy, region.u1, region.v0));
    m_runs.back().count += 4;
}

void SpriteBatch::Clear()
{
    m_vertices.clear();
    m_runs.clear();
}

SpriteState SpriteBatch::CurrentState()
{
    SpriteState state;
    glGetFloatv(GL_MODELVIEW_MATRIX, state.modelview.data());
    glGetFloatv(GL_CURRENT_COLOR, state.colour.data());
    state.depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    return state;
}

void SpriteBatch::Flush()
{
    if (m_runs.empty())
        return;
    const bool depthWas = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    GLfloat colourWas[4];
    glGetFloatv(GL_CURRENT_COLOR, colourWas);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The vertices already carry their model-view transform; applying the current matrix too would
    // transform them twice.
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    // The quads go out from arrays, a run in one call: thousands of labels' glyphs vertex by vertex cost the
    // renderer a call for every coordinate.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // A normal array left enabled elsewhere would make glDrawArrays read through a pointer that
    // does not belong to this batch.
    glDisableClientState(GL_NORMAL_ARRAY);
    constexpr GLsizei kStride = sizeof(SpriteVertex);
    // The three pointers lead into m_vertices, so the vector must not change until the last run is
    // drawn.
    glVertexPointer(3, GL_FLOAT, kStride, &m_vertices.front().x);
    glTexCoordPointer(2, GL_FLOAT, kStride, &m_vertices.front().u);
    glColorPointer(4, GL_FLOAT, kStride, m_vertices.front().colour.data());
    for (const Run& run : m_runs) {
        if (run.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_QUADS, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glPopClientAttrib();
    // Texturing is left off and the mode at GL_MODULATE, whatever they were before; depth test,
    // colour and matrix are put back.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    if (depthWas)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Drawing with a colour array leaves the current colour undefined, so it is set again from the
    // saved value.
    glColor4fv(colourWas);
    glPopMatrix();
    Clear();
}

} // namespace qvt::field

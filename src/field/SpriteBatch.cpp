#include "field/SpriteBatch.h"

#include <GL/gl.h>

namespace qvt::field {

namespace {

SpriteVertex Transformed(const SpriteState& state, float x, float y, float u, float v)
{
    const std::array<float, 16>& m = state.modelview;
    return SpriteVertex{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], m[2] * x + m[6] * y + m[14],
                        u, v, state.colour};
}

} // namespace

void SpriteBatch::Add(const SpriteState& state, const TextureRegion& region, float cx, float cy, float hx, float hy)
{
    if (m_runs.empty() || m_runs.back().texture != region.texture || m_runs.back().depthTest != state.depthTest)
        m_runs.push_back(Run{region.texture, state.depthTest, m_vertices.size(), 0});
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
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    for (const Run& run : m_runs) {
        if (run.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glBegin(GL_QUADS);
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            const SpriteVertex& vertex = m_vertices[i];
            glColor4fv(vertex.colour.data());
            glTexCoord2f(vertex.u, vertex.v);
            glVertex3f(vertex.x, vertex.y, vertex.z);
        }
        glEnd();
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    if (depthWas)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glColor4fv(colourWas);
    glPopMatrix();
    Clear();
}

} // namespace qvt::field

/*
 * Draws the marched lanes as separate GL line segments, in the normal render pass only. Draw asks
 * the UsageLanes cache for its points, handing it the current drill sets and performers, while
 * Reset makes that cache forget what it holds. The panel has one section without controls.
 */
#include "editors/ToolCanvasUsageMapping.h"

#include "foundation/Bezier.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"

#include <GL/gl.h>
#include <wx/intl.h>

namespace qvt::editors {

static_assert(sizeof(VECTOR3) == 3 * sizeof(float), "the lanes go to GL as packed points");

ToolPanel* ToolCanvasUsageMapping::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolCUMPanel(parent);
    SetPanel(panel);
    panel->SetTool(this);
    UpdateToolDisplay();
    return panel;
}

bool ToolCanvasUsageMapping::Reset(ToolResetReason)
{
    m_lanes.Forget();
    return true;
}

void ToolCanvasUsageMapping::Draw(unsigned int renderMode)
{
    // Nothing in the pick pass: the map is never picked.
    if (renderMode != GL_RENDER)
        return;
    const std::vector<VECTOR3>& lanes =
        m_lanes.Current(*DrillSetListSingleton::GetInstance(), *PerformerListSingleton::GetInstance());
    if (lanes.empty())
        return;
    // Blending, texturing, line width and colour all change below, so they are saved here for
    // whatever is drawn next.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    // The array pointer is client state, which glPushAttrib does not cover; without this pair GL
    // would keep pointing into the lanes' storage.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(Bezier::kDefaultLineWidth);
    // Half transparent: where lanes cross or a lane is walked again, the ground shows whiter.
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(VECTOR3), lanes.data());
    // GL_LINES joins points in pairs: six points give three unconnected segments.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lanes.size()));
    glPopClientAttrib();
    glPopAttrib();
}

ToolCUMPanel::ToolCUMPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    CreateSection0(_("Usage"));
    LayoutSections();
    Layout();
}

}  // namespace qvt::editors

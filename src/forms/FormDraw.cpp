// The forms in the field views, for the eye (GL_RENDER) and for picking (GL_SELECT). The set list draws each form
// under the names 201 and the form's index; the names a form loads below them say what a hit grabbed: an end or
// shape handle by its index, a curve's node (0, node), control point (1, segment, point) or segment (3, segment),
// a clone's pivot 2, an arc's or circle's dots 525 and outline 527, and 909 with a corner for the scale box.

#include "forms/Dot.h"
#include "forms/Form.h"
#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"
#include "foundation/BezierDraw.h"
#include "foundation/FieldServices.h"

#include <GL/gl.h>

namespace {

// These names replace the 0 that a draw method pushes as its own slot under the form's index. One
// slot is shared in turn, so a shape belongs to whichever name was loaded last before it was
// drawn.
constexpr unsigned int kPickRowDots = 525;
constexpr unsigned int kPickOutline = 527;
constexpr unsigned int kPickScaleBox = 909;
constexpr unsigned int kPickPivot = 2;
constexpr unsigned int kPickSegments = 3;

const VECTOR4 kDropColour(0.0f, 0.3f, 1.0f, 1.0f);

void Colour(const VECTOR4& c)
{
    glColor4f(c[0], c[1], c[2], c[3]);
}

// The offset goes into the matrix and the same point is also handed to the drawing service. The
// push and pop keep the caller's frame unchanged, so marbles can be drawn one after another
// without their offsets adding up.
void MarbleAt(qvt::FieldServices::Marble colour, const VECTOR2& at, float z)
{
    const VECTOR3 position(at.x, at.y, z);
    glPushMatrix();
    glTranslatef(at.x, at.y, z);
    qvt::GetFieldServices().DrawMarble(colour, position);
    glPopMatrix();
}

// The yellow shape handles of a selected form (FormShape.cpp), each under its name in the pick pass.
void DrawHandles(const std::vector<FormHandle>& handles, unsigned int mode, float z)
{
    for (const FormHandle& handle : handles) {
        // glLoadName replaces the top of the name stack and fails on an empty one, so the caller
        // must have pushed a slot first. The last handle's name stays loaded after the loop, and
        // what follows needs its own name.
        if (mode == GL_SELECT)
            glLoadName(static_cast<GLuint>(handle.name));
        MarbleAt(qvt::FieldServices::Marble::Yellow, handle.at, z);
    }
}

// Joins the first and last dot of the drop range with one straight line, for the eye only. Colour
// and line width are set before the mode is tested, so a drop target leaves both changed in either
// pass, and callers that need a certain colour or width afterwards set it themselves.
void DropLine(const Form& form, unsigned int mode)
{
    if (!form.IsDropTarget())
        return;
    Colour(kDropColour);
    glLineWidth(3.0f);
    const Dot* from = form.GetDot(form.GetDropStart());
    const Dot* to = form.GetDot(form.GetDropEnd());
    if (mode != GL_RENDER || !from || !to)
        return;
    const VECTOR3 a = from->GetPosition();
    const VECTOR3 b = to->GetPosition();
    glBegin(GL_LINES);
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
    glEnd();
}

// The dot's own z is ignored: its height comes from the matrix in force, which both dot loops
// raise to 0.02 so that dots lie above the outlines at z 0.
void DotAt(const VECTOR3& at)
{
    glPushMatrix();
    glTranslatef(at.x, at.y, 0.0f);
    qvt::GetFieldServices().DrawDot();
    glPopMatrix();
}

// Shared by the forms whose shape is a curve. One name slot is pushed for the whole form and
// popped at the end, so each path through here leaves the stack as deep as it was. With a null
// curve only the dots are drawn.
void DrawCurveForm(Form& form, Bezier* curve, unsigned int mode, bool formMode)
{
    glPushName(0);
    if (curve && formMode && form.IsSelected())
        DrawBezierNodes(*curve, mode, true);
    form.DrawDotsGL(static_cast<int>(mode));
    // Loaded after the nodes, which are drawn while the slot still holds 0; loading it earlier
    // would report node hits under the segment name.
    glLoadName(kPickSegments);
    if (curve)
        DrawBezierControlPoints(*curve, formMode, mode);
    glPopName();
}

// The caller must have a name slot open, because the box's name is loaded into it. The test is for
// the exact selected state, not for IsSelected().
void DrawScaleBox(const Form& form, unsigned int mode)
{
    if (form.GetState() != FORM_STATE_SELECTED)
        return;
    glLoadName(kPickScaleBox);
    form.GetWidgetExpand().DrawGL(mode);
}

} // namespace

// ---- Every form -----------------------------------------------------------------------------------------------------

void Form::DrawDotsGL(int mode)
{
    // In the pick pass these dots draw nothing and so cannot be hit, unlike the dots of a FormRow,
    // which are drawn in both passes.
    const unsigned int renderMode = static_cast<unsigned int>(mode);
    DropLine(*this, renderMode);
    if (renderMode != GL_RENDER || m_dotList.empty())
        return;
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 0.02f);
    GLfloat current[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Only the alpha is used later, for the first dot, so that dot keeps the transparency that was
    // in force before the loop changed the colour.
    glGetFloatv(GL_CURRENT_COLOR, current);
    for (size_t i = 0; i < m_dotList.size(); ++i) {
        const int index = static_cast<int>(i);
        // The range includes both ends: start 2 and end 5 colour four dots. It is tested before
        // the first-dot case, so dot 0 turns blue when it is part of a drop.
        if (m_dropTarget && m_dropStart <= index && index <= m_dropEnd)
            Colour(kDropColour);
        else if (index == 0)
            glColor4f(0.8f, 0.0f, 0.8f, current[3]);
        else
            Colour(IsSelected() ? VECTOR4(0.0f, 0.0f, 0.0f, 1.0f) : VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
        // An empty slot in the list draws nothing but still counts, so the indexes keep matching
        // the drop range.
        if (m_dotList[i])
            DotAt(m_dotList[i]->GetPosition());
    }
    glPopMatrix();
}

// ---- Rows of dots: the arc and the circle --------------------------------------------------------------------------

void FormRow::DrawRowDotsGL(int mode)
{
    const unsigned int renderMode = static_cast<unsigned int>(mode);
    // Loaded before the dots because they are drawn in the pick pass too, and a hit on one of them
    // must carry this name.
    glLoadName(kPickRowDots);
    DropLine(*this, renderMode);
    if (m_dotList.empty())
        return;
    // Enabled only after the return for an empty list, so it is always matched by the disable at
    // the end and point smoothing does not leak into other drawing.
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    GLfloat current[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glGetFloatv(GL_CURRENT_COLOR, current);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 0.02f);
    for (size_t i = 0; i < m_dotList.size(); ++i) {
        const int index = static_cast<int>(i);
        // The first dot keeps its magenta here even inside a drop range, the reverse of the order
        // in Form::DrawDotsGL.
        if (index == 0)
            glColor4f(0.8f, 0.0f, 0.8f, current[3]);
        else if (m_dropTarget && IsInDropRange(i))
            Colour(kDropColour);
        else
            Colour(IsSelected() ? VECTOR4(0.0f, 0.0f, 0.0f, 1.0f) : VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
        if (m_dotList[i])
            DotAt(m_dotList[i]->GetPosition());
    }
    glPopMatrix();
    glDisable(GL_POINT_SMOOTH);
}

// A closed outline gets its last edge from GL_LINE_LOOP, so the vertices must not repeat the first
// one. The name is loaded into the caller's slot, replacing that of the dots, so the outline is
// drawn after them.
void FormRow::DrawOutlineGL(const std::vector<VECTOR2>& vertices, bool closed)
{
    glLoadName(kPickOutline);
    Colour(m_colour);
    glLineWidth(m_lineWidth);
    glBegin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (const VECTOR2& v : vertices)
        glVertex3f(v.x, v.y, 0.0f);
    glEnd();
}

// ---- Line ------------------------------------------------------------------------------------------------------

void FormLine::DrawGL(int mode, bool /*formMode*/)
{
    const unsigned int renderMode = static_cast<unsigned int>(mode);
    glPushName(0);
    if (IsSelected())
        DrawHandles(GetHandles(), renderMode, 0.0f);
    DrawDotsGL(mode);
    glLoadName(kPickOutline);
    // A line whose ends coincide has no length, so it draws no segment and offers nothing to pick;
    // its handles and dots are still drawn.
    if (complete && !(points[0] == points[1])) {
        Colour(colour);
        glLineWidth(lineWidth);
        glBegin(GL_LINES);
        glVertex3f(points[0].x, points[0].y, 0.0f);
        glVertex3f(points[1].x, points[1].y, 0.0f);
        glEnd();
    }
    glPopName();
}

void FormLine::DrawWidgetsGL(int mode)
{
    // The slot exists only so that DrawScaleBox has a name to replace. When the line is not
    // selected, the push and pop cancel out.
    glPushName(0);
    DrawScaleBox(*this, static_cast<unsigned int>(mode));
    glPopName();
}

// ---- Arc and circle ------------------------------------------------------------------------------------------------

void FormArc::DrawGL(int mode, bool /*formMode*/)
{
    const unsigned int renderMode = static_cast<unsigned int>(mode);
    glPushName(0);
    if (IsSelected())
        DrawHandles(GetHandles(), renderMode, -0.01f);
    DrawRowDotsGL(mode);
    if (m_complete) {
        DrawOutlineGL(m_vertexList, false);
        // For the eye only: the slot still holds the outline's name here, so drawing the marble in
        // the pick pass would report a hit on it as a hit on the outline.
        if (renderMode == GL_RENDER && IsSelected())
            MarbleAt(qvt::FieldServices::Marble::Red, m_points[0], -0.01f);
    }
    glPopName();
}

// An arc has no scale box, so nothing is drawn and the name stack ends as it began.
void FormArc::DrawWidgetsGL(int /*mode*/)
{
    glPushName(0);
    glPopName();
}

void FormCircle::DrawWidgetsGL(int /*mode*/)
{
    glPushName(0);
    glPopName();
}

void FormCircle::DrawGL(int mode, bool /*formMode*/)
{
    const unsigned int renderMode = static_cast<unsigned int>(mode);
    glPushName(0);
    if (IsSelected())
        DrawHandles(GetHandles(), renderMode, -0.01f);
    DrawRowDotsGL(mode);
    if (m_complete)
        DrawOutlineGL(m_vertexList, true);
    glPopName();
    // The line between the two defining points is drawn after the slot is popped and never in the
    // pick pass, so it cannot be grabbed. It sets no colour and takes the last one used, which is
    // m_colour once the circle is complete.
    if (renderMode == GL_RENDER) {
        glLineWidth(1.0f);
        glBegin(GL_LINES);
        glVertex3f(m_points[0].x, m_points[0].y, 0.0f);
        glVertex3f(m_points[1].x, m_points[1].y, 0.0f);
        glEnd();
    }
}

// ---- Forms drawn through a curve --------------------------------------------------------------------------------

void FormBezier::DrawGL(int mode, bool formMode)
{
    DrawCurveForm(*this, m_bezier.get(), static_cast<unsigned int>(mode), formMode);
}

void FormBezier::DrawWidgetsGL(int mode)
{
    // While the curve is still being laid down there is no scale box to show or grab.
    if (m_creating)
        return;
    glPushName(0);
    DrawScaleBox(*this, static_cast<unsigned int>(mode));
    glPopName();
}

void FormBlock::DrawGL(int mode, bool formMode)
{
    if (static_cast<unsigned int>(mode) == GL_RENDER && m_dotList.size() > 1) {
        // The order in which the dots are filled.
        glColor3f(1.0f, 0.0f, 1.0f);
        glBegin(GL_LINES);
        for (size_t i = 0; i + 1 < m_dotList.size(); ++i) {
            // A missing dot breaks the line on both sides instead of joining its neighbours: with
            // dot 2 of 0 to 4 missing, only 0-1 and 3-4 are drawn.
            if (!m_dotList[i] || !m_dotList[i + 1])
                continue;
            const VECTOR3 a = m_dotList[i]->GetPosition();
            const VECTOR3 b = m_dotList[i + 1]->GetPosition();
            glVertex3f(a.x, a.y, a.z);
            glVertex3f(b.x, b.y, b.z);
        }
        glEnd();
    }
    DrawCurveForm(*this, m_outline.get(), static_cast<unsigned int>(mode), formMode);
}

void FormBlock::DrawWidgetsGL(int mode)
{
    glPushName(0);
    DrawScaleBox(*this, static_cast<unsigned int>(mode));
    glPopName();
}

void FormClone::DrawGL(int mode, bool formMode)
{
    const unsigned int renderMode = static_cast<unsigned int>(mode);
    glPushName(0);
    // The nodes offered for dragging are those of the source, while the curve drawn further down
    // is the joined shape. An edit therefore reaches every copy through a rebuild, and node
    // indexes in a hit refer to the source.
    if (formMode && IsSelected()) {
        if (m_sourceShape)
            DrawBezierNodes(*m_sourceShape, renderMode, true);
        glLoadName(kPickPivot);
        MarbleAt(qvt::FieldServices::Marble::Red, m_pivot, -0.01f);
    }
    DrawDotsGL(mode);
    glLoadName(kPickSegments);
    if (m_clonedShape)
        DrawBezierControlPoints(*m_clonedShape, formMode, renderMode);
    glPopName();
}

void FormClone::DrawWidgetsGL(int mode)
{
    glPushName(0);
    DrawScaleBox(*this, static_cast<unsigned int>(mode));
    glPopName();
}

#include "foundation/BezierDraw.h"

#include "foundation/Bezier.h"
#include "foundation/FieldServices.h"

#include <GL/gl.h>

namespace {

void MarbleAt(qvt::FieldServices::Marble colour, const VECTOR3& at)
{
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    qvt::GetFieldServices().DrawMarble(colour, at);
    glPopMatrix();
}

} // namespace

void DrawBezierNodes(const Bezier& curve, unsigned int renderMode, bool drawEndNodes)
{
    glColor3f(1.0f, 0.75f, 0.4f);
    glPushName(0);
    const int last = curve.GetNumberOfNodes() - 1;
    for (int i = 0; i <= last; ++i) {
        if (renderMode == GL_SELECT)
            glLoadName(static_cast<GLuint>(i));
        const VECTOR3* at = curve.GetNodePosition(i);
        if (at && ((i != 0 && i != last) || drawEndNodes))
            MarbleAt(qvt::FieldServices::Marble::Yellow, *at);
    }
    glPopName();
}

void DrawBezierControlPoints(const Bezier& curve, bool showControlPoints, unsigned int renderMode)
{
    glLoadName(1);
    glPushName(0);
    glPointSize(6.0f);
    glColor3f(0.7f, 0.7f, 0.0f);
    glLineWidth(1.0f);
    for (int i = 0; showControlPoints && i < curve.GetSegmentCount(); ++i) {
        glLoadName(static_cast<GLuint>(i));
        const BezierSegment* segment = curve.GetSegment(i);
        if (!curve.IsSelected() || !segment || !segment->IsCurve())
            continue;
        glPushName(0);
        for (int j = 0; j < segment->GetControlPointCount(); ++j) {
            const VECTOR3* point = segment->GetControlPoint(j);
            const VECTOR3* node = curve.GetNodePosition(i + (j == 0 ? 0 : 1));
            if (!point || !node)
                continue;
            if (renderMode == GL_RENDER) {
                glColor3f(0.7f, 0.7f, 1.0f);
                glBegin(GL_LINES);
                glVertex3f(node->x, node->y, node->z);
                glVertex3f(point->x, point->y, point->z);
                glEnd();
                glColor3f(0.7f, 0.7f, 0.0f);
            } else {
                glLoadName(static_cast<GLuint>(j));
            }
            MarbleAt(qvt::FieldServices::Marble::Red, *point);
        }
        glPopName();
    }
    glPopName();
    glColor3f(1.0f, 1.0f, 1.0f);
    glLoadName(3);
    DrawBezierSegments(curve, renderMode);
}

void DrawBezierSegments(const Bezier& curve, unsigned int renderMode)
{
    glPushName(0);
    for (int i = 0; i < curve.GetSegmentCount(); ++i) {
        glLoadName(static_cast<GLuint>(i));
        DrawBezierSegment(curve, i, renderMode);
    }
    glPopName();
}

void DrawBezierSegment(const Bezier& curve, int index, unsigned int /*renderMode*/)
{
    glLineWidth(curve.GetLineWidth());
    const BezierSegment* segment = curve.GetSegment(index);
    if (!segment)
        return;
    const VECTOR4& colour = curve.GetColour();
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    if (index == curve.GetSelectedSegment() && curve.IsSelected())
        glLineWidth(3.0f);
    if (segment->GetControlPointCount() > 0) {
        glBegin(GL_LINE_STRIP);
        for (std::size_t s = 0; s < segment->samples.size(); ++s) {
            const VECTOR3 sample = segment->samples.Sample(s);
            glVertex3f(sample.x, sample.y, sample.z);
        }
        glEnd();
        return;
    }
    const VECTOR3* from = curve.GetNodePosition(index);
    const VECTOR3* to = curve.GetNodePosition(index + 1);
    if (!from || !to)
        return;
    glBegin(GL_LINES);
    glVertex3f(from->x, from->y, from->z);
    glVertex3f(to->x, to->y, to->z);
    glEnd();
}

/*
 * Draws a Bezier curve with immediate-mode OpenGL and, with the same calls, keeps the name stack
 * that picking reads. Nodes come first; the control-point pass then ends by drawing the segments
 * itself, so a caller that runs it needs no separate segment call. Segment geometry comes from one
 * walker, which feeds either glVertex3f or a list of point pairs. Line width and current colour
 * are set as drawing goes and are not put back at the end.
 */
#include "foundation/BezierDraw.h"

#include "foundation/Bezier.h"
#include "foundation/FieldServices.h"

#include <GL/gl.h>

namespace {

void MarbleAt(qvt::FieldServices::Marble colour, const VECTOR3& at)
{
    // The push and pop keep one marble's translation from adding to the next one's.
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    qvt::GetFieldServices().DrawMarble(colour, at);
    glPopMatrix();
}

void BeginNodes()
{
    glColor3f(1.0f, 0.75f, 0.4f);
    // A placeholder for NodeAt to replace through glLoadName. Whoever calls BeginNodes must pop
    // it.
    glPushName(0);
}

void NodeAt(int index, const VECTOR3* at, bool drawn, unsigned int renderMode)
{
    // The name is loaded even for a node that is not drawn, so names stay equal to node indices.
    if (renderMode == GL_SELECT)
        glLoadName(static_cast<GLuint>(index));
    if (at && drawn)
        MarbleAt(qvt::FieldServices::Marble::Yellow, *at);
}

void BeginControlPoints()
{
    // Replaces the name on top of the stack, so the stack must not be empty here; glLoadName on an
    // empty one is a GL error.
    glLoadName(1);
    glPushName(0);
    glPointSize(6.0f);
    glColor3f(0.7f, 0.7f, 0.0f);
    glLineWidth(1.0f);
}

// Ends the control points and starts the segments.
void EndControlPoints()
{
    glPopName();
    glColor3f(1.0f, 1.0f, 1.0f);
    glLoadName(3);
}

// The points of a segment's drawn line in order: its samples (every sampleStep-th) when it is a curve, else its two
// nodes. False when the segment is missing.
template <class Visit>
bool ForSegmentPoints(const Bezier& curve, int index, Visit visit, int sampleStep = 1)
{
    const BezierSegment* segment = curve.GetSegment(index);
    if (!segment)
        return false;
    if (segment->GetControlPointCount() > 0) {
        // The lambda holds visit by reference, so a visitor with state, such as StripLines, keeps
        // it from sample to sample. With 10 samples and a step of 4 it gets samples 0, 4, 8 and 9.
        ForSampleIndices(segment->samples.size(), sampleStep,
                         [&](std::size_t s) { visit(segment->samples.Sample(s)); });
        return true;
    }
    const VECTOR3* from = curve.GetNodePosition(index);
    const VECTOR3* to = curve.GetNodePosition(index + 1);
    if (from && to) {
        visit(*from);
        visit(*to);
    }
    // Also true when a node is missing and no point was visited.
    return true;
}

void StraightSegment(const VECTOR3& from, const VECTOR3& to)
{
    glBegin(GL_LINES);
    glVertex3f(from.x, from.y, from.z);
    glVertex3f(to.x, to.y, to.z);
    glEnd();
}

} // namespace

void DrawBezierNodes(const Bezier& curve, unsigned int renderMode, bool drawEndNodes)
{
    BeginNodes();
    const int last = curve.GetNumberOfNodes() - 1;
    // With 4 nodes, 0 and 3 depend on drawEndNodes while 1 and 2 are drawn regardless. Without
    // nodes last is -1 and the loop does not run.
    for (int i = 0; i <= last; ++i)
        NodeAt(i, curve.GetNodePosition(i), (i != 0 && i != last) || drawEndNodes, renderMode);
    glPopName();
}

void DrawBezierControlPoints(const Bezier& curve, bool showControlPoints, unsigned int renderMode)
{
    BeginControlPoints();
    for (int i = 0; showControlPoints && i < curve.GetSegmentCount(); ++i) {
        glLoadName(static_cast<GLuint>(i));
        const BezierSegment* segment = curve.GetSegment(i);
        // Skipping here, before the push below, keeps the name stack balanced.
        if (!curve.IsSelected() || !segment || !segment->IsCurve())
            continue;
        glPushName(0);
        for (int j = 0; j < segment->GetControlPointCount(); ++j) {
            const VECTOR3* point = segment->GetControlPoint(j);
            // The first control point is tied to the segment's start node, a later one to its end
            // node: in segment 2, point 0 goes to node 2 and point 1 to node 3.
            const VECTOR3* node = curve.GetNodePosition(i + (j == 0 ? 0 : 1));
            if (!point || !node)
                continue;
            // The connecting line is left out when picking, so only the marble can be hit.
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
    EndControlPoints();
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
    // Set anew for each segment, which also undoes the wider line of a selected one before it.
    glLineWidth(curve.GetLineWidth());
    if (!curve.GetSegment(index))
        return;
    const VECTOR4& colour = curve.GetColour();
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    // Has to come before glBegin, since the width cannot be changed between glBegin and glEnd.
    if (index == curve.GetSelectedSegment() && curve.IsSelected())
        glLineWidth(3.0f);
    glBegin(GL_LINE_STRIP);
    ForSegmentPoints(curve, index, [](const VECTOR3& point) { glVertex3f(point.x, point.y, point.z); });
    glEnd();
}

void StripLines::operator()(const VECTOR3& point)
{
    // The first point only starts the strip. Points A, B, C append A, B, B, C, so n points give
    // 2(n - 1) entries.
    if (m_started) {
        m_lines.push_back(m_last);
        m_lines.push_back(point);
    }
    m_last = point;
    m_started = true;
}

void AppendBezierLines(const Bezier& curve, std::vector<VECTOR3>& lines, int sampleStep)
{
    // A fresh StripLines for each segment, so no line joins the last point of one to the first of
    // the next.
    for (int i = 0; i < curve.GetSegmentCount(); ++i)
        ForSegmentPoints(curve, i, StripLines(lines), sampleStep);
}

void DrawBezierLine(const VECTOR3& start, const VECTOR3& end, const VECTOR4& colour, bool drawNodes,
                    unsigned int renderMode)
{
    if (drawNodes) {
        BeginNodes();
        NodeAt(0, &start, true, renderMode);
        NodeAt(1, &end, true, renderMode);
        glPopName();
    }
    BeginControlPoints();
    glLoadName(0);  // its one segment, which has no control points
    // Leaves 3 as the outer name, so the line below is picked as (3, 0).
    EndControlPoints();
    glPushName(0);
    glLoadName(0);
    glLineWidth(Bezier::kDefaultLineWidth);
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    StraightSegment(start, end);
    glPopName();
}

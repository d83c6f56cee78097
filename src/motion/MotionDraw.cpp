// Motion paths in the field views. A path object draws under its index in the motion control's list, and a
// curve's handles below it: (0, node) a node, (1, segment, point) a control point, (3, segment) a segment; a
// rotation draws its arc under 527.

#include "foundation/Bezier.h"
#include "foundation/BezierDraw.h"
#include "motion/MOBezier.h"
#include "motion/MOMulti.h"
#include "motion/MORotate.h"
#include "motion/MotionControl.h"

#include <GL/gl.h>

namespace {

constexpr unsigned int kPickRotation = 527;

} // namespace

// A straight move draws its line from its two ends, as the curve of that line would draw.
void MOBezier::Draw(unsigned int renderMode, bool selected)
{
    // A curve without its path object has nothing to draw. Leaving before the push keeps the name
    // stack balanced.
    if (!m_straight && !path)
        return;
    glPushName(0);
    if (m_straight) {
        DrawBezierLine(m_line.start, m_line.end, m_line.colour, selected, renderMode);
    } else {
        if (selected)
            DrawBezierNodes(*path, renderMode, true);
        DrawBezierControlPoints(*path, selected, renderMode);
    }
    glPopName();
}

void MOBezier::AppendLines(std::vector<VECTOR3>& lines, int sampleStep) const
{
    if (m_straight) {
        lines.push_back(m_line.start);
        lines.push_back(m_line.end);
    } else if (path) {
        AppendBezierLines(*path, lines, sampleStep);
    }
}

void MORotate::Draw(unsigned int /*renderMode*/, bool /*selected*/)
{
    glPushName(kPickRotation);
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    glLineWidth(1.0f);
    glBegin(GL_LINE_STRIP);
    for (const VECTOR2& sample : GetSamples())
        glVertex2f(sample.x, sample.y);
    glEnd();
    glPopName();
}

void MORotate::AppendLines(std::vector<VECTOR3>& lines, int sampleStep) const
{
    StripLines strip(lines);
    // The samples are taken once into a local because the visitor below reads them by index. They
    // are flat, so z is set to 0.
    const std::vector<VECTOR2> samples = GetSamples();
    ForSampleIndices(samples.size(), sampleStep, [&](std::size_t i) { strip(VECTOR3(samples[i].x, samples[i].y, 0.0f)); });
}

void MOMulti::Draw(unsigned int renderMode, bool selected)
{
    glPushName(0);
    for (size_t i = 0; i < parts.size(); ++i) {
        // The name is the slot in parts, and it is replaced, not pushed, so the parts share one
        // level of the stack. Empty slots still count: with slot 0 empty, the part in slot 1 is
        // named 1. Inside object 2 of the motion control, that part's names begin 2, 1.
        glLoadName(static_cast<GLuint>(i));
        if (parts[i])
            parts[i]->Draw(renderMode, selected);
    }
    glPopName();
}

void MOMulti::AppendLines(std::vector<VECTOR3>& lines, int sampleStep) const
{
    for (const Ptr& part : parts)
        if (part)
            part->AppendLines(lines, sampleStep);
}

void MotionControl::Draw(unsigned int renderMode, bool selected)
{
    glPushName(0);
    for (size_t i = 0; i < objects.size(); ++i) {
        // Holds and empty slots are passed over without renumbering, so a picked name can index
        // objects directly: with a hold at 1, the objects at 0 and 2 are named 0 and 2.
        if (!objects[i] || objects[i]->IsSubhold())
            continue;
        glLoadName(static_cast<GLuint>(i));
        objects[i]->Draw(renderMode, selected);
    }
    glPopName();
}

// Starts at the index GetMOForSubset reports and goes on until an object's subset passes the one
// asked for, so it relies on the list being ordered by subset. With subsets 0, 1, 1, 2 and a start
// at 1, asking for subset 1 visits indices 1 and 2 and stops at 3. A failed lookup visits nothing.
template <class Visit>
void MotionControl::prv_ForEachDrawnInSubset(int subset, Visit visit) const
{
    int index = 0;
    if (!GetMOForSubset(subset, index))
        return;
    for (int d = index; d < GetNumberOfMOs(); ++d) {
        const MotionObject::Ptr& object = objects[static_cast<size_t>(d)];
        // An empty slot ends the walk here, whereas Draw steps over it.
        if (!object || object->GetSubset() > subset)
            break;
        if (!object->IsSubhold())
            visit(d, *object);
    }
}

void MotionControl::DrawSubset(int subset, unsigned int renderMode, bool selected)
{
    prv_ForEachDrawnInSubset(subset, [&](int index, MotionObject& object) {
        // Pushing the list index gives the same names at the same depth as Draw, so a pick reads
        // the same from either.
        glPushName(static_cast<GLuint>(index));
        object.Draw(renderMode, selected);
        glPopName();
    });
}

void MotionControl::AppendSubsetLines(int subset, std::vector<VECTOR3>& lines, int sampleStep) const
{
    prv_ForEachDrawnInSubset(subset, [&](int, const MotionObject& object) { object.AppendLines(lines, sampleStep); });
}

#pragma once
// A curve on the field views, for the eye (GL_RENDER) and for picking (GL_SELECT): its segments as lines and, for
// editing, its nodes and control points as marbles. Each hit leaves the names (0, node) for a node (the caller
// pushes the 0), (1, segment, point) for a control point and (3, segment) for a segment. The caller pushes one
// name before DrawBezierNodes, keeps it for DrawBezierControlPoints, which replaces it, and pops it afterwards.

#include "foundation/Vector.h"

#include <vector>

class Bezier;

void DrawBezierNodes(const Bezier& curve, unsigned int renderMode, bool drawEndNodes);
void DrawBezierControlPoints(const Bezier& curve, bool showControlPoints, unsigned int renderMode);
void DrawBezierSegments(const Bezier& curve, unsigned int renderMode);
void DrawBezierSegment(const Bezier& curve, int segment, unsigned int renderMode);
// A straight line from start to end, drawn as an unselected curve of those two nodes (Bezier::MakeLine) would be,
// with its end nodes when drawNodes, names and all, without making the curve: straight moves are drawn each frame.
void DrawBezierLine(const VECTOR3& start, const VECTOR3& end, const VECTOR4& colour, bool drawNodes,
                    unsigned int renderMode);
// The points of a line strip, given one at a time, as the pairs of points of its lines (GL_LINES).
class StripLines {
public:
    explicit StripLines(std::vector<VECTOR3>& lines) : m_lines(lines) {}
    void operator()(const VECTOR3& point);

private:
    std::vector<VECTOR3>& m_lines;
    VECTOR3 m_last;
    bool m_started = false;
};

// The indices 0, step, 2 step, ... below count, and the last one whatever the step: a sampled line thinned out
// keeps its ends.
template <class Visit>
void ForSampleIndices(std::size_t count, int step, Visit visit)
{
    const std::size_t stride = step > 1 ? static_cast<std::size_t>(step) : 1;
    for (std::size_t i = 0; i < count; i += stride)
        visit(i);
    if (count > 0 && (count - 1) % stride != 0)
        visit(count - 1);
}

// The segments as DrawBezierSegments draws them, as pairs of points (the ends of each line, GL_LINES), appended to
// lines; needs no GL. A curved segment gives every sampleStep-th of its samples.
void AppendBezierLines(const Bezier& curve, std::vector<VECTOR3>& lines, int sampleStep = 1);

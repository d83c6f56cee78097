#pragma once
// The shape arithmetic of the arc, circle, curve, block and clone forms, kept apart from the forms so that it is
// read and tested without dots, performers or windows. Positions are field units; one step is 0.1875 of them.

#include "foundation/Vector.h"

#include <vector>

class Bezier;

namespace qvt {
namespace formgeom {

constexpr float kStepSize = 0.1875f;

// The centre of the circle through start, end and through-point, with the exact-zero cases of the arc form:
// all on one horizontal line gives the start point; other collinear points give x = 0 on the bisector.
VECTOR2 ArcCircumcentre(const VECTOR2& start, const VECTOR2& end, const VECTOR2& through);

// The signed sweep from start to end about centre in degrees: counter-clockwise positive, negative (clockwise)
// when the through-point lies strictly left of the chord from start to end.
float ArcSweepAngle(const VECTOR2& centre, const VECTOR2& start, const VECTOR2& end, const VECTOR2& through);

// numVertices points from the start point, sweeping arcAngle degrees about centre, both ends included. A zero
// radius gives every vertex at the origin.
std::vector<VECTOR2> ArcVertices(const VECTOR2& centre, const VECTOR2& start, float arcAngle, int numVertices);

// The closed polygon of numVertices vertices from the radius point, counter-clockwise; no vertex repeats the
// first.
std::vector<VECTOR2> CircleVertices(const VECTOR2& centre, const VECTOR2& radiusPoint, int numVertices);

// Dot positions walked along a polyline whose segments are all as long as the first, spacing apart from vertex 0.
// An open walk puts a dot beyond the last vertex on the last vertex and stops when the distance passes one
// segment beyond it; a closed walk runs on through the closing segment and stops after the whole perimeter.
// The result holds at most numDots positions: fewer when the walk stopped early.
std::vector<VECTOR2> WalkPolyline(const std::vector<VECTOR2>& vertices, int numDots, float spacing, bool closed);

// numDots points along the curve from its first node, interval steps apart by arc length; those beyond the end
// sit on the last node. Empty for a curve of fewer than two nodes.
std::vector<VECTOR3> BezierDots(const Bezier& curve, int numDots, float interval);

// The 101 points of a curve at the percents 1, 0.99, ... down to the last value not below 0.
std::vector<VECTOR3> BezierSamples(const Bezier& curve);

// The drop range of a row of dots (line, curve, block and clone): dots from start to end take a group of n
// performers dropped nearest dot c. occupied[i] tells whether dot i holds a performer; nearerPrevious whether
// dot c + 1 is farther from the cursor than dot c - 1.
void RowDropRange(const std::vector<bool>& occupied, int c, int n, bool nearerPrevious, int& start, int& end);

// The same on a closed row (circle): neighbours wrap, there are no end cases and growth never passes the other
// end of the range.
void RingDropRange(const std::vector<bool>& occupied, int c, int n, bool nearerPrevious, int& start, int& end);

// Whether dot index lies in start..end, where a range with start after end runs over the end of the row.
bool InDropRange(int start, int end, int index);

// What decides the block's grid.
struct BlockGrid {
    float intervals[2] = {3.0f, 3.0f}; // steps: [0] between lines, [1] along a line
    int alignment = 1;                  // 1 vertical (columns), 0 horizontal (rows)
    int startingCorner[2] = {4, 2};     // [0] column side 4 left / 5 right, [1] row side 2 bottom / 3 top
    bool alternate = true;
    bool window = false;
    float angle = 0.0f;                 // degrees the block is turned by, about centre
    VECTOR2 centre;
};

// The grid points inside the outline's node polygon (even-odd rule, with tolerances of 1/32 interval), line by
// line in dot order, built in the block's own axes and turned back by the block's angle.
std::vector<VECTOR3> BlockGridPoints(const Bezier& outline, const BlockGrid& grid);

// Copies of the source points: copy i shifted by step × i and turned by rotation × i degrees about the pivot,
// copy 0 on the source itself.
std::vector<VECTOR3> CloneNodes(const std::vector<VECTOR3>& source, int numberOfClones, const VECTOR2& step,
                                const VECTOR2& pivot, float rotation);

} // namespace formgeom
} // namespace qvt

/*
 * Pure geometry for the forms: it turns a few defining points and settings into outlines, dot
 * positions and drop ranges, and keeps no state between calls. For an arc the steps chain: the
 * centre comes first, the signed sweep is measured about it, and the vertices are spread over that
 * sweep, after which dots can be walked along the resulting polyline. Curves are sampled by
 * fraction of their length, blocks are filled by scan lines across a turned outline, and clones
 * are repeated point sets. The drop ranges work on indexes alone, and a ring's range may wrap past
 * the last dot.
 */
#include "forms/FormGeometry.h"

#include "foundation/Bezier.h"
#include "foundation/Misc.h"
#include "foundation/PointExtents.h"

#include <algorithm>
#include <cmath>

namespace qvt {
namespace formgeom {

// Intersects the perpendicular bisectors of the chords start-end and start-through; f and g are
// the chords' midpoints. For start (0,0), end (4,0) and through (2,2), the first bisector is x = 2
// and the second has slope -1 through (1,1), which gives the centre (2,0).
VECTOR2 ArcCircumcentre(const VECTOR2& start, const VECTOR2& end, const VECTOR2& through)
{
    const VECTOR2 d = end - start;
    const VECTOR2 e = through - start;
    const VECTOR2 f = start + d * 0.5f;
    const VECTOR2 g = start + e * 0.5f;
    VECTOR2 centre;
    // A horizontal chord has a vertical bisector, whose slope would divide by zero, so these cases
    // are taken apart first. With both chords horizontal the three points lie in line and no
    // circle exists; start is returned.
    if (d.y == 0.0f && e.y == 0.0f) {
        centre = start;
    } else if (d.y == 0.0f) {
        centre.x = f.x;
        const float m = -e.x / e.y;
        centre.y = m * centre.x + (g.y - m * g.x);
    } else if (e.y == 0.0f) {
        centre.x = g.x;
        const float m = -d.x / d.y;
        centre.y = m * centre.x + (f.y - m * f.x);
    } else {
        const float m1 = -d.x / d.y;
        const float m2 = -e.x / e.y;
        const float b1 = f.y - m1 * f.x;
        const float b2 = g.y - m2 * g.x;
        // Equal slopes mean the points lie in line and the bisectors never meet. Taking x as 0
        // avoids the division by zero and yields a point on the first bisector.
        centre.x = m1 == m2 ? 0.0f : (b2 - b1) / (m1 - m2);
        centre.y = m1 * centre.x + b1;
    }
    return centre;
}

// Returns the signed sweep in degrees from start to end, positive counterclockwise. Turning end
// back by start's angle measures the sweep as if start lay on the x axis, and adding 360 to a
// negative result keeps it the counterclockwise one.
float ArcSweepAngle(const VECTOR2& centre, const VECTOR2& start, const VECTOR2& end, const VECTOR2& through)
{
    float theta = RotateVector2(end - centre, -(start - centre).GetAngle()).GetAngle();
    if (theta < 0.0f)
        theta += 360.0f;
    // Turned so that the chord from start to end points along x, a positive y puts the through
    // point on the chord's left, which only the clockwise arc passes. With start at 0 degrees, end
    // at 90 and through at 225, the sweep of 90 becomes -270.
    const VECTOR2 side = RotateVector2(through - start, -(end - start).GetAngle());
    if (side.y > 0.0f)
        theta = -(360.0f - theta);
    return theta;
}

std::vector<VECTOR2> ArcVertices(const VECTOR2& centre, const VECTOR2& start, float arcAngle, int numVertices)
{
    std::vector<VECTOR2> vertices;
    if (numVertices < 1)
        return vertices;
    const double a0 = misc::DegToRad((start - centre).GetAngle());
    // Both ends are included, so n vertices make n - 1 steps: a sweep of 180 with 5 vertices
    // advances 45 degrees each. A negative sweep walks clockwise. A single vertex has no step and
    // sits at start.
    const double step = numVertices == 1 ? 0.0 : misc::DegToRad(arcAngle) / (numVertices - 1);
    const double r = (start - centre).GetLength();
    vertices.reserve(numVertices);
    for (int i = 0; i < numVertices; ++i) {
        if (r == 0.0)
            vertices.emplace_back(0.0f, 0.0f);
        else
            vertices.emplace_back(static_cast<float>(centre.x + r * std::cos(a0 + i * step)),
                                  static_cast<float>(centre.y + r * std::sin(a0 + i * step)));
    }
    return vertices;
}

std::vector<VECTOR2> CircleVertices(const VECTOR2& centre, const VECTOR2& radiusPoint, int numVertices)
{
    std::vector<VECTOR2> vertices;
    if (numVertices < 1)
        return vertices;
    const double a0 = misc::DegToRad((radiusPoint - centre).GetAngle());
    // Divided by the count, not by one less, because the ring closes itself: 4 vertices lie at 0,
    // 90, 180 and 270 degrees from the radius point, and the first is not repeated.
    const double step = 2.0 * M_PI / numVertices;
    const double r = (radiusPoint - centre).GetLength();
    vertices.reserve(numVertices);
    for (int i = 0; i < numVertices; ++i) {
        if (r == 0.0)
            vertices.emplace_back(0.0f, 0.0f);
        else
            vertices.emplace_back(static_cast<float>(centre.x + r * std::cos(a0 + i * step)),
                                  static_cast<float>(centre.y + r * std::sin(a0 + i * step)));
    }
    return vertices;
}

// Places dots at equal distances along vertices that must be evenly spaced, since the first
// segment's length is used for all of them. Each distance is measured afresh from the first
// vertex, so rounding does not build up from dot to dot. With segments of 2 and spacing 3, dot 1
// lies halfway along the second segment.
std::vector<VECTOR2> WalkPolyline(const std::vector<VECTOR2>& vertices, int numDots, float spacing, bool closed)
{
    std::vector<VECTOR2> dots;
    const int count = static_cast<int>(vertices.size());
    if (count < 2 || numDots <= 0)
        return dots;
    const float s = static_cast<float>((vertices[1] - vertices[0]).GetLength());
    for (int i = 0; i < numDots; ++i) {
        float distance = spacing * static_cast<float>(i);
        int k = 0;
        if (s > 0.0f) {
            // The comparison is strict, so a distance of exactly one segment stays in it with
            // fraction 1 and lands on its far vertex.
            while (distance > s && k < count) {
                ++k;
                distance -= s;
            }
        }
        // Past the end the walk stops, so the result can hold fewer dots than were asked for.
        if (k >= count)
            break;
        VECTOR2 at;
        // Without a segment length there is no fraction to take: each dot lands on the first
        // vertex, moved by (1,1) when the shape is closed.
        if (s == 0.0f) {
            at = closed ? vertices[k] + VECTOR2(1.0f, 1.0f) : vertices[k];
        } else if (!closed && k == count - 1) {
            // No segment follows the last vertex of an open line, so a dot that overshoots it by
            // up to one segment length is put on the vertex itself.
            at = vertices[k];
        } else {
            const VECTOR2& a = vertices[k];
            // The remainder leads from the last vertex of a closed shape back to the first.
            const VECTOR2& b = vertices[(k + 1) % count];
            at = a + (b - a) * (distance / s);
        }
        dots.push_back(at);
    }
    return dots;
}

std::vector<VECTOR3> BezierDots(const Bezier& curve, int numDots, float interval)
{
    std::vector<VECTOR3> dots;
    if (curve.GetNodeCount() < 2 || numDots <= 0)
        return dots;
    const float length = curve.GetLength();
    // The dot spacing as a fraction of the curve's length: a spacing of 2 on a length of 10 gives
    // 0.2. Dots that would run past the end are clamped to 1 and pile up there, so the count asked
    // for is always returned. A curve of no length puts them all at its start.
    const float f = length == 0.0f ? 0.0f : interval * kStepSize / length;
    dots.reserve(numDots);
    for (int i = 0; i < numDots; ++i)
        dots.push_back(curve.GetPointAt(std::min(f * static_cast<float>(i), 1.0f)));
    return dots;
}

std::vector<VECTOR3> BezierSamples(const Bezier& curve)
{
    std::vector<VECTOR3> points;
    points.reserve(101);
    // Runs from the end of the curve back to its start. Since 0.01 has no exact binary value, the
    // last sample may only come close to fraction 0.
    for (float percent = 1.0f; percent >= 0.0f; percent -= 0.01f)
        points.push_back(curve.GetPointAt(percent));
    return points;
}

// Picks the inclusive range of dots that n dropped items would use around dot c, which must be a
// valid index unless the row is empty. n counts down the free dots taken, and the range ends early
// where occupied dots or the row's ends stop it.
void RowDropRange(const std::vector<bool>& occupied, int c, int n, bool nearerPrevious, int& start, int& end)
{
    const int count = static_cast<int>(occupied.size());
    const int last = count - 1;
    start = c;
    if (n <= 1 || count == 0) {
        end = c;
        return;
    }
    if (c == 0) {
        // From the first dot the range can only run forward. The first occupied dot met ends it
        // and is included: with dots 0 to 2 free and 3 occupied, n = 2 gives 0 to 1 and n = 5
        // gives 0 to 3. If the free dots run out first, it reaches the last dot.
        if (!occupied[0])
            --n;
        end = last;
        for (int k = 1; k < count; ++k) {
            if (occupied[k]) {
                end = k;
                break;
            }
            if (--n == 0) {
                end = k;
                break;
            }
        }
        return;
    }
    if (c == last) {
        end = c;
        // The mirror image of the case above, running backwards from the last dot.
        if (!occupied[c])
            --n;
        start = 0;
        for (int k = c - 1; k >= 0; --k) {
            if (occupied[k]) {
                start = k;
                break;
            }
            if (--n == 0) {
                start = k;
                break;
            }
        }
        return;
    }
    // An inner dot has neighbours on both sides, so the range opens with c and the nearer one,
    // whether or not they are occupied. An occupied one uses up no item but blocks growth on its
    // side.
    if (nearerPrevious) {
        start = c - 1;
        end = c;
    } else {
        start = c;
        end = c + 1;
    }
    bool startBlocked = occupied[start];
    if (!startBlocked) {
        --n;
        startBlocked = start == 0;
    }
    bool endBlocked = occupied[end];
    if (!endBlocked) {
        if (end == last) {
            endBlocked = true;
            --n;
        } else if (n > 0) {
            --n;
        }
    }
    // Grows by one dot at a time, end first and then start, which keeps the range centred on the
    // drop. Here an occupied dot stops its side without being included, and a blocked side stays
    // blocked while the other takes the rest. Nine free dots with c = 4, n = 5 and the previous
    // dot nearer go from 3-4 to 2-6.
    while (n > 0) {
        if (!endBlocked && end + 1 < count && !occupied[end + 1]) {
            ++end;
            --n;
        } else {
            endBlocked = true;
        }
        if (n <= 0)
            break;
        if (!startBlocked && start - 1 >= 0 && !occupied[start - 1]) {
            --start;
            --n;
        } else {
            startBlocked = true;
        }
        if (startBlocked && endBlocked)
            break;
    }
}

// The same growth on a ring, where no end limits it and the indexes wrap. start may therefore
// exceed end: eight free dots with c = 0, n = 4 and the previous dot nearer give start 6 and end
// 1, meaning 6, 7, 0, 1. Test membership with InDropRange.
void RingDropRange(const std::vector<bool>& occupied, int c, int n, bool nearerPrevious, int& start, int& end)
{
    const int count = static_cast<int>(occupied.size());
    start = c;
    if (n <= 1 || count < 2) {
        end = c;
        return;
    }
    auto next = [count](int i) { return i + 1 >= count ? 0 : i + 1; };
    auto previous = [count](int i) { return i <= 0 ? count - 1 : i - 1; };
    if (nearerPrevious) {
        start = previous(c);
        end = c;
    } else {
        start = c;
        end = next(c);
    }
    bool startBlocked = occupied[start];
    if (!startBlocked)
        --n;
    bool endBlocked = occupied[end];
    if (!endBlocked && n > 0)
        --n;
    while (n > 0) {
        // A range that has closed the ring cannot grow further.
        if (!endBlocked && next(end) != start && !occupied[next(end)]) {
            end = next(end);
            --n;
        } else {
            endBlocked = true;
        }
        if (n <= 0)
            break;
        if (!startBlocked && previous(start) != end && !occupied[previous(start)]) {
            start = previous(start);
            --n;
        } else {
            startBlocked = true;
        }
        if (startBlocked && endBlocked)
            break;
    }
}

bool InDropRange(int start, int end, int index)
{
    // A start after the end means the range wraps: for 6 to 1, index 7 and index 0 are inside and
    // 3 is not.
    if (start <= end)
        return index >= start && index <= end;
    return index >= start || index <= end;
}

namespace {

VECTOR3 Turn(const VECTOR3& p, const VECTOR2& centre, float degrees)
{
    const VECTOR2 q = RotateVector2(VECTOR2(p.x, p.y) - centre, degrees) + centre;
    return VECTOR3(q.x, q.y, 0.0f);
}

} // namespace

namespace {
constexpr long kMostGridPositions = 1L << 20;
constexpr long kMostCloneNodes = 65535;  // a form's most dots
}

// Fills the outline with dots by scan lines. Each line is cut by the outline into stretches that
// are alternately inside and outside, and dots at regular steps are kept where they fall inside.
// The points come out in filling order, line after line, so callers must not sort them.
std::vector<VECTOR3> BlockGridPoints(const Bezier& outline, const BlockGrid& grid)
{
    std::vector<VECTOR3> result;
    if (outline.GetNodeCount() < 2)
        return result;
    const float A = grid.intervals[0] * kStepSize;
    const float B = grid.intervals[1] * kStepSize;
    const float tx = A / 32.0f;
    const float ty = B / 32.0f;

    // The grid is built in the block's own axes: a turned copy of the outline's node polygon.
    Bezier own(outline);
    // Turning by the negative angle lets the scan lines run along the axes; the finished points
    // are turned back by the same angle at the end.
    for (int i = 0; i < own.GetNodeCount(); ++i)
        own.GetNode(i)->position = Turn(outline.GetNode(i)->position, grid.centre, -grid.angle);
    PointExtents extents;
    for (int i = 0; i < own.GetNodeCount(); ++i)
        extents.AddPoint(own.GetNode(i)->position);
    const float left = extents.GetLeftmost().x;
    const float right = extents.GetRightmost().x;
    const float low = extents.GetLowest().y;
    const float high = extents.GetHighest().y;

    // A corner value outside those tested falls back by alignment: columns start at the bottom and
    // rows at the top, because each branch tests only for the opposite side.
    const bool vertical = grid.alignment == 1;
    const bool colRight = grid.startingCorner[0] == 5;
    const bool rowTop = grid.startingCorner[1] == 3;
    const bool rowBottom = grid.startingCorner[1] == 2;
    int lineAxis = 0;
    float firstLine = 0.0f, lineDir = 1.0f, lineSpan = 0.0f, firstDot = 0.0f, dotDir = 1.0f, dotSpan = 0.0f;
    float lineTol = 0.0f, dotTol = 0.0f;
    if (vertical) {
        lineAxis = 0;
        firstLine = colRight ? right : left;
        lineDir = colRight ? -1.0f : 1.0f;
        lineSpan = right - left;
        firstDot = rowTop ? high : low;
        dotDir = rowTop ? -1.0f : 1.0f;
        dotSpan = high - low;
        lineTol = tx;
        dotTol = ty;
    } else {
        lineAxis = 1;
        firstLine = rowBottom ? low : high;
        lineDir = rowBottom ? 1.0f : -1.0f;
        lineSpan = high - low;
        firstDot = colRight ? right : left;
        dotDir = colRight ? -1.0f : 1.0f;
        dotSpan = right - left;
        lineTol = ty;
        dotTol = tx;
    }
    // A zero step would leave the loops standing still and a negative one would walk away from the
    // outline.
    if (A <= 0.0f || B <= 0.0f)
        return result;

    bool reverse = false;
    int k = 1;
    // Intervals far too small for the outline (a damaged file) would take forever: the grid stops after this many
    // positions.
    long positions = 0;
    // The tolerance keeps a last line that rounding has pushed just past the far edge.
    for (float t = 0.0f; t <= lineSpan + lineTol && positions < kMostGridPositions; t += A, ++k) {
        const float p = firstLine + t * lineDir;
        const auto crossings = own.GetCrossingsAtAxisValue(lineAxis, p, lineTol);
        std::vector<VECTOR3> line;
        // Every second line starts half a step in, which staggers the dots: with a step of 2, odd
        // lines have dots at 0, 2, 4 and even ones at 1, 3, 5.
        const float u0 = (grid.window && k % 2 == 0) ? B / 2.0f : 0.0f;
        for (float u = u0; u <= dotSpan + dotTol && ++positions < kMostGridPositions; u += B) {
            const float v = firstDot + u * dotDir;
            // The first pair of neighbouring crossings that holds the dot decides, which relies on
            // ascending crossings. With crossings 0, 4, 6, 10, a dot at 7 lies in the third pair
            // and is kept, while one at 5 lies in the second and is dropped.
            for (size_t j = 0; j + 1 < crossings->size(); ++j) {
                if ((*crossings)[j] - dotTol <= v && v <= (*crossings)[j + 1] + dotTol) {
                    if (j % 2 == 0) // pairs numbered from 1: odd pairs lie inside
                        line.push_back(vertical ? VECTOR3(p, v, 0.0f) : VECTOR3(v, p, 0.0f));
                    break;
                }
            }
        }
        if (reverse)
            std::reverse(line.begin(), line.end());
        result.insert(result.end(), line.begin(), line.end());
        // Alternation begins only once a dot exists, so empty lines at the edge do not change the
        // direction of the first filled one.
        if (grid.alternate && !result.empty())
            reverse = !reverse;
    }
    for (VECTOR3& point : result)
        point = Turn(point, grid.centre, grid.angle);
    return result;
}

// The shift comes before the turn, so the turn also swings the shift about the fixed pivot. With
// pivot (0,0), step (1,0) and rotation 90, the node (1,0) of copy 2 moves to (3,0) and then turns
// 180 degrees to (-3,0).
std::vector<VECTOR3> CloneNodes(const std::vector<VECTOR3>& source, int numberOfClones, const VECTOR2& step,
                                const VECTOR2& pivot, float rotation)
{
    std::vector<VECTOR3> nodes;
    // However many clones a file asks for, the nodes stay within the dots a form can hold: every node is a dot.
    const size_t most = static_cast<size_t>(kMostCloneNodes);
    // The limit is tested before a copy is added, so only whole copies are made: a source of 30000
    // nodes stops after two. A count of zero or less gives an empty result.
    for (int i = 0; i < numberOfClones && nodes.size() + source.size() <= most; ++i) {
        for (const VECTOR3& node : source) {
            VECTOR2 q = VECTOR2(node.x, node.y) + step * static_cast<float>(i) - pivot;
            q = RotateVector2(q, rotation * static_cast<float>(i)) + pivot;
            nodes.emplace_back(q.x, q.y, 0.0f);
        }
    }
    return nodes;
}

} // namespace formgeom
} // namespace qvt

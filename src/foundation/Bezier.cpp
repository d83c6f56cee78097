/*
 * Keeps a curve as one list that alternates nodes and segments, so node i sits at place 2i and
 * segment i at 2i + 1. Recalculate brings the derived values up to date after a change: automatic
 * handles if they are on, then segment samples and lengths, then each node's share of the total
 * length as a percent. Lookups by percent use those node percents to find a segment, and a curve
 * segment's samples to find the place within it. Samples are worked out on request from the end
 * and control points. Loading from the text archive or from JSON rebuilds the list and
 * recalculates.
 */
#include "foundation/Bezier.h"

#include "foundation/PointExtents.h"
#include "foundation/Prefetch.h"
#include "foundation/PointerListArchive.h"
#include "platform/KeyState.h"

#include <boost/archive/archive_exception.hpp>
#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

// These register the classes with the archive types whose headers stand above, so those includes
// have to come first.
BOOST_CLASS_EXPORT_IMPLEMENT(BezierPart)
BOOST_CLASS_EXPORT_IMPLEMENT(BezierNode)
BOOST_CLASS_EXPORT_IMPLEMENT(BezierSegment)
BOOST_CLASS_EXPORT_IMPLEMENT(Bezier)

namespace {

const int kSampleCount = 150;
const double kRadToDeg = 57.2957795131;
// JSON stores every coordinate times this.
const float kJsonScale = 10.0f;
// A segment has two control points; a far larger list comes from a damaged file.
constexpr std::size_t kMostControlPoints = 65535;

float Length(const VECTOR3& v)
{
    return static_cast<float>(v.GetLength());
}

// A heading from the direction of decreasing y, turning towards +x: 90 east, 180 south, 270 west, 360 north.
float HeadingOf(const VECTOR3& d, float length)
{
    // A step d = (1, 0) of length 1 gives c = 0 and so 90; d = (-1, 0) gives the same acos and
    // becomes 360 - 90 = 270. The length must not be 0, which the callers test first.
    float c = -d.y / length;
    // Rounding can leave the quotient just outside -1 to 1, where acos gives no number.
    if (c < -1.0f)
        c = -1.0f;
    if (c > 1.0f)
        c = 1.0f;
    const double degrees = std::acos(static_cast<double>(c)) * kRadToDeg;
    // An x of exactly 0 takes the second branch: straight towards -y gives 360, not 0.
    return d.x > 0.0f ? static_cast<float>(degrees) : static_cast<float>(360.0 - degrees);
}

// The point at a fraction t of the way from a to b.
VECTOR3 Along(const VECTOR3& a, const VECTOR3& b, float t)
{
    return a + (b - a) * t;
}

// On a list with elements an index below 0 gives the first and one past the end the last. An empty
// list gives null, so callers still have to test the answer.
template <class T>
T* ClampedElement(std::vector<T>& list, int i)
{
    if (list.empty())
        return nullptr;
    const int index = static_cast<int16_t>(i);
    if (index < 0)
        return &list.front();
    if (index >= static_cast<int>(list.size()))
        return &list.back();
    return &list[index];
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Parts

void BezierNode::Assign(const BezierPart& other)
{
    // A part of the other kind is ignored and this node stays as it was.
    if (const auto* node = dynamic_cast<const BezierNode*>(&other))
        *this = *node;
}

void BezierSegment::Assign(const BezierPart& other)
{
    if (const auto* segment = dynamic_cast<const BezierSegment*>(&other))
        *this = *segment;
}

VECTOR3* BezierSegment::GetControlPoint(int i)
{
    return ClampedElement(controlPoints, i);
}

const VECTOR3* BezierSegment::GetControlPoint(int i) const
{
    // The cast lets both overloads share one helper; nothing is written through it here.
    return ClampedElement(const_cast<std::vector<VECTOR3>&>(controlPoints), i);
}

const VECTOR3* BezierSegment::GetSample(int i) const
{
    if (samples.empty())
        return nullptr;
    // This builds the whole list and keeps it; Sample works out a single point without that.
    return ClampedElement(const_cast<std::vector<VECTOR3>&>(samples.List()), i);
}

// ---- Samples --------------------------------------------------------------------------------------------------

CurveSamples::CurveSamples(const CurveSamples& other)
    : m_curve(other.m_curve ? std::make_unique<Curve>(*other.m_curve) : nullptr)
{
}

// The list is dropped rather than copied, since List can rebuild it from the curve. An existing
// curve block is reused, which saves an allocation.
CurveSamples& CurveSamples::operator=(const CurveSamples& other)
{
    if (this == &other)
        return *this;
    m_list.reset();
    if (!other.m_curve)
        m_curve.reset();
    else if (m_curve)
        *m_curve = *other.m_curve;
    else
        m_curve = std::make_unique<Curve>(*other.m_curve);
    return *this;
}

void CurveSamples::clear()
{
    m_curve.reset();
    m_list.reset();
}

void CurveSamples::SetCubic(const VECTOR3& a, const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& b)
{
    Set(Curve{a, c0, c1, b, false, {}});
}

// With the constant flag, Sample answers the point itself. Sending equal points through the cubic
// weights could round each sample a little differently and give the segment a tiny length.
void CurveSamples::SetConstant(const VECTOR3& point)
{
    Set(Curve{point, point, point, point, true, {}});
}

// The curve has to be stored before the loop, because Sample reads it from m_curve. The loop walks
// the samples once and notes the length so far at each kMarkStep-th one, so that later searches
// can start at a mark instead of at sample 0.
void CurveSamples::Set(const Curve& curve)
{
    m_list.reset();
    if (m_curve)
        *m_curve = curve;
    else
        m_curve = std::make_unique<Curve>(curve);
    float sum = 0.0f;
    VECTOR3 previous = Sample(0);
    m_curve->marks[0] = 0.0f;
    for (int i = 1; i < kCount; ++i) {
        const VECTOR3 sample = Sample(static_cast<std::size_t>(i));
        sum += Length(sample - previous);
        previous = sample;
        if (i % kMarkStep == 0)
            m_curve->marks[static_cast<std::size_t>(i / kMarkStep)] = sum;
    }
}

// Reads m_curve without a test, so there must be a curve. For i = 0 the weights are 1, 0, 0, 0 and
// the result is the start point; at t = 0.5 they would be 0.125, 0.375, 0.375 and 0.125.
VECTOR3 CurveSamples::Sample(std::size_t i) const
{
    const Curve& curve = *m_curve;
    if (curve.constant)
        return curve.a;
    // Divided by 149, not 150, so that sample 149 has t = 1 and lands on the end point.
    const float t = static_cast<float>(i) / 149.0f;
    const float u = 1.0f - t;
    const float b0 = u * u * u;
    const float b1 = 3.0f * t * u * u;
    const float b2 = 3.0f * t * t * u;
    const float b3 = t * t * t;
    VECTOR3 s;
    for (int c = 0; c < 3; ++c)
        s[c] = b0 * curve.a[c] + b1 * curve.c0[c] + b2 * curve.c1[c] + b3 * curve.b[c];
    return s;
}

// The first call after a change builds the list and later calls return the same one. A reference
// to it holds until the curve is set, assigned or cleared, each of which drops the list.
const std::vector<VECTOR3>& CurveSamples::List() const
{
    static const std::vector<VECTOR3> none;
    if (!m_curve)
        return none;
    if (!m_list) {
        m_list = std::make_unique<std::vector<VECTOR3>>();
        m_list->reserve(kCount);
        for (std::size_t i = 0; i < kCount; ++i)
            m_list->push_back(Sample(i));
    }
    return *m_list;
}

// Compares the points the two curves give, not their control points. Two empty ones are equal.
bool CurveSamples::operator==(const CurveSamples& other) const
{
    if (size() != other.size())
        return false;
    for (std::size_t i = 0; i < size(); ++i)
        if (Sample(i) != other.Sample(i))
            return false;
    return true;
}

// Starts at the last mark at or before i and adds the remaining steps in the order Set used, so
// the sum matches a walk from sample 0. An i of 0 or less gives 0, and one past the end gives the
// full length.
float CurveSamples::ArcLengthTo(int i) const
{
    if (!m_curve || i <= 0)
        return 0.0f;
    i = std::min(i, kCount - 1);
    const int mark = i / kMarkStep;
    float sum = m_curve->marks[static_cast<std::size_t>(mark)];
    VECTOR3 previous = Sample(static_cast<std::size_t>(mark * kMarkStep));
    for (int j = mark * kMarkStep + 1; j <= i; ++j) {
        const VECTOR3 sample = Sample(static_cast<std::size_t>(j));
        sum += Length(sample - previous);
        previous = sample;
    }
    return sum;
}

// Gives the index, from 1 on, of the first sample whose arc length divided by length is at least
// fraction, or -1. The two arc lengths and the optional points around that step are written on
// success and left as they were on -1.
int CurveSamples::FindFirstReaching(float fraction, float length, float& arc, float& previousArc, VECTOR3* sample,
                                    VECTOR3* previousSample) const
{
    if (!m_curve)
        return -1;
    const auto reaches = [&](float cum) { return cum / length >= fraction; };
    const auto& marks = m_curve->marks;
    // The first mark after mark 0 that reaches it; the sample sought lies in the steps up to that mark, or after
    // the last mark when none does. The marks never fall, so over a positive length whether one reaches never
    // goes back from yes to no, and a binary search finds the same mark as a scan.
    std::size_t mark = 1;
    if (length > 0.0f) {
        std::size_t end = marks.size();
        while (mark < end) {
            const std::size_t middle = mark + (end - mark) / 2;
            if (reaches(marks[middle]))
                end = middle;
            else
                mark = middle + 1;
        }
    } else {
        // With a length of 0, below 0 or not a number, the quotients need not rise along the
        // marks, so the marks are tested one by one.
        while (mark < marks.size() && !reaches(marks[mark]))
            ++mark;
    }
    // Goes back to the mark before the one found and walks the samples in between. If no mark
    // reached the fraction, mark equals marks.size() and the walk covers the tail up to the last
    // sample.
    int j = static_cast<int>(mark - 1) * kMarkStep;
    const int last = std::min(static_cast<int>(mark) * kMarkStep, kCount - 1);
    float sum = marks[mark - 1];
    VECTOR3 previous = Sample(static_cast<std::size_t>(j));
    for (++j; j <= last; ++j) {
        const VECTOR3 current = Sample(static_cast<std::size_t>(j));
        const float before = sum;
        sum += Length(current - previous);
        if (reaches(sum)) {
            arc = sum;
            previousArc = before;
            if (sample)
                *sample = current;
            if (previousSample)
                *previousSample = previous;
            return j;
        }
        previous = current;
    }
    return -1;
}

void CurveSamples::Prefetch() const
{
    qvt::PrefetchObject(m_curve.get());
}

// Gives the point at a fraction of this segment's length. param, when wanted, receives the
// matching curve parameter, which differs from the fraction where the samples are unevenly spaced;
// it stays the fraction itself for an empty segment, for one of length 0 and when no sample
// reaches the fraction.
VECTOR3 BezierSegment::GetPointAt(float fraction, float* param) const
{
    if (param)
        *param = fraction;
    if (samples.empty())
        return VECTOR3();
    if (length == 0.0f)
        return samples.Sample(0);

    // The first sample after sample 0 whose fraction of the length reaches the wanted one; none (a fraction past
    // the end or not a number) leaves the last sample.
    float cum = 0.0f;
    float prevCum = 0.0f;
    VECTOR3 reached;
    VECTOR3 prev;
    const int i = samples.FindFirstReaching(fraction, length, cum, prevCum, &reached, &prev);
    if (i < 0)
        return samples.Sample(CurveSamples::kCount - 1);
    const float frac = cum / length;
    const float prevFrac = prevCum / length;

    // Coinciding samples at the start of a segment would divide zero by zero here.
    if (cum == prevCum || frac == prevFrac) {
        if (param)
            *param = static_cast<float>(i - 1) / 150.0f;
        return prev;
    }
    // The scale below is (target - prevCum) * length / (150 step^2) rather than the plain chord fraction:
    // stored curves are walked this way, so it stays.
    const float target = length * fraction;
    // q is the part of this step already covered, in units of 1/150. If i is 76 and the target
    // lies halfway through the step, q is 0.5 / 150 and param becomes 75 / 150 + 0.5 / 150.
    const float q = ((target - prevCum) / (cum - prevCum)) / 150.0f;
    const float scale = q / (frac - prevFrac);
    if (param)
        *param = static_cast<float>(i - 1) / 150.0f + q;
    return prev + (reached - prev) * scale;
}

// Scans all samples by squared distance in x and y; z plays no part. On a tie the lower index
// wins, because a later sample must be strictly nearer. A line, or a segment without samples,
// gives a default point and index 0.
VECTOR3 BezierSegment::GetNearestSample(const VECTOR3& point, int* index) const
{
    if (index)
        *index = 0;
    if (m_type == BezierPartLine || samples.empty())
        return VECTOR3();
    auto distance = [&point](const VECTOR3& s) {
        const double dx = static_cast<double>(s.x) - static_cast<double>(point.x);
        const double dy = static_cast<double>(s.y) - static_cast<double>(point.y);
        return static_cast<float>(dx * dx + dy * dy);
    };
    int best = 0;
    VECTOR3 bestSample = samples.Sample(0);
    float bestDistance = distance(bestSample);
    for (int i = 1; i < static_cast<int>(samples.size()); ++i) {
        const VECTOR3 sample = samples.Sample(static_cast<std::size_t>(i));
        const float d = distance(sample);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            bestSample = sample;
        }
    }
    if (index)
        *index = best;
    return bestSample;
}

void BezierSegment::MirrorControlPoints(int axis, const VECTOR3& centre)
{
    if (axis < 0 || axis > 2)
        return;
    // Reflects by taking the offset from the centre to the other side: with the centre at 10, a
    // point at 13 goes to 7.
    for (VECTOR3& point : controlPoints)
        point[axis] = centre[axis] - (point[axis] - centre[axis]);
}

// ---------------------------------------------------------------------------------------------------------------
// Construction and copying

Bezier::Bezier(bool createDefaultNodes)
{
    if (createDefaultNodes)
        CreateDefaultNodes();
}

Bezier::Bezier(const std::vector<VECTOR3>& points)
{
    if (!points.empty())
        SetNodes(points);
}

Bezier::Bezier(const Bezier& other)
{
    *this = other;
}

Bezier::~Bezier()
{
    FreeAllSamples();
    Clear();
}

Bezier& Bezier::operator=(const Bezier& other)
{
    // Without this test Clear would empty the source as well.
    if (this == &other)
        return *this;
    Clear();
    m_colour = other.m_colour;
    m_lineWidth = other.m_lineWidth;
    m_nodeCount = other.m_nodeCount;
    m_drawState = other.m_drawState;
    m_selectedSegment = other.m_selectedSegment;
    m_autoAdjust = other.m_autoAdjust;
    m_parts.reserve(other.m_parts.size());
    // Each part is copied as its own concrete class, so the two curves share no part and can be
    // edited apart.
    for (const auto& part : other.m_parts) {
        if (const auto* node = dynamic_cast<const BezierNode*>(part.get()))
            m_parts.push_back(std::make_unique<BezierNode>(*node));
        else if (const auto* segment = dynamic_cast<const BezierSegment*>(part.get()))
            m_parts.push_back(std::make_unique<BezierSegment>(*segment));
    }
    return *this;
}

// Both nodes start at a default point, so the segment between them has length 0. A curve that
// already holds parts is left alone.
void Bezier::CreateDefaultNodes()
{
    if (!m_parts.empty())
        return;
    SetNodes(std::vector<VECTOR3>(2));
}

void Bezier::SetNodes(const std::vector<VECTOR3>& points)
{
    Clear();
    const int count = static_cast<int>(points.size());
    m_nodeCount = count;
    if (count == 0)
        return;
    // Each node but the last is followed by a segment: 3 points give node, line, node, line, node,
    // which is 2 * 3 - 1 = 5 parts.
    m_parts.reserve(2 * count - 1);
    for (int i = 0; i < count; ++i) {
        m_parts.push_back(std::make_unique<BezierNode>(points[i]));
        if (i < count - 1)
            m_parts.push_back(std::make_unique<BezierSegment>(BezierPartLine));
    }
    Recalculate();
}

// An empty list passes. Otherwise the count must be odd, so that the list begins and ends with a
// node, and each place is checked by class. GetNode and GetSegment cast without a test and rely on
// this.
bool Bezier::PartsAlternate(const PartList& parts)
{
    if (!parts.empty() && parts.size() % 2 == 0)
        return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const BezierPart* part = parts[i].get();
        const bool ok = i % 2 == 0 ? dynamic_cast<const BezierNode*>(part) != nullptr
                                   : dynamic_cast<const BezierSegment*>(part) != nullptr;
        if (!ok)
            return false;
    }
    return true;
}

// Takes the parts over without recalculating: lengths and percents are those the parts came with
// until the caller runs Recalculate, as SplitAtPercent does.
void Bezier::SetParts(PartList parts)
{
    Clear();
    if (!PartsAlternate(parts)) {
        wxLogError("Bezier::SetParts: the parts do not alternate node and segment; the curve is left empty.");
        return;
    }
    m_parts = std::move(parts);
    const int count = static_cast<int>(m_parts.size());
    m_nodeCount = count > 2 ? (count + 1) / 2 : 0;
}

void Bezier::Clear()
{
    m_parts.clear();
    m_nodeCount = 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Access

BezierNode* Bezier::GetNode(int i)
{
    return const_cast<BezierNode*>(static_cast<const Bezier*>(this)->GetNode(i));
}

const BezierNode* Bezier::GetNode(int i) const
{
    if (!IsValidNode(i) || 2 * static_cast<size_t>(i) >= m_parts.size())
        return nullptr;
    // Every part at an even place is a node: the mutators and readers keep it so.
    return static_cast<const BezierNode*>(m_parts[2 * i].get());
}

VECTOR3* Bezier::GetNodePosition(int i)
{
    BezierNode* node = GetNode(i);
    return node ? &node->position : nullptr;
}

const VECTOR3* Bezier::GetNodePosition(int i) const
{
    const BezierNode* node = GetNode(i);
    return node ? &node->position : nullptr;
}

BezierSegment* Bezier::GetSegment(int i)
{
    return const_cast<BezierSegment*>(static_cast<const Bezier*>(this)->GetSegment(i));
}

const BezierSegment* Bezier::GetSegment(int i) const
{
    if (!IsValidSegment(i) || 2 * static_cast<size_t>(i) + 1 >= m_parts.size())
        return nullptr;
    return static_cast<const BezierSegment*>(m_parts[2 * i + 1].get());
}

int Bezier::GetSegmentType(int i) const
{
    const BezierSegment* segment = GetSegment(i);
    return segment ? segment->GetType() : 0;
}

float Bezier::GetSegmentLength(int i) const
{
    const BezierSegment* segment = GetSegment(i);
    // A missing segment gives -1, which no measured length can be.
    return segment ? segment->length : -1.0f;
}

float Bezier::GetNodePercent(int i) const
{
    if (!IsValidNode(i))
        return -1.0f;
    // The ends are answered without reading the stored values, so they are exactly 0 and 1. A
    // curve of one node gives 0, because this test comes first.
    if (i == 0)
        return 0.0f;
    if (i == m_nodeCount - 1)
        return 1.0f;
    return GetNode(i)->percent;
}

float Bezier::GetLength() const
{
    float total = 0.0f;
    for (int i = 0; i < m_nodeCount - 1; ++i)
        total += GetSegmentLength(i);
    return total;
}

void Bezier::AddNodesToExtents(PointExtents& extents) const
{
    for (int i = 0; i < m_nodeCount; ++i)
        extents.AddPoint(GetNode(i)->position);
}

// ---------------------------------------------------------------------------------------------------------------
// Caches and recalculation

void Bezier::FreeSegmentSamples(int i)
{
    if (BezierSegment* segment = GetSegment(i))
        segment->ClearSamples();
}

void Bezier::FreeAllSamples()
{
    if (m_parts.size() <= 2)
        return;
    for (int i = 0; i < m_nodeCount - 1; ++i)
        FreeSegmentSamples(i);
}

// Brings one segment's samples and length up to date from its end nodes and control points. Node
// percents are not touched, so UpdateNodePercents has to follow.
void Bezier::BezierMathForSegmentAfterNode(int i)
{
    BezierSegment* segment = GetSegment(i);
    if (!segment) {
        wxLogDebug("Bezier::BezierMathForSegmentAfterNode() SEGMENT NULL");
        return;
    }
    const VECTOR3 a = GetNode(i)->position;
    const VECTOR3 b = GetNode(i + 1)->position;

    // A curve segment keeps the block of its samples from one recalculation to the next.
    if (a == b) {
        // With both ends on one spot the length becomes 0, also for a curve whose control points
        // lead away from it, and the samples of a curve all give that spot.
        if (segment->IsCurve())
            segment->samples.SetConstant(a);
        else
            segment->ClearSamples();
        segment->length = 0.0f;
        return;
    }

    // The number of control points decides here, not the type: none is measured as a straight
    // line, two as a cubic.
    switch (segment->controlPoints.size()) {
    case 0:
        segment->ClearSamples();
        segment->length = LineLength(a, b);
        break;
    case 2:
        segment->samples.SetCubic(a, segment->controlPoints[0], segment->controlPoints[1], b);
        segment->length = segment->samples.ArcLengthTo(kSampleCount - 1);
        break;
    default:
        // A curve read with one control point: no samples, and the length it had.
        segment->ClearSamples();
        break;
    }
}

// Turns segment lengths into running shares of the total: lengths 3 and 1 put the middle node at 3
// / 4 = 0.75. The lengths must be current. If the total is 0, the nodes between the ends get 1 and
// nothing is divided.
void Bezier::UpdateNodePercents()
{
    if (m_nodeCount < 2)
        return;
    const float total = GetLength();
    GetNode(0)->percent = 0.0f;
    float sum = 0.0f;
    for (int i = 0; i <= m_nodeCount - 3; ++i) {
        sum += GetSegmentLength(i);
        GetNode(i + 1)->percent = total == 0.0f ? 1.0f : sum / total;
    }
    // Set outright, since a running sum divided by the total could round to just below 1.
    GetNode(m_nodeCount - 1)->percent = 1.0f;
}

// The order matters: moving handles changes the curves, lengths are measured on those curves, and
// percents are built from the lengths. With fewer than two nodes there is nothing to derive.
void Bezier::Recalculate()
{
    if (m_nodeCount < 2)
        return;
    if (m_autoAdjust)
        AutoAdjustControlPoints();
    for (int i = 0; i < m_nodeCount - 1; ++i)
        BezierMathForSegmentAfterNode(i);
    UpdateNodePercents();
}

void Bezier::AutoAdjustControlPoints()
{
    if (m_nodeCount < 3)
        return;
    // Each interior node gets its two handles on the line through it parallel to the chord from the previous
    // to the next node, (|P1 - P0| + |P2 - P1|) / 8 away from it; the end handles go halfway to their neighbour.
    for (int i = 0; i <= m_nodeCount - 3; ++i) {
        const VECTOR3 p0 = GetNode(i)->position;
        const VECTOR3 p1 = GetNode(i + 1)->position;
        const VECTOR3 p2 = GetNode(i + 2)->position;
        // Set before the moves below, because MoveControlPoint carries a handle over to the other
        // side of a node only if that node is smooth.
        GetNode(i + 1)->smooth = true;

        // k scales the chord d to the handle's distance. With nodes at x = 0, 10 and 20, span is 4
        // * 20 = 80, k is 10 / 80 = 0.125 and d is -20, so the handle before the middle node lies
        // at 10 - 2.5 = 7.5. Outer nodes on the same spot give k = 0, and the handles land on the
        // node.
        const float span = 4.0f * Length(p2 - p0);
        const float k = span == 0.0f ? 0.0f : ((Length(p1 - p0) + Length(p1 - p2)) / 2.0f) / span;
        const VECTOR3 d = p0 - p2;

        const BezierSegment* before = GetSegment(i);
        const BezierSegment* after = GetSegment(i + 1);
        VECTOR3 c;
        // One handle of the node is placed, and MoveControlPoint mirrors it into the other segment
        // if that is a curve too. When the segment before is a line, the handle after the node is
        // placed instead, hence the opposite sign.
        if (before->IsLine()) {
            if (after->IsCurve()) {
                c = p1 - d * k;
                MoveControlPoint(c.x, c.y, i + 1, 0);
            }
        } else {
            c = p1 + d * k;
            MoveControlPoint(c.x, c.y, i, 1);
        }

        // The first node has no neighbour before it to give a direction, so its handle goes
        // halfway towards c, the handle just placed at the other end of the same segment.
        if (i == 0 && GetSegment(0)->IsCurve()) {
            const VECTOR3 e = p0 + (c - p0) * 0.5f;
            MoveControlPoint(e.x, e.y, 0, 0);
        }
        if (i == m_nodeCount - 3 && after->IsCurve() && !after->controlPoints.empty()) {
            // Read back from the segment, because the mirroring above may have been what set it.
            const VECTOR3 g = after->controlPoints[0];
            const VECTOR3 f = p2 + (g - p2) * 0.5f;
            MoveControlPoint(f.x, f.y, i + 1, 1);
        }
    }
}

// Changes x and y and keeps z. Handle 0 belongs to the segment's start node and handle 1 to its
// end node; if that node is smooth and the segment across it is a curve, the handle there moves
// too. Recalculating is left to the caller.
void Bezier::MoveControlPoint(float x, float y, int segmentIndex, int index)
{
    BezierSegment* segment = GetSegment(segmentIndex);
    // A curve read without its control points is left alone.
    if (!segment || index < 0 || index >= static_cast<int>(segment->controlPoints.size()))
        return;
    VECTOR3& moved = segment->controlPoints[index];
    moved.x = x;
    moved.y = y;

    BezierSegment* neighbour = nullptr;
    const BezierNode* shared = nullptr;
    if (index == 0) {
        neighbour = GetSegment(segmentIndex - 1);
        shared = GetNode(segmentIndex);
    } else if (index == 1) {
        neighbour = GetSegment(segmentIndex + 1);
        shared = GetNode(segmentIndex + 1);
    }
    if (!neighbour || !shared || !neighbour->IsCurve() || !shared->smooth)
        return;
    // The handle across the shared node has the other number: handle 0 here faces handle 1 of the
    // segment before.
    const int across = 1 - index;
    if (across >= static_cast<int>(neighbour->controlPoints.size()))
        return;
    const VECTOR3 n = shared->position;
    // A reflection through the node: with the node at (10, 0) and the handle moved to (12, 1), the
    // other goes to (8, -1), so both stay on one line at equal distances.
    neighbour->controlPoints[across] = n - (moved - n);
}

// ---------------------------------------------------------------------------------------------------------------
// Percents

VECTOR3 Bezier::GetPointAt(float percent) const
{
    // Out of range gives the first node at both ends of the range; LinePointAt follows the same
    // rule.
    if (percent > 1.0f || percent < 0.0f)
        return m_nodeCount > 0 ? GetNode(0)->position : VECTOR3();
    if (m_parts.empty())
        return VECTOR3();
    // The first and last parts are always nodes.
    if (percent == 0.0f)
        return static_cast<const BezierNode*>(m_parts.front().get())->position;
    if (percent == 1.0f)
        return static_cast<const BezierNode*>(m_parts.back().get())->position;

    const int s = prv_SegmentReaching(percent);
    if (s < 0) {
        // Only a curve of one node (or a percent that is not a number) gets here.
        return static_cast<const BezierNode*>(m_parts.front().get())->position;
    }
    // Rescales to the segment's own range: between nodes at 0.25 and 0.75, a percent of 0.5
    // becomes 0.25 / 0.5 = 0.5 of the segment. Equal percents mean no length to divide by and give
    // the segment's start.
    const float start = GetNodePercent(s);
    const float end = GetNodePercent(s + 1);
    const float local = start == end ? 0.0f : (percent - start) / (end - start);
    const BezierSegment* segment = GetSegment(s);
    if (segment->IsLine())
        return Along(GetNode(s)->position, GetNode(s + 1)->position, local);
    if (segment->IsCurve())
        return segment->GetPointAt(local);
    return VECTOR3();
}

// Gives the first segment whose end node's percent is at least the one wanted, so a percent
// exactly on an inner node belongs to the segment that ends there. With no such segment, or a
// percent that is not a number, the answer is -1.
int Bezier::prv_SegmentReaching(float percent) const
{
    for (int i = 1; i < m_nodeCount; ++i)
        if (GetNodePercent(i) >= percent)
            return i - 1;
    return -1;
}

// For a line the answer is the fraction of its length. For a curve it is replaced by the curve
// parameter from GetPointAt, which AddNodeAt needs to split the curve and GetAngleAtPercent to
// pick samples. A percent out of range gives segment 0 and the answer 0.
float Bezier::GetSegmentAtPercent(float percent, int& segment) const
{
    if (percent > 1.0f || percent < 0.0f) {
        segment = 0;
        return 0.0f;
    }
    for (int i = 1; i < m_nodeCount; ++i) {
        const float end = GetNodePercent(i);
        // Written as a negation so that a percent that is not a number passes over each segment
        // and falls through to the end.
        if (!(end >= percent))
            continue;
        const float start = GetNodePercent(i - 1);
        float local = start == end ? 0.0f : (percent - start) / (end - start);
        segment = i - 1;
        const BezierSegment* part = GetSegment(i - 1);
        if (part->IsCurve())
            part->GetPointAt(local, &local);
        return local;
    }
    segment = GetNodeIndexAtPercent(1.0f) - 1;
    return 1.0f;
}

// Gives the first node at or past percent, or the node count if there is none. Node 0 is answered
// as 1, so that the result less 1 names the segment leading to the node, as SplitAtPercent uses
// it.
int Bezier::GetNodeIndexAtPercent(float percent) const
{
    int index = m_nodeCount;
    for (int i = 0; i < m_nodeCount; ++i) {
        if (GetNodePercent(i) >= percent) {
            index = i;
            break;
        }
    }
    return index == 0 ? 1 : index;
}

void Bezier::Prefetch(int depth, float percent) const
{
    // A point reads every node's percent up to its segment and that one segment; a longer curve is rare, and its
    // later parts are left to the step itself.
    constexpr std::size_t kMostParts = 16;
    const std::size_t parts = std::min(m_parts.size(), kMostParts);
    // Each depth reads memory that the one before asked for: the curve object, its list, the
    // parts, and finally the samples of the one curve segment needed. The calls therefore pay off
    // in rising order of depth.
    switch (depth) {
    case 0:
        qvt::PrefetchObject(this);
        break;
    case 1:
        qvt::PrefetchBytes(m_parts.data(), parts * sizeof(m_parts[0]));
        break;
    case 2:
        for (std::size_t i = 0; i < parts; ++i)
            qvt::PrefetchLine(m_parts[i].get());
        break;
    case 3:
        // The ends are nodes: no segment is read there (GetPointAt).
        if (percent > 0.0f && percent < 1.0f) {
            const int s = prv_SegmentReaching(percent);
            if (const BezierSegment* segment = s >= 0 ? GetSegment(s) : nullptr; segment && segment->IsCurve())
                segment->samples.Prefetch();
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// A straight line without the curve

bool Bezier::IsPlainLine() const
{
    // Tells whether MakeLine would build the same curve from the two end points. Colour and the
    // automatic flag are not tested, because MakeLine takes them as arguments.
    if (m_nodeCount != 2 || m_parts.size() != 3 || m_lineWidth != 1.0f || m_drawState != BezierDrawNormal ||
        m_selectedSegment != 0)
        return false;
    const BezierNode* a = GetNode(0);
    const BezierNode* b = GetNode(1);
    const BezierSegment* segment = GetSegment(0);
    // A stored percent of -0 would be written as such: only the values a recalculation writes pass.
    return a->GetType() == BezierPartNode && b->GetType() == BezierPartNode && segment->IsLine() &&
           segment->controlPoints.empty() && segment->samples.empty() && a->smooth && b->smooth &&
           a->percent == 0.0f && !std::signbit(a->percent) && b->percent == 1.0f &&
           segment->length == LineLength(a->position, b->position);
}

std::shared_ptr<Bezier> Bezier::MakeLine(const VECTOR3& start, const VECTOR3& end, const VECTOR4& colour,
                                         bool autoAdjust)
{
    // The constructor recalculates before the flag is set, which makes no difference here:
    // automatic handles need at least three nodes.
    auto line = std::make_shared<Bezier>(std::vector<VECTOR3>{start, end});
    line->m_colour = colour;
    line->m_autoAdjust = autoAdjust;
    return line;
}

float Bezier::LineLength(const VECTOR3& start, const VECTOR3& end)
{
    // BezierMathForSegmentAfterNode measures lines with this as well, so IsPlainLine can compare
    // the lengths for exact equality.
    return start == end ? 0.0f : Length(end - start);
}

// A line's nodes lie at percents 0 and 1, so the fraction of its segment is the percent itself.
VECTOR3 Bezier::LinePointAt(const VECTOR3& start, const VECTOR3& end, float percent)
{
    // Matches what GetPointAt gives for a two-node curve, odd input included: a percent out of
    // range or not a number answers the start.
    if (percent > 1.0f || percent < 0.0f || percent == 0.0f || std::isnan(percent))
        return start;
    if (percent == 1.0f)
        return end;
    return Along(start, end, percent);
}

float Bezier::LineAngle(const VECTOR3& start, const VECTOR3& end)
{
    const float length = LineLength(start, end);
    // Without this test two equal points would make HeadingOf divide 0 by 0.
    return length == 0.0f ? 0.0f : HeadingOf(end - start, length);
}

VECTOR3 Bezier::NodeMovedTo(const VECTOR3& position, float x, float y)
{
    VECTOR3 moved = position;
    // Adds the difference, as MoveNode does, instead of assigning the target, so both round in the
    // same way. The target's z is 0, so z ends at 0.
    moved += VECTOR3(x, y, 0.0f) - position;
    return moved;
}

// ---------------------------------------------------------------------------------------------------------------
// Editing

void Bezier::AddNode(const VECTOR3& position, int after)
{
    // -1 stands for the last node. On an empty curve it stays -1, which makes k = -2 and marks the
    // new node as the first.
    if (after == -1)
        after = m_nodeCount - 1;
    const int k = 2 * after;
    // The node must follow an existing node, or start an empty curve.
    if (after < -1 || after >= m_nodeCount || (k < 0 && !m_parts.empty())) {
        wxLogError("Bezier::AddNode: there is no node %i to add a node after.", after);
        return;
    }
    ++m_nodeCount;
    // The new line goes right behind the node and the new node behind that. Adding after node 0 of
    // N0, S0, N1 gives N0, new line, new node, S0, N1, so the old segment now starts at the new
    // node.
    if (k >= 0)
        m_parts.insert(m_parts.begin() + (k + 1), std::make_unique<BezierSegment>(BezierPartLine));
    auto node = std::make_unique<BezierNode>(position);
    if (m_parts.empty())
        m_parts.push_back(std::move(node));
    else
        m_parts.insert(m_parts.begin() + (k + 2), std::move(node));
    if (k >= 0)
        Recalculate();
}

// Splits the segment under percent in two: the old segment object keeps the first half, a new one
// of the same type takes the second, and the new node goes between them.
void Bezier::AddNodeAt(float percent)
{
    int s = 0;
    const float local = GetSegmentAtPercent(percent, s);
    BezierSegment* segment = GetSegment(s);
    const int type = GetSegmentType(s);
    auto node = std::make_unique<BezierNode>();
    // A starting value; the Recalculate below replaces it.
    node->percent = percent;
    std::unique_ptr<BezierSegment> added;

    if (type == BezierPartLine) {
        node->position = GetPointAt(percent);
        added = std::make_unique<BezierSegment>(BezierPartLine);
    } else if (type == BezierPartCurve) {
        const VECTOR3 p0 = GetNode(s)->position;
        const VECTOR3 p3 = GetNode(s + 1)->position;
        added = std::make_unique<BezierSegment>(BezierPartCurve);
        if (segment->controlPoints.size() >= 2) {
            // de Casteljau: the two halves trace the old curve exactly.
            const VECTOR3 p1 = *segment->GetControlPoint(0);
            const VECTOR3 p2 = *segment->GetControlPoint(1);
            // Each round goes the same share, local, along the lines of the round before. The
            // first half gets q0 and r0 as control points, the second r1 and q2, and the last
            // point found is the new node.
            const VECTOR3 q0 = p0 + (p1 - p0) * local;
            const VECTOR3 q1 = p1 + (p2 - p1) * local;
            const VECTOR3 q2 = p2 + (p3 - p2) * local;
            const VECTOR3 r0 = q0 + (q1 - q0) * local;
            const VECTOR3 r1 = q1 + (q2 - q1) * local;
            node->position = r0 + (r1 - r0) * local;
            segment->controlPoints.assign({q0, r0});
            added->controlPoints = {r1, q2};
        } else {
            // A curve read without its control points is drawn along its chord: split the chord.
            node->position = p0 + (p3 - p0) * local;
        }
    } else {
        wxLogError("Bezier::AddNodeAt: Bezier segment detected with wrong type=%i", type);
        return;
    }

    // Place 2s + 2 holds the segment's end node. The new segment is inserted there and then the
    // node in front of it: with s = 0, N0, S0, N1 becomes N0, S0, node, new segment, N1.
    const auto at = m_parts.begin() + (2 * s + 2);
    m_parts.insert(m_parts.insert(at, std::move(added)), std::move(node));
    ++m_nodeCount;

    // Inserting a node never moves the other control points.
    const bool autoAdjust = m_autoAdjust;
    m_autoAdjust = false;
    Recalculate();
    m_autoAdjust = autoAdjust;
}

bool Bezier::SplitSegment(int segment)
{
    if (segment < 0 || !IsValidNode(segment + 1)) {
        wxLogError("Bezier::SplitSegment(%i) segment + 1 does not exist.  requested segment cannot be split",
                   segment);
        return false;
    }
    // The mean of the two node percents is the middle of the segment by length, so the halves come
    // out about equally long.
    AddNodeAt((GetNodePercent(segment) + GetNodePercent(segment + 1)) / 2.0f);
    SetSelectedSegment(segment);
    return true;
}

// Cuts the curve at percent: the part before the cut is returned and this curve keeps the part
// from the cut on, each with its own node there. At 1 or more the whole curve is returned and this
// one is left empty.
std::shared_ptr<Bezier> Bezier::SplitAtPercent(float percent)
{
    auto first = std::make_shared<Bezier>(true);
    if (percent >= 1.0f) {
        *first = *this;
        Clear();
        return first;
    }
    // A percent that is not a number would find no node and leave the node count out of step with the parts.
    if (!(percent >= 0.0f))
        percent = 0.0f;

    // a is at least 1, and segment a - 1 is the one that holds the cut. A curve without segments
    // skips the block below, and the returned curve is then empty.
    const int a = GetNodeIndexAtPercent(percent);
    PartList before;
    if (IsValidSegment(a - 1)) {
        AddNodeAt(percent); // the new node is node a
        before.reserve(2 * a + 1);
        // Nodes 0 to a - 1 and the segments after them fill places 0 to 2a - 1 and move out. Node
        // a then stands first in m_parts and is copied as the end of the returned piece.
        for (int j = 0; j < 2 * a; ++j)
            before.push_back(std::move(m_parts[j]));
        m_parts.erase(m_parts.begin(), m_parts.begin() + 2 * a);
        // The insertion above doubled the list; a drill keeps the piece for good.
        m_parts.shrink_to_fit();
        before.push_back(std::make_unique<BezierNode>(*static_cast<const BezierNode*>(m_parts.front().get())));
        --m_nodeCount;
    }
    m_nodeCount -= a - 1;

    // Turned off before the recalculation, so that the returned piece keeps the handles it was cut
    // with.
    first->SetAutoAdjust(false);
    first->SetParts(std::move(before));
    first->Recalculate();
    Recalculate();
    return first;
}

void Bezier::RemoveNode(int i)
{
    // A curve of two nodes is not shortened, so at least one segment stays.
    if (!IsValidNode(i) || m_nodeCount <= 2)
        return;
    // The last node goes together with the segment before it. Any other node goes with the segment
    // after it, and the segment before, if there is one, then leads on to the next node with the
    // control points it had.
    if (i == m_nodeCount - 1)
        m_parts.erase(m_parts.end() - 2, m_parts.end());
    else
        m_parts.erase(m_parts.begin() + 2 * i, m_parts.begin() + 2 * i + 2);
    --m_nodeCount;
    if (m_selectedSegment > 0)
        --m_selectedSegment;
    Recalculate();
}

void Bezier::MoveNode(float x, float y, int i, bool recalculate)
{
    if (!IsValidNode(i)) {
        // Nodes 0 and 1 can be made up here, because CreateDefaultNodes builds exactly those two.
        // Whatever the curve held is cleared first.
        if (i != 0 && i != 1) {
            wxLogError("Bezier::MoveNode node at position %i can't be found, leaving.", i);
            return;
        }
        wxLogError("Bezier::MoveNode node at position %i can't be found, creating.", i);
        Clear();
        CreateDefaultNodes();
    }
    BezierNode* node = GetNode(i);
    // The target's z is 0, so the node's z ends at 0 whatever it was.
    const VECTOR3 delta = VECTOR3(x, y, 0.0f) - node->position;
    node->position += delta;

    // The handles at this node are handle 0 of the segment after it and handle 1 of the segment
    // before. They are shifted directly, since MoveControlPoint could mirror the move of one onto
    // the other.
    BezierSegment* after = GetSegment(i);
    if (after && after->IsCurve() && !after->controlPoints.empty())
        after->controlPoints[0] += delta;
    BezierSegment* before = GetSegment(i - 1);
    if (before && before->IsCurve() && before->controlPoints.size() >= 2)
        before->controlPoints[1] += delta;

    // Without this, samples, lengths and percents stay those of the old position until Recalculate
    // is called.
    if (recalculate)
        Recalculate();
}

void Bezier::MoveNodeTo(const VECTOR3& position, int i, bool recalculate)
{
    MoveNode(position.x, position.y, i, recalculate);
}

// handle is a kind followed by numbers: a node's index, or a segment's index and then its control
// point, 0 or 1. Shorter lists and other kinds do nothing.
void Bezier::MoveHandle(const std::vector<int>& handle, const VECTOR3& point, bool recalculate)
{
    if (handle.size() >= 2 && handle[0] == BezierHandleNode) {
        MoveNode(point.x, point.y, handle[1], recalculate);
    } else if (handle.size() >= 3 && handle[0] == BezierHandleControlPoint) {
        // A dragged control point is the user's: automatic placement stays off from now on.
        m_autoAdjust = false;
        MoveControlPoint(point.x, point.y, handle[1], handle[2]);
        if (recalculate)
            Recalculate();
    }
}

// The answer tells whether a node was added or a node's smooth flag changed. A segment handle
// becomes the selection, and with Alt a node is first added near the point; a control point handle
// sets whether its node is smooth.
bool Bezier::SelectHandle(const std::vector<int>& handle, const VECTOR3& point, int modifiers)
{
    if (handle.size() >= 2 && handle[0] == BezierHandleSegment) {
        const int nodes = GetNodeCount();
        if (modifiers & wxMOD_ALT)
            AddNodeAt(GetPercentAtPoint(point));
        SetSelectedSegment(handle[1]);
        // AddNodeAt can refuse, so the count shows whether a node really went in. A new selection
        // alone answers false.
        return GetNodeCount() != nodes;
    }
    if (handle.size() >= 3 && handle[0] == BezierHandleControlPoint) {
        // Control point 1 belongs to the segment's end node, control point 0 to its start node.
        BezierNode* node = GetNode(handle[1] + (handle[2] == 1 ? 1 : 0));
        // Control on its own unties the node's two handles; no key, or Control together with
        // another, ties them again.
        const bool smooth = modifiers != wxMOD_CONTROL;
        if (!node || node->smooth == smooth)
            return false;
        node->smooth = smooth;
        return true;
    }
    return false;
}

void Bezier::SelectHandle(const std::vector<int>& handle, const VECTOR3& point)
{
    SelectHandle(handle, point, qvt::platform::GetModifiers());
}

void Bezier::SetSegmentTypeAfter(int type, int i)
{
    // -1 stands for the selected segment.
    if (i == -1)
        i = m_selectedSegment;
    BezierSegment* segment = GetSegment(i);
    if (!segment || (type != BezierPartLine && type != BezierPartCurve))
        return;

    if (type == BezierPartLine) {
        segment->ClearControlPoints();
    } else if (segment->IsLine()) {
        const VECTOR3 a = GetNode(i)->position;
        const VECTOR3 b = GetNode(i + 1)->position;
        // Each new control point lies about a third of the chord from its end. The turned vector
        // is added at the start and taken away at the end, so the two bend to opposite sides and
        // the curve takes an S shape.
        const VECTOR3 v = (b - a) * 0.33f;
        const VECTOR2 turned = RotateVector2(VECTOR2(v.x, v.y), 45.0);
        const VECTOR3 r(turned.x, turned.y, 0.0f);
        segment->controlPoints.push_back(a + r);
        const BezierSegment* previous = GetSegment(i - 1);
        // Moves the point to where it already is, for the sake of the mirroring: if the node
        // between is smooth, handle 1 of the segment before is lined up with it.
        if (i > 0 && previous && previous->IsCurve()) {
            const VECTOR3 c0 = segment->controlPoints[0];
            MoveControlPoint(c0.x, c0.y, i, 0);
        }
        segment->controlPoints.push_back(b - r);
    }
    // Set last, because the IsLine test above has to see the old type.
    segment->SetType(type);
    // Not a full recalculation: the automatic control points are not applied here.
    BezierMathForSegmentAfterNode(i);
    UpdateNodePercents();
}

void Bezier::SetAllSegmentTypes(int type)
{
    for (int i = 0; i < m_nodeCount - 1; ++i)
        SetSegmentTypeAfter(type, i);
    // The calls above leave the automatic handles out; this applies them, if they are on, once all
    // types are set.
    Recalculate();
}

void Bezier::Mirror(int axis, std::optional<VECTOR3> about)
{
    if (axis < 0 || axis > 2)
        return;
    VECTOR3 centre;
    if (about) {
        centre = *about;
    } else {
        // Without a given centre the curve is mirrored about the centre of its nodes' extents;
        // control points do not count towards it.
        PointExtents extents(false);
        AddNodesToExtents(extents);
        centre = extents.GetCenter();
    }
    for (int i = 0; i < m_nodeCount; ++i) {
        VECTOR3& position = GetNode(i)->position;
        position[axis] = centre[axis] - (position[axis] - centre[axis]);
    }
    // The handles are reflected about the same centre as the nodes, or the mirrored curve would
    // lose its shape.
    for (int i = 0; i < m_nodeCount - 1; ++i)
        GetSegment(i)->MirrorControlPoints(axis, centre);
    Recalculate();
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

float Bezier::GetPercentAtPoint(const VECTOR3& point) const
{
    if (m_nodeCount < 1)
        return 0.0f;
    // The start node is the first candidate, at percent 0. A segment replaces the best so far only
    // if it is strictly nearer, so the earlier one wins a tie.
    float best = Length(GetNode(0)->position - point);
    int bestSegment = 0;
    float bestLocal = 0.0f;

    for (int i = 0; i < m_nodeCount - 1; ++i) {
        const BezierSegment* segment = GetSegment(i);
        const VECTOR3 a = GetNode(i)->position;
        VECTOR3 candidate;
        float local = 0.0f;
        if (segment->IsLine()) {
            const VECTOR3 v = GetNode(i + 1)->position - a;
            const VECTOR3 d = point - a;
            const float lengthSquared = v.x * v.x + v.y * v.y;
            // Projects the point onto the line in x and y. The limits below hold the foot between
            // the two nodes, and a line of no length uses its start.
            float t = lengthSquared == 0.0f ? 0.0f : (d.x * v.x + d.y * v.y) / lengthSquared;
            if (t < 0.0f)
                t = 0.0f;
            if (t > 1.0f)
                t = 1.0f;
            candidate = a + v * t;
            // The distance from the start node over the segment's length (not the projection, and not clamped).
            const float span = Length(v);
            local = span == 0.0f ? 0.0f : Length(d) / span;
        } else if (segment->samples.empty()) {
            // A curve read without its control points has no samples: it answers its start node.
            candidate = a;
        } else {
            int j = 0;
            candidate = segment->GetNearestSample(point, &j);
            // The sample's number stands for its share of the segment: sample 75 of 150 counts as
            // 0.5.
            local = static_cast<float>(j) / static_cast<float>(segment->samples.size());
        }
        const float distance = Length(candidate - point);
        if (distance < best) {
            best = distance;
            bestSegment = i;
            bestLocal = local;
        }
    }
    if (m_nodeCount < 2)
        return 0.0f;
    const float start = GetNodePercent(bestSegment);
    // Maps the local share into the percents of the segment's nodes: 0.5 between 0.2 and 0.6 gives
    // 0.5 * 0.4 + 0.2 = 0.4.
    return bestLocal * (GetNodePercent(bestSegment + 1) - start) + start;
}

float Bezier::GetLineSegmentAngle(int i) const
{
    const BezierSegment* segment = GetSegment(i);
    // HeadingOf divides by the length, so a length of 0 is answered here.
    if (!segment || segment->length == 0.0f)
        return 0.0f;
    const VECTOR3 d = GetNode(i + 1)->position - GetNode(i)->position;
    return HeadingOf(d, segment->length);
}

float Bezier::GetAngleAtPercent(float percent) const
{
    int s = 0;
    const float local = GetSegmentAtPercent(percent, s);
    const BezierSegment* segment = GetSegment(s);
    if (!segment)
        return 0.0f;
    if (segment->IsLine())
        return GetLineSegmentAngle(s);
    if (segment->samples.empty())
        return 0.0f;

    // Takes the direction across the samples on either side of the spot: a local value of 0.5
    // gives 75 and the step from sample 74 to 76. Near the ends the first or last pair is used,
    // which keeps the indexes within 0 to 149.
    const float scaled = local * 150.0f;
    int first = 0;
    int second = 1;
    if (scaled >= 149.0f) {
        first = 148;
        second = 149;
    } else if (scaled >= 1.0f) {
        const int a = static_cast<int>(scaled);
        first = a - 1;
        second = a + 1;
    }
    const VECTOR3 d = segment->samples.Sample(static_cast<std::size_t>(second)) -
                      segment->samples.Sample(static_cast<std::size_t>(first));
    const float length = Length(d);
    if (length == 0.0f)
        return 0.0f;
    return HeadingOf(d, length);
}

// Finds where the straight line from node a to node a + 1 meets the given x and writes that y; the
// bend of a curve segment is not considered. e is the tolerance, and atNode reports a hit at node
// a itself. y means something only when the answer is true.
bool Bezier::IsXOnSegment(int a, float x, float& y, bool& atNode, float e) const
{
    atNode = false;
    if (m_nodeCount < 2 || !IsValidSegment(a)) {
        wxLogError("%s loc %i is greater than the number of nodesin this Bezier: %i.", "Bezier::IsXOnSegment:", a,
                   m_nodeCount);
        return false;
    }
    const VECTOR3 A = GetNode(a)->position;
    const VECTOR3 B = GetNode(a + 1)->position;
    const float low = std::min(A.x, B.x);
    const float high = std::max(A.x, B.x);
    if (x < low - e || x > high + e)
        return false;
    if (std::fabs(A.x - x) <= e) {
        // A node the curve only touches (both neighbours on the same side) is no crossing.
        const VECTOR3 C = GetNode(a == 0 ? m_nodeCount - 2 : a - 1)->position;
        // C is the node before A. For segment 0 that is the second last node, which fits a closed
        // outline whose last node repeats the first.
        if ((A.x < C.x - e && A.x < B.x - e) || (A.x > C.x + e && A.x > B.x + e))
            return false;
        y = A.y;
        atNode = true;
        return true;
    }
    // A crossing at the end node belongs to the next segment.
    if (std::fabs(B.x - x) <= e)
        return false;
    const VECTOR3 D = B - A;
    if (D.x == 0.0f)
        return false;
    const float slope = D.y / D.x;
    if (-e < slope && slope < e) {
        if (x >= low - e && x <= high + e) {
            y = A.y;
            return true;
        }
        return false;
    }
    // The line as y = slope * x + b: from (0, 0) to (10, 5) the slope is 0.5 and b is 0, so x = 4
    // gives 2.
    const float b = A.y - slope * A.x;
    const float at = slope * x + b;
    y = at;
    return std::min(A.y, B.y) <= at && at <= std::max(A.y, B.y);
}

// The same test with the axes exchanged: y is given and x is written. A hit at the end node is
// again left to the next segment.
bool Bezier::IsYOnSegment(int a, float y, float& x, bool& atNode, float e) const
{
    atNode = false;
    if (m_nodeCount < 2 || !IsValidSegment(a)) {
        wxLogError("Bezier::IsYOnSegment - loc %i is greater than the number of nodesin this Bezier: %i.", a,
                   m_nodeCount);
        return false;
    }
    const VECTOR3 A = GetNode(a)->position;
    const VECTOR3 B = GetNode(a + 1)->position;
    const float low = std::min(A.y, B.y);
    const float high = std::max(A.y, B.y);
    if (y < low - e || y > high + e)
        return false;
    if (std::fabs(A.y - y) <= e) {
        const VECTOR3 C = GetNode(a == 0 ? m_nodeCount - 2 : a - 1)->position;
        if ((A.y < C.y - e && A.y < B.y - e) || (A.y > C.y + e && A.y > B.y + e))
            return false;
        x = A.x;
        atNode = true;
        return true;
    }
    if (std::fabs(B.y - y) <= e)
        return false;
    const VECTOR3 D = B - A;
    if (D.y == 0.0f)
        return false;
    // An upright line has no finite slope, so it skips this block and its own x is answered below.
    if (D.x != 0.0f) {
        const float slope = D.y / D.x;
        const float b = A.y - slope * A.x;
        const float at = (y - b) / slope;
        x = at;
        return std::min(A.x, B.x) <= at && at <= std::max(A.x, B.x);
    }
    if (y >= low - e && y <= high + e) {
        x = A.x;
        return true;
    }
    return false;
}

// Axis 0 looks up an x and answers a y, axis 1 the other way round. Any other axis finds nothing.
bool Bezier::IsOnSegment(int a, int axis, float value, float& coordinate, float tolerance, bool& atNode) const
{
    if (axis == 0)
        return IsXOnSegment(a, value, coordinate, atNode, tolerance);
    if (axis == 1)
        return IsYOnSegment(a, value, coordinate, atNode, tolerance);
    return false;
}

std::shared_ptr<std::vector<float>> Bezier::GetPercentsAtAxisValue(int axis, float value, float tolerance) const
{
    // Keyed by the coordinate found on the other axis, so equal hits merge and the result comes
    // out in rising order. What is returned are those coordinates, not percents along the curve.
    std::map<float, bool> crossings;
    for (int i = 0; i < m_nodeCount - 1; ++i) {
        float coordinate = 0.0f;
        bool atNode = false;
        if (IsOnSegment(i, axis, value, coordinate, tolerance, atNode))
            crossings[coordinate] = atNode;
    }
    // Where the outline runs along the line from node to node, only the first and last of the run count.
    if (crossings.size() > 2) {
        // With node hits at 1, 2, 3 and 4 the loop takes out 2 and 3. It stops before the last
        // entry, which therefore stays, and erasing from a map leaves iterators to other entries
        // valid.
        auto current = crossings.begin();
        auto next = std::next(current);
        const auto last = std::prev(crossings.end());
        while (next != last) {
            if (current->second && next->second) {
                next = crossings.erase(next);
            } else {
                current = next;
                ++next;
            }
        }
    }
    auto result = std::make_shared<std::vector<float>>();
    result->reserve(crossings.size());
    for (const auto& crossing : crossings)
        result->push_back(crossing.first);
    return result;
}

// ---------------------------------------------------------------------------------------------------------------
// Archive form, class version 0 for all four classes, none tracked:
//   Bezier:        autoAdjust, part count, then per part its type followed by the part object
//   BezierPart:    type
//   BezierNode:    BezierPart base, position (VECTOR3), percent, smooth
//   BezierSegment: BezierPart base, control points (a vector of VECTOR3 pointers)
// Samples, lengths, colours and draw state are not stored; loading recalculates.

template <class Archive>
void BezierPart::serialize(Archive& ar, const unsigned int /*version*/)
{
    // A type read from an archive replaces the one the part was built with, which is why
    // Bezier::load checks the types again afterwards.
    ar & m_type;
}

template <class Archive>
void BezierNode::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar & boost::serialization::base_object<BezierPart>(*this);
    ar & position;
    ar & percent;
    ar & smooth;
}

template <class Archive>
void BezierSegment::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << boost::serialization::base_object<BezierPart>(*this);
    // The file holds the control points in the pointer form of a vector of owned points.
    std::vector<VECTOR3*> points;
    // The pointers lead into controlPoints itself, so that list must stay as it is until they are
    // written.
    points.reserve(controlPoints.size());
    for (const VECTOR3& point : controlPoints)
        points.push_back(const_cast<VECTOR3*>(&point));
    ar << qvt::PointerList<VECTOR3>(points);
}

template <class Archive>
void BezierSegment::load(Archive& ar, const unsigned int /*version*/)
{
    ar >> boost::serialization::base_object<BezierPart>(*this);
    // Holds the points until they are copied into the plain vector, and frees them also if reading
    // throws.
    std::vector<std::unique_ptr<VECTOR3>> points;
    qvt::LoadOwnedList(ar, points, kMostControlPoints);
    controlPoints.clear();
    for (const std::unique_ptr<VECTOR3>& point : points)
        controlPoints.push_back(*point);
}

template <class Archive>
void Bezier::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << m_autoAdjust;
    const int count = static_cast<int>(m_parts.size());
    ar << count;
    for (const auto& part : m_parts) {
        // The type goes in front of each part so that load knows which class to build before
        // reading it. The order of the values here has to match load exactly.
        const int type = part->GetType();
        ar << type;
        const auto* node = dynamic_cast<const BezierNode*>(part.get());
        const auto* segment = dynamic_cast<const BezierSegment*>(part.get());
        if (type == BezierPartNode && node)
            ar << *node;
        else if ((type == BezierPartLine || type == BezierPartCurve) && segment)
            ar << *segment;
        else
            wxLogStatus("Bezier::save type: defaulted");
    }
}

template <class Archive>
void Bezier::load(Archive& ar, const unsigned int /*version*/)
{
    Clear();
    ar >> m_autoAdjust;
    int count = 0;
    ar >> count;
    // Collected aside and handed over after the checks, so a stream that throws leaves the curve
    // without parts rather than half filled.
    PartList parts;
    for (int i = 0; i < count; ++i) {
        int type = 0;
        ar >> type;
        if (type == BezierPartNode) {
            auto node = std::make_unique<BezierNode>();
            ar >> *node;
            parts.push_back(std::move(node));
        } else if (type == BezierPartLine || type == BezierPartCurve) {
            auto segment = std::make_unique<BezierSegment>();
            ar >> *segment;
            parts.push_back(std::move(segment));
        } else {
            // No part object follows an unknown type, so the rest of the stream no longer lines up: the file is
            // damaged and is refused rather than read on into nonsense.
            wxLogWarning("Bezier::load type: defaulted");
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                                    "Bezier part type");
        }
    }
    bool typesMatch = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The part object brought its own copy of the type, which can disagree with the one in
        // front of it. It is checked against the place in the list here, and PartsAlternate checks
        // the class.
        const int type = parts[i]->GetType();
        if (i % 2 == 0 ? type != BezierPartNode : (type != BezierPartLine && type != BezierPartCurve))
            typesMatch = false;
    }
    if (!typesMatch || !PartsAlternate(parts)) {
        wxLogError("Bezier::load: the curve's parts do not alternate node and segment; the file is damaged.");
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                                "Bezier parts");
    }
    m_parts = std::move(parts);
    // 5 parts are 3 nodes and 2 segments: (5 + 1) / 2 = 3.
    m_nodeCount = (count + 1) / 2;
    Recalculate();
}

// The templates are defined in this source file, so other files can link only with the archive
// types named here. A further archive type needs lines of its own.
template void BezierPart::serialize(boost::archive::text_oarchive&, const unsigned int);
template void BezierPart::serialize(qvt::TextIArchive&, const unsigned int);
template void BezierNode::serialize(boost::archive::text_oarchive&, const unsigned int);
template void BezierNode::serialize(qvt::TextIArchive&, const unsigned int);
template void BezierSegment::save(boost::archive::text_oarchive&, const unsigned int) const;
template void BezierSegment::load(qvt::TextIArchive&, const unsigned int);
template void Bezier::save(boost::archive::text_oarchive&, const unsigned int) const;
template void Bezier::load(qvt::TextIArchive&, const unsigned int);

// ---------------------------------------------------------------------------------------------------------------
// JSON form:
//   {"type": "bezier",
//    "segments": [{"type": "line" | "bezier", "nodes": [start, control points..., end]}, ...],
//    "quorvant": {"autoAdjust": bool, "node": point}}
// every point [x, y] or [x, y, z] times 10. {"type": "line"} stands for a two-node straight curve whose end
// points the owner keeps. A curve of one node has no segment to carry it: "node" keeps it (a clone of one point).

void Bezier::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                           bool allowShortForm) const
{
    if (!value.IsObject())
        value.SetObject();
    // The short form leaves out autoAdjust as well as the points, so it suits a caller that can
    // restore both.
    if (allowShortForm && m_nodeCount == 2 && GetSegmentType(0) == BezierPartLine) {
        value.AddMember("type", "line", allocator);
        return;
    }
    value.AddMember("type", "bezier", allocator);

    // Points are scaled up on the way out: 12.5 is written as 125, and ImportJsonRapid divides it
    // again.
    auto emitPoint = [&allocator](rapidjson::Value& nodes, const VECTOR3& point) {
        rapidjson::Value element;
        (point * kJsonScale).EmitJsonRapid(element, allocator);
        nodes.PushBack(element, allocator);
    };

    rapidjson::Value segments(rapidjson::kArrayType);
    // A segment can be written once its end node has been seen: start and end hold its two nodes,
    // typeText and controls what lay between them.
    std::optional<VECTOR3> start;
    std::optional<VECTOR3> end;
    const char* typeText = "";
    const std::vector<VECTOR3>* controls = nullptr;
    for (const auto& part : m_parts) {
        switch (part->GetType()) {
        case BezierPartNode: {
            const VECTOR3& position = static_cast<const BezierNode*>(part.get())->position;
            if (!start)
                start = position;
            else
                end = position;
            break;
        }
        case BezierPartLine:
            typeText = "line";
            break;
        case BezierPartCurve:
            typeText = "bezier";
            controls = &static_cast<const BezierSegment*>(part.get())->controlPoints;
            break;
        default:
            wxLogStatus("Bezier::EmitJsonRapid type: defaulted");
            break;
        }
        if (!end)
            continue;
        rapidjson::Value segment(rapidjson::kObjectType);
        // StringRef keeps the pointer instead of copying the text, which works because typeText
        // points at string literals.
        segment.AddMember("type", rapidjson::StringRef(typeText), allocator);
        rapidjson::Value nodes(rapidjson::kArrayType);
        emitPoint(nodes, *start);
        if (controls)
            for (const VECTOR3& control : *controls)
                emitPoint(nodes, control);
        emitPoint(nodes, *end);
        segment.AddMember("nodes", nodes, allocator);
        segments.PushBack(segment, allocator);
        // The end node is also the next segment's start. controls is reset so that a line after a
        // curve is not given that curve's control points.
        start = end;
        end.reset();
        controls = nullptr;
    }
    value.AddMember("segments", segments, allocator);

    rapidjson::Value quorvant(rapidjson::kObjectType);
    quorvant.AddMember("autoAdjust", m_autoAdjust, allocator);
    if (m_nodeCount == 1 && start) {
        rapidjson::Value node;
        (*start * kJsonScale).EmitJsonRapid(node, allocator);
        quorvant.AddMember("node", node, allocator);
    }
    value.AddMember("quorvant", quorvant, allocator);
}

void Bezier::ImportJsonRapid(const rapidjson::Value& value)
{
    // The old content goes first, so a value without a list of segments, such as the short line
    // form, leaves an empty curve.
    Clear();
    if (!value.IsObject())
        return;
    const auto segments = value.FindMember("segments");
    if (segments == value.MemberEnd() || !segments->value.IsArray())
        return;

    // An element that is not an array gives a default point instead of ending the import.
    auto readPoint = [](const rapidjson::Value& element) {
        if (!element.IsArray())
            return VECTOR3();
        VECTOR3 point;
        point.ImportJsonRapid(element);
        return point / kJsonScale;
    };

    const rapidjson::Value& list = segments->value;
    const rapidjson::SizeType total = list.Size();
    // The last point read, for a list whose last element brings no end node.
    VECTOR3 lastPoint;
    for (rapidjson::SizeType i = 0; i < total; ++i) {
        const rapidjson::Value& element = list[i];
        if (!element.IsObject())
            continue;
        const auto nodesMember = element.FindMember("nodes");
        if (nodesMember == element.MemberEnd() || !nodesMember->value.IsArray())
            continue;
        const rapidjson::Value& nodes = nodesMember->value;
        const auto typeMember = element.FindMember("type");
        // A missing type, or one other than "line", is read as a curve.
        const bool isLine = typeMember != element.MemberEnd() && typeMember->value.IsString() &&
                            std::string(typeMember->value.GetString(), typeMember->value.GetStringLength()) == "line";

        // Each element adds its start node and its segment; its end point is only remembered,
        // since the next element begins with it. Elements A to B and B to C give A, segment, B,
        // segment, C, with C added after the last one.
        m_parts.push_back(std::make_unique<BezierNode>(nodes.Empty() ? VECTOR3() : readPoint(nodes[0])));
        ++m_nodeCount;

        auto segment = std::make_unique<BezierSegment>(isLine ? BezierPartLine : BezierPartCurve);
        if (!isLine) {
            if (nodes.Size() > 1 && nodes[1].IsArray())
                segment->controlPoints.push_back(readPoint(nodes[1]));
            if (nodes.Size() > 2 && nodes[2].IsArray())
                segment->controlPoints.push_back(readPoint(nodes[2]));
        }
        m_parts.push_back(std::move(segment));
        lastPoint = nodes.Empty() ? VECTOR3() : readPoint(nodes[nodes.Size() - 1]);

        if (i == total - 1 && !nodes.Empty()) {
            m_parts.push_back(std::make_unique<BezierNode>(lastPoint));
            ++m_nodeCount;
        }
    }
    // A damaged list can stop after a segment (its last element empty or unreadable): close the curve with the
    // end point last read, so that it keeps alternating node, segment, node.
    if (!m_parts.empty() && m_parts.back()->GetType() != BezierPartNode) {
        wxLogWarning("Bezier::ImportJsonRapid: the last segment has no end node; it ends at the last point read.");
        m_parts.push_back(std::make_unique<BezierNode>(lastPoint));
        ++m_nodeCount;
    }

    // Off unless the value says otherwise, so that the recalculation below does not move the
    // handles just read.
    m_autoAdjust = false;
    const auto quorvant = value.FindMember("quorvant");
    if (quorvant != value.MemberEnd() && quorvant->value.IsObject()) {
        const auto autoAdjust = quorvant->value.FindMember("autoAdjust");
        if (autoAdjust != quorvant->value.MemberEnd() && autoAdjust->value.IsBool())
            m_autoAdjust = autoAdjust->value.GetBool();
        const auto node = quorvant->value.FindMember("node");
        // Used when the segments gave no parts, which is how a curve of one node comes back.
        if (m_parts.empty() && node != quorvant->value.MemberEnd() && node->value.IsArray()) {
            m_parts.push_back(std::make_unique<BezierNode>(readPoint(node->value)));
            ++m_nodeCount;
        }
    }
    Recalculate();
}

#pragma once
// Piecewise curves: a chain of nodes joined by straight or cubic segments. Every cubic segment has 150 samples,
// worked out when asked from the four points of its cubic, the arc length at every twelfth sample and its
// whole arc length; every node the fraction of the whole length at which it lies (its percent). So a point at a
// percent of the arc length costs a scan of the nodes, a search of one segment's marks and a walk of at most
// twelve samples, and a curve segment holds about 160 bytes where a list of its samples and their lengths held
// 2,400.
//
// The arithmetic is single precision in a fixed order (files and the playback depend on the exact values):
// keep this code free of fast-math and of reordering.

#include "foundation/Vector.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class PointExtents;

// The kind of a part of a curve; stored in files.
enum BezierPartType : int {
    BezierPartNode = 1,
    BezierPartLine = 2,
    BezierPartCurve = 3,
};

enum BezierDrawState : int {
    BezierDrawHighlighted = 530,
    BezierDrawSelected = 531,
    BezierDrawNormal = 532,
};

// The first pick name of a curve handle picked on the canvas: kind, index, sub-index.
enum BezierHandleKind : int {
    BezierHandleNode = 0,
    BezierHandleControlPoint = 1,
    BezierHandleSegment = 3,
};

class BezierPart {
public:
    explicit BezierPart(int type = BezierPartNode) : m_type(type) {}
    BezierPart(const BezierPart&) = default;
    BezierPart& operator=(const BezierPart&) = default;
    virtual ~BezierPart() = default;

    // Copies another part; the kinds below copy only a part of their own kind and ignore any other.
    virtual void Assign(const BezierPart& other) { m_type = other.m_type; }

    int GetType() const { return m_type; }

protected:
    int m_type;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);
};

class BezierNode final : public BezierPart {
public:
    BezierNode() : BezierPart(BezierPartNode) {}
    explicit BezierNode(const VECTOR3& at) : BezierPart(BezierPartNode), position(at) {}
    BezierNode(const BezierNode&) = default;
    BezierNode& operator=(const BezierNode&) = default;

    void Assign(const BezierPart& other) override;

    bool IsSmooth() const { return smooth; }
    void SetSmooth(bool on) { smooth = on; }

    VECTOR3 position;
    // Fraction of the curve's length from the first node to this one, written by the recalculation.
    float percent = 0.0f;
    // Moving a control point beside a smooth node mirrors the one on its other side through the node.
    bool smooth = true;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);
};

// The samples of a curve segment: 150 points of its cubic at even steps of the parameter (or as many copies of
// one point for a cubic whose ends coincide), made from the nodes and control points the segment had when it was
// last recalculated. Sample(i) works a sample out when asked, to the bit what a stored list held; the arc length
// of the walk from sample 0 is kept at every twelfth sample, so that the length to any sample costs a walk of at
// most twelve steps. The list form (references, iteration) is made on its first use and kept until the samples
// change; the program's own queries and drawing use Sample(i) and never make it.
class CurveSamples {
public:
    static constexpr int kCount = 150;
    // Thirteen marks, so that a cubic with its marks takes 104 bytes: the smallest block size that holds it.
    static constexpr int kMarkStep = 12;

    using value_type = VECTOR3;
    using size_type = std::size_t;
    using const_iterator = std::vector<VECTOR3>::const_iterator;
    using iterator = const_iterator;

    CurveSamples() = default;
    CurveSamples(const CurveSamples& other);
    CurveSamples& operator=(const CurveSamples& other);
    CurveSamples(CurveSamples&&) noexcept = default;
    CurveSamples& operator=(CurveSamples&&) noexcept = default;

    // The samples of the cubic from a to b with control points c0 and c1.
    void SetCubic(const VECTOR3& a, const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& b);
    // kCount copies of one point.
    void SetConstant(const VECTOR3& point);
    void clear();

    std::size_t size() const { return m_curve ? kCount : 0; }
    bool empty() const { return !m_curve; }
    // Sample i (i below size()), worked out.
    VECTOR3 Sample(std::size_t i) const;

    // The list form.
    const VECTOR3& operator[](std::size_t i) const { return List()[i]; }
    const VECTOR3& front() const { return List().front(); }
    const VECTOR3& back() const { return List().back(); }
    const_iterator begin() const { return List().begin(); }
    const_iterator end() const { return List().end(); }
    operator const std::vector<VECTOR3>&() const { return List(); }
    const std::vector<VECTOR3>& List() const;

    // Sample by sample.
    bool operator==(const CurveSamples& other) const;
    bool operator!=(const CurveSamples& other) const { return !(*this == other); }

    // The arc length of the walk from sample 0 to sample i, summed step by step in sample order.
    float ArcLengthTo(int i) const;
    // The first sample i from 1 on with ArcLengthTo(i) / length >= fraction (the arc lengths never fall, so this
    // is what a binary search of them finds), with the arc lengths at i and at i - 1; -1 when there is none (a
    // fraction past the end, or not a number). The samples at i and at i - 1 come back through sample and
    // previousSample when given.
    int FindFirstReaching(float fraction, float length, float& arc, float& previousArc, VECTOR3* sample = nullptr,
                          VECTOR3* previousSample = nullptr) const;

    // Prefetches (foundation/Prefetch.h) the cubic and its marks.
    void Prefetch() const;

private:
    struct Curve {
        VECTOR3 a;
        VECTOR3 c0;
        VECTOR3 c1;
        VECTOR3 b;
        bool constant = false;
        // Entry k: the arc length to sample k * kMarkStep.
        std::array<float, (kCount - 1) / kMarkStep + 1> marks{};
    };
    // Takes the curve and fills its marks.
    void Set(const Curve& curve);

    std::unique_ptr<Curve> m_curve;
    mutable std::unique_ptr<std::vector<VECTOR3>> m_list;
};

class BezierSegment final : public BezierPart {
public:
    explicit BezierSegment(int type = BezierPartLine) : BezierPart(type) {}
    BezierSegment(const BezierSegment&) = default;
    BezierSegment& operator=(const BezierSegment&) = default;

    void Assign(const BezierPart& other) override;

    void SetType(int type) { m_type = type; }
    bool IsLine() const { return m_type == BezierPartLine; }
    bool IsCurve() const { return m_type == BezierPartCurve; }

    // The element at i, with i taken as a 16-bit signed value and clamped to the list: past the end gives the
    // last element, a negative index the first. Null only when the list is empty.
    VECTOR3* GetControlPoint(int i);
    const VECTOR3* GetControlPoint(int i) const;
    // The element of the samples' list form at i, clamped as the control points are.
    const VECTOR3* GetSample(int i) const;
    int GetControlPointCount() const { return static_cast<int>(controlPoints.size()); }
    int GetSampleTotal() const { return static_cast<int>(samples.size()); }
    void ClearControlPoints() { controlPoints.clear(); }
    void ClearSamples() { samples.clear(); }

    // The point at a fraction of the segment's arc length, between the two samples whose arc lengths enclose
    // it; param (when given) receives the segment parameter there, in steps of 1/150 per sample.
    VECTOR3 GetPointAt(float fraction, float* param = nullptr) const;
    // The sample nearest to the point in the x-y plane (the earlier one on a tie); a line answers (0, 0, 0).
    VECTOR3 GetNearestSample(const VECTOR3& point, int* index = nullptr) const;
    // Reflects component axis (0 x, 1 y, 2 z) of every control point about centre.
    void MirrorControlPoints(int axis, const VECTOR3& centre);

    // First of the members, where it fills the part's padding: a drill holds a segment for every move.
    float length = 0.0f;
    // Empty for a line; a curve has two: the first beside the start node, the second beside the end node.
    std::vector<VECTOR3> controlPoints;
    // The samples: 150 for a curve, none for a line.
    CurveSamples samples;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

class Bezier {
public:
    using PartList = std::vector<std::unique_ptr<BezierPart>>;

    // With default nodes: two nodes at the origin joined by a line. Without: an empty curve.
    explicit Bezier(bool createDefaultNodes = true);
    explicit Bezier(const std::vector<VECTOR3>& points);
    Bezier(const Bezier& other);
    Bezier& operator=(const Bezier& other);
    virtual ~Bezier();

    // JSON form: {"type": "bezier", "segments": [...], "quorvant": {"autoAdjust": ...}} with every coordinate
    // times 10, or the short form {"type": "line"} for a two-node straight curve when allowed.
    virtual void ImportJsonRapid(const rapidjson::Value& value);
    virtual void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                               bool allowShortForm) const;

    static int GetSampleCount() { return 150; }

    // --- Building ---------------------------------------------------------------------------------------------
    void CreateDefaultNodes();
    // Rebuilds the curve as a chain of lines through the points.
    void SetNodes(const std::vector<VECTOR3>& points);
    // Takes the parts as they are (alternating node, segment, node, ...); nothing is recalculated. A list that
    // does not alternate so is refused with an error and leaves the curve empty.
    void SetParts(PartList parts);
    void Clear();

    // --- Access by index (a bad index answers null, 0 or -1) --------------------------------------------------
    int GetNodeCount() const { return m_nodeCount; }
    int GetNumberOfNodes() const { return m_nodeCount; }
    int GetSegmentCount() const { return m_nodeCount > 1 ? m_nodeCount - 1 : 0; }
    bool IsValidNode(int i) const { return i >= 0 && i < m_nodeCount; }
    bool IsValidSegment(int i) const { return i >= 0 && i < m_nodeCount - 1; }
    BezierNode* GetNode(int i);
    const BezierNode* GetNode(int i) const;
    VECTOR3* GetNodePosition(int i);
    const VECTOR3* GetNodePosition(int i) const;
    BezierSegment* GetSegment(int i);
    const BezierSegment* GetSegment(int i) const;
    int GetSegmentType(int i) const;
    float GetSegmentLength(int i) const;
    // 0 for the first node and 1 for the last whatever they store, -1 for a bad index.
    float GetNodePercent(int i) const;
    float GetLength() const;
    const PartList& GetParts() const { return m_parts; }

    // --- Appearance and state ---------------------------------------------------------------------------------
    void SetColour(const VECTOR4& colour) { m_colour = colour; }
    const VECTOR4& GetColour() const { return m_colour; }
    static constexpr float kDefaultLineWidth = 1.0f;
    void SetLineWidth(float width) { m_lineWidth = width; }
    float GetLineWidth() const { return m_lineWidth; }
    void SetSelected() { m_drawState = BezierDrawSelected; }
    void SetHighlighted() { m_drawState = BezierDrawHighlighted; }
    void SetUnselected() { m_drawState = BezierDrawNormal; }
    bool IsSelected() const { return m_drawState == BezierDrawSelected; }
    int GetDrawState() const { return m_drawState; }
    void SetSelectedSegment(int segment) { m_selectedSegment = segment; }
    int GetSelectedSegment() const { return m_selectedSegment; }
    bool GetAutoAdjust() const { return m_autoAdjust; }
    void SetAutoAdjust(bool on) { m_autoAdjust = on; }
    void AddNodesToExtents(PointExtents& extents) const;

    // --- Caches and recalculation -----------------------------------------------------------------------------
    void BezierMathForSegmentAfterNode(int i);
    void FreeSegmentSamples(int i);
    void FreeAllSamples();
    void UpdateNodePercents();
    void AutoAdjustControlPoints();
    // Automatic control points (when autoAdjust is set), then samples, lengths and node percents.
    void Recalculate();
    // Sets x and y of one control point; beside a smooth node the control point across it is mirrored through
    // the node. Nothing is recalculated.
    void MoveControlPoint(float x, float y, int segment, int index);

    // --- Percents of the arc length ---------------------------------------------------------------------------
    VECTOR3 GetPointAt(float percent) const;
    // The local value within the segment at the percent (for a curve its segment parameter); the segment index
    // comes back through segment.
    float GetSegmentAtPercent(float percent, int& segment) const;
    int GetNodeIndexAtPercent(float percent) const;
    // Prefetches (foundation/Prefetch.h) what the point at the percent reads, one link of the chain per depth,
    // each after the depth before it: 0 the curve, 1 its list of parts, 2 the parts, 3 the samples of the cubic
    // the point lies on.
    void Prefetch(int depth, float percent) const;

    // --- A straight line without the curve ----------------------------------------------------------------------
    // Whether this is two nodes joined by a line, exactly as MakeLine builds it from its ends, colour and automatic
    // adjustment: both nodes smooth, their percents 0 and 1, the segment's length that of its chord (recalculated),
    // the line width, draw state and selected segment of a new curve.
    bool IsPlainLine() const;
    static std::shared_ptr<Bezier> MakeLine(const VECTOR3& start, const VECTOR3& end, const VECTOR4& colour,
                                            bool autoAdjust);
    // What such a line answers to GetLength, GetPointAt and GetAngleAtPercent (at any percent), worked out from
    // its ends alone by the same sums.
    static float LineLength(const VECTOR3& start, const VECTOR3& end);
    static VECTOR3 LinePointAt(const VECTOR3& start, const VECTOR3& end, float percent);
    static float LineAngle(const VECTOR3& start, const VECTOR3& end);
    // Where MoveNode puts a node standing at position when it is moved to (x, y) (the height becomes 0).
    static VECTOR3 NodeMovedTo(const VECTOR3& position, float x, float y);

    // --- Editing ----------------------------------------------------------------------------------------------
    // Inserts a node after node `after` (-1: after the last node), joined to it by a new line.
    void AddNode(const VECTOR3& position, int after = -1);
    // Inserts a node at a percent; a curve segment is split so that its shape is kept.
    void AddNodeAt(float percent);
    bool SplitSegment(int segment);
    // Cuts the curve at the percent: the piece before it is returned, this curve keeps the rest.
    std::shared_ptr<Bezier> SplitAtPercent(float percent);
    void RemoveNode(int i);
    void MoveNode(float x, float y, int i, bool recalculate = true);
    void MoveNodeTo(const VECTOR3& position, int i, bool recalculate = true);
    // A picked handle is the pick names of the hit: kind, index, sub-index.
    void MoveHandle(const std::vector<int>& handle, const VECTOR3& point, bool recalculate = true);
    // A press on a handle, with the modifier keys of the press (wxMOD_ALT, wxMOD_CONTROL): on a segment (3,
    // segment) it selects the segment, inserting a node at the point first when Alt is held; on a control point
    // (1, segment, point) it makes the point's node smooth, or not smooth when Control alone is held. True when
    // the curve changed (a node inserted, a smoothness set anew).
    bool SelectHandle(const std::vector<int>& handle, const VECTOR3& point, int modifiers);
    // The same with the keys as the keyboard holds them now.
    void SelectHandle(const std::vector<int>& handle, const VECTOR3& point);
    // type 2 makes segment i a line, 3 a curve; i = -1 means the selected segment.
    void SetSegmentTypeAfter(int type, int i = -1);
    void SetAllSegmentTypes(int type);
    // Reflects the curve's component axis about the given point, or about the centre of the nodes' extents.
    void Mirror(int axis, std::optional<VECTOR3> about = std::nullopt);

    // --- Queries ----------------------------------------------------------------------------------------------
    float GetPercentAtPoint(const VECTOR3& point) const;
    // Headings in degrees from the direction of decreasing y: 90 towards +x, 180 towards +y, 270 towards -x,
    // 360 (never 0) towards -y.
    float GetLineSegmentAngle(int segment) const;
    float GetAngleAtPercent(float percent) const;
    // Whether the chord of segment a crosses x = value (y = value), and where.
    bool IsXOnSegment(int a, float x, float& y, bool& atNode, float tolerance) const;
    bool IsYOnSegment(int a, float y, float& x, bool& atNode, float tolerance) const;
    bool IsOnSegment(int a, int axis, float value, float& coordinate, float tolerance, bool& atNode) const;
    // The coordinates along the other axis at which the chords cross x = value (axis 0) or y = value (axis 1),
    // ascending, with runs of crossings at nodes merged. Coordinates, not percents, despite the name.
    std::shared_ptr<std::vector<float>> GetPercentsAtAxisValue(int axis, float value, float tolerance) const;
    std::shared_ptr<std::vector<float>> GetCrossingsAtAxisValue(int axis, float value, float tolerance) const
    {
        return GetPercentsAtAxisValue(axis, value, tolerance);
    }

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // Whether the parts alternate node, segment, node (with the node and segment classes at their places).
    static bool PartsAlternate(const PartList& parts);
    // The segment whose end node's percent is the first to reach the percent; -1 when none does.
    int prv_SegmentReaching(float percent) const;

    VECTOR4 m_colour{1.0f, 1.0f, 1.0f, 1.0f};
    float m_lineWidth = kDefaultLineWidth;
    int m_nodeCount = 0;
    // Node 0, segment 0, node 1, ..., node n-1: part 2i is node i, part 2i+1 segment i.
    PartList m_parts;
    int m_drawState = BezierDrawNormal;
    int m_selectedSegment = 0;
    bool m_autoAdjust = true;
};

BOOST_CLASS_VERSION(BezierPart, 0)
BOOST_CLASS_VERSION(BezierNode, 0)
BOOST_CLASS_VERSION(BezierSegment, 0)
BOOST_CLASS_VERSION(Bezier, 0)
BOOST_CLASS_TRACKING(BezierPart, boost::serialization::track_never)
BOOST_CLASS_TRACKING(BezierNode, boost::serialization::track_never)
BOOST_CLASS_TRACKING(BezierSegment, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Bezier, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(BezierPart)
BOOST_CLASS_EXPORT_KEY(BezierNode)
BOOST_CLASS_EXPORT_KEY(BezierSegment)
BOOST_CLASS_EXPORT_KEY(Bezier)

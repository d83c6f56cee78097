/*
 * Fills a closed outline with a grid of dots, set by two intervals, an alignment, a starting
 * corner and the alternate and window options. FindDots is the centre: it has the grid computed
 * from the outline and the rotate widget's angle and centre, places the dots and takes the dot
 * count from the result. Mirroring is kept as a flag per axis, and FindDots undoes it before
 * computing the grid and applies it again afterwards. Setters only store a value and find the dots
 * again, while callers that must also move the performers call MoveAllPerformers after that.
 */
#include "forms/FormBlock.h"

#include "forms/FormGeometry.h"
#include "foundation/Bezier.h"
#include "foundation/PointExtents.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/log.h>

#include <cmath>
#include <cstring>

namespace {

// Initialising this constant runs Register before main or, at the latest, before other code of
// this source file is used.
const bool blockRegistered = (FormBlock::Register(), true);

// Ties a corner's name in JSON to its two codes. The row belongs in m_startingCorner[1] and the
// column in m_startingCorner[0], the reverse of the order here.
struct CornerName {
    const char* name;
    int row;
    int column;
};

const CornerName kCorners[] = {
    {"bottomLeft", BLOCK_BOTTOM, BLOCK_LEFT},
    {"bottomRight", BLOCK_BOTTOM, BLOCK_RIGHT},
    {"topLeft", BLOCK_TOP, BLOCK_LEFT},
    {"topRight", BLOCK_TOP, BLOCK_RIGHT},
};

} // namespace

void FormBlock::Register()
{
    RegisterRowType<FormBlock>(FORM_TYPE_BLOCK, "Block", "block");
}

FormBlock::FormBlock(float interval)
    : FormRow(FORM_TYPE_BLOCK), m_outline(std::make_shared<Bezier>(false)), m_intervals{interval, interval}
{
    // Runs this class's own FindDots even though it is virtual, and does nothing while the outline
    // has fewer than two nodes.
    FindDots();
}

FormBlock::~FormBlock() = default;

void FormBlock::AddNode(const VECTOR3& point)
{
    m_outline->AddNode(point);
    UpdateWidgets(true);
}

void FormBlock::FinishCreation()
{
    UpdateWidgets(true);
    Form::Select(false);
    m_outline->SetSelected();
    SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
}

void FormBlock::SetIntervals(float first, float second)
{
    m_intervals[0] = first;
    m_intervals[1] = second;
    FindDots();
}

void FormBlock::SetAlignment(int code)
{
    m_alignment = code;
    FindDots();
}

void FormBlock::SetAlternate(bool on)
{
    m_alternate = on;
    FindDots();
}

void FormBlock::SetWindow(bool on)
{
    m_window = on;
    FindDots();
}

void FormBlock::SetStartingCorner(int index, int code)
{
    // Index 0 sets the column, left or right; any other index sets the row, top or bottom, so the
    // array is never overrun.
    m_startingCorner[index == 0 ? 0 : 1] = code;
    FindDots();
}

void FormBlock::SetLock(int id, bool value)
{
    if (id == FORM_LOCK_NUM_DOTS)
        m_numDotsIsLocked = value;
    else if (id == FORM_LOCK_INTERVAL)
        m_intervalIsLocked = value;
}

bool FormBlock::SplitSegment(int segment)
{
    if (!m_outline->SplitSegment(segment))
        return false;
    FindDots();
    MoveAllPerformers();
    return true;
}

void FormBlock::SetColour(const VECTOR4& colour)
{
    m_outline->SetColour(colour);
}

// Takes the intervals as arguments and changes no member, so other spacings can be tried without
// touching the block. All other settings come from the block itself. The angle and centre of the
// rotate widget let the grid turn with the outline.
std::vector<VECTOR3> FormBlock::ComputeGridPoints(float first, float second) const
{
    qvt::formgeom::BlockGrid grid;
    grid.intervals[0] = first;
    grid.intervals[1] = second;
    grid.alignment = m_alignment;
    grid.startingCorner[0] = m_startingCorner[0];
    grid.startingCorner[1] = m_startingCorner[1];
    grid.alternate = m_alternate;
    grid.window = m_window;
    grid.angle = static_cast<float>(m_widgetRotate.GetAngle());
    grid.centre = m_widgetRotate.GetCenter();
    return qvt::formgeom::BlockGridPoints(*m_outline, grid);
}

void FormBlock::RotateOutlineNodes(double degrees)
{
    const VECTOR2 centre = m_widgetRotate.GetCenter();
    for (int i = 0; i < m_outline->GetNodeCount(); ++i) {
        VECTOR3& p = m_outline->GetNode(i)->position;
        const VECTOR2 q = RotateVector2(VECTOR2(p.x, p.y) - centre, degrees) + centre;
        p = VECTOR3(q.x, q.y, 0.0f);
    }
}

// The outline must be recalculated before the dots are found on it; the widgets come last.
void FormBlock::RecalculateOutline()
{
    m_outline->Recalculate();
    FindDots();
    UpdateWidgets(true);
}

// Lays the grid out afresh. The dot count is a result here and not an input: whatever number of
// grid points fits the outline becomes m_numDots. With fewer than two outline nodes the dots and
// the count stay as they are.
void FormBlock::FindDots()
{
    if (m_outline->GetNodeCount() < 2)
        return;
    // The grid is computed for the unmirrored block, so each active flip is undone first. Flip
    // also swaps the starting corner, which therefore is back at its unmirrored value for the
    // computation.
    for (int axis = 0; axis < 2; ++axis)
        if (m_flipped[axis])
            Flip(axis, nullptr);
    const auto grid = ComputeGridPoints(m_intervals[0], m_intervals[1]);
    PlaceDots(grid);
    // Dots beyond the grid go, and the performers on them leave the form with them.
    TrimDots(static_cast<int>(grid.size()));
    m_numDots = GetDotCount();
    // Mirrors outline, widget angle, starting corner and the newly placed dots together. This has
    // to follow PlaceDots, or the dots would stay in their unmirrored places.
    for (int axis = 0; axis < 2; ++axis)
        if (m_flipped[axis])
            Flip(axis, nullptr);
    AddFirstDot(VECTOR3());
}

// Mirrors the geometry only and leaves m_flipped alone, which is what lets FindDots use it to undo
// and redo a flip. Mirror is the place that records a lasting change. Axis 0 reverses x and swaps
// left and right, axis 1 reverses y and swaps top and bottom; other values are ignored.
void FormBlock::Flip(int axis, const VECTOR3* centre)
{
    if (axis < 0 || axis > 1)
        return;
    const VECTOR3 c = MirrorCentre(centre);
    if (axis == 1)
        m_startingCorner[1] = m_startingCorner[1] == BLOCK_TOP ? BLOCK_BOTTOM : BLOCK_TOP;
    else
        m_startingCorner[0] = m_startingCorner[0] == BLOCK_LEFT ? BLOCK_RIGHT : BLOCK_LEFT;
    m_outline->Mirror(axis, c);
    const VECTOR2 c2(c.x, c.y);
    m_widgetRotate.Flip(axis, &c2);
    for (int i = 0; i < GetDotCount(); ++i) {
        VECTOR3 p = GetDot(i)->GetPosition();
        // Reflects the coordinate about the centre: with the centre at 10, a dot at 7 moves to 20
        // - 7 = 13. The other coordinates stay.
        p[axis] = 2.0f * c[axis] - p[axis];
        GetDot(i)->SetPosition(p);
    }
}

void FormBlock::Mirror(int axis, const VECTOR3* centre)
{
    if (axis < 0 || axis > 1)
        return;
    // Toggling makes a second mirroring on the same axis cancel the first. The flag must agree
    // with the geometry, because the next FindDots relies on it to undo the flip. The dots need no
    // new search here, as Flip has moved them.
    m_flipped[axis] = !m_flipped[axis];
    Flip(axis, centre);
    MoveAllPerformers();
    UpdateLabelDirections();
    UpdateWidgets(true);
}

void FormBlock::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(FORM_LOCK_NUM_DOTS, true);
    SetLock(FORM_LOCK_INTERVAL, false);
    PlaceGroup(group);
    ClearDropTarget();
    // This finds the dots again, so the group's dots go onto the grid too. Unlike on a curve, no
    // count is set from the group: the grid determines it.
    RecalculateOutline();
    MoveAllPerformers();
}

void FormBlock::SetLabelDirections(bool all)
{
    // Each label gets the same fixed direction, because a grid has no single line to follow as a
    // curve has.
    AimLabels(all, 25.0f, [](int) { return 35.0f; });
}

// names[2] is the kind of handle and names[3] its index, 0 if absent. Kinds 909 and 0 use the
// point snapped to the grid, kind 1 the free point. Each handled kind ends with new dots and moved
// performers, while other kinds return early and change nothing.
void FormBlock::MouseDrag(double x, double y, int numNames, const unsigned int* names)
{
    if (numNames < 3 || !names)
        return;
    const VECTOR3 free(static_cast<float>(x), static_cast<float>(y), 0.0f);
    const VECTOR3 snapped = Form::SnapToGrid(free);
    const int kind = static_cast<int>(names[2]);
    const int index = numNames > 3 ? static_cast<int>(names[3]) : 0;
    std::vector<int> handle(names + 2, names + numNames);
    switch (kind) {
    case 909: OnExpandWidget(snapped, index); break;
    case 1:
        m_outline->MoveHandle(handle, free, true);
        UpdateWidgets(true);
        break;
    case 0: {
        m_outline->MoveHandle(handle, snapped, true);
        // The outline is closed: its first and last nodes move together.
        const int last = m_outline->GetNodeCount() - 1;
        // With 5 nodes, dragging node 0 also moves node 4 and dragging node 4 also moves node 0.
        // Otherwise the outline would open at that corner. The test for last > 0 leaves out an
        // outline with a single node, which has no partner.
        if (index == 0 && last > 0)
            m_outline->MoveNodeTo(snapped, last, true);
        else if (index == last && last > 0)
            m_outline->MoveNodeTo(snapped, 0, true);
        UpdateWidgets(true);
        break;
    }
    default: return;
    }
    FindDots();
    MoveAllPerformers();
}

// A press on the outline: a segment with Alt held gains a node there (the grid keeps to the same lines), a control
// point sets its node's smoothness.
bool FormBlock::OnMouseDown(const std::vector<int>& handle, const VECTOR3& point, int modifiers)
{
    if (!m_outline->SelectHandle(handle, point, modifiers))
        return false;
    FindDots();
    MoveAllPerformers();
    UpdateWidgets(true);
    return true;
}

// Stretches the outline and lets the grid intervals stretch with it. The two intervals travel
// through the widget as one extra point next to the nodes, and are read back from where it ends
// up. Only the outline is recalculated here; the dots follow when the caller runs FindDots, as
// MouseDrag does.
void FormBlock::OnExpandWidget(const VECTOR3& point, int handle)
{
    const double angle = m_widgetRotate.GetAngle();
    const int nodes = m_outline->GetNodeCount();
    // The widget works on copies, so that each node's old position is still there below to measure
    // how far it moved.
    std::vector<VECTOR3> moved;
    for (int j = 0; j < nodes; ++j)
        moved.push_back(m_outline->GetNode(j)->position);
    // The intervals are measured along the turned axes of the block, so they are rotated into
    // field directions and set off from the widget's minimum corner. Example: at angle 0 with the
    // corner at (0, 0), intervals 4 and 4 become the point (4, 4).
    const VECTOR2 span = RotateVector2(VECTOR2(m_intervals[0], m_intervals[1]), angle);
    const VECTOR2 minimum = m_widgetExpand.GetMinCorner();
    moved.emplace_back(minimum.x + span.x, minimum.y + span.y, 0.0f);
    // The pointers are taken only after the last point is in the vector, because a growing vector
    // may move its elements.
    std::vector<VECTOR3*> pointers;
    for (VECTOR3& p : moved)
        pointers.push_back(&p);
    m_widgetExpand.MoveHandle(point, handle, &pointers, false);
    for (int j = 0; j < nodes; ++j) {
        BezierNode* node = m_outline->GetNode(j);
        // Control points are shifted by the same distance as their node and not stretched
        // themselves, so they keep their offset from it. The second control point of the segment
        // before and the first of the segment after belong to this node. The shift must be worked
        // out before the node's position is overwritten.
        const VECTOR3 delta = moved[j] - node->position;
        if (BezierSegment* before = j > 0 ? m_outline->GetSegment(j - 1) : nullptr)
            if (before->IsCurve() && before->controlPoints.size() > 1)
                before->controlPoints[1] += delta;
        if (BezierSegment* after = m_outline->GetSegment(j))
            if (after->IsCurve() && !after->controlPoints.empty())
                after->controlPoints[0] += delta;
        node->position = moved[j];
    }
    // Reverses the step above: subtract the new corner, then turn back by the angle. If the point
    // (4, 4) was stretched to (8, 4) with the corner still at (0, 0), the intervals become 8 and
    // 4.
    const VECTOR2 newMinimum = m_widgetExpand.GetMinCorner();
    const VECTOR2 stretched =
        RotateVector2(VECTOR2(moved.back().x - newMinimum.x, moved.back().y - newMinimum.y), -angle);
    for (int i = 0; i < 2; ++i) {
        // Dragging a handle across the opposite side can turn a component negative, so its size is
        // used. A component of exactly zero becomes 0.01, which keeps the spacing positive.
        m_intervals[i] = std::fabs(stretched[i]);
        if (m_intervals[i] <= 0.0f)
            m_intervals[i] = 0.01f;
    }
    m_outline->Recalculate();
}

// Applies one transformation to the outline and the dots alike, so the dots turn with the block
// and no new grid is needed. Outline points are changed in place through pointers. Dots are
// reached through their accessors, so copies of their positions are transformed and written back.
// The apply call must not add or remove dots or nodes.
template <class Apply>
void FormBlock::TransformWithDots(Apply apply)
{
    std::vector<VECTOR3*> points;
    for (int i = 0; i < m_outline->GetNodeCount(); ++i) {
        points.push_back(&m_outline->GetNode(i)->position);
        BezierSegment* segment = m_outline->GetSegment(i);
        if (segment && segment->IsCurve())
            for (VECTOR3& control : segment->controlPoints)
                points.push_back(&control);
    }
    std::vector<VECTOR3> dots;
    for (int i = 0; i < GetDotCount(); ++i)
        dots.push_back(GetDot(i)->GetPosition());
    // A second loop, because pointers into the vector are valid only once it has stopped growing.
    for (VECTOR3& p : dots)
        points.push_back(&p);
    apply(points);
    for (int i = 0; i < GetDotCount(); ++i)
        GetDot(i)->SetPosition(dots[i]);
}

void FormBlock::Rotate(double angle)
{
    TransformWithDots([&](std::vector<VECTOR3*>& points) { m_widgetRotate.Rotate(angle, &points); });
}

void FormBlock::OnRotateWidget(const VECTOR3& point, int pickName)
{
    TransformWithDots(
        [&](std::vector<VECTOR3*>& points) { m_widgetRotate.MoveHandle(point, pickName, &points); });
    m_outline->Recalculate();
}

void FormBlock::UpdateWidgets(bool recentre)
{
    PlaceWidgetsOnExtents(recentre, false);
}

void FormBlock::AddToExtents(PointExtents& extents) const
{
    m_outline->AddNodesToExtents(extents);
}

// Overrides the given position with the outline's first node, so the zero vector passed by
// FindDots is never used there.
void FormBlock::AddFirstDot(const VECTOR3& position)
{
    // Without an outline node the reader's position stands in.
    Form::AddFirstDot(m_outline->GetNodeCount() > 0 ? m_outline->GetNode(0)->position : position);
}

std::shared_ptr<Form> FormBlock::Clone() const
{
    return CloneAs<FormBlock>();
}

// CopyFrom leaves the mirror flags out, so a copy that is to keep them goes through CopyWholeFrom.
std::shared_ptr<Form> FormBlock::CloneWhole() const
{
    auto copy = std::make_shared<FormBlock>();
    copy->CopyWholeFrom(*this);
    return copy;
}

// The flips first: the copy finds its dots with them, as this block does.
void FormBlock::CopyWholeFrom(const Form& other)
{
    if (const auto* block = dynamic_cast<const FormBlock*>(&other)) {
        m_flipped[0] = block->m_flipped[0];
        m_flipped[1] = block->m_flipped[1];
    }
    CopyFrom(other);
}

// Copies the outline by value, so that the two blocks can be edited apart. The mirror flags are
// not copied: this block keeps its own. A form of another type, or the block itself, changes
// nothing.
void FormBlock::CopyFrom(const Form& other)
{
    const auto* block = dynamic_cast<const FormBlock*>(&other);
    if (!block || block == this)
        return;
    if (!m_outline)
        m_outline = std::make_shared<Bezier>(true);
    *m_outline = *block->m_outline;
    m_numDots = block->m_numDots;
    m_intervals[0] = block->m_intervals[0];
    m_intervals[1] = block->m_intervals[1];
    m_numDotsIsLocked = block->m_numDotsIsLocked;
    m_intervalIsLocked = block->m_intervalIsLocked;
    m_alternate = block->m_alternate;
    m_window = block->m_window;
    m_alignment = block->m_alignment;
    m_startingCorner[0] = block->m_startingCorner[0];
    m_startingCorner[1] = block->m_startingCorner[1];
    Form::CopyFrom(other);
    // Needs the settings and the base part in place, since it finds the dots from them.
    RecalculateOutline();
}

// --- Files ---------------------------------------------------------------------------------------------------

void FormBlock::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int ownerVersion) const
{
    Form::SaveThisForm(ar, ownerVersion);
    ar << *this;
}

template <class Archive>
void FormBlock::save(Archive& ar, const unsigned int /*version*/) const
{
    // The order written here is the file format, and load must read it in the same order. The dot
    // count is not written, as load can count the dots in the base record.
    ar << m_intervals[0] << m_intervals[1];
    ar << m_numDotsIsLocked << m_intervalIsLocked << m_alternate << m_window;
    ar << m_alignment << m_startingCorner[0] << m_startingCorner[1];
    const FormCurveRecord outline{const_cast<std::shared_ptr<Bezier>*>(&m_outline)};
    ar << outline;
    ar << m_flipped;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormBlock::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("FormBlock::load");
    ar >> m_intervals[0] >> m_intervals[1];
    ar >> m_numDotsIsLocked >> m_intervalIsLocked >> m_alternate >> m_window;
    ar >> m_alignment >> m_startingCorner[0] >> m_startingCorner[1];
    // From version 2 the outline is a shared pointer record; version 1 has a plain object, read
    // into a new Bezier. Version 0 has neither, so the constructor's outline stays.
    if (version >= 2) {
        FormCurveRecord outline{&m_outline};
        ar >> outline;
    } else if (version == 1) {
        auto outline = std::make_shared<Bezier>(true);
        ar >> *outline;
        m_outline = outline;
    }
    // Older records have no mirror flags, and reading them anyway would shift every later field.
    // The block then keeps the flags it has.
    if (version >= 3)
        ar >> m_flipped;
    ar >> boost::serialization::base_object<Form>(*this);
    // The record has no dot count: count the dots read, so that the block is a drop target again at once.
    m_numDots = GetDotCount();
    UpdateWidgets(true);
}

// The template bodies are visible only in this source file, so they are instantiated here for the
// two archive types in use.
template void FormBlock::save(boost::archive::text_oarchive&, const unsigned int) const;
template void FormBlock::load(qvt::TextIArchive&, const unsigned int);

void FormBlock::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    Form::EmitJsonRapid(value, allocator);
    value.AddMember("type", "block", allocator);
    rapidjson::Value intervals(rapidjson::kArrayType);
    intervals.PushBack(static_cast<double>(m_intervals[0]), allocator)
        .PushBack(static_cast<double>(m_intervals[1]), allocator);
    value.AddMember("intervals", intervals, allocator);
    value.AddMember("numDots", m_numDots, allocator);
    value.AddMember("alternate", m_alternate, allocator);
    value.AddMember("window", m_window, allocator);
    // StringRef stores just the pointer and copies no text, which works because string literals
    // live as long as the program.
    value.AddMember("alignment", rapidjson::StringRef(m_alignment != 0 ? "vertical" : "horizontal"), allocator);
    const char* corner = "";
    // Looks the name up by both codes. A pair that is not in the table is written as an empty
    // name, which the import matches to no corner, so it leaves the starting corner unchanged.
    for (const CornerName& c : kCorners)
        if (c.row == m_startingCorner[1] && c.column == m_startingCorner[0])
            corner = c.name;
    value.AddMember("startingCorner", rapidjson::StringRef(corner), allocator);
    value.AddMember("flippedHorizontal", m_flipped[0], allocator);
    value.AddMember("flippedVertical", m_flipped[1], allocator);
    if (m_outline) {
        rapidjson::Value outline(rapidjson::kObjectType);
        m_outline->EmitJsonRapid(outline, allocator, false);
        value.AddMember("bezier", outline, allocator);
    }
    AddLocks(value, allocator, {{"numDotsIsLocked", m_numDotsIsLocked}, {"intervalIsLocked", m_intervalIsLocked}});
}

void FormBlock::ImportJsonRapid(const rapidjson::Value& value)
{
    Form::ImportJsonRapid(value);
    if (!value.IsObject())
        return;
    auto it = value.FindMember("intervals");
    // Takes the intervals only from an array with at least two entries. An entry that is not a
    // number keeps the old interval, and further entries are ignored.
    if (it != value.MemberEnd() && it->value.IsArray() && it->value.Size() >= 2) {
        for (rapidjson::SizeType i = 0; i < 2; ++i)
            if (it->value[i].IsNumber())
                m_intervals[i] = static_cast<float>(it->value[i].GetDouble());
    }
    // This count is provisional: FindDots at the end replaces it with the number of grid points
    // placed, provided the outline has at least two nodes.
    ReadInt(value, "numDots", m_numDots);
    ReadBool(value, "alternate", m_alternate);
    ReadBool(value, "window", m_window);
    ReadBool(value, "flippedHorizontal", m_flipped[0]);
    ReadBool(value, "flippedVertical", m_flipped[1]);
    it = value.FindMember("alignment");
    // Any text other than "horizontal" means vertical; a missing or non-string member keeps the
    // current alignment.
    if (it != value.MemberEnd() && it->value.IsString())
        m_alignment = std::strcmp(it->value.GetString(), "horizontal") == 0 ? BLOCK_HORIZONTAL : BLOCK_VERTICAL;
    it = value.FindMember("startingCorner");
    if (it != value.MemberEnd() && it->value.IsString()) {
        for (const CornerName& c : kCorners) {
            if (std::strcmp(it->value.GetString(), c.name) == 0) {
                m_startingCorner[0] = c.column;
                m_startingCorner[1] = c.row;
            }
        }
    }
    it = value.FindMember("bezier");
    if (it != value.MemberEnd() && it->value.IsObject()) {
        if (!m_outline)
            m_outline = std::make_shared<Bezier>(false);
        m_outline->ImportJsonRapid(it->value);
    }
    ReadLocks(value, {{"numDotsIsLocked", &m_numDotsIsLocked}, {"intervalIsLocked", &m_intervalIsLocked}});
    Recalculate();
    // Must come after the outline, intervals and mirror flags have been read, because the grid
    // depends on all of them.
    FindDots();
}

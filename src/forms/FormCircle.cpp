/*
 * Keeps dots, and the performers standing on them, around a circle given by its centre and a point
 * on the rim. The two points become a polygon in m_vertexList; its length yields the interval for
 * a fixed dot count or the count for a fixed interval, and FindDots then sets the dots along it.
 * Edits therefore follow one order: points, CalculateCircleVertices, RefitKeepingLock,
 * MoveAllPerformers. The lock flags decide whether count, interval or radius survives an edit. The
 * archive and JSON code at the end carries the same state.
 */
#include "forms/FormCircle.h"

#include "forms/FormGeometry.h"
#include "foundation/PointExtents.h"
#include "performers/Performer.h"
#include "sets/Group.h"

#include <boost/serialization/base_object.hpp>
#include <wx/log.h>

#include <algorithm>
#include <cmath>

using qvt::formgeom::kStepSize;

namespace {

const bool circleRegistered = (FormCircle::Register(), true);

} // namespace

void FormCircle::Register()
{
    RegisterRowType<FormCircle>(FORM_TYPE_CIRCLE, "Circle", "circle");
}

FormCircle::FormCircle() : FormRound(FORM_TYPE_CIRCLE) {}

FormCircle::~FormCircle() = default;

// Does nothing until m_complete is set, and keeps the previous vertices when the vertex count is
// below 1. Whatever depends on the polygon's length, such as RefitKeepingLock, has to run after
// it.
void FormCircle::CalculateCircleVertices()
{
    if (!m_complete)
        return;
    if (m_numVertices < 1) {
        wxLogWarning("FormCircle::CalculateCircleVertices: _numOfVertices is %d, skipping", m_numVertices);
        return;
    }
    m_vertexList = qvt::formgeom::CircleVertices(m_points[0], m_points[1], m_numVertices);
}

// One side times the vertex count, since the sides are equal: four vertices 10 apart give 40.
// Fewer than two vertices give 0.
float FormCircle::GetCircumference() const
{
    if (m_vertexList.size() < 2)
        return 0.0f;
    return static_cast<float>((m_vertexList[1] - m_vertexList[0]).GetLength()) * m_numVertices;
}

float FormCircle::GetRadius() const
{
    return static_cast<float>((m_points[1] - m_points[0]).GetLength());
}

// The count leads and the interval follows: on a polygon 48 steps long, 12 dots get 4 steps each.
// A count of 0 leaves m_interval as it was, which avoids a division by zero.
void FormCircle::SetNumberOfDots(int n)
{
    m_numDots = ClampCount(n);
    if (m_numDots != 0)
        m_interval = std::fabs(GetCircumference() / static_cast<float>(m_numDots)) / kStepSize;
    FindDots();
}

// The interval leads and the count is cut to a whole number: 50 steps of polygon at 4 steps hold
// 12.5, so 12 dots, and the 2 steps left over widen the gap between the last dot and dot 0. An
// interval of 0 gives one dot instead of a division by zero.
void FormCircle::SetInterval(float steps)
{
    m_interval = steps;
    if (steps == 0.0f)
        m_numDots = 1;
    else
        m_numDots = ClampCount(static_cast<int>(GetCircumference() / (steps * kStepSize)));
    FindDots();
}

void FormCircle::RefitKeepingLock()
{
    if (m_numDotsIsLocked)
        SetNumberOfDots(GetDotCount());
    else
        SetInterval(m_interval);
}

// The argument is divided by 10 to match the units of m_points, so 40 becomes a radius of 4.
// Scaling the rim point from the centre keeps its direction, and with it the place of dot 0.
void FormCircle::SetRadius(double feet)
{
    const double radius = feet / 10.0;
    const double current = GetRadius();
    if (current == 0.0) {
        // A circle made by one click has no direction yet: its radius point goes out along +x, as a line made by
        // one click grows.
        m_points[1] = m_points[0] + VECTOR2(static_cast<float>(radius), 0.0f);
    } else {
        m_points[1] = m_points[0] + (m_points[1] - m_points[0]) * static_cast<float>(radius / current);
    }
    CalculateCircleVertices();
    RefitKeepingLock();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormCircle::SetCircumference(double feet)
{
    double radius = 0.0;
    if (m_numVertices != 0) {
        const double side = feet / m_numVertices;
        const double theta = 2.0 * M_PI / m_numVertices;
        // side / sin(theta): the polygon's circumradius over cos(theta / 2), slightly larger.
        radius = std::sin(theta) == 0.0 ? 0.0 : side / std::sin(theta);
    }
    SetRadius(radius);
}

// SetCircumference refits by the lock and can change the count, so SetNumberOfDots comes after it;
// that call also derives m_interval from the resized polygon.
void FormCircle::SetNumberOfDotsAndInterval(int dots, float steps)
{
    SetCircumference(static_cast<double>(steps) * kStepSize * 10.0 * dots);
    SetNumberOfDots(dots);
    MoveAllPerformers();
    UpdateWidgets(true);
}

// The polygon's length changes with its vertex count even at the same radius: at radius 10, four
// vertices give about 56.6 and six give 60. Hence the refit.
void FormCircle::SetNumberOfVertices(int n)
{
    m_numVertices = ClampCount(n);
    CalculateCircleVertices();
    RefitKeepingLock();
    MoveAllPerformers();
}

void FormCircle::SetPoint(const VECTOR2& point, int index)
{
    if (index == 0 || index == 1)
        m_points[index] = point;
}

void FormCircle::SetComplete(bool complete)
{
    // Set first, because CalculateCircleVertices returns early while the flag is false.
    m_complete = complete;
    Form::Select(false);
    m_colour = VECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    m_lineWidth = 1.0f;
    CalculateCircleVertices();
    MoveAllPerformers();
    UpdateWidgets(true);
}

int FormCircle::NextDotIndex(int index) const
{
    return index + 1 >= GetDotCount() ? 0 : index + 1;
}

int FormCircle::PreviousDotIndex(int index) const
{
    return index <= 0 ? std::max(GetDotCount() - 1, 0) : index - 1;
}

void FormCircle::FindDots()
{
    FindDotsOnPolyline("FormCircle", m_vertexList, m_numDots, m_interval, true);
}

VECTOR3 FormCircle::GetDropRange(const VECTOR3& point, int numPerformers)
{
    return ComputeDropRange(point, numPerformers, GetNumberOfDots(), true);
}

// The dots that remain are spread over the whole ring again: 12 dots at 4 steps that lose 4 end as
// 8 at 6 steps.
void FormCircle::RemoveEmptyDots()
{
    Form::RemoveEmptyDots();
    SetNumberOfDots(GetDotCount());
    MoveAllPerformers();
}

void FormCircle::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(FORM_LOCK_NUM_DOTS, true);
    SetLock(FORM_LOCK_INTERVAL, false);
    if (group) {
        int index = std::min(std::max(m_dropStart, 0), std::max(GetDotCount() - 1, 0));
        if (IsDotOccupied(index))
            index = NextDotIndex(index);
        // An occupied dot makes room by an insertion at its index. A member that is not a
        // Performer still uses up a place. The wrap keeps the ring order: on an empty circle,
        // members A, B, C end as B, C, A, which still reads A, B, C around the ring.
        for (int i = 0; i < group->GetNumberOfMembers(); ++i) {
            if (GetDotCount() == 0)
                AppendDot(VECTOR3());
            else if (IsDotOccupied(index))
                InsertDot(index, VECTOR3());
            if (auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i))) {
                GetDot(index)->SetPerformer(performer->GetName());
                AddToLastSelection(index);
            }
            index = NextDotIndex(index);
        }
    }
    SetNumberOfDots(GetDotCount());
    ClearDropTarget();
    MoveAllPerformers();
    UpdateLabelDirections();
}

void FormCircle::SetLabelDirections(bool all)
{
    const int count = GetDotCount();
    if (count == 0)
        return;
    const float base = (m_points[1] - m_points[0]).GetAngle();
    AimLabels(all, 50.0f, [&](int k) { return WithLabelFlags(360.0f / count * k + base, k); });
}

void FormCircle::MouseDrag(double x, double y, int numNames, const unsigned int* names)
{
    if (numNames < 3 || !names)
        return;
    // Taken before the points move, so that with a locked length the SetRadius call below can
    // restore it; dragging the rim point then changes just its direction.
    const float radiusBefore = GetRadius();
    const int picked = static_cast<int>(names[2]);
    const int handle = numNames > 3 ? static_cast<int>(names[3]) : 0;
    const VECTOR3 snapped = Form::SnapToGrid(VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    switch (picked) {
    case 0: m_points[0] = VECTOR2(snapped.x, snapped.y); break;
    case 1: m_points[1] = VECTOR2(snapped.x, snapped.y); break;
    case 902: {
        VECTOR3 p(static_cast<float>(x), static_cast<float>(y), 0.0f);
        if (handle == 903)
            p = snapped;
        OnRotateWidget(p, handle);
        break;
    }
    default: return;
    }
    UpdateWidgets(picked != 902);
    CalculateCircleVertices();
    if (m_lengthIsLocked)
        SetRadius(static_cast<double>(radiusBefore) * 10.0);
    else
        RefitKeepingLock();
    MoveAllPerformers();
}

void FormCircle::UpdateWidgets(bool recentre)
{
    PointExtents extents;
    extents.AddPoint(VECTOR3(m_points[0].x, m_points[0].y, 0.0f));
    extents.AddPoint(VECTOR3(m_points[1].x, m_points[1].y, 0.0f));
    if (recentre)
        m_widgetRotate.MoveHandle(VECTOR3(m_points[0].x, m_points[0].y, 0.0f), 903);
    MoveExpandHandles(extents);
}

void FormCircle::Rotate(double angle)
{
    MovePlanePoints(m_points, 2, [&](std::vector<VECTOR3*>& points) { m_widgetRotate.Rotate(angle, &points); });
}

void FormCircle::OnRotateWidget(const VECTOR3& point, int pickName)
{
    MovePlanePoints(m_points, 2,
                    [&](std::vector<VECTOR3*>& points) { m_widgetRotate.MoveHandle(point, pickName, &points); });
    Form::OnRotateWidget(point, pickName);
}

void FormCircle::OnExpandWidget(const VECTOR3& point, int handle)
{
    MovePlanePoints(m_points, 2,
                    [&](std::vector<VECTOR3*>& points) { m_widgetExpand.MoveHandle(point, handle, &points); });
    // With the length locked the expanded size is kept as well, as the line form does.
    CalculateCircleVertices();
    RefitKeepingLock();
}

void FormCircle::Mirror(int axis, const VECTOR3* centre)
{
    if (axis < 0 || axis > 1)
        return;
    const VECTOR3 c = MirrorCentre(centre);
    // Reflects one coordinate about the centre: with the centre at 5, a point at 7 goes to 3.
    for (VECTOR2& p : m_points)
        p[axis] = 2.0f * c[axis] - p[axis];
    Recalculate();
    // The recalculated vertices run counter-clockwise again, so the dot order does not reverse
    // with the reflection; the performers are reversed along the dots instead.
    ReversePerformers();
    FindDots();
    MoveAllPerformers();
    UpdateLabelDirections();
    UpdateWidgets(true);
}

void FormCircle::AddToExtents(PointExtents& extents) const
{
    extents.AddPoint(VECTOR3(m_points[0].x, m_points[0].y, 0.0f));
}

std::shared_ptr<Form> FormCircle::Clone() const
{
    return CloneAs<FormCircle>();
}

void FormCircle::CopyFrom(const Form& other)
{
    const auto* circle = dynamic_cast<const FormCircle*>(&other);
    if (!circle || circle == this)
        return;
    m_points[0] = circle->m_points[0];
    m_points[1] = circle->m_points[1];
    CopyRound(*circle);
    Form::CopyFrom(other);
}

void FormCircle::AddFirstDot(const VECTOR3& /*position*/)
{
    Form::AddFirstDot(VECTOR3(m_points[0].x, m_points[0].y, 0.0f));
}

// --- Files ---------------------------------------------------------------------------------------------------

void FormCircle::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int ownerVersion) const
{
    Form::SaveThisForm(ar, ownerVersion);
    ar << *this;
}

template <class Archive>
void FormCircle::save(Archive& ar, const unsigned int /*version*/) const
{
    SaveVertices(ar, m_vertexList);
    ar << m_points;
    SaveSpacing(ar);
    ar << boost::serialization::base_object<Form>(*this);
}

// Reads in the order save writes. The vertices come from the record and are not worked out again
// here; the widgets are not part of it, so they are placed at the end.
template <class Archive>
void FormCircle::load(Archive& ar, const unsigned int /*version*/)
{
    wxLogStatus("FormCircle::load");
    LoadVertices(ar, m_vertexList);
    ar >> m_points;
    LoadSpacing(ar);
    ar >> boost::serialization::base_object<Form>(*this);
    UpdateWidgets(true);
}

template void FormCircle::save(boost::archive::text_oarchive&, const unsigned int) const;
template void FormCircle::load(qvt::TextIArchive&, const unsigned int);

void FormCircle::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    EmitRound(value, allocator, "circle", m_points, 2);
}

void FormCircle::ImportJsonRapid(const rapidjson::Value& value)
{
    if (!ImportRound(value, m_points, 2))
        return;
    // The vertices come first, because FindDots walks them.
    Recalculate();
    FindDots();
}

/*
 * Shapes a form as a circular arc held by four points: the centre, the two ends and a point the
 * arc passes through. After an edit of the points come the centre and the sweep angle, then the
 * vertices of a polyline, then the dots along it and last the performers, each stage reading the
 * one before. A lock decides whether the dot count or the interval is kept while the other is
 * worked out from the polyline's length.
 */
#include "forms/FormArc.h"

#include "forms/FormGeometry.h"
#include "foundation/PointExtents.h"

#include <boost/serialization/base_object.hpp>
#include <wx/log.h>

#include <algorithm>
#include <cmath>

using qvt::formgeom::kStepSize;

namespace {

// Runs during static initialisation, so the type is known to both factories without a call from
// elsewhere; the comma expression merely gives the constant a value.
const bool arcRegistered = (FormArc::Register(), true);

} // namespace

void FormArc::Register()
{
    RegisterRowType<FormArc>(FORM_TYPE_ARC, "Arc", "arc");
}

FormArc::FormArc() : FormRound(FORM_TYPE_ARC) {}

FormArc::~FormArc() = default;

void FormArc::CalculateCircleVertices()
{
    // Until the arc is complete the vertex list stays as it was. With fewer than two vertices
    // GetLength gives 0.
    if (!m_complete)
        return;
    if (m_numVertices < 1) {
        wxLogWarning("FormArc::CalculateCircleVertices: _numOfVertices is %d, skipping", m_numVertices);
        return;
    }
    m_vertexList = qvt::formgeom::ArcVertices(m_points[0], m_points[1], m_arcAngle, m_numVertices);
}

void FormArc::UpdateArcAngle()
{
    m_arcAngle = qvt::formgeom::ArcSweepAngle(m_points[0], m_points[1], m_points[2], m_points[3]);
}

float FormArc::GetLength() const
{
    if (m_vertexList.size() < 2)
        return 0.0f;
    // One segment times the number of segments, which relies on evenly spaced vertices: 9 vertices
    // with segments of 2 units give 16. This is the polyline's length, a little less than that of
    // the true arc.
    return static_cast<float>((m_vertexList[1] - m_vertexList[0]).GetLength()) * (m_numVertices - 1);
}

void FormArc::SetNumberOfDots(int n)
{
    m_numDots = ClampCount(n);
    const float length = GetLength();
    // n dots have n - 1 gaps, so a single dot is handled apart to avoid dividing by zero.
    // Otherwise the interval is in steps: 5 dots on 16 units are 4 units apart, divided by
    // kStepSize.
    if (m_numDots == 1)
        m_interval = length; // the length itself, in field units
    else
        m_interval = std::fabs(length / static_cast<float>(m_numDots - 1)) / kStepSize;
    FindDots();
}

void FormArc::SetInterval(float steps)
{
    const float chord =
        m_vertexList.size() < 2 ? 0.0f : static_cast<float>((m_vertexList[1] - m_vertexList[0]).GetLength());
    if (steps <= 0.0f) {
        m_interval = chord * static_cast<float>(m_numVertices);
    } else {
        m_interval = steps;
        // As many dots as fit on the arc from end to end. Counting over one segment more than the arc, without
        // the dot on the start, would put the last dot past the end, on top of the one before it.
        const double fit = static_cast<double>(GetLength()) / (static_cast<double>(steps) * kStepSize);
        // The small addition keeps a quotient such as 3.99999 from being cut down to 3. It counts
        // as 4 gaps, and the dot on the start makes 5 dots.
        m_numDots = ClampCount(static_cast<int>(fit + 1e-4) + 1);
    }
    if (m_numDots < 1)
        m_numDots = 1;
    FindDots();
}

void FormArc::SetNumberOfVertices(int n)
{
    m_numVertices = ClampCount(n);
    CalculateCircleVertices();
    // New vertices change the length, so one spacing value has to give way: a locked count is kept
    // and the interval follows, otherwise the interval is kept and the count follows.
    if (m_numDotsIsLocked)
        SetNumberOfDots(GetDotCount());
    else
        SetInterval(m_interval);
    MoveAllPerformers();
}

// Just stores the point. The sweep angle and the vertices keep their old values until
// UpdateArcAngle and CalculateCircleVertices run.
void FormArc::SetPoint(const VECTOR2& point, int index)
{
    if (index >= 0 && index < 4)
        m_points[index] = point;
}

void FormArc::SetComplete(bool complete)
{
    // Set first, because CalculateCircleVertices below returns at once for an arc that is not
    // complete.
    m_complete = complete;
    Form::Select(false);
    m_colour = VECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    m_lineWidth = 3.0f;
    CalculateCircleVertices();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormArc::FindDots()
{
    FindDotsOnPolyline("FormArc", m_vertexList, m_numDots, m_interval, false);
}

void FormArc::RemoveEmptyDots()
{
    Form::RemoveEmptyDots();
    // The dots that are left spread over the whole arc again, with the interval widened to suit.
    SetNumberOfDots(GetDotCount());
    MoveAllPerformers();
}

void FormArc::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(FORM_LOCK_NUM_DOTS, true);
    SetLock(FORM_LOCK_INTERVAL, false);
    PlaceGroup(group);
    // The count is read after PlaceGroup, so it takes in the dots as placed for the group, and the
    // freed interval adjusts to them.
    SetNumberOfDots(GetDotCount());
    ClearDropTarget();
    MoveAllPerformers();
    UpdateLabelDirections();
}

void FormArc::SetLabelDirections(bool all)
{
    const int count = GetDotCount();
    if (count == 0)
        return;
    // Direction from the centre to the start of the arc. Each label turns on from it by an equal
    // share of the sweep: with four dots at 0, 1/4, 1/2 and 3/4 of the angle.
    const float base = (m_points[1] - m_points[0]).GetAngle();
    AimLabels(all, 50.0f, [&](int k) { return WithLabelFlags(m_arcAngle / count * k + base, k); });
}

void FormArc::MouseDrag(double x, double y, int numNames, const unsigned int* names)
{
    if (numNames < 3 || !names)
        return;
    const int picked = static_cast<int>(names[2]);
    const int handle = numNames > 3 ? static_cast<int>(names[3]) : 0;
    const VECTOR3 snapped = Form::SnapToGrid(VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    const VECTOR2 s(snapped.x, snapped.y);
    auto halfCircle = [this] {
        // While the arc is being created it stays a half circle on its chord.
        m_points[0] = m_points[1] + (m_points[2] - m_points[1]) * 0.5f;
        // Half the chord, turned by a quarter turn, leads from the centre to the third point: ends
        // (0, 0) and (4, 0) give centre (2, 0) and third point (2, 2).
        const VECTOR2 h = (m_points[2] - m_points[1]) * 0.5f;
        m_points[3] = m_points[0] + VECTOR2(-h.y, h.x);
    };
    switch (picked) {
    case 1:
        m_points[1] = s;
        if (m_dragFlag)
            halfCircle();
        break;
    case 2:
        m_points[2] = s;
        if (m_dragFlag)
            halfCircle();
        break;
    case 3: m_points[3] = s; break;
    case 902: {
        VECTOR3 p(static_cast<float>(x), static_cast<float>(y), 0.0f);
        // Handle 903, which UpdateWidgets puts at the middle of the chord, moves on the grid; the
        // other handles follow the pointer unsnapped.
        if (handle == 903)
            p = snapped;
        OnRotateWidget(p, handle);
        break;
    }
    default: break;
    }
    // The sweep angle is measured about the centre, so the centre comes first, and the vertices
    // need both.
    m_points[0] = qvt::formgeom::ArcCircumcentre(m_points[1], m_points[2], m_points[3]);
    UpdateArcAngle();
    // A drag of the rotate widget has already placed it, so it is recentred just for the other
    // picks.
    UpdateWidgets(picked != 902);
    CalculateCircleVertices();
    if (m_numDotsIsLocked)
        SetNumberOfDots(GetDotCount());
    else
        SetInterval(m_interval);
    MoveAllPerformers();
}

void FormArc::UpdateWidgets(bool recentre)
{
    // The handles sit at the middle of the chord and not at the centre of the circle, which can
    // lie far away when the arc is shallow.
    const VECTOR2 mid = m_points[1] + (m_points[2] - m_points[1]) * 0.5f;
    const VECTOR3 at(mid.x, mid.y, 0.0f);
    if (recentre)
        m_widgetRotate.MoveHandle(at, 903);
    m_widgetExpand.MoveHandle(at, 905);
    m_widgetExpand.MoveHandle(at, 907);
}

void FormArc::Rotate(double angle)
{
    // All four points turn together, so the sweep angle stays valid. The vertices do not follow
    // here; RotateBy calls Recalculate afterwards.
    MovePlanePoints(m_points, 4, [&](std::vector<VECTOR3*>& points) { m_widgetRotate.Rotate(angle, &points); });
}

void FormArc::OnRotateWidget(const VECTOR3& point, int pickName)
{
    MovePlanePoints(m_points, 4,
                    [&](std::vector<VECTOR3*>& points) { m_widgetRotate.MoveHandle(point, pickName, &points); });
    // Called after the handle has moved, so that the label shows the new rotation.
    Form::OnRotateWidget(point, pickName);
}

void FormArc::OnExpandWidget(const VECTOR3& point, int handle)
{
    MovePlanePoints(m_points, 4,
                    [&](std::vector<VECTOR3*>& points) { m_widgetExpand.MoveHandle(point, handle, &points); });
    if (m_numDotsIsLocked)
        SetNumberOfDots(GetDotCount());
    else
        SetInterval(m_interval);
}

void FormArc::Mirror(int axis, const VECTOR3* centre)
{
    if (axis < 0 || axis > 1)
        return;
    const VECTOR3 c = MirrorCentre(centre);
    // Reflects one coordinate, x for axis 0 and y for axis 1: with the centre at 10, a point at 4
    // goes to 16.
    for (VECTOR2& p : m_points)
        p[axis] = 2.0f * c[axis] - p[axis];
    // A reflection reverses the direction of the sweep but not its size.
    m_arcAngle = -m_arcAngle;
    Recalculate();
    FindDots();
    MoveAllPerformers();
    UpdateLabelDirections();
    UpdateWidgets(true);
}

void FormArc::AddToExtents(PointExtents& extents) const
{
    // The middle of the chord stands for the whole arc here; its ends and its bulge do not widen
    // the extents.
    const VECTOR2 mid = m_points[1] + (m_points[2] - m_points[1]) * 0.5f;
    extents.AddPoint(VECTOR3(mid.x, mid.y, 0.0f));
}

std::shared_ptr<Form> FormArc::Clone() const
{
    return CloneAs<FormArc>();
}

void FormArc::CopyFrom(const Form& other)
{
    const auto* arc = dynamic_cast<const FormArc*>(&other);
    // A form of another type leaves this arc untouched, name and dots included.
    if (!arc || arc == this)
        return;
    std::copy(std::begin(arc->m_points), std::end(arc->m_points), std::begin(m_points));
    m_arcAngle = arc->m_arcAngle;
    CopyRound(*arc);
    Form::CopyFrom(other);
}

void FormArc::AddFirstDot(const VECTOR3& /*position*/)
{
    Form::AddFirstDot(VECTOR3(m_points[0].x, m_points[0].y, 0.0f));
}

// --- Files ---------------------------------------------------------------------------------------------------

void FormArc::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int ownerVersion) const
{
    Form::SaveThisForm(ar, ownerVersion);
    ar << *this;
}

template <class Archive>
void FormArc::save(Archive& ar, const unsigned int /*version*/) const
{
    SaveVertices(ar, m_vertexList);
    ar << m_points;
    ar << m_arcAngle;
    SaveSpacing(ar);
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormArc::load(Archive& ar, const unsigned int /*version*/)
{
    wxLogStatus("FormArc::load");
    LoadVertices(ar, m_vertexList);
    ar >> m_points;
    ar >> m_arcAngle;
    LoadSpacing(ar);
    ar >> boost::serialization::base_object<Form>(*this);
    // Comes after the Form record, which can read the rotate widget and would overwrite a position
    // set earlier.
    UpdateWidgets(true);
}

template void FormArc::save(boost::archive::text_oarchive&, const unsigned int) const;
template void FormArc::load(qvt::TextIArchive&, const unsigned int);

void FormArc::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    EmitRound(value, allocator, "arc", m_points, 4);
}

void FormArc::ImportJsonRapid(const rapidjson::Value& value)
{
    if (!ImportRound(value, m_points, 4))
        return;
    // The angle is derived from the points just read, and has to be set before the vertices and
    // then the dots are built from it.
    UpdateArcAngle();
    Recalculate();
    FindDots();
}

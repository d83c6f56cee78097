#include "forms/FormArc.h"

#include "forms/FormGeometry.h"
#include "foundation/PointExtents.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/log.h>

#include <algorithm>
#include <cmath>

using qvt::formgeom::kStepSize;

namespace {

// Dot and vertex counts are walked in 16 bits.
int ClampCount(int n)
{
    return std::min(std::max(n, 0), 65535);
}

const bool registered = (FormArc::Register(), true);

} // namespace

void FormArc::Register()
{
    Form::TypeEntry entry;
    entry.code = FORM_TYPE_ARC;
    entry.logName = "Arc";
    entry.jsonType = "arc";
    entry.create = [] { return std::make_shared<FormArc>(); };
    entry.loadObject = [](boost::archive::text_iarchive& ar, Form& form, unsigned int) {
        ar >> static_cast<FormArc&>(form);
    };
    Form::RegisterType(std::move(entry));
}

FormArc::FormArc() : FormRow(FORM_TYPE_ARC) {}

FormArc::~FormArc() = default;

void FormArc::CalculateCircleVertices()
{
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
    return static_cast<float>((m_vertexList[1] - m_vertexList[0]).GetLength()) * (m_numVertices - 1);
}

void FormArc::SetNumberOfDots(int n)
{
    m_numDots = ClampCount(n);
    const float length = GetLength();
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
    if (m_numDotsIsLocked)
        SetNumberOfDots(GetDotCount());
    else
        SetInterval(m_interval);
    MoveAllPerformers();
}

void FormArc::SetLock(int id, bool value)
{
    switch (id) {
    case FORM_LOCK_NUM_DOTS: m_numDotsIsLocked = value; break;
    case FORM_LOCK_LENGTH: m_lengthIsLocked = value; break;
    case FORM_LOCK_INTERVAL: m_intervalIsLocked = value; break;
    default: break;
    }
}

void FormArc::SetPoint(const VECTOR2& point, int index)
{
    if (index >= 0 && index < 4)
        m_points[index] = point;
}

void FormArc::SetComplete(bool complete)
{
    m_complete = complete;
    Form::Select(false);
    m_colour = VECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    m_lineWidth = 3.0f;
    CalculateCircleVertices();
    MoveAllPerformers();
    UpdateWidgets(true);
}

bool FormArc::IsInDropRange(unsigned int index) const
{
    return qvt::formgeom::InDropRange(m_dropStart, m_dropEnd, static_cast<int>(index));
}

void FormArc::FindDots()
{
    if (m_vertexList.size() < 2) {
        wxLogWarning("FormArc::FindDots: _vertexList too small (%zu vertices), skipping", m_vertexList.size());
        return;
    }
    const auto walk = qvt::formgeom::WalkPolyline(m_vertexList, m_numDots, m_interval * kStepSize, false);
    std::vector<VECTOR3> points;
    points.reserve(walk.size());
    for (const VECTOR2& p : walk)
        points.emplace_back(p.x, p.y, 0.0f);
    PlaceDots(points);
    TrimDots(m_numDots);
    AddFirstDot(VECTOR3());
}

VECTOR3 FormArc::GetDropRange(const VECTOR3& point, int numPerformers)
{
    return ComputeDropRange(point, numPerformers, GetNumberOfDots(), false);
}

void FormArc::RemoveEmptyDots()
{
    Form::RemoveEmptyDots();
    SetNumberOfDots(GetDotCount());
    MoveAllPerformers();
}

void FormArc::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(FORM_LOCK_NUM_DOTS, true);
    SetLock(FORM_LOCK_INTERVAL, false);
    PlaceGroup(group);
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
        if (handle == 903)
            p = snapped;
        OnRotateWidget(p, handle);
        break;
    }
    default: break;
    }
    m_points[0] = qvt::formgeom::ArcCircumcentre(m_points[1], m_points[2], m_points[3]);
    UpdateArcAngle();
    UpdateWidgets(picked != 902);
    CalculateCircleVertices();
    if (m_numDotsIsLocked)
        SetNumberOfDots(GetDotCount());
    else
        SetInterval(m_interval);
    MoveAllPerformers();
}

void FormArc::OnMouseOver(int /*numNames*/, const unsigned int* /*names*/)
{
    if (!IsSelected())
        Highlight();
}

void FormArc::OnMouseLeave(int /*flag*/)
{
    if (m_state == FORM_STATE_HIGHLIGHTED) {
        m_state = FORM_STATE_NORMAL;
        m_colour = VECTOR4(1.0f, 1.0f, 1.0f, 0.5f);
        m_lineWidth = 1.0f;
    }
}

void FormArc::UpdateWidgets(bool recentre)
{
    const VECTOR2 mid = m_points[1] + (m_points[2] - m_points[1]) * 0.5f;
    const VECTOR3 at(mid.x, mid.y, 0.0f);
    if (recentre)
        m_widgetRotate.MoveHandle(at, 903);
    m_widgetExpand.MoveHandle(at, 905);
    m_widgetExpand.MoveHandle(at, 907);
}

std::vector<VECTOR3*> FormArc::PointPointers(std::vector<VECTOR3>& points) const
{
    points.clear();
    for (const VECTOR2& p : m_points)
        points.emplace_back(p.x, p.y, 0.0f);
    std::vector<VECTOR3*> pointers;
    for (VECTOR3& p : points)
        pointers.push_back(&p);
    return pointers;
}

void FormArc::TakePoints(const std::vector<VECTOR3>& points)
{
    for (size_t i = 0; i < 4 && i < points.size(); ++i)
        m_points[i] = VECTOR2(points[i].x, points[i].y);
}

void FormArc::Rotate(double angle)
{
    std::vector<VECTOR3> points;
    auto pointers = PointPointers(points);
    m_widgetRotate.Rotate(angle, &pointers);
    TakePoints(points);
}

void FormArc::OnRotateWidget(const VECTOR3& point, int pickName)
{
    std::vector<VECTOR3> points;
    auto pointers = PointPointers(points);
    m_widgetRotate.MoveHandle(point, pickName, &pointers);
    TakePoints(points);
    Form::OnRotateWidget(point, pickName);
}

void FormArc::OnExpandWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3> points;
    auto pointers = PointPointers(points);
    m_widgetExpand.MoveHandle(point, handle, &pointers);
    TakePoints(points);
    if (m_numDotsIsLocked)
        SetNumberOfDots(GetDotCount());
    else
        SetInterval(m_interval);
}

void FormArc::Mirror(int axis, const VECTOR3* centre)
{
    if (axis < 0 || axis > 1)
        return;
    VECTOR3 c;
    if (centre) {
        c = *centre;
    } else {
        PointExtents extents;
        AddToExtents(extents);
        c = extents.GetCenter();
    }
    for (VECTOR2& p : m_points)
        p[axis] = 2.0f * c[axis] - p[axis];
    m_arcAngle = -m_arcAngle;
    Recalculate();
    FindDots();
    MoveAllPerformers();
    UpdateLabelDirections();
    UpdateWidgets(true);
}

void FormArc::AddToExtents(PointExtents& extents) const
{
    const VECTOR2 mid = m_points[1] + (m_points[2] - m_points[1]) * 0.5f;
    extents.AddPoint(VECTOR3(mid.x, mid.y, 0.0f));
}

std::shared_ptr<Form> FormArc::Clone() const
{
    auto copy = std::make_shared<FormArc>();
    copy->CopyFrom(*this);
    copy->Recalculate();
    return copy;
}

void FormArc::CopyFrom(const Form& other)
{
    const auto* arc = dynamic_cast<const FormArc*>(&other);
    if (!arc || arc == this)
        return;
    std::copy(std::begin(arc->m_points), std::end(arc->m_points), std::begin(m_points));
    m_interval = arc->m_interval;
    m_arcAngle = arc->m_arcAngle;
    m_numDots = arc->m_numDots;
    m_numVertices = arc->m_numVertices;
    m_complete = arc->m_complete;
    m_numDotsIsLocked = arc->m_numDotsIsLocked;
    m_intervalIsLocked = arc->m_intervalIsLocked;
    m_lengthIsLocked = arc->m_lengthIsLocked;
    m_colour = arc->m_colour;
    m_lineWidth = arc->m_lineWidth;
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
    std::vector<VECTOR2*> vertices;
    for (const VECTOR2& v : m_vertexList)
        vertices.push_back(const_cast<VECTOR2*>(&v));
    ar << vertices;
    ar << m_points;
    ar << m_arcAngle << m_interval << m_numDots << m_numVertices;
    ar << m_complete << m_numDotsIsLocked << m_intervalIsLocked << m_lengthIsLocked;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormArc::load(Archive& ar, const unsigned int /*version*/)
{
    wxLogStatus("FormArc::load");
    std::vector<VECTOR2*> vertices;
    try {
        ar >> vertices;
    } catch (...) {
        for (VECTOR2* v : vertices)
            delete v;
        throw;
    }
    m_vertexList.clear();
    for (VECTOR2* v : vertices) {
        m_vertexList.push_back(v ? *v : VECTOR2());
        delete v;
    }
    ar >> m_points;
    ar >> m_arcAngle >> m_interval >> m_numDots >> m_numVertices;
    ar >> m_complete >> m_numDotsIsLocked >> m_intervalIsLocked >> m_lengthIsLocked;
    ar >> boost::serialization::base_object<Form>(*this);
    UpdateWidgets(true);
}

template void FormArc::save(boost::archive::text_oarchive&, const unsigned int) const;
template void FormArc::load(boost::archive::text_iarchive&, const unsigned int);

void FormArc::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    Form::EmitJsonRapid(value, allocator);
    value.AddMember("type", "arc", allocator);
    rapidjson::Value points(rapidjson::kArrayType);
    for (const VECTOR2& p : m_points) {
        rapidjson::Value point(rapidjson::kArrayType);
        point.PushBack(static_cast<double>(p.x), allocator).PushBack(static_cast<double>(p.y), allocator);
        points.PushBack(point, allocator);
    }
    value.AddMember("points", points, allocator);
    value.AddMember("interval", static_cast<double>(m_interval), allocator);
    value.AddMember("numDots", m_numDots, allocator);
    value.AddMember("numVertices", m_numVertices, allocator);
    AddLocks(value, allocator,
             {{"numDotsIsLocked", m_numDotsIsLocked},
              {"intervalIsLocked", m_intervalIsLocked},
              {"lengthIsLocked", m_lengthIsLocked}});
}

void FormArc::ImportJsonRapid(const rapidjson::Value& value)
{
    Form::ImportJsonRapid(value);
    if (!value.IsObject())
        return;
    auto it = value.FindMember("points");
    if (it != value.MemberEnd() && it->value.IsArray() && it->value.Size() >= 4) {
        for (rapidjson::SizeType i = 0; i < 4; ++i) {
            const rapidjson::Value& point = it->value[i];
            if (point.IsArray() && point.Size() >= 2 && point[0].IsNumber() && point[1].IsNumber())
                m_points[i] = VECTOR2(static_cast<float>(point[0].GetDouble()),
                                      static_cast<float>(point[1].GetDouble()));
        }
        m_complete = true;
    }
    ReadFloat(value, "interval", m_interval);
    ReadInt(value, "numDots", m_numDots);
    ReadInt(value, "numVertices", m_numVertices);
    m_numDots = ClampCount(m_numDots);
    m_numVertices = ClampCount(m_numVertices);
    if (const rapidjson::Value* quorvant = Quorvant(value)) {
        ReadBool(*quorvant, "numDotsIsLocked", m_numDotsIsLocked);
        ReadBool(*quorvant, "intervalIsLocked", m_intervalIsLocked);
        ReadBool(*quorvant, "lengthIsLocked", m_lengthIsLocked);
    }
    UpdateArcAngle();
    Recalculate();
    FindDots();
}

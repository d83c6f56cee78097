/*
 * Places dots along a free Bezier curve and keeps the dot count and the interval in step with the
 * curve's length. Edits to the curve come in through node insertion, mouse drags, widgets or
 * mirroring; FindDots then lays the dots out again and MoveAllPerformers follows, since the
 * performers go to positions the dots must already have. The count and the interval depend on each
 * other through the length, so SetNumberOfDots derives the interval and SetInterval derives the
 * count. The rest saves, loads and copies this state together with the curve.
 */
#include "forms/FormBezier.h"

#include "forms/FormGeometry.h"
#include "foundation/Bezier.h"
#include "foundation/PointExtents.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/log.h>

#include <algorithm>

using qvt::formgeom::kStepSize;

namespace {

// Initialising this constant runs Register before main or, at the latest, before other code of
// this source file is used, so no explicit call is needed here.
const bool bezierRegistered = (FormBezier::Register(), true);

} // namespace

void FormBezier::Register()
{
    RegisterRowType<FormBezier>(FORM_TYPE_BEZIER, "Bezier", "bezier");
}

FormBezier::FormBezier(float interval)
    : FormRow(FORM_TYPE_BEZIER), m_bezier(std::make_shared<Bezier>(false)), m_interval(interval)
{
    // A virtual call inside a constructor runs this class's own FindDots, which does nothing while
    // the curve has fewer than two nodes.
    FindDots();
}

FormBezier::~FormBezier() = default;

void FormBezier::AddNode(const VECTOR3& point)
{
    m_bezier->AddNode(point);
    UpdateWidgets(true);
}

void FormBezier::RecalculateCurve()
{
    m_bezier->Recalculate();
    FindDots();
    UpdateWidgets(true);
}

// A refused split changes nothing. After a successful one the dots are placed anew from the
// unchanged count and interval.
bool FormBezier::SplitSegment(int segment)
{
    if (!m_bezier->SplitSegment(segment))
        return false;
    FindDots();
    MoveAllPerformers();
    return true;
}

void FormBezier::SetNumberOfDots(int n)
{
    m_numDots = std::min(n, 65535);
    const float length = m_bezier->GetLength();
    // The n dots span the whole curve and leave n - 1 gaps: on a curve 12 * kStepSize long, 5 dots
    // stand 12 / 4 = 3 steps apart. A single dot has no gap, so it takes the whole length as its
    // interval, which also avoids dividing by zero.
    m_interval = n == 1 ? length / kStepSize : length / static_cast<float>(n - 1) / kStepSize;
    FindDots();
}

void FormBezier::SetInterval(float steps)
{
    m_interval = steps;
    // An interval of zero would divide by zero below, so it means one dot. Otherwise the whole
    // intervals that fit are counted, plus one for the dot at the start: a length of 10 steps at
    // interval 3 gives 3.33, cut to 3, hence 4 dots, and the last one stands a step short of the
    // end.
    if (steps == 0.0f)
        m_numDots = 1;
    else
        m_numDots = std::min(
            static_cast<int>(static_cast<double>(m_bezier->GetLength()) / (static_cast<double>(steps) * kStepSize)) +
                1,
            65535);
    FindDots();
}

void FormBezier::SetLock(int id, bool value)
{
    if (id == FORM_LOCK_NUM_DOTS)
        m_numDotsIsLocked = value;
    else if (id == FORM_LOCK_INTERVAL)
        m_intervalIsLocked = value;
}

void FormBezier::SetColour(const VECTOR4& colour)
{
    m_bezier->SetColour(colour);
}

void FormBezier::FinishCreation()
{
    m_creating = false;
    Form::Select(false);
    m_bezier->SetSelected();
    SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
}

// Every change of curve, count or interval ends here. With fewer than two nodes there is no curve
// to walk, so the dots stay as they are. Surplus dots are trimmed before the rest are placed.
void FormBezier::FindDots()
{
    if (m_bezier->GetNodeCount() < 2)
        return;
    TrimDots(m_numDots);
    PlaceDots(qvt::formgeom::BezierDots(*m_bezier, m_numDots, m_interval));
    // The zero vector is only a fallback: the override below uses the first node's position
    // whenever there is a node.
    AddFirstDot(VECTOR3());
}

// The remaining dots are spread over the full length again, so the interval grows: if 3 of 5 dots
// remain, the gap goes from a quarter of the curve to half of it.
void FormBezier::RemoveEmptyDots()
{
    Form::RemoveEmptyDots();
    SetNumberOfDots(GetDotCount());
    MoveAllPerformers();
}

void FormBezier::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    // The group decides how many dots there are, so the count is locked and the interval is
    // released to follow from it.
    SetLock(FORM_LOCK_NUM_DOTS, true);
    SetLock(FORM_LOCK_INTERVAL, false);
    PlaceGroup(group);
    SetNumberOfDots(GetDotCount());
    ClearDropTarget();
    MoveAllPerformers();
    UpdateLabelDirections();
}

void FormBezier::SetLabelDirections(bool all)
{
    const float length = m_bezier->GetLength();
    AimLabels(all, 50.0f, [&](int k) {
        // Dot k lies k intervals along the curve, here as a fraction of its length: interval 3 on
        // a curve of 12 steps puts dot 2 at 6 / 12 = 0.5. Values at or beyond the ends are pulled
        // in to 0.01 and 0.99, so the angle is taken just inside the curve. A curve of zero length
        // gives 0 and thus 0.01.
        float p = length == 0.0f ? 0.0f : m_interval * kStepSize * k / length;
        if (p >= 1.0f)
            p = 0.99f;
        if (p <= 0.0f)
            p = 0.01f;
        return WithLabelFlags(m_bezier->GetAngleAtPercent(p), k);
    });
}

// names[2] tells which kind of handle was picked and names[3], if present, which one. Fewer than
// three names or an unknown kind leave the form untouched.
void FormBezier::MouseDrag(double x, double y, int numNames, const unsigned int* names)
{
    if (numNames < 3 || !names)
        return;
    const VECTOR3 free(static_cast<float>(x), static_cast<float>(y), 0.0f);
    const VECTOR3 snapped = Form::SnapToGrid(free);
    const int picked = static_cast<int>(names[2]);
    const int handle = numNames > 3 ? static_cast<int>(names[3]) : 0;
    std::vector<int> handleNames(names + 2, names + numNames);
    switch (picked) {
    case 902:
        OnRotateWidget(handle == 903 ? snapped : free, handle);
        UpdateWidgets(false);
        // Rotation has already placed the dots and moved the performers in OnRotateWidget, so the
        // count and interval step below is skipped.
        return;
    case 909: OnExpandWidget(snapped, handle); break;
    case 0:
        m_bezier->MoveHandle(handleNames, snapped, true);
        UpdateWidgets(true);
        break;
    case 1:
        m_bezier->MoveHandle(handleNames, free, true);
        UpdateWidgets(true);
        break;
    default: return;
    }
    // The drag may have changed the length. With the interval locked the count follows: a curve
    // stretched from 12 to 18 steps at interval 3 goes from 5 to 7 dots. Otherwise the count stays
    // and the spacing changes.
    if (m_intervalIsLocked)
        SetInterval(m_interval);
    else
        SetNumberOfDots(GetDotCount());
    MoveAllPerformers();
}

// A press selects a segment (Alt inserts a node there first, the shape kept) or sets the smoothness of a control
// point's node.
bool FormBezier::OnMouseDown(const std::vector<int>& handle, const VECTOR3& point, int modifiers)
{
    if (!m_bezier->SelectHandle(handle, point, modifiers))
        return false;
    UpdateWidgets(true);
    return true;
}

// The pointers lead straight into the curve, so the widgets change it in place. Use them at once:
// adding or removing nodes may leave them dangling.
std::vector<VECTOR3*> FormBezier::WidgetPoints()
{
    std::vector<VECTOR3*> points;
    for (int i = 0; i < m_bezier->GetNodeCount(); ++i) {
        points.push_back(&m_bezier->GetNode(i)->position);
        BezierSegment* segment = m_bezier->GetSegment(i);
        if (segment && segment->IsCurve())
            for (VECTOR3& control : segment->controlPoints)
                points.push_back(&control);
    }
    return points;
}

void FormBezier::UpdateWidgets(bool recentre)
{
    PlaceWidgetsOnExtents(recentre, true);
}

void FormBezier::OnExpandWidget(const VECTOR3& point, int handle)
{
    auto points = WidgetPoints();
    m_widgetExpand.MoveHandle(point, handle, &points, false);
    // The widget moved the points behind the curve's back, so the curve must be recalculated
    // before FindDots measures along it.
    m_bezier->Recalculate();
    FindDots();
    MoveAllPerformers();
}

void FormBezier::OnRotateWidget(const VECTOR3& point, int pickName)
{
    auto points = WidgetPoints();
    m_widgetRotate.MoveHandle(point, pickName, &points);
    m_bezier->Recalculate();
    FindDots();
    MoveAllPerformers();
    Form::OnRotateWidget(point, pickName);
}

void FormBezier::Rotate(double angle)
{
    auto points = WidgetPoints();
    m_widgetRotate.Rotate(angle, &points);
    m_bezier->Recalculate();
    FindDots();
    MoveAllPerformers();
}

void FormBezier::Mirror(int axis, const VECTOR3* centre)
{
    m_bezier->Mirror(axis, centre ? std::optional<VECTOR3>(*centre) : std::nullopt);
    FindDots();
    MoveAllPerformers();
    UpdateLabelDirections();
    UpdateWidgets(true);
}

void FormBezier::AddToExtents(PointExtents& extents) const
{
    // Points sampled along the curve are used rather than its nodes, so that a bulge between two
    // nodes counts too.
    for (const VECTOR3& p : qvt::formgeom::BezierSamples(*m_bezier))
        extents.AddPoint(p);
}

std::shared_ptr<Form> FormBezier::Clone() const
{
    return CloneAs<FormBezier>();
}

void FormBezier::CopyFrom(const Form& other)
{
    const auto* curve = dynamic_cast<const FormBezier*>(&other);
    if (!curve || curve == this)
        return;
    // The curve is copied by value into this form's own Bezier, so the two forms do not end up
    // sharing one curve. Another type of form, or the form itself, was turned away above.
    if (!m_bezier)
        m_bezier = std::make_shared<Bezier>(true);
    *m_bezier = *curve->m_bezier;
    m_numDots = curve->m_numDots;
    m_interval = curve->m_interval;
    m_numDotsIsLocked = curve->m_numDotsIsLocked;
    m_intervalIsLocked = curve->m_intervalIsLocked;
    Form::CopyFrom(other);
    // Comes last because it finds the dots from the curve, count and interval copied above.
    RecalculateCurve();
}

void FormBezier::AddFirstDot(const VECTOR3& position)
{
    Form::AddFirstDot(m_bezier->GetNodeCount() > 0 ? m_bezier->GetNode(0)->position : position);
}

// --- Files ---------------------------------------------------------------------------------------------------

void FormBezier::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int ownerVersion) const
{
    Form::SaveThisForm(ar, ownerVersion);
    ar << *this;
}

template <class Archive>
void FormBezier::save(Archive& ar, const unsigned int /*version*/) const
{
    // The order of the fields is the file format: load must read them in the same order, with the
    // base record last.
    ar << m_interval << m_numDots << m_numDotsIsLocked << m_intervalIsLocked;
    const FormCurveRecord curve{const_cast<std::shared_ptr<Bezier>*>(&m_bezier)};
    ar << curve;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormBezier::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("FormBezier::load");
    ar >> m_interval >> m_numDots >> m_numDotsIsLocked >> m_intervalIsLocked;
    // Version 2 holds the curve as a shared pointer record and version 1 as a plain object, which
    // is read into a new Bezier. A version 0 record has no curve, so the one from the constructor
    // stays.
    if (version >= 2) {
        FormCurveRecord curve{&m_bezier};
        ar >> curve;
    } else if (version == 1) {
        auto curve = std::make_shared<Bezier>(true);
        ar >> *curve;
        m_bezier = curve;
    }
    ar >> boost::serialization::base_object<Form>(*this);
    UpdateWidgets(true);
}

// The template bodies are visible only in this source file, so they are instantiated here for the
// two archive types in use.
template void FormBezier::save(boost::archive::text_oarchive&, const unsigned int) const;
template void FormBezier::load(qvt::TextIArchive&, const unsigned int);

void FormBezier::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    Form::EmitJsonRapid(value, allocator);
    value.AddMember("type", "bezier", allocator);
    value.AddMember("interval", static_cast<double>(m_interval), allocator);
    value.AddMember("numDots", m_numDots, allocator);
    if (m_bezier) {
        rapidjson::Value curve(rapidjson::kObjectType);
        m_bezier->EmitJsonRapid(curve, allocator, false);
        // AddMember moves the value, so curve is empty afterwards and must be filled before this
        // call.
        value.AddMember("bezier", curve, allocator);
    }
    AddLocks(value, allocator, {{"numDotsIsLocked", m_numDotsIsLocked}, {"intervalIsLocked", m_intervalIsLocked}});
}

void FormBezier::ImportJsonRapid(const rapidjson::Value& value)
{
    Form::ImportJsonRapid(value);
    if (!value.IsObject())
        return;
    ReadFloat(value, "interval", m_interval);
    ReadInt(value, "numDots", m_numDots);
    // Keeps a count from the file within 0 to 65535: -3 becomes 0 and 70000 becomes 65535.
    m_numDots = std::min(std::max(m_numDots, 0), 65535);
    ReadLocks(value, {{"numDotsIsLocked", &m_numDotsIsLocked}, {"intervalIsLocked", &m_intervalIsLocked}});
    auto it = value.FindMember("bezier");
    if (it != value.MemberEnd() && it->value.IsObject())
        m_bezier->ImportJsonRapid(it->value);
}

/*
 * Repeats a drawn shape: the nodes of m_sourceShape are copied a number of times, each copy
 * shifted and turned about m_pivot, and the result is m_clonedShape, which carries one dot on each
 * node. Edits mostly change the source or a parameter, then call the non-const Clone() to lay out
 * the copies and FindDots to put the dots on the new nodes, in that order. Rebuild bundles those
 * steps with the widgets and performers. Archives and JSON hold the source and the parameters, and
 * the cloned shape is worked out again after reading.
 */
#include "forms/FormClone.h"

#include "forms/FormGeometry.h"
#include "foundation/Bezier.h"
#include "foundation/FieldServices.h"
#include "foundation/PointExtents.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/log.h>

#include <algorithm>

namespace {

const bool cloneRegistered = (FormClone::Register(), true);

float MinorDistance(int axis)
{
    return qvt::GetFieldServices().GetGridMinorDistance(axis);
}

std::vector<VECTOR3> NodePositions(const Bezier& curve)
{
    std::vector<VECTOR3> positions;
    for (int i = 0; i < curve.GetNodeCount(); ++i)
        positions.push_back(curve.GetNode(i)->position);
    return positions;
}

// Collects pointers into the curve itself, so that a widget can move the points in place. They
// must be used before nodes are added or removed. Segments that are absent or straight add no
// control points.
void AddCurvePoints(Bezier& curve, bool nodes, std::vector<VECTOR3*>& points)
{
    for (int i = 0; i < curve.GetNodeCount(); ++i) {
        if (nodes)
            points.push_back(&curve.GetNode(i)->position);
        BezierSegment* segment = curve.GetSegment(i);
        if (segment && segment->IsCurve())
            for (VECTOR3& control : segment->controlPoints)
                points.push_back(&control);
    }
}

} // namespace

void FormClone::Register()
{
    RegisterRowType<FormClone>(FORM_TYPE_CLONE, "Clone", "clone");
}

FormClone::FormClone()
    : FormRow(FORM_TYPE_CLONE), m_sourceShape(std::make_shared<Bezier>(false)),
      m_clonedShape(std::make_shared<Bezier>(false))
{
    // The cloned shape has no nodes yet, so this returns at the node check and places nothing.
    FindDots();
}

FormClone::~FormClone() = default;

// The copies follow each new node at once, but no dots are placed here; FinishCreation does that.
void FormClone::AddNode(const VECTOR3& point)
{
    m_sourceShape->AddNode(point);
    Clone();
    UpdateWidgets(true);
}

void FormClone::FinishCreation()
{
    FindDots();
    Form::Select(false);
    m_clonedShape->SetSelected();
    SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    // The pivot starts at the rotate widget's centre and takes effect from the next layout of the
    // copies.
    m_pivot = m_widgetRotate.GetCenter();
}

// Not to be confused with the const Clone() below, which returns a copy of the whole form: the two
// differ by constness alone. A call from a non-const method here lays out the copies, while a call
// through a Form reaches the const override.
void FormClone::Clone()
{
    if (!m_sourceShape)
        return;
    // One unit of m_cloneOffset is worth a tenth of the minor grid distance: at a distance of 2,
    // an offset of 5 shifts each axis by 1.
    const VECTOR2 step(MinorDistance(0) / 10.0f * m_cloneOffset[0], MinorDistance(1) / 10.0f * m_cloneOffset[1]);
    // The copies' nodes go in at once and the curve is worked out once: added one by one, each node worked out
    // the whole curve again, which for the most nodes a form holds took hours.
    m_clonedShape = std::make_shared<Bezier>(
        qvt::formgeom::CloneNodes(NodePositions(*m_sourceShape), m_numberOfClones, step, m_pivot, m_rotationalOffset));
    // The curve was just replaced by a new object, so the look that belongs to the form's current
    // state is applied again.
    switch (m_state) {
    case FORM_STATE_HIGHLIGHTED: Highlight(); break;
    case FORM_STATE_SELECTED: Select(false); break;
    case FORM_STATE_NORMAL: Deselect(); break;
    default: break;
    }
}

// The order matters: the copies are laid out from the recalculated source, the dots go on the
// nodes of those copies, and the performers move last, once the dots are in place.
void FormClone::Rebuild()
{
    m_sourceShape->Recalculate();
    Clone();
    FindDots();
    UpdateWidgets(true);
    MoveAllPerformers();
}

void FormClone::SetNumberOfClones(int n)
{
    m_numberOfClones = ClampDotCount(n);
    Rebuild();
}

// Index 0 sets the x offset and other values set the y offset.
void FormClone::SetParameter(int index, int value)
{
    m_cloneOffset[index == 0 ? 0 : 1] = value;
    Rebuild();
}

void FormClone::SetRotationalOffset(float degrees)
{
    m_rotationalOffset = degrees;
    Rebuild();
}

void FormClone::SetColour(const VECTOR4& colour)
{
    m_clonedShape->SetColour(colour);
}

void FormClone::FindDots()
{
    // A dot on every node, down to a clone of one point repeated once: one dot.
    const int nodes = m_clonedShape->GetNodeCount();
    // Without nodes the existing dots are left alone, neither trimmed nor moved.
    if (nodes < 1)
        return;
    TrimDots(nodes);
    PlaceDots(NodePositions(*m_clonedShape));
    AddFirstDot(VECTOR3());
}

void FormClone::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    PlaceGroup(group);
    // A group larger than the free dots inserted dots that have no node: put the dots back on the nodes now,
    // taking the performers of the dots beyond the last node off the form, rather than leaving them at the
    // field origin while they still hold the form's name.
    if (m_clonedShape->GetNodeCount() >= 1 && GetDotCount() > m_clonedShape->GetNodeCount())
        FindDots();
    ClearDropTarget();
    MoveAllPerformers();
    UpdateLabelDirections();
}

void FormClone::SetLabelDirections(bool all)
{
    const float length = m_clonedShape->GetLength();
    AimLabels(all, 50.0f, [&](int k) {
        // The zero test keeps a shape whose points coincide from dividing by zero. With a length
        // of 9, dot 4 looks up 0.5625 * 4 / 9 = 0.25.
        const float percent = length == 0.0f ? 0.0f : 0.5625f * k / length;
        return WithLabelFlags(m_clonedShape->GetAngleAtPercent(percent), k);
    });
}

void FormClone::MouseDrag(double x, double y, int numNames, const unsigned int* names)
{
    if (numNames < 3 || !names)
        return;
    const VECTOR3 snapped =
        Form::SnapToGrid(VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    const int kind = static_cast<int>(names[2]);
    const int index = numNames > 3 ? static_cast<int>(names[3]) : 0;
    switch (kind) {
    case 909: OnExpandWidget(snapped, index); break;
    case 2:
        // The pivot follows the raw pointer position, while the source handles below move by the
        // snapped one.
        m_pivot = VECTOR2(static_cast<float>(x), static_cast<float>(y));
        Clone();
        FindDots();
        UpdateWidgets(true);
        break;
    case 0:
        // The handle path passed on starts at names[2], so it includes the leading 0 that selected
        // this case.
        m_sourceShape->MoveHandle(std::vector<int>(names + 2, names + numNames), snapped, true);
        Clone();
        FindDots();
        UpdateWidgets(true);
        break;
    default: return;
    }
    MoveAllPerformers();
}

// A press reaches the source shape: Alt on a segment gives the source a node at the point, and the copies are laid
// out again from it.
bool FormClone::OnMouseDown(const std::vector<int>& handle, const VECTOR3& point, int modifiers)
{
    if (!m_sourceShape || !m_sourceShape->SelectHandle(handle, point, modifiers))
        return false;
    Rebuild();
    return true;
}

// Source and cloned nodes go to the widget in one call, so both shapes take the same stretch; the
// copies are not laid out again here.
void FormClone::OnExpandWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> points;
    for (int i = 0; i < m_sourceShape->GetNodeCount(); ++i)
        points.push_back(&m_sourceShape->GetNode(i)->position);
    for (int i = 0; i < m_clonedShape->GetNodeCount(); ++i)
        points.push_back(&m_clonedShape->GetNode(i)->position);
    // The nodes are already in the list, hence false: with true each cloned node would be listed
    // twice.
    AddCurvePoints(*m_clonedShape, false, points);
    m_widgetExpand.MoveHandle(point, handle, &points, false);
    FindDots();
    MoveAllPerformers();
}

void FormClone::Rotate(double angle)
{
    std::vector<VECTOR3*> points;
    AddCurvePoints(*m_sourceShape, true, points);
    m_widgetRotate.Rotate(angle, &points);
    m_clonedShape->Recalculate();
    FindDots();
    MoveAllPerformers();
}

void FormClone::OnRotateWidget(const VECTOR3& point, int pickName)
{
    std::vector<VECTOR3*> points;
    for (int i = 0; i < m_sourceShape->GetNodeCount(); ++i)
        points.push_back(&m_sourceShape->GetNode(i)->position);
    // The widget moves VECTOR3 points through pointers, but m_pivot is a VECTOR2. A local copy
    // makes the turn together with the source nodes and is written back afterwards.
    VECTOR3 pivot(m_pivot.x, m_pivot.y, 0.0f);
    points.push_back(&pivot);
    m_widgetRotate.MoveHandle(point, pickName, &points);
    m_pivot = VECTOR2(pivot.x, pivot.y);
    FindDots();
    MoveAllPerformers();
    Form::OnRotateWidget(point, pickName);
}

void FormClone::UpdateWidgets(bool recentre)
{
    PlaceWidgetsOnExtents(recentre, true);
}

// Takes samples along the curve rather than its nodes, since a curved segment can bulge beyond
// them.
void FormClone::AddToExtents(PointExtents& extents) const
{
    for (const VECTOR3& p : qvt::formgeom::BezierSamples(*m_clonedShape))
        extents.AddPoint(p);
}

// The first node wins over the position passed in, which is why FindDots can pass a plain
// VECTOR3(). The argument counts while the shape is empty.
void FormClone::AddFirstDot(const VECTOR3& position)
{
    Form::AddFirstDot(m_clonedShape->GetNodeCount() > 0 ? m_clonedShape->GetNode(0)->position : position);
}

std::shared_ptr<Form> FormClone::Clone() const
{
    return CloneAs<FormClone>();
}

void FormClone::CopyFrom(const Form& other)
{
    const auto* clone = dynamic_cast<const FormClone*>(&other);
    if (!clone || clone == this)
        return;
    // The Bezier is assigned by value into this form's own object. Sharing the pointer would let
    // an edit of one form's source change the other's.
    if (!m_sourceShape)
        m_sourceShape = std::make_shared<Bezier>(false);
    *m_sourceShape = *clone->m_sourceShape;
    m_pivot = clone->m_pivot;
    m_numberOfClones = clone->m_numberOfClones;
    m_cloneOffset[0] = clone->m_cloneOffset[0];
    m_cloneOffset[1] = clone->m_cloneOffset[1];
    m_rotationalOffset = clone->m_rotationalOffset;
    Form::CopyFrom(other);
    // Comes last because it needs the copied source and parameters, and reads m_state of the base.
    Rebuild();
}

// --- Files ---------------------------------------------------------------------------------------------------

void FormClone::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int ownerVersion) const
{
    Form::SaveThisForm(ar, ownerVersion);
    ar << *this;
}

template <class Archive>
void FormClone::save(Archive& ar, const unsigned int /*version*/) const
{
    // The same record type serves reading and writing and holds a non-const pointer, so the const
    // has to be cast away in this const method.
    const FormCurveRecord source{const_cast<std::shared_ptr<Bezier>*>(&m_sourceShape)};
    ar << source;
    ar << m_pivot << m_numberOfClones << m_cloneOffset << m_rotationalOffset;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormClone::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("FormClone::load");
    if (version >= 1) {
        FormCurveRecord source{&m_sourceShape};
        ar >> source;
    } else {
        // Version 0 records hold a raw pointer. The object read is owned by this form from here
        // on; a null one leaves the empty source made by the constructor.
        Bezier* source = nullptr;
        ar >> source;
        if (source)
            m_sourceShape.reset(source);
    }
    ar >> m_pivot >> m_numberOfClones >> m_cloneOffset >> m_rotationalOffset;
    // A count from a file gets the same clamp as one passed to SetNumberOfClones, before the
    // layout below multiplies the nodes by it.
    m_numberOfClones = ClampDotCount(m_numberOfClones);
    ar >> boost::serialization::base_object<Form>(*this);
    // Waits for the base record, because the layout reads m_state. The dots are not placed again
    // here.
    Clone();
    UpdateWidgets(true);
}

template void FormClone::save(boost::archive::text_oarchive&, const unsigned int) const;
template void FormClone::load(qvt::TextIArchive&, const unsigned int);

void FormClone::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    Form::EmitJsonRapid(value, allocator);
    value.AddMember("type", "clone", allocator);
    // The shape itself, kept with the program's own members so that other readers see a plain clone.
    rapidjson::Value source(rapidjson::kObjectType);
    m_sourceShape->EmitJsonRapid(source, allocator, false);
    rapidjson::Value pivot(rapidjson::kArrayType);
    pivot.PushBack(static_cast<double>(m_pivot.x), allocator).PushBack(static_cast<double>(m_pivot.y), allocator);
    rapidjson::Value offset(rapidjson::kArrayType);
    offset.PushBack(m_cloneOffset[0], allocator).PushBack(m_cloneOffset[1], allocator);
    auto it = value.FindMember("quorvant");
    if (it == value.MemberEnd() || !it->value.IsObject()) {
        value.AddMember("quorvant", rapidjson::Value(rapidjson::kObjectType), allocator);
        // AddMember can move the member array and so invalidate iterators; the new member is
        // looked up again.
        it = value.FindMember("quorvant");
    }
    // RapidJSON moves the values passed to AddMember, so source, pivot and offset are null
    // afterwards.
    it->value.AddMember("source", source, allocator);
    it->value.AddMember("pivot", pivot, allocator);
    it->value.AddMember("numberOfClones", m_numberOfClones, allocator);
    it->value.AddMember("cloneOffset", offset, allocator);
    it->value.AddMember("rotationalOffset", static_cast<double>(m_rotationalOffset), allocator);
}

void FormClone::ImportJsonRapid(const rapidjson::Value& value)
{
    Form::ImportJsonRapid(value);
    if (!value.IsObject())
        return;
    const rapidjson::Value* quorvant = Quorvant(value);
    if (!quorvant)
        return;
    // The source is required: without it the pivot, count and offsets are not read either, and the
    // form keeps its present shape.
    auto it = quorvant->FindMember("source");
    if (it == quorvant->MemberEnd() || !it->value.IsObject())
        return;
    m_sourceShape->ImportJsonRapid(it->value);
    it = quorvant->FindMember("pivot");
    if (it != quorvant->MemberEnd() && it->value.IsArray() && it->value.Size() >= 2 && it->value[0].IsNumber() &&
        it->value[1].IsNumber())
        m_pivot = VECTOR2(static_cast<float>(it->value[0].GetDouble()), static_cast<float>(it->value[1].GetDouble()));
    ReadInt(*quorvant, "numberOfClones", m_numberOfClones);
    m_numberOfClones = ClampDotCount(m_numberOfClones);
    it = quorvant->FindMember("cloneOffset");
    if (it != quorvant->MemberEnd() && it->value.IsArray() && it->value.Size() >= 2) {
        // Each entry is checked by itself: [3, 2.5] sets the x offset to 3 and leaves the y offset
        // unchanged.
        for (rapidjson::SizeType i = 0; i < 2; ++i)
            if (it->value[i].IsInt())
                m_cloneOffset[i] = it->value[i].GetInt();
    }
    ReadFloat(*quorvant, "rotationalOffset", m_rotationalOffset);
    // The dots and performers come from the file; only the cloned shape is rebuilt.
    Clone();
}

/*
 * Keeps a form's row of dots in step with its shape, its performers and its records. A drop runs
 * in two stages: ComputeDropRange stores a range on the form, and PlaceGroup later fills it,
 * adding dots where needed. When the shape changes, FindDotsOnPolyline walks the vertices, moves
 * the dots onto the walk and trims the surplus. Every change of look ends in SetLook, which picks
 * the form or its curve as the holder of colour and width. The JSON readers leave a value
 * untouched when its key is missing or has the wrong type, so defaults survive.
 */
#include "forms/FormRow.h"

#include "forms/FormGeometry.h"
#include "foundation/Bezier.h"
#include "foundation/PointExtents.h"
#include "foundation/PointerListArchive.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"

#include <boost/serialization/vector.hpp>
#include <wx/log.h>

bool FormRow::IsDotOccupied(int index) const
{
    // An index without a dot counts as free, so callers may ask about a position past the end of
    // the row.
    Dot* dot = GetDot(index);
    return dot && !dot->GetPerformerName().empty();
}

VECTOR3 FormRow::ComputeDropRange(const VECTOR3& point, int n, int dotCount, bool ring)
{
    // This return comes before SetDropRange, so the range of the previous call stays in place.
    if (dotCount == 0 || GetDotCount() == 0)
        return VECTOR3(0.0f, 0.0f, 100.0f);
    int c = 0;
    const VECTOR3 nearest = GetClosestDot(point, c);
    std::vector<bool> occupied(GetDotCount());
    for (int i = 0; i < GetDotCount(); ++i)
        occupied[i] = IsDotOccupied(i);
    // Squared distances are enough, because they are only compared with each other.
    auto distance = [&](int i) {
        const VECTOR3 p = GetDot(i)->GetPosition();
        const float dx = p.x - point.x, dy = p.y - point.y;
        return dx * dx + dy * dy;
    };
    const int count = GetDotCount();
    int start = c, end = c;
    if (ring) {
        // The neighbours wrap round: with 8 dots, dot 0 has 7 before it and dot 7 has 0 after it.
        const int previous = c == 0 ? count - 1 : c - 1;
        const int next = c + 1 >= count ? 0 : c + 1;
        qvt::formgeom::RingDropRange(occupied, c, n, distance(next) > distance(previous), start, end);
    } else {
        // An end dot has only one neighbour. The test also keeps distance() from dereferencing a
        // dot before the first or past the last one.
        const bool middle = c > 0 && c < count - 1;
        const bool nearerPrevious = middle && distance(c + 1) > distance(c - 1);
        qvt::formgeom::RowDropRange(occupied, c, n, nearerPrevious, start, end);
    }
    SetDropRange(start, end);
    return nearest;
}

void FormRow::PlaceGroup(Group* group)
{
    if (!group)
        return;
    // A start equal to the dot count means appending: with 5 dots, a stored start of 9 becomes 5
    // and the first member gets a new dot 5.
    const int start = std::min(std::max(m_dropStart, 0), GetDotCount());
    // Only the two ends of the range are tested; when both are free, the loop below inserts
    // nothing and uses the dots it meets.
    const bool free = GetDotCount() == 0 || (!IsDotOccupied(start) && !IsDotOccupied(m_dropEnd));
    int index = start;
    // An occupied start dot keeps its place and the group goes in behind it. With A, B, C on the
    // row and start 0, dropping X and Y gives A, X, Y, B, C.
    if (!free && IsDotOccupied(index))
        ++index;
    for (int i = 0; i < group->GetNumberOfMembers(); ++i, ++index) {
        if (index >= GetDotCount())
            AppendDot(VECTOR3());
        else if (!free && IsDotOccupied(index))
            InsertDot(index, VECTOR3());
        // The dot for this index exists by now, so a member that is no performer still takes up a
        // place in the row.
        auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i));
        if (!performer)
            continue;
        GetDot(index)->SetPerformer(performer->GetName());
        AddToLastSelection(index);
    }
}

void FormRow::TrimDots(int count)
{
    // Without the lower bound of 0, a negative count would keep the loop running on an empty row
    // and dereference a missing dot.
    while (GetDotCount() > std::max(count, 0)) {
        Dot* dot = GetDot(GetDotCount() - 1);
        // Tests the name stored on the dot, not IsDotOccupied, and has to run before the deletion,
        // while the dot still exists.
        if (!dot->GetStoredName().empty())
            dot->PopPerformer(GetName());
        DeleteDotAt(GetDotCount() - 1);
    }
}

void FormRow::PlaceDots(const std::vector<VECTOR3>& points)
{
    // Existing dots are moved, not replaced, so their performers stay with them. Dots beyond the
    // last point are left for TrimDots.
    for (size_t i = 0; i < points.size(); ++i) {
        if (Dot* dot = GetDot(static_cast<int>(i)))
            dot->SetPosition(points[i]);
        else
            AppendDot(points[i]);
    }
}

void FormRow::AimLabels(bool all, float length, const std::function<float(int)>& angleOf)
{
    int subset = 0;
    // Read once before the loop, so all labels of one call go to the same set and subset.
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    for (int k = 0; k < GetDotCount(); ++k) {
        auto performer = GetDot(k)->GetPerformer();
        if (!performer || (!all && !qvt::misc::IsSelected(*performer)))
            continue;
        // The direction and the length are passed on separately: length 2 at angle 0 gives (2, 0),
        // which is normalised to (1, 0).
        VECTOR2 direction = RotateVector2(VECTOR2(length, 0.0f), angleOf(k));
        direction.Normalize();
        performer->SetLabel(direction, length, set, subset);
    }
}

float FormRow::WithLabelFlags(float angle, int k) const
{
    // The flags add up: with both set, an angle of 90 stays 90 on even dots and becomes -90 on odd
    // ones. The result is not brought back into a fixed range.
    if (m_labelSide)
        angle -= 180.0f;
    if (m_labelAlternate && k % 2 == 0)
        angle += 180.0f;
    return angle;
}

bool FormRow::IsInDropRange(unsigned int index) const
{
    return qvt::formgeom::InDropRange(m_dropStart, m_dropEnd, static_cast<int>(index));
}

VECTOR3 FormRow::GetDropRange(const VECTOR3& point, int numPerformers)
{
    // GetNumberOfDots may be a count the form stores, not the dots present, so ComputeDropRange
    // checks both for zero.
    return ComputeDropRange(point, numPerformers, GetNumberOfDots(), false);
}

void FormRow::OnMouseOver(int /*numNames*/, const unsigned int* /*names*/)
{
    if (!IsSelected())
        Highlight();
}

void FormRow::OnMouseLeave(int /*flag*/)
{
    // Any other state is left alone, so a selected form keeps its look when the mouse leaves.
    if (m_state == FORM_STATE_HIGHLIGHTED) {
        m_state = FORM_STATE_NORMAL;
        SetLook(GetDeselectedColour(), 1.0f);
    }
}

VECTOR3 FormRow::MirrorCentre(const VECTOR3* centre) const
{
    // A shared centre lets several forms be mirrored about one line; without it each form turns
    // about its own.
    if (centre)
        return *centre;
    PointExtents extents;
    AddToExtents(extents);
    return extents.GetCenter();
}

void FormRow::MoveExpandHandles(const PointExtents& extents)
{
    // The two handles take opposite corners: extents of x -4 to 6 and y 1 to 5 put 905 at (6, 5)
    // and 907 at (-4, 1).
    m_widgetExpand.MoveHandle(VECTOR3(extents.GetRightmost().x, extents.GetHighest().y, 0.0f), 905);
    m_widgetExpand.MoveHandle(VECTOR3(extents.GetLeftmost().x, extents.GetLowest().y, 0.0f), 907);
}

void FormRow::PlaceWidgetsOnExtents(bool recentre, bool resetAngle)
{
    PointExtents extents;
    AddToExtents(extents);
    // resetAngle has no effect without recentre, while the expand handles are moved in either
    // case.
    if (recentre) {
        m_widgetRotate.MoveHandle(extents.GetCenter(), 903);
        if (resetAngle)
            m_widgetRotate.SetAngle(0.0);
    }
    MoveExpandHandles(extents);
}

void FormRow::MovePlanePoints(VECTOR2* points, size_t count,
                              const std::function<void(std::vector<VECTOR3*>&)>& move)
{
    std::vector<VECTOR3> field;
    for (size_t i = 0; i < count; ++i)
        field.emplace_back(points[i].x, points[i].y, 0.0f);
    // The pointers are taken only once field is full, since growing the vector could move its
    // elements and leave them dangling.
    std::vector<VECTOR3*> pointers;
    for (VECTOR3& p : field)
        pointers.push_back(&p);
    move(pointers);
    // Any z the move gave a point is dropped here.
    for (size_t i = 0; i < count; ++i)
        points[i] = VECTOR2(field[i].x, field[i].y);
}

void FormRow::FindDotsOnPolyline(const char* formName, const std::vector<VECTOR2>& vertices, int numDots,
                                 float interval, bool closed)
{
    // Returning before PlaceDots and TrimDots keeps the present dots and their performers.
    if (vertices.size() < 2) {
        wxLogWarning("%s::FindDots: _vertexList too small (%zu vertices), skipping", formName, vertices.size());
        return;
    }
    // The interval is in steps and the vertices are in field units, hence the factor.
    const auto walk = qvt::formgeom::WalkPolyline(vertices, numDots, interval * qvt::formgeom::kStepSize, closed);
    std::vector<VECTOR3> points;
    points.reserve(walk.size());
    for (const VECTOR2& p : walk)
        points.emplace_back(p.x, p.y, 0.0f);
    // The leading dots keep their order and performers, and only those past numDots are cut. If
    // the walk yields fewer points than numDots, the dots it does not reach stay where they were.
    PlaceDots(points);
    TrimDots(numDots);
    AddFirstDot(VECTOR3());
}

void FormRow::SaveVertices(boost::archive::text_oarchive& ar, const std::vector<VECTOR2>& vertices)
{
    // These pointers are borrowed from the vector, which must not change until the list is
    // written.
    std::vector<VECTOR2*> pointers;
    for (const VECTOR2& v : vertices)
        pointers.push_back(const_cast<VECTOR2*>(&v));
    ar << qvt::PointerList<VECTOR2>(pointers);
}

namespace {
// A row bends at far fewer points than a form has dots; a larger list comes from a damaged file.
constexpr std::size_t kMostVertices = 65535;
}  // namespace

void FormRow::LoadVertices(qvt::TextIArchive& ar, std::vector<VECTOR2>& vertices)
{
    // The list is read in full before vertices is cleared, so an exception while reading leaves
    // the old vertices in place; the temporary objects free themselves.
    std::vector<std::unique_ptr<VECTOR2>> read;
    qvt::LoadOwnedList(ar, read, kMostVertices);
    vertices.clear();
    for (const std::unique_ptr<VECTOR2>& v : read)
        vertices.push_back(*v);
}

void FormRow::AddPoints(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                        const VECTOR2* points, size_t count)
{
    rapidjson::Value list(rapidjson::kArrayType);
    for (size_t i = 0; i < count; ++i) {
        rapidjson::Value point(rapidjson::kArrayType);
        point.PushBack(static_cast<double>(points[i].x), allocator)
            .PushBack(static_cast<double>(points[i].y), allocator);
        // PushBack moves the pair into the list and leaves point null, so each pass needs a new
        // one.
        list.PushBack(point, allocator);
    }
    value.AddMember("points", list, allocator);
}

bool FormRow::ReadPoints(const rapidjson::Value& value, VECTOR2* points, rapidjson::SizeType count)
{
    auto it = value.FindMember("points");
    // A short list is refused before any point is written; entries beyond count are ignored.
    if (it == value.MemberEnd() || !it->value.IsArray() || it->value.Size() < count)
        return false;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        const rapidjson::Value& point = it->value[i];
        // A malformed pair does not fail the read: with count 3 and a bad second entry, points 0
        // and 2 are taken, point 1 keeps its value and the answer is true.
        if (point.IsArray() && point.Size() >= 2 && point[0].IsNumber() && point[1].IsNumber())
            points[i] = VECTOR2(static_cast<float>(point[0].GetDouble()), static_cast<float>(point[1].GetDouble()));
    }
    return true;
}

void FormRow::ReadLocks(const rapidjson::Value& value, const std::vector<std::pair<const char*, bool*>>& locks)
{
    if (const rapidjson::Value* quorvant = Quorvant(value))
        for (const auto& [key, out] : locks)
            ReadBool(*quorvant, key, *out);
}

int FormRow::ClampCount(int n)
{
    return ClampDotCount(n);
}

void FormRow::AddLocks(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                       const std::vector<std::pair<const char*, bool>>& locks)
{
    // An existing object is extended, because AddMember does not check for duplicates and
    // FindMember would find only the first of two.
    auto it = value.FindMember("quorvant");
    if (it == value.MemberEnd() || !it->value.IsObject()) {
        rapidjson::Value quorvant(rapidjson::kObjectType);
        // The keys are kept by reference and must outlive the document, as string literals do.
        // They go in before the object is moved into value.
        for (const auto& [key, on] : locks)
            quorvant.AddMember(rapidjson::StringRef(key), on, allocator);
        value.AddMember("quorvant", quorvant, allocator);
        return;
    }
    for (const auto& [key, on] : locks)
        it->value.AddMember(rapidjson::StringRef(key), on, allocator);
}

void FormRow::ReadBool(const rapidjson::Value& object, const char* key, bool& out)
{
    auto it = object.FindMember(key);
    if (it != object.MemberEnd() && it->value.IsBool())
        out = it->value.GetBool();
}

void FormRow::ReadInt(const rapidjson::Value& object, const char* key, int& out)
{
    auto it = object.FindMember(key);
    // IsInt rejects 45.0 and numbers too large for an int, so these leave out unchanged.
    if (it != object.MemberEnd() && it->value.IsInt())
        out = it->value.GetInt();
}

void FormRow::ReadFloat(const rapidjson::Value& object, const char* key, float& out)
{
    auto it = object.FindMember(key);
    // Whole numbers are accepted too, so 3 reads as 3.0.
    if (it != object.MemberEnd() && it->value.IsNumber())
        out = static_cast<float>(it->value.GetDouble());
}

const rapidjson::Value* FormRow::Quorvant(const rapidjson::Value& value)
{
    auto it = value.FindMember("quorvant");
    // The pointer leads into value and holds only while that document is unchanged.
    return it != value.MemberEnd() && it->value.IsObject() ? &it->value : nullptr;
}

template <class Archive>
void FormCurveRecord::save(Archive& ar, const unsigned int /*version*/) const
{
    // An empty shared pointer is written as a null pointer.
    const Bezier* pointer = curve->get();
    ar << pointer;
}

template <class Archive>
void FormCurveRecord::load(Archive& ar, const unsigned int /*version*/)
{
    Bezier* pointer = nullptr;
    ar >> pointer;
    // The shared pointer takes ownership of the loaded curve; a stored null leaves the present
    // curve in place.
    if (pointer)
        curve->reset(pointer);
}

// The bodies are visible only here, so these two archive types are the ones other sources can link
// against.
template void FormCurveRecord::save(boost::archive::text_oarchive&, const unsigned int) const;
template void FormCurveRecord::load(qvt::TextIArchive&, const unsigned int);

// --- Looks ---------------------------------------------------------------------------------------------------

void FormRow::SetLook(const VECTOR4& colour, float width)
{
    // For a form drawn through a curve, m_colour and m_lineWidth keep their old values.
    if (Bezier* curve = GetLookCurve()) {
        curve->SetColour(colour);
        curve->SetLineWidth(width);
        return;
    }
    m_colour = colour;
    m_lineWidth = width;
}

void FormRow::SetDropTarget()
{
    Form::SetDropTarget();
    SetLook(VECTOR4(1.0f, 0.0f, 0.0f, 1.0f), 3.0f);
}

void FormRow::ClearDropTarget()
{
    Form::ClearDropTarget();
    // The base call comes first; a selected form then goes through the whole virtual Select again,
    // which brings back its black look.
    if (IsSelected())
        Select(true);
    else
        SetLook(VECTOR4(1.0f, 1.0f, 1.0f, 1.0f), 1.0f);
}

void FormRow::Select(bool activateTool)
{
    Form::Select(activateTool);
    // The curve changes state before SetLook runs, so the form's colour and width have the last
    // word; Highlight and Deselect keep the same order.
    if (Bezier* curve = GetLookCurve())
        curve->SetSelected();
    SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
}

void FormRow::Highlight()
{
    Form::Highlight();
    if (Bezier* curve = GetLookCurve())
        curve->SetHighlighted();
    SetLook(VECTOR4(1.0f, 1.0f, 0.0f, 1.0f), 3.0f);
}

void FormRow::Deselect()
{
    Form::Deselect();
    if (Bezier* curve = GetLookCurve())
        curve->SetUnselected();
    // The colour comes from a virtual call, so a derived form can have its own resting look.
    SetLook(GetDeselectedColour(), 1.0f);
}

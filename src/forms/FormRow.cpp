#include "forms/FormRow.h"

#include "forms/FormGeometry.h"
#include "foundation/Bezier.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"

bool FormRow::IsDotOccupied(int index) const
{
    Dot* dot = GetDot(index);
    return dot && !dot->GetPerformerName().empty();
}

VECTOR3 FormRow::ComputeDropRange(const VECTOR3& point, int n, int dotCount, bool ring)
{
    if (dotCount == 0 || GetDotCount() == 0)
        return VECTOR3(0.0f, 0.0f, 100.0f);
    int c = 0;
    const VECTOR3 nearest = GetClosestDot(point, c);
    std::vector<bool> occupied(GetDotCount());
    for (int i = 0; i < GetDotCount(); ++i)
        occupied[i] = IsDotOccupied(i);
    auto distance = [&](int i) {
        const VECTOR3 p = GetDot(i)->GetPosition();
        const float dx = p.x - point.x, dy = p.y - point.y;
        return dx * dx + dy * dy;
    };
    const int count = GetDotCount();
    int start = c, end = c;
    if (ring) {
        const int previous = c == 0 ? count - 1 : c - 1;
        const int next = c + 1 >= count ? 0 : c + 1;
        qvt::formgeom::RingDropRange(occupied, c, n, distance(next) > distance(previous), start, end);
    } else {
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
    const int start = std::min(std::max(m_dropStart, 0), GetDotCount());
    const bool free = GetDotCount() == 0 || (!IsDotOccupied(start) && !IsDotOccupied(m_dropEnd));
    int index = start;
    if (!free && IsDotOccupied(index))
        ++index;
    for (int i = 0; i < group->GetNumberOfMembers(); ++i, ++index) {
        if (index >= GetDotCount())
            AppendDot(VECTOR3());
        else if (!free && IsDotOccupied(index))
            InsertDot(index, VECTOR3());
        auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i));
        if (!performer)
            continue;
        GetDot(index)->SetPerformer(performer->GetName());
        AddToLastSelection(index);
    }
}

void FormRow::TrimDots(int count)
{
    while (GetDotCount() > std::max(count, 0)) {
        Dot* dot = GetDot(GetDotCount() - 1);
        if (!dot->GetStoredName().empty())
            dot->PopPerformer(GetName());
        DeleteDotAt(GetDotCount() - 1);
    }
}

void FormRow::PlaceDots(const std::vector<VECTOR3>& points)
{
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
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    for (int k = 0; k < GetDotCount(); ++k) {
        auto performer = GetDot(k)->GetPerformer();
        if (!performer || (!all && !qvt::misc::IsSelected(*performer)))
            continue;
        VECTOR2 direction = RotateVector2(VECTOR2(length, 0.0f), angleOf(k));
        direction.Normalize();
        performer->SetLabel(direction, length, set, subset);
    }
}

float FormRow::WithLabelFlags(float angle, int k) const
{
    if (m_labelSide)
        angle -= 180.0f;
    if (m_labelAlternate && k % 2 == 0)
        angle += 180.0f;
    return angle;
}

void FormRow::AddLocks(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator,
                       const std::vector<std::pair<const char*, bool>>& locks)
{
    auto it = value.FindMember("quorvant");
    if (it == value.MemberEnd() || !it->value.IsObject()) {
        rapidjson::Value quorvant(rapidjson::kObjectType);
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
    if (it != object.MemberEnd() && it->value.IsInt())
        out = it->value.GetInt();
}

void FormRow::ReadFloat(const rapidjson::Value& object, const char* key, float& out)
{
    auto it = object.FindMember(key);
    if (it != object.MemberEnd() && it->value.IsNumber())
        out = static_cast<float>(it->value.GetDouble());
}

const rapidjson::Value* FormRow::Quorvant(const rapidjson::Value& value)
{
    auto it = value.FindMember("quorvant");
    return it != value.MemberEnd() && it->value.IsObject() ? &it->value : nullptr;
}

template <class Archive>
void FormCurveRecord::save(Archive& ar, const unsigned int /*version*/) const
{
    const Bezier* pointer = curve->get();
    ar << pointer;
}

template <class Archive>
void FormCurveRecord::load(Archive& ar, const unsigned int /*version*/)
{
    Bezier* pointer = nullptr;
    ar >> pointer;
    if (pointer)
        curve->reset(pointer);
}

template void FormCurveRecord::save(boost::archive::text_oarchive&, const unsigned int) const;
template void FormCurveRecord::load(boost::archive::text_iarchive&, const unsigned int);

// --- Looks ---------------------------------------------------------------------------------------------------

void FormRow::SetLook(const VECTOR4& colour, float width)
{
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
    if (IsSelected())
        Select(true);
    else
        SetLook(VECTOR4(1.0f, 1.0f, 1.0f, 1.0f), 1.0f);
}

void FormRow::Select(bool activateTool)
{
    Form::Select(activateTool);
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
    SetLook(GetDeselectedColour(), 1.0f);
}

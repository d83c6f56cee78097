/*
 * Strings a row of dots along the segment between two end points and keeps its length, dot count
 * and interval in agreement. Setters, drags and widgets change the end points or one of the three
 * values; the locks decide which value gives way, and FindDots then places the dots. Moving the
 * performers comes after that, because they follow the dots. A drop takes two calls in order:
 * GetDropRange stores a range of dots, and InsertGroup reads it back to fill or add dots. The end
 * points are the stored shape, for archive and JSON alike, and dot positions are worked out from
 * them.
 */
#include "forms/FormLine.h"

#include "foundation/PointExtents.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"

#include <boost/serialization/array.hpp>
#include <boost/serialization/base_object.hpp>
#include <wx/log.h>

#include <cmath>

namespace {

constexpr double kStep = 0.1875;

// The one object of this type below registers the line form as the program starts. The cast in
// loadObject holds only for a form made by this entry's create, so the two must name the same
// class.
struct LineRegistration {
    LineRegistration()
    {
        Form::TypeEntry entry;
        entry.code = FORM_TYPE_LINE;
        entry.logName = "Line";
        entry.jsonType = "line";
        entry.create = [] { return std::make_shared<FormLine>(); };
        entry.loadObject = [](qvt::TextIArchive& ar, Form& form, unsigned int) {
            ar >> static_cast<FormLine&>(form);
        };
        Form::RegisterType(std::move(entry));
    }
};
const LineRegistration registration;

// The two points as the widgets carry them (z 0).
struct PointList {
    // The list holds the addresses of this object's own p, so a copy would still point into the
    // original. Widgets change p through the list; the form's points change only when WriteBack is
    // called.
    explicit PointList(const VECTOR2 (&points)[2])
        : p{VECTOR3(points[0].x, points[0].y, 0.0f), VECTOR3(points[1].x, points[1].y, 0.0f)}, list{&p[0], &p[1]}
    {
    }
    void WriteBack(VECTOR2 (&points)[2]) const
    {
        points[0].Set(p[0].x, p[0].y);
        points[1].Set(p[1].x, p[1].y);
    }
    VECTOR3 p[2];
    std::vector<VECTOR3*> list;
};

} // namespace

std::shared_ptr<Form> Form::NewLineForm()
{
    return std::make_shared<FormLine>();
}

FormLine::FormLine() : Form(FORM_TYPE_LINE) {}

FormLine::~FormLine() = default;

// Any index but 1 means the first point, as in GetPoint.
void FormLine::SetPoint(const VECTOR2& point, int index)
{
    points[index == 1 ? 1 : 0] = point;
    MoveAllPerformers();
}

// Whichever value is passed, the line ends up through the base Select and in the selected look,
// with the rotate centre back in its middle.
void FormLine::SetComplete(bool value)
{
    complete = value;
    Form::Select(false);
    colour.Set(0.0f, 0.0f, 0.0f, 1.0f);
    lineWidth = 1.0f;
    UpdateWidgets(true);
}

float FormLine::GetLength() const
{
    return static_cast<float>((points[1] - points[0]).GetLength());
}

float FormLine::GetDotSpan() const
{
    const int count = GetDotCount();
    if (count < 2)
        return 0.0f;
    return static_cast<float>((GetDot(count - 1)->GetPosition() - GetDot(0)->GetPosition()).GetLength());
}

// A dot counts as occupied by its performer name, not by a performer object; where GetDot gives no
// dot the answer is free.
bool FormLine::IsOccupied(int index) const
{
    Dot* dot = GetDot(index);
    return dot && !dot->GetPerformerName().empty();
}

// Spacing depends on whether anybody stands on the line. With performers the dots run from end to
// end: length 3 and 5 dots give 3 / 4 = 0.75. Without them the interval rules: 4 steps give 4 ×
// 0.1875 = 0.75, whatever the length.
void FormLine::FindDots()
{
    numDots = ClampDotCount(numDots);
    const VECTOR2 d = points[1] - points[0];
    const float length = static_cast<float>(d.GetLength());
    float spacing;
    if (GetNumberOfPerformers() > 0)
        spacing = numDots == 1 ? length : std::fabs(length / static_cast<float>(numDots - 1));
    else
        spacing = interval * static_cast<float>(kStep);
    // With both points in one place there is no direction to divide by, so all dots fall on the
    // first point.
    const VECTOR2 step = length == 0.0f ? VECTOR2(0.0f, 0.0f) : d * (spacing / length);
    for (int i = 0; i < numDots; ++i) {
        const VECTOR2 p = points[0] + step * static_cast<float>(i);
        // Dots that exist are moved, not replaced, so performers keep their dots; only a missing
        // one is appended.
        if (i == GetDotCount())
            AppendDot(VECTOR3(p.x, p.y, 0.0f));
        GetDot(i)->SetPosition(VECTOR3(p.x, p.y, 0.0f));
    }
    // Surplus dots go from the back, so the indices still to be visited stay valid.
    for (int i = GetDotCount() - 1; i >= numDots && i >= 0; --i)
        DeleteDotAt(i);
    AddFirstDot(VECTOR3());
}

// The end points stay and the interval follows: length 3 with 5 dots gives 0.75 / 0.1875 = 4
// steps. Since the interval then fits the length, both spacings in FindDots agree.
void FormLine::SetNumberOfDots(int n)
{
    n = ClampDotCount(n);
    numDots = n;
    const float length = GetLength();
    if (numDots > 1) {
        interval = static_cast<float>(std::fabs(length / static_cast<float>(n - 1)) / kStep);
    } else {
        // One dot: the interval holds the length itself, in field units, not converted to steps. Stored files
        // and the line tool rely on this value as it is.
        numDots = 1;
        interval = length;
    }
    FindDots();
}

void FormLine::SetInterval(float x)
{
    interval = x;
    if (x == 0.0f)
        numDots = 1;
    else
        numDots = ClampDotCount(std::floor(static_cast<double>(GetLength()) / (static_cast<double>(x) * kStep)) + 1);
    FindDots();
}

void FormLine::SetLength(double feet)
{
    const float newLength = static_cast<float>(feet / 10.0);
    const float length = GetLength();
    if (length == 0.0f) {
        // A line made by one click has no direction yet: it grows along +x from its first point.
        points[1] = points[0] + VECTOR2(newLength, 0.0f);
    } else {
        // The first point is fixed and the second slides along the line: 30 feet are 3 field
        // units, so a line of length 1.5 is scaled by 2.
        const float r = newLength / length;
        points[1] = points[0] + (points[1] - points[0]) * r;
    }
    // Both the number of dots and the interval locked: one of them has to give, and the dots must follow the
    // line, so the number of dots stays and the interval follows.
    if (!numDotsIsLocked)
        SetInterval(interval);
    else
        SetNumberOfDots(GetDotCount());
    MoveAllPerformers();
    UpdateWidgets(true);
}

// Length is set first, then the count, which works the interval out of both: 5 dots at 4 steps
// make 4 × 0.1875 × 10 × 4 = 30 feet, and SetNumberOfDots gets 4 steps back. The reverse order
// would let SetLength refit the count or interval afterwards.
void FormLine::SetNumberOfDotsAndInterval(int n, float x)
{
    SetLength(static_cast<double>(x) * kStep * 10.0 * (n - 1));
    SetNumberOfDots(n);
    MoveAllPerformers();
    UpdateWidgets(true);
}

// Only records the flag: nothing is refitted until the next change, and the other locks are not
// released. A caller that swaps one lock for another sets both, as InsertGroup does.
void FormLine::SetLock(int id, bool value)
{
    switch (id) {
    case FORM_LOCK_NUM_DOTS:
        numDotsIsLocked = value;
        break;
    case FORM_LOCK_LENGTH:
        lengthIsLocked = value;
        break;
    case FORM_LOCK_INTERVAL:
        intervalIsLocked = value;
        break;
    default:
        wxLogError("FormLine::SetLock Defaulted");
        break;
    }
}

// Called with the end points already moved. A locked length comes first, then a locked count, and
// the interval is kept otherwise. Take a line of 5 dots at 4 steps pulled from length 3 to 6: a
// locked length draws the second point back to 3 along the new direction, a locked count widens
// the interval to 8, and a kept interval gives 9 dots. The factor 10 turns field units into the
// feet SetLength takes.
void FormLine::Refit(float lengthToKeep)
{
    if (lengthIsLocked)
        SetLength(static_cast<double>(lengthToKeep) * 10.0);
    else if (numDotsIsLocked)
        SetNumberOfDots(GetDotCount());
    else
        SetInterval(interval);
}

void FormLine::MouseDrag(double x, double y, int numNames, const unsigned int* names)
{
    // The third name tells what was grabbed, 0 or 1 for an end point or else a widget, and a
    // fourth, if present, the widget's handle.
    if (numNames < 3 || !names)
        return;
    const unsigned int grabbed = names[2];
    const int handle = numNames > 3 ? static_cast<int>(names[3]) : 0;
    // Taken before anything moves, because Refit needs the old length when the length is locked.
    const float lengthBefore = GetLength();
    const VECTOR3 snapped = SnapToGrid(VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    const VECTOR2 s(snapped.x, snapped.y);
    switch (grabbed) {
    case 0:
        points[0] = s;
        break;
    case 1:
        points[1] = s;
        break;
    // Turning uses the raw mouse position, so the angle is not tied to the grid; only the centre
    // handle snaps.
    case WIDGET_ROTATE: {
        VECTOR3 p(static_cast<float>(x), static_cast<float>(y), 0.0f);
        if (handle == WIDGET_ROTATE_CENTER)
            p = SnapToGrid(p);
        OnRotateWidget(p, handle);
        break;
    }
    case WIDGET_EXPAND:
        OnExpandWidget(VECTOR3(s.x, s.y, 0.0f), handle);
        break;
    default:
        break;
    }
    // During a rotation the centre is left alone here, or a pivot the user had moved would jump
    // back to the middle of the line.
    UpdateWidgets(grabbed != WIDGET_ROTATE);
    Refit(lengthBefore);
    MoveAllPerformers();
    UpdateLabelDirections();
}

// The expand handles sit on the upper right and lower left corners of the box around the end
// points. They follow the end points, not the dots, which may stop short of the second one.
void FormLine::UpdateWidgets(bool recentre)
{
    PointExtents extents(false);
    AddToExtents(extents);
    if (recentre)
        m_widgetRotate.MoveHandle(extents.GetCenter(), WIDGET_ROTATE_CENTER, nullptr);
    m_widgetExpand.MoveHandle(VECTOR3(extents.GetRightmost().x, extents.GetHighest().y, 0.0f), WIDGET_EXPAND_MAX);
    m_widgetExpand.MoveHandle(VECTOR3(extents.GetLeftmost().x, extents.GetLowest().y, 0.0f), WIDGET_EXPAND_MIN);
}

void FormLine::OnExpandWidget(const VECTOR3& point, int handle)
{
    PointList list(points);
    m_widgetExpand.MoveHandle(point, handle, &list.list, false);
    list.WriteBack(points);
    // Passing the length just reached keeps the expansion even with a locked length; in a drag,
    // MouseDrag refits afterwards to the length from before.
    Refit(GetLength());
}

void FormLine::OnRotateWidget(const VECTOR3& point, int pickName)
{
    PointList list(points);
    m_widgetRotate.MoveHandle(point, pickName, &list.list);
    // The turned points are stored before the base class runs, so that anything it reads from this
    // line is already turned.
    list.WriteBack(points);
    Form::OnRotateWidget(point, pickName);
}

// Turns the end points only; the dots stay where they are until FindDots runs.
void FormLine::Rotate(double angle)
{
    PointList list(points);
    m_widgetRotate.Rotate(angle, &list.list);
    list.WriteBack(points);
}

// Axis 0 flips x and 1 flips y; other values do nothing. Without a centre the line flips about its
// own middle, while a group passes a common one.
void FormLine::Mirror(int axis, const VECTOR3* centre)
{
    if (axis != 0 && axis != 1)
        return;
    float c;
    if (centre) {
        c = (*centre)[axis];
    } else {
        PointExtents extents(false);
        AddToExtents(extents);
        c = extents.GetCenter()[axis];
    }
    // Reflection about c: with c = 2, a coordinate of 5 becomes -1. The length does not change, so
    // count and interval still fit and FindDots is enough without a refit.
    for (VECTOR2& p : points)
        p[axis] = 2.0f * c - p[axis];
    FindDots();
    MoveAllPerformers();
    UpdateLabelDirections();
    UpdateWidgets(true);
}

void FormLine::AddToExtents(PointExtents& extents) const
{
    extents.AddPoint(VECTOR3(points[0].x, points[0].y, 0.0f));
    extents.AddPoint(VECTOR3(points[1].x, points[1].y, 0.0f));
}

// Chooses the inclusive range of dots for the drop and stores it for InsertGroup; the return value
// is GetClosestDot's. Without dots it returns early and the stored range stays as it was. A single
// performer gets the nearest dot, occupied or not.
VECTOR3 FormLine::GetDropRange(const VECTOR3& point, int numPerformers)
{
    if (GetNumberOfDots() == 0 || GetDotCount() == 0)
        return VECTOR3(0.0f, 0.0f, 100.0f);
    int c = 0;
    const VECTOR3 result = GetClosestDot(point, c);
    const int last = GetDotCount() - 1;
    int start = c;
    int end = c;
    int remaining = numPerformers;
    // Squared distances are enough, as they are only compared with each other.
    auto distance = [&point](const VECTOR3& p) {
        const double dx = static_cast<double>(p.x) - point.x;
        const double dy = static_cast<double>(p.y) - point.y;
        return dx * dx + dy * dy;
    };
    if (numPerformers == 1) {
        end = c;
    } else if (c == 0) {
        // At the first dot the range can only grow forwards. It ends where the performers run out
        // or on the first occupied dot, which is included. With 3 performers on a free row, dots
        // 0, 1 and 2 use them up and the range is 0..2; an occupied dot 0 uses none, so it becomes
        // 0..3.
        if (!IsOccupied(0))
            --remaining;
        end = last;
        for (int k = 1; k <= last; ++k) {
            if (IsOccupied(k)) {
                end = k;
                break;
            }
            if (--remaining <= 0) {
                end = k;
                break;
            }
        }
    } else if (c == last) {
        // The same from the last dot, growing backwards.
        end = c;
        if (!IsOccupied(c))
            --remaining;
        start = 0;
        for (int k = c - 1; k >= 0; --k) {
            if (IsOccupied(k)) {
                start = k;
                break;
            }
            if (--remaining <= 0) {
                start = k;
                break;
            }
        }
    } else {
        // Between the ends, the range starts as the nearest dot and whichever neighbour is closer
        // to the cursor; a tie goes to the following dot.
        if (distance(GetDot(c + 1)->GetPosition()) > distance(GetDot(c - 1)->GetPosition())) {
            start = c - 1;
            end = c;
        } else {
            start = c;
            end = c + 1;
        }
        // An occupied dot of the starting pair stays in the range, uses up no performer and stops
        // growth on its side. The row's ends stop growth too.
        bool backBlocked = false;
        bool forwardBlocked = false;
        if (IsOccupied(start)) {
            backBlocked = true;
        } else {
            --remaining;
            backBlocked = start == 0;
        }
        if (IsOccupied(end)) {
            forwardBlocked = true;
        } else if (end == last) {
            --remaining;
            forwardBlocked = true;
        } else if (remaining > 0) {
            --remaining;
        }
        // Grows by turns, forwards first, and stops before an occupied dot instead of taking it
        // in. Five performers on nine free dots, starting from the pair 4..5, leave 3 to place:
        // the end goes to 6, the start to 3, the end to 7, giving 3..7.
        while (remaining > 0 && !(backBlocked && forwardBlocked)) {
            if (!forwardBlocked) {
                if (end + 1 <= last && !IsOccupied(end + 1)) {
                    ++end;
                    --remaining;
                } else {
                    forwardBlocked = true;
                }
            }
            if (remaining <= 0)
                break;
            if (!backBlocked) {
                if (start - 1 >= 0 && !IsOccupied(start - 1)) {
                    --start;
                    --remaining;
                } else {
                    backBlocked = true;
                }
            }
        }
    }
    SetDropRange(start, end);
    return result;
}

void FormLine::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    // From now on a change of length spreads the performers over the same dots instead of adding
    // or deleting dots under them.
    SetLock(FORM_LOCK_NUM_DOTS, true);
    SetLock(FORM_LOCK_INTERVAL, false);
    const int count = group ? group->GetNumberOfMembers() : 0;
    const bool rangeFree = GetDotCount() == 0 || (!IsOccupied(GetDropStart()) && !IsOccupied(GetDropEnd()));
    // New dots all start on the first point; the call to SetNumberOfDots below spreads them out.
    const VECTOR3 first(points[0].x, points[0].y, 0.0f);
    int index = GetDropStart();
    if (GetDotCount() > 0)
        index = std::min(std::max(index, 0), GetDotCount());
    else
        index = 0;
    // With an occupied end, newcomers go in after an occupied start, and a dot is inserted
    // wherever the next one is taken. Two performers dropped on A, B with range 0..1 start at
    // index 1; B moves to 2 and then to 3, leaving A, new, new, B.
    if (!rangeFree && IsOccupied(index))
        ++index;
    for (int i = 0; i < count; ++i) {
        if (rangeFree) {
            if (index == GetDotCount())
                AppendDot(first);
        } else if (index == GetDotCount() || IsOccupied(index)) {
            InsertDot(index, first);
        }
        // A member that is no performer any more is skipped; its dot stays free.
        if (auto performer = std::dynamic_pointer_cast<Performer>(group->GetMemberAt(i)))
            GetDot(index)->SetPerformer(performer->GetName());
        AddToLastSelection(index);
        ++index;
    }
    // Takes the count from the dots themselves, since numDots is still the old one and FindDots
    // would delete the dots beyond it.
    SetNumberOfDots(GetDotCount());
    ClearDropTarget();
    MoveAllPerformers();
    UpdateLabelDirections();
}

// The base class changes the dots but the line's own count must follow, so the rest are spread
// from end to end again.
void FormLine::RemoveEmptyDots()
{
    Form::RemoveEmptyDots();
    SetNumberOfDots(GetDotCount());
    MoveAllPerformers();
}

void FormLine::SetLabelDirections(bool all)
{
    const float a = (points[1] - points[0]).GetAngle();
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    for (int k = 0; k < GetDotCount(); ++k) {
        std::shared_ptr<Performer> performer = GetDot(k)->GetPerformer();
        if (!performer || (!all && !qvt::misc::IsSelected(*performer)))
            continue;
        // Labels stand at right angles to the line. For a line angle of 0 they point to 90
        // degrees, or to -90 with m_labelSide; alternating turns dots 0, 2, 4 and so on by another
        // 180.
        double angle = a + 90.0;
        if (m_labelSide)
            angle -= 180.0;
        if (m_labelAlternate && k % 2 == 0)
            angle += 180.0;
        // Only the direction survives Normalize; the distance of 30 goes to SetLabel separately.
        VECTOR2 direction = RotateVector2(VECTOR2(30.0f, 0.0f), angle);
        direction.Normalize();
        performer->SetLabel(direction, 30.0f, set, subset);
    }
}

void FormLine::OnMouseOver(int /*numNames*/, const unsigned int* /*names*/)
{
    if (m_state != FORM_STATE_SELECTED)
        Highlight();
}

// Undoes a highlight only, so a selected line or a drop target keeps its look when the mouse
// leaves.
void FormLine::OnMouseLeave(int /*flag*/)
{
    if (m_state == FORM_STATE_HIGHLIGHTED) {
        m_state = FORM_STATE_NORMAL;
        colour.Set(1.0f, 1.0f, 1.0f, 0.5f);
        lineWidth = 1.0f;
    }
}

void FormLine::SetDropTarget()
{
    Form::SetDropTarget();
    colour.Set(1.0f, 0.0f, 0.0f, 1.0f);
    lineWidth = 3.0f;
}

// Puts back the look that the red drop colour covered, selected or plain.
void FormLine::ClearDropTarget()
{
    Form::ClearDropTarget();
    if (IsSelected()) {
        Select(true);
    } else {
        colour.Set(1.0f, 1.0f, 1.0f, 1.0f);
        lineWidth = 1.0f;
    }
}

void FormLine::Select(bool activateTool)
{
    Form::Select(activateTool);
    colour.Set(0.0f, 0.0f, 0.0f, 1.0f);
    lineWidth = 1.0f;
}

void FormLine::Highlight()
{
    Form::Highlight();
    colour.Set(1.0f, 1.0f, 0.0f, 1.0f);
    lineWidth = 3.0f;
}

void FormLine::Deselect()
{
    Form::Deselect();
    colour.Set(1.0f, 1.0f, 1.0f, 0.5f);
    lineWidth = 1.0f;
}

// Does nothing, not even for the base part, unless the other form is a different line.
void FormLine::CopyFrom(const Form& other)
{
    const auto* line = dynamic_cast<const FormLine*>(&other);
    if (!line || line == this)
        return;
    points[0] = line->points[0];
    points[1] = line->points[1];
    interval = line->interval;
    numDots = line->numDots;
    complete = line->complete;
    numDotsIsLocked = line->numDotsIsLocked;
    intervalIsLocked = line->intervalIsLocked;
    lengthIsLocked = line->lengthIsLocked;
    colour = line->colour;
    lineWidth = line->lineWidth;
    Form::CopyFrom(other);
}

std::shared_ptr<Form> FormLine::Clone() const
{
    auto copy = std::make_shared<FormLine>();
    copy->CopyFrom(*this);
    copy->Recalculate();
    return copy;
}

// The position handed in is ignored: the first dot belongs on the first point.
void FormLine::AddFirstDot(const VECTOR3& /*position*/)
{
    Form::AddFirstDot(VECTOR3(points[0].x, points[0].y, 0.0f));
}

// --- Files ---------------------------------------------------------------------------------------------------

void FormLine::SaveThisForm(boost::archive::text_oarchive& ar, unsigned int /*ownerVersion*/) const
{
    // The type code goes ahead of the record, so that a reader can choose the class before reading
    // the rest.
    const int type = FORM_TYPE_LINE;
    ar << type;
    ar << *this;
}

// The order of these writes is the file format, and load must read in the same order.
template <class Archive>
void FormLine::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << points;
    ar << interval;
    ar << numDots;
    ar << complete;
    ar << numDotsIsLocked;
    ar << intervalIsLocked;
    ar << lengthIsLocked;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormLine::load(Archive& ar, const unsigned int /*version*/)
{
    wxLogStatus("FormLine::load");
    ar >> points;
    ar >> interval;
    ar >> numDots;
    // A count from a file is held to the permitted range before anything uses it.
    numDots = ClampDotCount(numDots);
    ar >> complete;
    ar >> numDotsIsLocked;
    ar >> intervalIsLocked;
    ar >> lengthIsLocked;
    ar >> boost::serialization::base_object<Form>(*this);
    UpdateWidgets(true);
}

// The templates are defined in this source file, so each archive type used elsewhere has to be
// instantiated here.
template void FormLine::save(boost::archive::text_oarchive&, const unsigned int) const;
template void FormLine::load(qvt::TextIArchive&, const unsigned int);

void FormLine::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    Form::EmitJsonRapid(value, allocator);
    value.AddMember("type", "line", allocator);
    rapidjson::Value pointArray(rapidjson::kArrayType);
    for (const VECTOR2& p : points) {
        rapidjson::Value element;
        p.EmitJsonRapid(element, allocator);
        pointArray.PushBack(element, allocator);
    }
    value.AddMember("points", pointArray, allocator);
    value.AddMember("interval", interval, allocator);
    value.AddMember("numDots", numDots, allocator);
    // AddMember does not look for an existing key, so an object already written by the base class
    // is found and shared instead of added twice.
    auto quorvant = value.FindMember("quorvant");
    if (quorvant == value.MemberEnd() || !quorvant->value.IsObject()) {
        value.AddMember("quorvant", rapidjson::Value(rapidjson::kObjectType), allocator);
        // Adding a member can move the member array, which makes the earlier iterator useless.
        quorvant = value.FindMember("quorvant");
    }
    quorvant->value.AddMember("numDotsIsLocked", numDotsIsLocked, allocator);
    quorvant->value.AddMember("intervalIsLocked", intervalIsLocked, allocator);
    quorvant->value.AddMember("lengthIsLocked", lengthIsLocked, allocator);
}

// A member that is missing or of the wrong type leaves the current value as it is. Points beyond
// the second are ignored, and an array of at least two marks the line complete.
void FormLine::ImportJsonRapid(const rapidjson::Value& value)
{
    Form::ImportJsonRapid(value);
    if (!value.IsObject())
        return;
    auto it = value.FindMember("points");
    if (it != value.MemberEnd() && it->value.IsArray() && it->value.Size() > 1) {
        for (rapidjson::SizeType i = 0; i < 2; ++i)
            if (it->value[i].IsArray())
                points[i].ImportJsonRapid(it->value[i]);
        complete = true;
    }
    it = value.FindMember("interval");
    if (it != value.MemberEnd() && it->value.IsNumber())
        interval = static_cast<float>(it->value.GetDouble());
    it = value.FindMember("numDots");
    if (it != value.MemberEnd() && it->value.IsInt())
        numDots = ClampDotCount(it->value.GetInt());
    it = value.FindMember("quorvant");
    if (it != value.MemberEnd() && it->value.IsObject()) {
        auto readLock = [&it](const char* key, bool& lock) {
            auto member = it->value.FindMember(key);
            if (member != it->value.MemberEnd() && member->value.IsBool())
                lock = member->value.GetBool();
        };
        readLock("numDotsIsLocked", numDotsIsLocked);
        readLock("intervalIsLocked", intervalIsLocked);
        readLock("lengthIsLocked", lengthIsLocked);
    }
    Recalculate();
    FindDots();
}

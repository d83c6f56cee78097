#include "motion/MORotate.h"

#include "foundation/BoostArchive.h"
#include "foundation/Misc.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/throw_exception.hpp>

#include <cmath>

namespace {

constexpr int kSegments = MORotate::kSampleCount - 1;

float JsonNumber(const rapidjson::Value& value)
{
    if (value.IsDouble())
        return static_cast<float>(value.GetDouble());
    if (value.IsInt())
        return static_cast<float>(value.GetInt());
    return 0.0f;
}

// A point of the JSON path in feet ([x, y] times 10); a shorter array or another value leaves the point.
void ReadJsonFeet(const rapidjson::Value& path, const char* key, VECTOR2& point)
{
    const auto member = path.FindMember(key);
    if (member == path.MemberEnd() || !member->value.IsArray() || member->value.Size() < 2)
        return;
    point.Set(JsonNumber(member->value[0]) / 10.0f, JsonNumber(member->value[1]) / 10.0f);
}

void AddJsonFeet(rapidjson::Value& path, const char* key, const VECTOR2& point,
                 rapidjson::Document::AllocatorType& allocator)
{
    rapidjson::Value array;
    (point * 10.0f).EmitJsonRapid(array, allocator);
    path.AddMember(rapidjson::StringRef(key), array, allocator);
}

} // namespace

MORotate::MORotate() : MotionObject(MOTypeRotate) {}

MORotate::~MORotate() = default;

void MORotate::Recalculate()
{
    turn = Turn();
    turn.made = true;
    turn.centre = center1;
    turn.travel = center2 - center1;
    turn.standing = start == center1;
    if (turn.standing) {
        end = center2;
    } else {
        turn.theta0 = static_cast<float>(qvt::misc::DegToRad((start - center1).GetAngle()));
        turn.radius = static_cast<float>((center1 - start).GetLength());
        turn.step = static_cast<float>(qvt::misc::DegToRad(angle)) / static_cast<float>(kSegments);
        end = Sample(kSampleCount - 1);
    }
    totalLength = 0.0f;
    VECTOR2 previous = Sample(0);
    for (int k = 1; k < kSampleCount; ++k) {
        const VECTOR2 sample = Sample(k);
        totalLength += static_cast<float>((sample - previous).GetLength());
        previous = sample;
    }
}

VECTOR2 MORotate::Sample(int k) const
{
    const VECTOR2 centre = turn.centre + turn.travel * (static_cast<float>(k) / static_cast<float>(kSegments));
    if (turn.standing)
        return centre;
    const float a = turn.theta0 + static_cast<float>(k) * turn.step;
    return centre + VECTOR2(turn.radius * std::cos(a), turn.radius * std::sin(a));
}

std::vector<VECTOR2> MORotate::GetSamples() const
{
    std::vector<VECTOR2> samples;
    samples.reserve(static_cast<size_t>(SampleCount()));
    for (int k = 0; k < SampleCount(); ++k)
        samples.push_back(Sample(k));
    return samples;
}

// The sample index is taken from the number of samples (51), not of segments (50): every fraction from 50/51 on
// gives the last sample. Files and playback were made that way, so it stays.
VECTOR3 MORotate::GetPointAt(float pct) const
{
    const int n = SampleCount();
    if (n == 0)
        return VECTOR3(start);
    const int i = static_cast<int>(pct * static_cast<float>(n));
    if (i >= n - 1)
        return VECTOR3(Sample(n - 1));
    if (pct < 0.0f || i < 0)
        return VECTOR3(Sample(0));
    const float s0 = static_cast<float>(i) / static_cast<float>(n);
    const float s1 = static_cast<float>(i + 1) / static_cast<float>(n);
    const float local = (s1 - s0) == 0.0f ? 0.0f : (pct - s0) / (s1 - s0);
    const VECTOR2 from = Sample(i);
    return VECTOR3(from + (Sample(i + 1) - from) * local);
}

// The heading is the direction of travel plus 90 degrees.
float MORotate::GetAngleAt(float pct) const
{
    const int n = SampleCount();
    if (n < 2)
        return 0.0f;
    int i = static_cast<int>(pct * static_cast<float>(n));
    i = std::max(0, std::min(i, n - 2));
    const VECTOR2 from = Sample(i);
    const VECTOR2 to = Sample(i + 1);
    if (from == to)
        return 0.0f;
    return (to - from).GetAngle() + 90.0f;
}

void MORotate::SetCenters(const VECTOR3& first, const VECTOR3& second)
{
    center1.Set(first.x, first.y);
    center2.Set(second.x, second.y);
    Recalculate();
}

// With centerFollowsStart the first centre moves with the start, so radius and turn stay. Without it (while the
// rotate-path tool previews) the start moves about a pivot that stays, and both centres end up on the pivot.
void MORotate::SetStartPoint(const VECTOR3& point)
{
    if (centerFollowsStart) {
        if (point == VECTOR3(start))
            return;
        if (point.x == end.x && point.y == end.y) {
            end.Set(point.x, point.y);
            start = end;
            center1 = end;
            Recalculate();
            return;
        }
        center1 += VECTOR2(point) - start;
        start = VECTOR2(point);
        Recalculate();
        return;
    }
    start = VECTOR2(point);
    Recalculate();
    center2 = center1;
}

void MORotate::SetEndPoint(const VECTOR3& point)
{
    if (point == VECTOR3(end))
        return;
    center2 += VECTOR2(point) - end;
    Recalculate();
}

// The first piece turns angle x pct while its centre travels from center1 to the split centre; it ends where it
// ends, and this rotation carries on from exactly there about the split centre to center2, so the two pieces join
// and the final centre and end stay those of the whole turn.
MotionObject::Ptr MORotate::SplitAt(float pct)
{
    const VECTOR2 splitCentre = center1 + (center2 - center1) * pct;

    auto first = std::make_shared<MORotate>();
    first->SetAngle(angle * pct);
    first->center1 = center1;
    first->center2 = splitCentre;
    first->start = start;
    first->Recalculate();
    first->SetCenterFollowsStart(true);

    angle = angle * (1.0f - pct);
    center1 = splitCentre;
    start = first->end;
    Recalculate();
    return first;
}

MotionObject::Ptr MORotate::Clone() const
{
    auto copy = std::make_shared<MORotate>();
    *copy = *this;
    return copy;
}

MotionObject& MORotate::operator=(const MotionObject& other)
{
    const MORotate* rotation = dynamic_cast<const MORotate*>(&other);
    if (!rotation || rotation == this)
        return *this;
    center1 = rotation->center1;
    start = rotation->start;
    end = rotation->end;
    center2 = rotation->center2;
    centerFollowsStart = rotation->centerFollowsStart;
    totalLength = rotation->totalLength;
    angle = rotation->angle;
    colour = rotation->colour;
    MotionObject::operator=(other);
    Recalculate();
    return *this;
}

MORotate& MORotate::operator=(const MORotate& other)
{
    operator=(static_cast<const MotionObject&>(other));
    return *this;
}

// JSON: the shared members, then "path": {"type": "rotate", "start", "end", "center1", "center2" ([x, y] in feet,
// field units times 10), "angle" (degrees)}. The centre-follows-start flag is not stored: a rotation in a drill
// file is one the rotate-path tool installed, whose centre follows its start (only the tool's preview pivots), so
// it is read with the flag on. A performer moved at its start then keeps arriving where it did.
void MORotate::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    MotionObject::EmitJsonRapid(value, allocator);
    rapidjson::Value path(rapidjson::kObjectType);
    path.AddMember("type", "rotate", allocator);
    AddJsonFeet(path, "start", start, allocator);
    AddJsonFeet(path, "end", end, allocator);
    AddJsonFeet(path, "center1", center1, allocator);
    AddJsonFeet(path, "center2", center2, allocator);
    path.AddMember("angle", static_cast<double>(angle), allocator);
    value.AddMember("path", path, allocator);
}

void MORotate::LoadJsonRapid(const rapidjson::Value& value)
{
    MotionObject::LoadJsonRapid(value);
    if (!value.IsObject())
        return;
    const auto member = value.FindMember("path");
    if (member == value.MemberEnd() || !member->value.IsObject())
        return;
    const rapidjson::Value& path = member->value;
    ReadJsonFeet(path, "start", start);
    ReadJsonFeet(path, "end", end);
    ReadJsonFeet(path, "center1", center1);
    ReadJsonFeet(path, "center2", center2);
    centerFollowsStart = true;
    const auto turn = path.FindMember("angle");
    if (turn != path.MemberEnd() && turn->value.IsNumber())
        angle = turn->value.IsInt() ? static_cast<float>(turn->value.GetInt())
                                    : static_cast<float>(turn->value.GetDouble());
    Recalculate();
}

void MORotate::SaveWithType(boost::archive::text_oarchive& ar, unsigned int /*version*/) const
{
    const int code = MOTypeRotate;
    ar << code;
    Save(ar);
}

void MORotate::Save(boost::archive::text_oarchive& ar) const
{
    ar << *this;
}

// Drills older than format 0.9 store, with no class header: center1, start, end, center2, three floats that are
// not used, centerFollowsStart, totalLength, angle, subset, counts, percentOfSet.
void MORotate::Load(qvt::TextIArchive& ar)
{
    if (MotionSetQueries::FormatVersion() < kMotionCurrentFormatVersion) {
        float unused = 0.0f;
        ar >> center1 >> start >> end >> center2;
        ar >> unused >> unused >> unused;
        ar >> centerFollowsStart >> totalLength >> angle;
        ar >> subset >> counts >> percentOfSet;
        Recalculate();
        return;
    }
    ar >> *this;
}

// Archive form (class version 0): center1, start, end, center2, then end, start and center1 once more (kept for
// older readers, skipped when read), centerFollowsStart, totalLength, angle, then the MotionObject base object.
template <class Archive>
void MORotate::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << center1 << start << end << center2;
    ar << end << start << center1;
    ar << centerFollowsStart << totalLength << angle;
    ar << boost::serialization::base_object<MotionObject>(*this);
}

template <class Archive>
void MORotate::load(Archive& ar, const unsigned int /*version*/)
{
    VECTOR2 unused;
    ar >> center1 >> start >> end >> center2;
    ar >> unused >> unused >> unused;
    ar >> centerFollowsStart >> totalLength >> angle;
    ar >> boost::serialization::base_object<MotionObject>(*this);
    Recalculate();
}

template void MORotate::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MORotate::load(qvt::TextIArchive&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(MORotate)

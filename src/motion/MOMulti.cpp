#include "motion/MOMulti.h"

#include "foundation/BoostArchive.h"
#include "foundation/PointerListArchive.h"
#include "motion/MOBezier.h"
#include "motion/MORotate.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// More pieces than any path is cut into; a larger list comes from a damaged file.
constexpr std::size_t kMostParts = 100000;
}  // namespace

MOMulti::MOMulti() : MotionObject(MOTypeMulti) {}

MOMulti::~MOMulti() = default;

void MOMulti::AddPart(Ptr part)
{
    if (part)
        parts.push_back(std::move(part));
}

void MOMulti::Recalculate()
{
    for (const Ptr& part : parts)
        part->Recalculate();
}

VECTOR3 MOMulti::GetPointAt(float pct) const
{
    for (const Ptr& part : parts)
        if (pct <= part->GetPercentOfSet())
            return part->GetPointAt(pct);
    wxLogError("MOMulti::GetPointAt: Could not find requested percent: %f", pct);
    return VECTOR3();
}

float MOMulti::GetAngleAt(float pct) const
{
    if (parts.empty()) {
        wxLogError("MOMulti::GetAngleAt: no paths in the list");
        return 0.0f;
    }
    if (pct == 0.0f)
        return parts.front()->GetAngleAt(0.0f);
    if (pct == 1.0f)
        return parts.back()->GetAngleAt(1.0f);
    for (const Ptr& part : parts)
        if (pct <= part->GetPercentOfSet())
            return part->GetAngleAt(pct);
    wxLogError("MOMulti::GetAngleAt: Could not find requested percent: %f", pct);
    return 0.0f;
}

float MOMulti::GetLength() const
{
    float length = 0.0f;
    for (const Ptr& part : parts)
        length += part->GetLength();
    return length;
}

float MOMulti::GetLengthBetween(float from, float to) const
{
    return GetLength() * (to - from);
}

MotionObject::Ptr MOMulti::Clone() const
{
    auto copy = std::make_shared<MOMulti>();
    *copy = *this;
    return copy;
}

MotionObject& MOMulti::operator=(const MotionObject& other)
{
    const MOMulti* multi = dynamic_cast<const MOMulti*>(&other);
    if (!multi || multi == this)
        return *this;
    std::vector<Ptr> copies;
    copies.reserve(multi->parts.size());
    for (const Ptr& part : multi->parts)
        copies.push_back(part->Clone());
    parts = std::move(copies);
    MotionObject::operator=(other);
    return *this;
}

MOMulti& MOMulti::operator=(const MOMulti& other)
{
    operator=(static_cast<const MotionObject&>(other));
    return *this;
}

// Every part is asked with the fraction of the whole motion, so each part is cut at the same fraction: the pieces
// before it make the returned motion and the pieces after it stay here, their percents rescaled so that each
// piece answers the same fractions of the path as before.
MotionObject::Ptr MOMulti::SplitAt(float pct)
{
    auto first = std::make_shared<MOMulti>();
    if (parts.empty())
        return first;

    std::vector<Ptr> after;
    float previous = 0.0f;
    for (size_t j = 0; j < parts.size(); ++j) {
        const Ptr& part = parts[j];
        const float percent = part->GetPercentOfSet();
        const bool startsBefore = j == 0 || previous < pct;
        // A part ending exactly at the cut still answers the cut itself, the first fraction of this piece.
        const bool endsAfter = percent >= pct;
        Ptr before = part->SplitAt(pct);
        if (startsBefore) {
            before->SetPercentOfSet(pct > 0.0f ? std::min(percent / pct, 1.0f) : 1.0f);
            first->parts.push_back(before);
        }
        if (endsAfter) {
            part->SetPercentOfSet(pct < 1.0f ? (percent - pct) / (1.0f - pct) : 1.0f);
            after.push_back(part);
        }
        previous = percent;
    }
    if (after.empty()) {
        after.push_back(parts.back());
    }
    // The last piece on either side covers the rest of its side, whatever rounding left.
    first->parts.back()->SetPercentOfSet(1.0f);
    after.back()->SetPercentOfSet(1.0f);
    parts = std::move(after);
    return first;
}

void MOMulti::MovePoint(int numNames, const std::vector<int>& handle, const VECTOR3& position, bool recalculate)
{
    if (numNames < 1 || handle.empty() || handle[0] < 0 || handle[0] >= static_cast<int>(parts.size()))
        return;
    parts[handle[0]]->MovePoint(numNames - 1, std::vector<int>(handle.begin() + 1, handle.end()), position,
                                recalculate);
}

void MOMulti::ClickPoint(int numNames, const std::vector<int>& handle, const VECTOR3& position)
{
    if (numNames < 1 || handle.empty() || handle[0] < 0 || handle[0] >= static_cast<int>(parts.size()))
        return;
    parts[handle[0]]->ClickPoint(numNames - 1, std::vector<int>(handle.begin() + 1, handle.end()), position);
}

void MOMulti::SetColour(const VECTOR4& colour)
{
    for (const Ptr& part : parts)
        part->SetColour(colour);
}

void MOMulti::SetStartPoint(const VECTOR3& point)
{
    if (!parts.empty())
        parts.front()->SetStartPoint(point);
}

void MOMulti::SetEndPoint(const VECTOR3& point)
{
    if (!parts.empty())
        parts.back()->SetEndPoint(point);
}

// JSON: the shared members, then "path": {"type": "multi", "parts": [...]}, each part a move of its own kind with
// its "percentOfSet". Readers that know no multi motion read such a move as a straight curve between its ends.
void MOMulti::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    MotionObject::EmitJsonRapid(value, allocator);
    rapidjson::Value list(rapidjson::kArrayType);
    for (const Ptr& part : parts) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("percentOfSet", static_cast<double>(part->GetPercentOfSet()), allocator);
        part->EmitJsonRapid(entry, allocator);
        list.PushBack(entry, allocator);
    }
    rapidjson::Value path(rapidjson::kObjectType);
    path.AddMember("type", "multi", allocator);
    path.AddMember("parts", list, allocator);
    value.AddMember("path", path, allocator);
}

void MOMulti::LoadJsonRapid(const rapidjson::Value& value)
{
    MotionObject::LoadJsonRapid(value);
    if (!value.IsObject())
        return;
    const auto member = value.FindMember("path");
    if (member == value.MemberEnd() || !member->value.IsObject())
        return;
    const rapidjson::Value& path = member->value;
    const auto kind = path.FindMember("type");
    const auto list = path.FindMember("parts");
    if (kind == path.MemberEnd() || !kind->value.IsString() || std::strcmp(kind->value.GetString(), "multi") != 0 ||
        list == path.MemberEnd() || !list->value.IsArray())
        return;
    std::vector<Ptr> loaded;
    for (const rapidjson::Value& entry : list->value.GetArray()) {
        if (!entry.IsObject())
            continue;
        Ptr part = MotionObject::CreateForJsonMove(entry);
        part->LoadJsonRapid(entry);
        const auto percent = entry.FindMember("percentOfSet");
        if (percent != entry.MemberEnd() && percent->value.IsNumber())
            part->SetPercentOfSet(static_cast<float>(percent->value.GetDouble()));
        loaded.push_back(part);
    }
    parts = std::move(loaded);
}

void MOMulti::SaveWithType(boost::archive::text_oarchive& ar, unsigned int /*version*/) const
{
    const int code = MOTypeMulti;
    ar << code;
    Save(ar);
}

void MOMulti::Save(boost::archive::text_oarchive& ar) const
{
    ar << *this;
}

void MOMulti::Load(qvt::TextIArchive& ar)
{
    ar >> *this;
}

// Archive form (class version 0): the parts as the archive library's list of polymorphic MotionObject pointers
// (each registered under its class name), then the MotionObject base object.
template <class Archive>
void MOMulti::save(Archive& ar, const unsigned int /*version*/) const
{
    std::vector<MotionObject*> list;
    list.reserve(parts.size());
    for (const Ptr& part : parts)
        list.push_back(part.get());
    ar << qvt::PointerList<MotionObject>(list);
    ar << boost::serialization::base_object<MotionObject>(*this);
}

template <class Archive>
void MOMulti::load(Archive& ar, const unsigned int /*version*/)
{
    std::vector<std::unique_ptr<MotionObject>> read;
    qvt::LoadOwnedList(ar, read, kMostParts);
    parts.assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    ar >> boost::serialization::base_object<MotionObject>(*this);
}

template void MOMulti::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MOMulti::load(qvt::TextIArchive&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(MOMulti)

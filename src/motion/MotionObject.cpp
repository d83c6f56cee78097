/*
 * Holds what the kinds of motion piece share: copying the common members, moving them to and from
 * JSON and the text archive, and choosing which class to create when a drill is read. The class is
 * picked first, through LoadThisMO for an archive or CreateForJsonMove for JSON, because it must
 * be known before a path can be read into the object. The shared JSON code reaches the path
 * through virtual calls such as SetStartPoint and GetPointAt. Questions about the drill go through
 * one global pointer, and while that is null the set list singleton answers them.
 */
#include "motion/MotionObject.h"

#include "foundation/BoostArchive.h"
#include "motion/MOBezier.h"
#include "motion/MOMulti.h"
#include "motion/MORotate.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/log.h>

#include <cstring>

// ---- Set list queries -----------------------------------------------------------------------------------------

namespace {

// Not owned: whoever installs an object must keep it alive until it is replaced or removed with
// Install(nullptr).
const MotionSetQueries* g_setQueries = nullptr;

} // namespace

void MotionSetQueries::Install(const MotionSetQueries* queries)
{
    g_setQueries = queries;
}

const MotionSetQueries* MotionSetQueries::Installed()
{
    return g_setQueries;
}

int MotionSetQueries::CountsForSet(int set)
{
    // Installed answers are returned unchecked, and the range test below covers just the set list.
    // With 3 sets, 0 and 4 give -1 there.
    if (g_setQueries)
        return g_setQueries->GetCountsForSet(set);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    return set < 1 || set > sets->GetNumberOfSets() ? -1 : sets->GetCountsForSet(set);
}

float MotionSetQueries::FormatVersion()
{
    return g_setQueries ? g_setQueries->GetFormatVersion() : DrillSetListSingleton::GetInstance()->GetVersion();
}

// ---- Motion object --------------------------------------------------------------------------------------------

MotionObject::MotionObject(int type_) : type(type_) {}

MotionObject::~MotionObject() = default;

// Does nothing, so a kind without handles to drag need not override it.
void MotionObject::MovePoint(int, const std::vector<int>&, const VECTOR3&, bool) {}

void MotionObject::ClickPoint(int, const std::vector<int>&, const VECTOR3&) {}

MotionObject& MotionObject::operator=(const MotionObject& other)
{
    if (&other == this)
        return *this;
    // The type code is overwritten too, which stays true to the class just when both objects are
    // of one kind.
    type = other.type;
    subset = other.subset;
    counts = other.counts;
    percentOfSet = other.percentOfSet;
    stepMultiplier = other.stepMultiplier;
    isSubhold = other.isSubhold;
    return *this;
}

// JSON members shared by every kind:
//   "subset", "counts"   integers
//   "stepMultiplier"     number (missing: 1.0)
//   "isSubhold"          true, written only for holds (missing: false)
//   "position", "positionBegin"  the start point x 10; "positionEnd" the end point x 10
// A reader also takes "positionStart" before "positionBegin"; "position" alone places both ends.
namespace {

// Leaves out as it was when the member is missing or not held as an integer, so the caller's value
// stands. A count of 8.5, or even 8.0, is held as a double and is passed over.
void ReadJsonInt(const rapidjson::Value& value, const char* key, int& out)
{
    const auto member = value.FindMember(key);
    if (member == value.MemberEnd() || !member->value.IsNumber())
        return;
    if (member->value.IsInt())
        out = member->value.GetInt();
    else if (member->value.IsUint())
        out = static_cast<int>(member->value.GetUint());
}

const rapidjson::Value* FindArray(const rapidjson::Value& value, const char* key)
{
    const auto member = value.FindMember(key);
    if (member == value.MemberEnd() || !member->value.IsArray())
        return nullptr;
    return &member->value;
}

// Stored coordinates are ten times the ones used in memory: 125 reads as 12.5, and AddJsonPoint
// writes it back as 125.
VECTOR3 ReadJsonPoint(const rapidjson::Value& array)
{
    VECTOR3 point;
    point.ImportJsonRapid(array);
    return point / 10.0f;
}

void AddJsonPoint(rapidjson::Value& value, const char* key, const VECTOR3& point,
                  rapidjson::Document::AllocatorType& allocator)
{
    rapidjson::Value array;
    (point * 10.0f).EmitJsonRapid(array, allocator);
    // StringRef keeps the pointer without copying the text, so key must outlive the document; the
    // callers here pass literals.
    value.AddMember(rapidjson::StringRef(key), array, allocator);
}

} // namespace

void MotionObject::LoadJsonRapid(const rapidjson::Value& value)
{
    // FindMember needs an object, so a value of another type leaves this piece unchanged.
    if (!value.IsObject())
        return;
    ReadJsonInt(value, "subset", subset);
    ReadJsonInt(value, "counts", counts);

    // A missing or non-numeric multiplier resets to 1.0, unlike subset and counts, which keep what
    // they had. The integer branch is needed because a whole number such as 2 is not held as a
    // double.
    const auto multiplier = value.FindMember("stepMultiplier");
    if (multiplier == value.MemberEnd() || !multiplier->value.IsNumber())
        stepMultiplier = 1.0f;
    else if (multiplier->value.IsDouble())
        stepMultiplier = static_cast<float>(multiplier->value.GetDouble());
    else if (multiplier->value.IsInt())
        stepMultiplier = static_cast<float>(multiplier->value.GetInt());

    const auto hold = value.FindMember("isSubhold");
    isSubhold = hold != value.MemberEnd() && hold->value.IsBool() && hold->value.GetBool();

    // The first start key found wins. The end is tested apart from the start, so positionEnd also
    // overrides an end that position has just set: position with x 100 and positionEnd with x 200
    // run from 10 to 20.
    if (const rapidjson::Value* start = FindArray(value, "positionStart")) {
        SetStartPoint(ReadJsonPoint(*start));
    } else if (const rapidjson::Value* begin = FindArray(value, "positionBegin")) {
        SetStartPoint(ReadJsonPoint(*begin));
    } else if (const rapidjson::Value* position = FindArray(value, "position")) {
        const VECTOR3 point = ReadJsonPoint(*position);
        SetStartPoint(point);
        SetEndPoint(point);
    }
    if (const rapidjson::Value* end = FindArray(value, "positionEnd"))
        SetEndPoint(ReadJsonPoint(*end));
}

void MotionObject::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    if (!value.IsObject())
        value.SetObject();
    // AddMember does not look for an existing key, so value must not hold these members already.
    // percentOfSet is neither written here nor read by LoadJsonRapid.
    value.AddMember("subset", subset, allocator);
    value.AddMember("counts", counts, allocator);
    value.AddMember("stepMultiplier", static_cast<double>(stepMultiplier), allocator);
    if (isSubhold)
        value.AddMember("isSubhold", true, allocator);
    const VECTOR3 start = GetPointAt(0.0f);
    AddJsonPoint(value, "position", start, allocator);
    AddJsonPoint(value, "positionBegin", start, allocator);
    AddJsonPoint(value, "positionEnd", GetPointAt(1.0f), allocator);
}

// Archive form (class version 4): type (int), subset (int), counts (int), percentOfSet (float),
//   versions 0 and 1: the object's subset gets a record in the set data being read; version 1 then holds that
//     record's label: direction (VECTOR2) and length (float),
//   stepMultiplier (float, from version 3), isSubhold (bool, from version 4).
template <class Archive>
void MotionObject::save(Archive& ar, const unsigned int /*version*/) const
{
    // The text archive holds no field names, so load must read in exactly this order. A new member
    // goes at the end, with a higher class version and a version test in load.
    ar << type << subset << counts << percentOfSet << stepMultiplier << isSubhold;
}

template <class Archive>
void MotionObject::load(Archive& ar, const unsigned int version)
{
    ar >> type >> subset >> counts >> percentOfSet;
    if (version <= 1) {
        PerformerSubsetData* record = nullptr;
        if (PerformerSetData* setData = PerformerSetData::GetSetDataBeingLoaded())
            record = &setData->InsertSubset(subset);
        if (version == 1) {
            VECTOR2 labelDirection;
            float labelLength = 0.0f;
            // The label is read even when there is no record to take it; otherwise whatever
            // follows it would be read from the wrong place.
            ar >> labelDirection >> labelLength;
            if (record)
                record->SetLabel(labelDirection, labelLength);
        }
    }
    // The defaults come before the version tests, so an object that is loaded again does not keep
    // old values the archive is too old to replace.
    stepMultiplier = 1.0f;
    if (version >= 3)
        ar >> stepMultiplier;
    isSubhold = false;
    if (version >= 4)
        ar >> isSubhold;
}

MotionObject::Ptr MotionObject::LoadThisMO(qvt::TextIArchive& ar, unsigned int /*version*/)
{
    int code = 0;
    ar >> code;
    Ptr object;
    switch (code) {
    case MOTypeBezier:
        object = std::make_shared<MOBezier>();
        break;
    case MOTypeRotate:
        object = std::make_shared<MORotate>();
        break;
    case MOTypeMulti:
        // A multi motion is written under its own code; read it as one, or the rest of the list is lost.
        object = std::make_shared<MOMulti>();
        break;
    default:
        // An unknown code is logged and the data is then read as a curve, so the caller still gets
        // an object.
        wxLogError("MotionObject::Load Defaulted! type=%d", code);
        object = std::make_shared<MOBezier>();
        break;
    }
    object->Load(ar);
    return object;
}

MotionObject::Ptr MotionObject::CreateMO(int code)
{
    switch (code) {
    case MOTypeBezier:
        return std::make_shared<MOBezier>();
    case MOTypeRotate:
        return std::make_shared<MORotate>();
    // The multi code ends here as well, so callers must be ready for an empty pointer.
    default:
        return Ptr();
    }
}

// Each level is checked before it is searched, and a missing or oddly typed path falls through to
// a curve, so the result is never empty. The move's members are not read here; that is left to
// LoadJsonRapid.
MotionObject::Ptr MotionObject::CreateForJsonMove(const rapidjson::Value& move)
{
    if (move.IsObject()) {
        const auto path = move.FindMember("path");
        if (path != move.MemberEnd() && path->value.IsObject()) {
            const auto kind = path->value.FindMember("type");
            if (kind != path->value.MemberEnd() && kind->value.IsString()) {
                if (std::strcmp(kind->value.GetString(), "rotate") == 0)
                    return std::make_shared<MORotate>();
                if (std::strcmp(kind->value.GetString(), "multi") == 0)
                    return std::make_shared<MOMulti>();
            }
        }
    }
    return std::make_shared<MOBezier>();
}

// The template bodies live in this file, so code elsewhere links to these two instantiations. A
// further archive type needs its own line here.
template void MotionObject::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MotionObject::load(qvt::TextIArchive&, const unsigned int);

#include "motion/MOBezier.h"

#include "foundation/BoostArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/log.h>

#include <cstring>
#include <typeinfo>

namespace {

// The curve as the archive library stores a shared pointer: a class header of its own (class version 1, not
// tracked) and then the plain pointer to the curve. Curves are never tracked, so each stored path reads back as
// a curve of its own.
struct SharedCurveForm {
    std::shared_ptr<Bezier>* path;

    template <class Archive>
    void save(Archive& ar, const unsigned int /*version*/) const
    {
        const Bezier* curve = path->get();
        ar << curve;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int /*version*/)
    {
        Bezier* curve = nullptr;
        ar >> curve;
        if (curve)
            path->reset(curve);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

std::vector<int> NamesOfHandle(int numNames, const std::vector<int>& handle)
{
    const size_t count = numNames < 0 ? 0 : std::min(static_cast<size_t>(numNames), handle.size());
    return std::vector<int>(handle.begin(), handle.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace

BOOST_CLASS_VERSION(SharedCurveForm, 1)
BOOST_CLASS_TRACKING(SharedCurveForm, boost::serialization::track_never)

MOBezier::MOBezier() : MotionObject(MOTypeBezier), path(std::make_shared<Bezier>(true)) {}

MOBezier::MOBezier(std::shared_ptr<Bezier> curve) : MotionObject(MOTypeBezier), path(std::move(curve))
{
    if (!path)
        path = std::make_shared<Bezier>(true);
}

MOBezier::~MOBezier() = default;

void MOBezier::Recalculate()
{
    path->Recalculate();
}

void MOBezier::LoadJsonRapid(const rapidjson::Value& value)
{
    MotionObject::LoadJsonRapid(value);
    if (!value.IsObject())
        return;
    const auto member = value.FindMember("path");
    if (member == value.MemberEnd() || !member->value.IsObject())
        return;
    const rapidjson::Value& curve = member->value;
    const auto kind = curve.FindMember("type");
    if (kind != curve.MemberEnd() && kind->value.IsString() && std::strcmp(kind->value.GetString(), "bezier") == 0)
        path->ImportJsonRapid(curve);
}

void MOBezier::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    MotionObject::EmitJsonRapid(value, allocator);
    rapidjson::Value curve(rapidjson::kObjectType);
    path->EmitJsonRapid(curve, allocator, true);
    value.AddMember("path", curve, allocator);
}

float MOBezier::GetAngleAt(float pct) const
{
    return path->GetAngleAtPercent(pct);
}

MotionObject::Ptr MOBezier::Clone() const
{
    auto copy = std::make_shared<MOBezier>();
    *copy = *this;
    return copy;
}

float MOBezier::GetLength() const
{
    return path->GetLength();
}

float MOBezier::GetLengthBetween(float from, float to) const
{
    return GetLength() * (to - from);
}

// A cut at the very end leaves the curve without nodes; this object then stands at the end instead of losing its
// path.
MotionObject::Ptr MOBezier::SplitAt(float pct)
{
    const VECTOR3 end = path->GetPointAt(1.0f);
    auto before = std::make_shared<MOBezier>(path->SplitAtPercent(pct));
    if (path->GetNodeCount() < 2)
        path->SetNodes(std::vector<VECTOR3>{end, end});
    return before;
}

VECTOR3 MOBezier::GetPointAt(float pct) const
{
    return path->GetPointAt(pct);
}

void MOBezier::PrefetchPath(int depth, float pct) const
{
    if (path)
        path->Prefetch(depth, pct);
}

void MOBezier::MovePoint(int numNames, const std::vector<int>& handle, const VECTOR3& position, bool recalculate)
{
    path->MoveHandle(NamesOfHandle(numNames, handle), position, recalculate);
}

void MOBezier::ClickPoint(int numNames, const std::vector<int>& handle, const VECTOR3& position)
{
    path->SelectHandle(NamesOfHandle(numNames, handle), position);
}

void MOBezier::SaveWithType(boost::archive::text_oarchive& ar, unsigned int /*version*/) const
{
    const int code = MOTypeBezier;
    ar << code;
    Save(ar);
}

void MOBezier::SetColour(const VECTOR4& colour)
{
    path->SetColour(colour);
}

void MOBezier::SetStartPoint(const VECTOR3& point)
{
    path->MoveHandle({BezierHandleNode, 0}, point, true);
}

void MOBezier::SetEndPoint(const VECTOR3& point)
{
    path->MoveHandle({BezierHandleNode, path->GetNodeCount() - 1}, point, true);
}

void MOBezier::Save(boost::archive::text_oarchive& ar) const
{
    ar << *this;
}

// Drills older than format 0.9 store the curve object, then subset, counts and percentOfSet, with no header.
void MOBezier::Load(qvt::TextIArchive& ar)
{
    if (MotionSetQueries::FormatVersion() < kMotionCurrentFormatVersion) {
        auto curve = std::make_shared<Bezier>(false);
        ar >> *curve;
        path = curve;
        ar >> subset >> counts >> percentOfSet;
        return;
    }
    ar >> *this;
}

MotionObject& MOBezier::operator=(const MotionObject& other)
{
    if (&other == this)
        return *this;
    try {
        const MOBezier& curve = dynamic_cast<const MOBezier&>(other);
        if (!path)
            path = std::make_shared<Bezier>(true);
        *path = *curve.path;
        MotionObject::operator=(other);
    } catch (const std::bad_cast& e) {
        wxLogError("MotionObject::operator= - bad_cast: %s", e.what());
    }
    return *this;
}

MOBezier& MOBezier::operator=(const MOBezier& other)
{
    operator=(static_cast<const MotionObject&>(other));
    return *this;
}

void MOBezier::SetBezier(std::shared_ptr<Bezier> curve)
{
    if (!curve) {
        wxLogError("MOBezier::SetBezier New path is NULL");
        return;
    }
    path = std::move(curve);
}

// Archive form (class version 1): the path as a shared pointer to its curve (version 0: the curve object
// inline), then the MotionObject base object.
template <class Archive>
void MOBezier::save(Archive& ar, const unsigned int /*version*/) const
{
    const SharedCurveForm form{const_cast<std::shared_ptr<Bezier>*>(&path)};
    ar << form;
    ar << boost::serialization::base_object<MotionObject>(*this);
}

template <class Archive>
void MOBezier::load(Archive& ar, const unsigned int version)
{
    if (version == 0) {
        auto curve = std::make_shared<Bezier>(false);
        ar >> *curve;
        path = curve;
    } else {
        SharedCurveForm form{&path};
        ar >> form;
    }
    ar >> boost::serialization::base_object<MotionObject>(*this);
}

template void MOBezier::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MOBezier::load(qvt::TextIArchive&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(MOBezier)

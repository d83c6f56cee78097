#include "motion/MOBezier.h"

#include "foundation/BoostArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <wx/log.h>

#include <cstring>
#include <new>
#include <typeinfo>

namespace {

// The curve as the archive library stores a shared pointer: a class header of its own (class version 1, not
// tracked) and then the plain pointer to the curve. Curves are never tracked, so each stored path reads back as
// a curve of its own.
struct SharedCurveForm {
    const Bezier* saved = nullptr;
    std::shared_ptr<Bezier>* loaded = nullptr;

    template <class Archive>
    void save(Archive& ar, const unsigned int /*version*/) const
    {
        ar << saved;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int /*version*/)
    {
        Bezier* curve = nullptr;
        ar >> curve;
        if (curve)
            loaded->reset(curve);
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

// A new curve is two nodes at the origin joined by a line.
MOBezier::MOBezier() : MotionObject(MOTypeBezier), m_line() {}

MOBezier::MOBezier(std::shared_ptr<Bezier> curve) : MotionObject(MOTypeBezier), m_line()
{
    if (curve)
        prv_Take(std::move(curve));
}

MOBezier::~MOBezier()
{
    if (m_straight)
        m_line.~Straight();
    else
        path.~shared_ptr();
}

void MOBezier::prv_SetStraight(const Straight& line, bool autoAdjust)
{
    if (!m_straight) {
        path.~shared_ptr();
        new (&m_line) Straight(line);
        m_straight = true;
    } else {
        m_line = line;
    }
    m_autoAdjust = autoAdjust;
}

void MOBezier::prv_SetCurve(std::shared_ptr<Bezier> curve)
{
    if (m_straight) {
        m_line.~Straight();
        new (&path) std::shared_ptr<Bezier>(std::move(curve));
        m_straight = false;
    } else {
        path = std::move(curve);
    }
}

void MOBezier::prv_Take(std::shared_ptr<Bezier> curve)
{
    if (curve.use_count() == 1 && curve->IsPlainLine())
        prv_SetStraight(Straight{*curve->GetNodePosition(0), *curve->GetNodePosition(1), curve->GetColour()},
                        curve->GetAutoAdjust());
    else
        prv_SetCurve(std::move(curve));
}

std::shared_ptr<Bezier> MOBezier::prv_CurveNow() const
{
    if (m_straight)
        return Bezier::MakeLine(m_line.start, m_line.end, m_line.colour, m_autoAdjust);
    return path;
}

Bezier& MOBezier::prv_Curve()
{
    if (m_straight)
        prv_SetCurve(prv_CurveNow());
    return *path;
}

const std::shared_ptr<Bezier>& MOBezier::GetBezier() const
{
    // Objects of this kind are made only on the heap, never as constants.
    const_cast<MOBezier*>(this)->prv_Curve();
    return path;
}

void MOBezier::Recalculate()
{
    if (!m_straight)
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
    if (kind == curve.MemberEnd() || !kind->value.IsString() || std::strcmp(kind->value.GetString(), "bezier") != 0)
        return;
    if (m_straight) {
        std::shared_ptr<Bezier> read = prv_CurveNow();
        read->ImportJsonRapid(curve);
        prv_Take(std::move(read));
    } else {
        path->ImportJsonRapid(curve);
    }
}

void MOBezier::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    MotionObject::EmitJsonRapid(value, allocator);
    rapidjson::Value curve(rapidjson::kObjectType);
    prv_CurveNow()->EmitJsonRapid(curve, allocator, true);
    value.AddMember("path", curve, allocator);
}

float MOBezier::GetAngleAt(float pct) const
{
    if (m_straight)
        return Bezier::LineAngle(m_line.start, m_line.end);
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
    if (m_straight)
        return Bezier::LineLength(m_line.start, m_line.end);
    return path->GetLength();
}

float MOBezier::GetLengthBetween(float from, float to) const
{
    return GetLength() * (to - from);
}

// A cut at the very end leaves the curve without nodes; this object then stands at the end instead of losing its
// path. A straight move cuts its line as the curve would: the part before is a new line (automatic adjustment
// off, the colour of a new curve) from the start to the point at pct, this one keeps the rest; at or past the
// end the part before is all of it.
MotionObject::Ptr MOBezier::SplitAt(float pct)
{
    if (!m_straight) {
        const VECTOR3 end = path->GetPointAt(1.0f);
        auto before = std::make_shared<MOBezier>(path->SplitAtPercent(pct));
        if (path->GetNodeCount() < 2)
            path->SetNodes(std::vector<VECTOR3>{end, end});
        return before;
    }
    auto before = std::make_shared<MOBezier>();
    if (pct >= 1.0f) {
        before->prv_SetStraight(m_line, m_autoAdjust);
        m_line.start = m_line.end;
        return before;
    }
    const VECTOR3 cut = pct >= 0.0f ? Bezier::LinePointAt(m_line.start, m_line.end, pct) : m_line.start;
    before->prv_SetStraight(Straight{m_line.start, cut}, false);
    m_line.start = cut;
    return before;
}

VECTOR3 MOBezier::GetPointAt(float pct) const
{
    if (m_straight)
        return Bezier::LinePointAt(m_line.start, m_line.end, pct);
    return path->GetPointAt(pct);
}

void MOBezier::PrefetchPath(int depth, float pct) const
{
    if (!m_straight)
        path->Prefetch(depth, pct);
}

void MOBezier::MovePoint(int numNames, const std::vector<int>& handle, const VECTOR3& position, bool recalculate)
{
    prv_Curve().MoveHandle(NamesOfHandle(numNames, handle), position, recalculate);
}

void MOBezier::ClickPoint(int numNames, const std::vector<int>& handle, const VECTOR3& position)
{
    prv_Curve().SelectHandle(NamesOfHandle(numNames, handle), position);
}

void MOBezier::SaveWithType(boost::archive::text_oarchive& ar, unsigned int /*version*/) const
{
    const int code = MOTypeBezier;
    ar << code;
    Save(ar);
}

void MOBezier::SetColour(const VECTOR4& colour)
{
    if (m_straight)
        m_line.colour = colour;
    else
        path->SetColour(colour);
}

void MOBezier::SetStartPoint(const VECTOR3& point)
{
    if (m_straight)
        m_line.start = Bezier::NodeMovedTo(m_line.start, point.x, point.y);
    else
        path->MoveHandle({BezierHandleNode, 0}, point, true);
}

void MOBezier::SetEndPoint(const VECTOR3& point)
{
    if (m_straight)
        m_line.end = Bezier::NodeMovedTo(m_line.end, point.x, point.y);
    else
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
        prv_Take(std::move(curve));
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
        if (!m_straight) {
            // Whoever holds this object's curve sees the copy.
            *path = *curve.prv_CurveNow();
        } else if (curve.m_straight) {
            prv_SetStraight(curve.m_line, curve.m_autoAdjust);
        } else {
            prv_Take(std::make_shared<Bezier>(*curve.path));
        }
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
    prv_Take(std::move(curve));
}

// Archive form (class version 1): the path as a shared pointer to its curve (version 0: the curve object
// inline), then the MotionObject base object.
template <class Archive>
void MOBezier::save(Archive& ar, const unsigned int /*version*/) const
{
    const std::shared_ptr<Bezier> curve = prv_CurveNow();
    const SharedCurveForm form{curve.get(), nullptr};
    ar << form;
    ar << boost::serialization::base_object<MotionObject>(*this);
}

template <class Archive>
void MOBezier::load(Archive& ar, const unsigned int version)
{
    std::shared_ptr<Bezier> curve;
    if (version == 0) {
        curve = std::make_shared<Bezier>(false);
        ar >> *curve;
    } else {
        SharedCurveForm form{nullptr, &curve};
        ar >> form;
    }
    if (curve)
        prv_Take(std::move(curve));
    ar >> boost::serialization::base_object<MotionObject>(*this);
}

template void MOBezier::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MOBezier::load(qvt::TextIArchive&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(MOBezier)

/*
 * Keeps an ordered list of owned parts and passes drawing, flag changes and height queries on to
 * each of them. Copies are deep, made through each part's Clone. JSON carries only the plain Prop
 * parts, whereas the archive stores the whole list, including nested combined props up to a fixed
 * depth.
 */
#include "setdata/PropMulti.h"

#include "setdata/Prop.h"
#include "foundation/PointerListArchive.h"
#include "setdata/PropArchive.h"

#include <wx/log.h>

#include <algorithm>

namespace {

// The program never puts a combined prop inside another; a file that nests them deeply is damaged, and reading
// it would run out of stack.
constexpr int kDeepestNesting = 8;
// Counts the PropMulti loads now open on this thread; being per thread, loads running in parallel
// do not add to each other's depth.
thread_local int t_loadDepth = 0;
// More parts than any combined prop has: a larger count comes from a damaged file.
constexpr std::size_t kMostParts = 100000;

// Counting through an object's lifetime lowers the depth again even when a load ends with an
// exception.
struct LoadDepth {
    LoadDepth() { ++t_loadDepth; }
    ~LoadDepth() { --t_loadDepth; }
};

}  // namespace

PropMulti::PropMulti(const PropMulti& other) : PropBase()
{
    CopyParts(other);
}

PropMulti& PropMulti::operator=(const PropMulti& other)
{
    if (this != &other)
        CopyParts(other);
    return *this;
}

PropMulti::~PropMulti() = default;

void PropMulti::DeleteAllParts()
{
    m_parts.clear();
}

void PropMulti::CopyParts(const PropMulti& other)
{
    // The copies are finished before m_parts is replaced, so an exception while cloning leaves the
    // present parts untouched.
    std::vector<std::unique_ptr<PropBase>> copies;
    copies.reserve(other.m_parts.size());
    for (const auto& part : other.m_parts)
        copies.emplace_back(part->Clone());
    m_parts = std::move(copies);
}

void PropMulti::AddPart(std::unique_ptr<Prop> prop, float angle, const VECTOR3& position)
{
    if (!prop)
        return;
    // Placement has to be set before the move, which leaves prop empty. An existing angle and
    // position are overwritten.
    prop->SetAngle(angle);
    prop->SetPosition(position);
    m_parts.push_back(std::move(prop));
}

void PropMulti::RemovePart(int index)
{
    if (index < 0 || index >= GetNumberOfParts())
        return;
    // Later parts move down by one: after removing index 1 of 4, the former part 2 answers to
    // index 1.
    m_parts.erase(m_parts.begin() + index);
}

PropBase* PropMulti::GetProp(int index) const
{
    return index >= 0 && index < GetNumberOfParts() ? m_parts[index].get() : nullptr;
}

float PropMulti::GetStandHeightAt(const VECTOR2& point, const VECTOR2& origin, float baseAngle) const
{
    // Starting from 0 means the result is never negative, even if every part reports a height
    // below that.
    float highest = 0.0f;
    for (const auto& part : m_parts)
        highest = std::max(highest, part->GetStandHeightAt(point, origin, baseAngle));
    return highest;
}

bool PropMulti::IsStandable() const
{
    return !m_parts.empty() && m_parts.front()->IsStandable();
}

void PropMulti::SetStandable(bool standable)
{
    for (const auto& part : m_parts)
        part->SetStandable(standable);
}

void PropMulti::Draw2D(wxDC& dc, bool plain, bool selected, float baseAngle, const wxPoint& canvasOffset) const
{
    for (const auto& part : m_parts)
        part->Draw2D(dc, plain, selected, baseAngle, canvasOffset);
}

void PropMulti::Draw(int pass, bool highlighted, const VECTOR3& highlightColour, float lineWidth)
{
    for (const auto& part : m_parts)
        part->Draw(pass, highlighted, highlightColour, lineWidth);
}

void PropMulti::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    rapidjson::Value props(rapidjson::kArrayType);
    for (const auto& part : m_parts) {
        // Only Prop has EmitMembersJsonRapid, which writes the bare members; EmitJsonRapid would
        // wrap each part in a "props" array of its own.
        const auto* single = dynamic_cast<const Prop*>(part.get());
        if (!single) {
            wxLogDebug("PropMulti::EmitJsonRapid - a part that is itself combined is not written");
            continue;
        }
        rapidjson::Value element(rapidjson::kObjectType);
        single->EmitMembersJsonRapid(element, allocator);
        props.PushBack(element, allocator);
    }
    object.AddMember("props", props, allocator);
}

void PropMulti::LoadJsonRapid(const rapidjson::Value& value)
{
    if (!value.IsArray())
        return;
    // Existing parts stay, so loading twice doubles them; a caller wanting a replacement calls
    // DeleteAllParts first.
    for (const rapidjson::Value& element : value.GetArray()) {
        if (!element.IsObject())
            continue;
        auto part = std::make_unique<Prop>();
        part->LoadJsonRapid(element);
        m_parts.push_back(std::move(part));
    }
}

template <class Archive>
void PropMulti::save(Archive& ar, const unsigned int /*version*/) const
{
    // The list goes before the base part, and load must read them in that order.
    qvt::SaveOwnedList(ar, m_parts);
    ar << boost::serialization::base_object<PropBase>(*this);
}

template <class Archive>
void PropMulti::load(Archive& ar, const unsigned int /*version*/)
{
    const LoadDepth depth;
    // The depth already includes this load, so eight levels pass and the ninth throws, before its
    // own parts are deleted.
    if (t_loadDepth > kDeepestNesting)
        boost::serialization::throw_exception(boost::archive::archive_exception(
            boost::archive::archive_exception::other_exception, "PropMulti nested too deeply"));
    DeleteAllParts();
    // The limit bounds the part count a file may state.
    qvt::LoadOwnedList(ar, m_parts, kMostParts);
    ar >> boost::serialization::base_object<PropBase>(*this);
}

template <class Archive>
void PropMulti::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

QVT_PROP_ARCHIVE(PropMulti)
// Files of other builds state versions up to 4 for the same layout.
QVT_ARCHIVE_READS_VERSION_UP_TO(PropMulti, 4)

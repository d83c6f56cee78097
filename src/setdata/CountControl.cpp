#include "setdata/CountControl.h"

#include "setdata/CountEvent.h"
#include "setdata/CountEventArchive.h"
#include "setdata/CountEventState.h"
#include "setdata/EventEdits.h"

#include "foundation/PointerListArchive.h"
#include "foundation/Prefetch.h"

#include <boost/serialization/map.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/utility.hpp>
#include <wx/log.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// One entry for every count a set can have; a longer list comes from a damaged file.
constexpr std::size_t kMostEntries = std::size_t(std::numeric_limits<unsigned short>::max()) + 1;

bool FitsCount(long value)
{
    return value >= std::numeric_limits<short>::min() && value <= std::numeric_limits<short>::max();
}

} // namespace

CountControl::CountControl()
{
    qvt::EventEdits::Note();
    m_counts.emplace_back(0, std::make_unique<CountObject>(0));
}

CountControl::CountControl(const CountControl& other)
{
    qvt::EventEdits::Note();
    m_counts.reserve(other.m_counts.size());
    for (const auto& entry : other.m_counts)
        m_counts.emplace_back(entry.first, std::make_unique<CountObject>(*entry.second));
}

CountControl& CountControl::operator=(const CountControl& source)
{
    if (this == &source)
        return *this;
    qvt::EventEdits::Note();
    ClearAll();
    m_counts.reserve(source.m_counts.size());
    for (const auto& entry : source.m_counts)
        m_counts.emplace_back(entry.first, std::make_unique<CountObject>(*entry.second));
    return *this;
}

CountControl::~CountControl()
{
    qvt::EventEdits::Note();
}

void CountControl::ClearAll()
{
    qvt::EventEdits::Note();
    m_counts.clear();
}

CountControl::CountMap::iterator CountControl::prv_Lower(short count)
{
    return std::lower_bound(m_counts.begin(), m_counts.end(), count,
                            [](const Entry& entry, short value) { return entry.first < value; });
}

CountControl::CountMap::const_iterator CountControl::prv_Lower(short count) const
{
    return const_cast<CountControl*>(this)->prv_Lower(count);
}

CountControl::CountMap::iterator CountControl::prv_Upper(short count)
{
    return std::upper_bound(m_counts.begin(), m_counts.end(), count,
                            [](short value, const Entry& entry) { return value < entry.first; });
}

CountControl::CountMap::const_iterator CountControl::prv_Upper(short count) const
{
    return const_cast<CountControl*>(this)->prv_Upper(count);
}

void CountControl::prv_Put(short count, std::unique_ptr<CountObject> object)
{
    qvt::EventEdits::Note();
    const auto it = prv_Lower(count);
    if (it != m_counts.end() && it->first == count)
        it->second = std::move(object);
    else
        m_counts.emplace(it, count, std::move(object));
}

CountObject* CountControl::GetCountObject(short count) const
{
    const auto it = prv_Lower(count);
    return it == m_counts.end() || it->first != count ? nullptr : it->second.get();
}

CountObject* CountControl::GetOrCreateCountObject(short count)
{
    // The caller may add events to the entry.
    qvt::EventEdits::Note();
    auto it = prv_Lower(count);
    if (it == m_counts.end() || it->first != count)
        it = m_counts.emplace(it, count, nullptr);
    if (!it->second)
        it->second = std::make_unique<CountObject>(count);
    return it->second.get();
}

void CountControl::AddEvent(short count, CountEvent::Ptr event)
{
    if (event)
        GetOrCreateCountObject(count)->AddEvent(std::move(event));
}

void CountControl::SetEquipmentChange(short count, int equipmentId)
{
    GetOrCreateCountObject(count)->SetEquipmentChange(equipmentId);
}

void CountControl::RemoveEvent(int type, short count)
{
    const auto it = prv_Lower(count);
    if (it == m_counts.end() || it->first != count)
        return;
    qvt::EventEdits::Note();
    it->second->RemoveEventOfType(type);
    if (!it->second->HasEvents())
        m_counts.erase(it);
}

void CountControl::RemoveEventsOfType(int type)
{
    qvt::EventEdits::Note();
    for (auto it = m_counts.begin(); it != m_counts.end();) {
        CountObject* object = it->second.get();
        if (object->HasEvent(type)) {
            object->RemoveEventOfType(type);
            if (!object->HasEvents()) {
                it = m_counts.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void CountControl::RemoveCount(short count)
{
    const auto it = prv_Lower(count);
    if (it == m_counts.end() || it->first != count)
        return;
    qvt::EventEdits::Note();
    m_counts.erase(it);
}

bool CountControl::HasEvent(int type, short count) const
{
    const CountObject* object = GetCountObject(count);
    return object && object->HasEvent(type);
}

bool CountControl::HasEventAfter(int type, short count) const
{
    for (auto it = prv_Upper(count); it != m_counts.end(); ++it)
        if (it->second->HasEvent(type))
            return true;
    return false;
}

bool CountControl::FindPreviousEvent(int type, short count, short& foundCount) const
{
    if (m_counts.empty())
        return false;
    // -1 searches from the end: below the last entry's count + 1.
    auto it = count == -1 ? m_counts.cend() : prv_Lower(count);
    while (it != m_counts.begin()) {
        --it;
        if (it->second->HasEvent(type)) {
            foundCount = it->first;
            return true;
        }
    }
    return false;
}

CountObject* CountControl::GetCountObjectAtOrBefore(short count) const
{
    auto it = prv_Upper(count);
    if (it == m_counts.begin())
        return nullptr;
    return (--it)->second.get();
}

CountEvent* CountControl::GetEvent(short count, int type) const
{
    const CountObject* object = GetCountObjectAtOrBefore(count);
    return object ? object->GetEvent(type) : nullptr;
}

float CountControl::GetLowerBodyAngle(short count) const
{
    const CountObject* object = GetCountObjectAtOrBefore(count);
    return object ? object->GetLowerBodyAngle() : 0.0f;
}

float CountControl::GetUpperBodyAngle(short count) const
{
    const CountObject* object = GetCountObjectAtOrBefore(count);
    return object ? object->GetUpperBodyAngle() : 0.0f;
}

int CountControl::GetEquipment(short count) const
{
    const CountObject* object = GetCountObjectAtOrBefore(count);
    return object ? object->GetEquipment() : 0;
}

int CountControl::GetLastCount() const
{
    if (m_counts.empty())
        return -1;
    return static_cast<unsigned short>(m_counts.back().first);
}

void CountControl::GetCurrentStatus(short count, CountEventState& state, bool playing) const
{
    if (const CountObject* object = GetCountObject(count))
        object->GetCurrentStatus(state, playing);
}

void CountControl::ApplyCounts(short from, short to, CountEventState& state, bool playing) const
{
    if (from > to)
        return;
    const auto end = prv_Upper(to);
    for (auto it = prv_Lower(from); it != end; ++it)
        if (it->second)
            it->second->GetCurrentStatus(state, playing);
}

bool CountControl::HasEventsBetween(short from, short to) const
{
    if (from > to)
        return false;
    const auto end = prv_Upper(to);
    for (auto it = prv_Lower(from); it != end; ++it)
        if (it->second && it->second->HasEvents())
            return true;
    return false;
}

int CountControl::GetFirstEventCount() const
{
    for (const auto& [count, object] : m_counts)
        if (object && object->HasEvents())
            return count;
    return kNoEvents;
}

void CountControl::Prefetch(int depth) const
{
    if (m_counts.empty())
        return;
    const auto first = m_counts.begin();
    if (depth == 0)
        qvt::PrefetchLine(&*first);
    else if (depth == 1)
        qvt::PrefetchLine(first->second.get());
}

bool CountControl::GetPerformanceEventTally(short count, PerformanceEventTallySink& tally) const
{
    const CountObject* object = GetCountObject(count);
    return object ? object->GetPerformanceEventTally(tally) : false;
}

CountEvent::Ptr CountControl::CloneEvent(const CountEvent& event)
{
    return event.Clone();
}

CountEvent::Ptr CountControl::CreateCountEvent(const wxString& typeName)
{
    static const char* const kNames[] = {"angleUpperBody",    "angleLowerBody", "equipmentChange",
                                         "animationEvent",    "equipmentPose",  "marchingTechnique",
                                         "uniformChange",     "equipmentTexture"};
    for (const char* name : kNames)
        if (typeName == name)
            return CountEvent::CreateDefaultEvent(CountEvent::GetCountEventType(typeName));
    wxLogError("type Defaulted in CreateCountEvent(wxString type=%s) ", typeName);
    return nullptr;
}

void CountControl::CopyRange(short fromCount, short toCount, const CountControl& source)
{
    // Copying a control's own range onto itself leaves it as it is.
    if (&source == this || fromCount > toCount)
        return;
    qvt::EventEdits::Note();
    auto at = m_counts.erase(prv_Lower(fromCount), prv_Upper(toCount));
    const auto end = source.prv_Upper(toCount);
    for (auto it = source.prv_Lower(fromCount); it != end; ++it)
        at = std::next(m_counts.emplace(at, it->first, std::make_unique<CountObject>(*it->second)));
}

void CountControl::AppendFrom(const CountControl& source, short offset)
{
    if (&source == this)
        return;
    for (const auto& entry : source.m_counts) {
        const long newCount = static_cast<long>(entry.first) + offset;
        if (!FitsCount(newCount)) {
            wxLogWarning("CountControl::AppendFrom: count %ld is beyond the counts of a set; its events are "
                         "dropped", newCount);
            continue;
        }
        auto copy = std::make_unique<CountObject>(*entry.second);
        copy->SetCount(static_cast<short>(newCount));
        prv_Put(static_cast<short>(newCount), std::move(copy));
    }
}

void CountControl::ImportJsonRapid(const rapidjson::Value& array)
{
    if (!array.IsArray())
        return;
    // A count element naming several kinds adds them in this order.
    static const char* const kReadOrder[] = {"marchingTechnique", "equipmentChange", "equipmentTexture",
                                             "animationEvent",    "equipmentPose",   "uniformChange",
                                             "angleUpperBody",    "angleLowerBody"};
    for (const rapidjson::Value& element : array.GetArray()) {
        if (!element.IsObject())
            continue;
        const auto count = element.FindMember("count");
        if (count == element.MemberEnd() || !count->value.IsInt() || !FitsCount(count->value.GetInt()))
            continue;
        const auto events = element.FindMember("events");
        if (events == element.MemberEnd() || !events->value.IsArray())
            continue;
        const short at = static_cast<short>(count->value.GetInt());
        for (const rapidjson::Value& eventObject : events->value.GetArray()) {
            if (!eventObject.IsObject())
                continue;
            for (const char* name : kReadOrder) {
                const auto member = eventObject.FindMember(name);
                if (member == eventObject.MemberEnd() || !member->value.IsObject())
                    continue;
                CountEvent::Ptr event = CountEvent::CreateDefaultEvent(CountEvent::GetCountEventType(name));
                event->ImportJsonRapid(eventObject);
                AddEvent(at, std::move(event));
            }
        }
    }
}

void CountControl::EmitJsonRapid(rapidjson::Value& array, rapidjson::Document::AllocatorType& allocator) const
{
    array.SetArray();
    for (const auto& entry : m_counts) {
        if (!entry.second->HasEvents())
            continue;
        rapidjson::Value object(rapidjson::kObjectType);
        object.AddMember("count", static_cast<int>(entry.first), allocator);
        rapidjson::Value events(rapidjson::kArrayType);
        entry.second->EmitJsonRapid(events, allocator);
        object.AddMember("events", events, allocator);
        array.PushBack(object, allocator);
    }
}

template <class Archive>
void CountControl::save(Archive& ar, const unsigned int /*version*/) const
{
    // Written as the library writes a map of raw pointers, which is what files have always held.
    std::map<short, CountObject*> counts;
    for (const auto& entry : m_counts)
        counts.emplace_hint(counts.end(), entry.first, entry.second.get());
    ar << counts;
}

template <class Archive>
void CountControl::load(Archive& ar, const unsigned int version)
{
    ClearAll();
    // Every object read is owned at once; an object the file names twice (a back reference) is owned once, under
    // its first count. On an error the objects read so far are dropped.
    std::vector<CountObject*> objects;
    std::vector<std::pair<short, CountObject*>> entries;
    const auto own = [&objects, &entries]() {
        for (CountObject* object : objects)
            entries.emplace_back(object ? object->GetCount() : 0, object);
        // A single entry (the usual list) cannot repeat an object.
        std::set<const CountObject*> seen;
        std::vector<std::pair<short, std::unique_ptr<CountObject>>> owned;
        owned.reserve(entries.size());
        for (const auto& entry : entries)
            if (entry.second && (entries.size() == 1 || seen.insert(entry.second).second))
                owned.emplace_back(entry.first, entry.second);
        return owned;
    };
    try {
        if (version == 0) {
            qvt::PointerList<CountObject> read(objects, kMostEntries);
            ar >> read;
        } else {
            // The layout of a map, put in one by one so that a count twice leaks nothing.
            qvt::BoundedList<std::pair<short, CountObject*>> read(entries, kMostEntries);
            ar >> read;
        }
    } catch (...) {
        own();
        throw;
    }
    for (auto& entry : own())
        prv_Put(entry.first, std::move(entry.second));
    qvt::EventEdits::Note();
}

template <class Archive>
void CountControl::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template void CountControl::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CountControl::serialize(qvt::TextIArchive&, const unsigned int);

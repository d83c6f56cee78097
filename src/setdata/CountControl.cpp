/*
 * Keeps the events of one performer as a list of count objects sorted by count, each count at most
 * once, and answers questions about a count or a range. A new control has no list of its own: it
 * points at the list of a shared, empty entry of count 0, one per set memory, counted by its
 * holders. Methods that change the list first call prv_Edit to get an own list, and prv_Own before
 * writing to an object; those that remove or replace entries end with prv_Settle, which returns to
 * the shared start or to no list.
 */
#include "setdata/CountControl.h"

#include "setdata/CountEvent.h"
#include "setdata/CountEventArchive.h"
#include "setdata/CountEventState.h"
#include "setdata/EventEdits.h"

#include "foundation/PointerListArchive.h"
#include "foundation/Prefetch.h"
#include "foundation/SetMemory.h"

#include <boost/serialization/map.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/utility.hpp>
#include <wx/log.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace {

// The empty objects written in place of the shared one (CountControl::save), kept by the archive.
struct StandIns {
    // Held by pointer, so the objects keep their addresses when the vector grows; the archive
    // relies on those addresses.
    std::vector<std::unique_ptr<CountObject>> objects;
};

// One entry for every count a set can have; a longer list comes from a damaged file.
constexpr std::size_t kMostEntries = std::size_t(std::numeric_limits<unsigned short>::max()) + 1;

// Takes a long so that a sum or a JSON number is tested before it is cut to a short: 40000 fails
// here instead of turning into -25536.
bool FitsCount(long value)
{
    return value >= std::numeric_limits<short>::min() && value <= std::numeric_limits<short>::max();
}

} // namespace

// ---- The shared start --------------------------------------------------------------------------------------------

// The empty entry of count 0 of every control of one set's memory: the object, and the list holding it alone.
// Held by each control whose list it is and by each own list whose entry of count 0 is it.
struct CountControl::SharedStart : CountObject {
    explicit SharedStart(int memory_) : CountObject(Shared{}), memory(memory_)
    {
        list.emplace_back(0, OwnedObject(this));
    }
    // Without the release, destroying the list would run ObjectRelease and so prv_LetGo again,
    // which would lock g_startsLock a second time while the outer prv_LetGo still holds it.
    ~SharedStart()
    {
        // The list's entry is this object, which no one owns.
        (void)list.front().second.release();
    }
    // A copy would hold a list whose entry points at the other start.
    SharedStart(const SharedStart&) = delete;
    SharedStart& operator=(const SharedStart&) = delete;

    CountMap list;
    // The number of holds, changed only under g_startsLock; each prv_Hold needs exactly one
    // prv_LetGo.
    std::size_t holders = 0;
    // The index of this start in g_starts, by which prv_LetGo finds the slot to clear.
    int memory;
};

namespace {

// Guards the slots of g_starts and the holder counts of the starts in them.
std::mutex g_startsLock;
// The shared starts by the memory of their controls (SetMemory::SetOf), 0 the general heap.
CountObject* g_starts[qvt::SetMemory::kPerformers + 1] = {};

} // namespace

// Adds one hold on the start that belongs to the memory the holder lies in, making the start on
// first use. The caller must hand the hold to a list pointer or to an entry.
CountControl::SharedStart& CountControl::prv_Hold(const void* holder)
{
    const int memory = qvt::SetMemory::SetOf(holder);
    std::lock_guard<std::mutex> lock(g_startsLock);
    if (!g_starts[memory]) {
        // In the memory of the controls that share it, where a step reads them.
        qvt::SetMemoryScope scope(memory);
        g_starts[memory] = new SharedStart(memory);
    }
    auto& start = static_cast<SharedStart&>(*g_starts[memory]);
    ++start.holders;
    return start;
}

void CountControl::prv_LetGo(SharedStart& start)
{
    std::lock_guard<std::mutex> lock(g_startsLock);
    if (--start.holders != 0)
        return;
    // The slot is cleared under the lock and before the delete, so the next prv_Hold makes a new
    // start instead of finding a dead one.
    g_starts[start.memory] = nullptr;
    delete &start;
}

// The deleter of the entries: dropping an entry gives back a hold on the shared object but
// destroys an own one, so erasing or replacing entries needs no special case.
void CountControl::ObjectRelease::operator()(CountObject* object) const
{
    if (object && object->IsShared())
        prv_LetGo(static_cast<SharedStart&>(*object));
    else
        delete object;
}

bool CountControl::prv_SharesStart() const
{
    if (!m_list || m_list->size() != 1 || !m_list->front().second || !m_list->front().second->IsShared())
        return false;
    // An own list may also hold just the shared object; only the address of the list tells the two
    // cases apart.
    return &static_cast<const SharedStart&>(*m_list->front().second).list == m_list;
}

const CountControl::CountMap& CountControl::prv_Entries() const
{
    static const CountMap kNone;
    return m_list ? *m_list : kNone;
}

// Gives a list that may be changed without touching other controls. Its entry of count 0 may still
// be the shared object, so writing to an object needs prv_Own as well.
CountControl::CountMap& CountControl::prv_Edit()
{
    if (!m_list) {
        m_list = new CountMap;
    } else if (prv_SharesStart()) {
        // The list's hold on the shared start passes to the own list's entry.
        auto* own = new CountMap;
        // No prv_Hold here, since the hold only changes its owner: with 5 holders before, there
        // are 5 after.
        own->emplace_back(0, OwnedObject(m_list->front().second.get()));
        m_list = own;
    }
    return *m_list;
}

// Brings the list back to its smallest form after a change. Iterators and references into the list
// must not be used after it.
void CountControl::prv_Settle()
{
    if (!m_list || prv_SharesStart())
        return;
    // No entries at all is kept as a null list, which differs from the shared start: that one has
    // an entry of count 0.
    if (m_list->empty()) {
        delete m_list;
        m_list = nullptr;
    } else if (m_list->size() == 1 && m_list->front().first == 0 && m_list->front().second &&
               m_list->front().second->IsShared()) {
        // Back to the shared start alone: its list takes the entry's hold.
        auto& start = static_cast<SharedStart&>(*m_list->front().second.release());
        delete m_list;
        m_list = &start.list;
    }
}

void CountControl::prv_Drop()
{
    // An own list is deleted with its entries, whose deleter gives back any hold; a null list
    // needs nothing.
    if (prv_SharesStart())
        prv_LetGo(static_cast<SharedStart&>(*m_list->front().second));
    else
        delete m_list;
    m_list = nullptr;
}

CountObject* CountControl::prv_Own(Entry& entry) const
{
    // Call this only on an entry of an own list, after prv_Edit. On the shared start's list it
    // would replace the object under all its holders.
    if (entry.second && entry.second->IsShared()) {
        qvt::EventEdits::Note();
        // The assignment gives back the hold on the shared object through the entry's deleter.
        entry.second = std::make_unique<CountObject>(entry.first);
    }
    return entry.second.get();
}

CountControl::OwnedObject CountControl::prv_CopyOf(const CountObject& object) const
{
    // The hold is taken for this control's memory, which may have another start than the source's.
    if (object.IsShared())
        return OwnedObject(&prv_Hold(this));
    return std::make_unique<CountObject>(object);
}

// Overwrites m_list without dropping it, so operator= calls ClearAll first.
void CountControl::prv_CopyEntries(const CountControl& other)
{
    if (!other.m_list)
        return;
    if (other.prv_SharesStart()) {
        m_list = &prv_Hold(this).list;
        return;
    }
    m_list = new CountMap;
    m_list->reserve(other.m_list->size());
    for (const auto& entry : *other.m_list)
        m_list->emplace_back(entry.first, prv_CopyOf(*entry.second));
}

// ---- The control --------------------------------------------------------------------------------------------------

CountControl::CountControl()
{
    qvt::EventEdits::Note();
    m_list = &prv_Hold(this).list;
}

CountControl::CountControl(const CountControl& other)
{
    qvt::EventEdits::Note();
    prv_CopyEntries(other);
}

CountControl& CountControl::operator=(const CountControl& source)
{
    // Without this test ClearAll would empty the source before it is copied.
    if (this == &source)
        return *this;
    qvt::EventEdits::Note();
    ClearAll();
    prv_CopyEntries(source);
    return *this;
}

CountControl::~CountControl()
{
    qvt::EventEdits::Note();
    prv_Drop();
}

// Leaves no entries at all, not even the empty one of count 0 that a new control has.
void CountControl::ClearAll()
{
    qvt::EventEdits::Note();
    prv_Drop();
}

const CountControl::CountMap& CountControl::GetCountObjects() const
{
    return prv_Entries();
}

// The first entry at or after the count, which is also where a new entry of that count goes to
// keep the list sorted.
CountControl::CountMap::iterator CountControl::prv_Lower(CountMap& list, short count)
{
    return std::lower_bound(list.begin(), list.end(), count,
                            [](const Entry& entry, short value) { return entry.first < value; });
}

CountControl::CountMap::const_iterator CountControl::prv_Lower(const CountMap& list, short count)
{
    // The cast only lets both forms share one search; the list is not written.
    return prv_Lower(const_cast<CountMap&>(list), count);
}

CountControl::CountMap::iterator CountControl::prv_Upper(CountMap& list, short count)
{
    return std::upper_bound(list.begin(), list.end(), count,
                            [](short value, const Entry& entry) { return value < entry.first; });
}

CountControl::CountMap::const_iterator CountControl::prv_Upper(const CountMap& list, short count)
{
    return prv_Upper(const_cast<CountMap&>(list), count);
}

const CountControl::Entry* CountControl::prv_Find(short count) const
{
    const CountMap& list = prv_Entries();
    const auto it = prv_Lower(list, count);
    return it == list.end() || it->first != count ? nullptr : &*it;
}

// With entries 0, 8 and 16, count 10 finds 16 as the next later entry and steps back to 8; count
// -1 finds the beginning and gives null.
const CountControl::Entry* CountControl::prv_FindAtOrBefore(short count) const
{
    const CountMap& list = prv_Entries();
    auto it = prv_Upper(list, count);
    return it == list.begin() ? nullptr : &*--it;
}

// Takes over the object, replacing the one at that count if there is one; a hold on the shared
// start may come in the same way.
void CountControl::prv_Put(short count, OwnedObject object)
{
    qvt::EventEdits::Note();
    CountMap& list = prv_Edit();
    const auto it = prv_Lower(list, count);
    if (it != list.end() && it->first == count)
        it->second = std::move(object);
    else
        list.emplace(it, count, std::move(object));
    prv_Settle();
}

CountObject* CountControl::GetCountObject(short count) const
{
    // Tested before prv_Edit, so that asking for a count without an entry leaves the list shared.
    if (!prv_Find(count))
        return nullptr;
    // The caller may write to the entry: the list and the object become the control's own.
    CountMap& list = const_cast<CountControl*>(this)->prv_Edit();
    return prv_Own(*prv_Lower(list, count));
}

// The reading form of GetCountObject: it keeps the sharing, and the result may be the shared
// object.
const CountObject* CountControl::FindCountObject(short count) const
{
    const Entry* entry = prv_Find(count);
    return entry ? entry->second.get() : nullptr;
}

CountObject* CountControl::GetOrCreateCountObject(short count)
{
    // The caller may add events to the entry.
    qvt::EventEdits::Note();
    CountMap& list = prv_Edit();
    // On a new control, count 8 gives a list of the shared entry 0 and a fresh entry 8; count 0
    // finds the shared entry, which prv_Own then replaces.
    auto it = prv_Lower(list, count);
    if (it == list.end() || it->first != count)
        it = list.emplace(it, count, nullptr);
    if (!it->second)
        it->second = std::make_unique<CountObject>(count);
    return prv_Own(*it);
}

void CountControl::AddEvent(short count, CountEvent::Ptr event)
{
    // A null event is ignored and makes no entry.
    if (event)
        GetOrCreateCountObject(count)->AddEvent(std::move(event));
}

void CountControl::SetEquipmentChange(short count, int equipmentId)
{
    GetOrCreateCountObject(count)->SetEquipmentChange(equipmentId);
}

void CountControl::RemoveEvent(int type, short count)
{
    const Entry* found = prv_Find(count);
    if (!found)
        return;
    qvt::EventEdits::Note();
    CountMap& list = prv_Edit();
    const auto it = prv_Lower(list, count);
    // Asking first keeps the shared object from being replaced by an own one for nothing.
    if (it->second->HasEvent(type))
        prv_Own(*it)->RemoveEventOfType(type);
    // An entry that was empty before goes as well: on a new control, removing from count 0 leaves
    // no entries, and GetLastCount changes from 0 to -1.
    if (!it->second->HasEvents())
        list.erase(it);
    prv_Settle();
}

void CountControl::RemoveEventsOfType(int type)
{
    qvt::EventEdits::Note();
    // The shared start has no events to remove.
    if (!m_list || prv_SharesStart())
        return;
    for (auto it = m_list->begin(); it != m_list->end();) {
        CountObject* object = it->second.get();
        if (object->HasEvent(type)) {
            // No prv_Own is needed, because a shared object has no events and never passes the
            // test above.
            object->RemoveEventOfType(type);
            if (!object->HasEvents()) {
                // The erase gives the entry that follows, so the step at the end of the loop must
                // be skipped.
                it = m_list->erase(it);
                continue;
            }
        }
        ++it;
    }
    prv_Settle();
}

void CountControl::RemoveCount(short count)
{
    if (!prv_Find(count))
        return;
    qvt::EventEdits::Note();
    CountMap& list = prv_Edit();
    list.erase(prv_Lower(list, count));
    prv_Settle();
}

bool CountControl::HasEvent(int type, short count) const
{
    const Entry* entry = prv_Find(count);
    return entry && entry->second->HasEvent(type);
}

// Looks strictly after the count; an event at the count itself does not matter.
bool CountControl::HasEventAfter(int type, short count) const
{
    const CountMap& list = prv_Entries();
    for (auto it = prv_Upper(list, count); it != list.end(); ++it)
        if (it->second->HasEvent(type))
            return true;
    return false;
}

bool CountControl::FindPreviousEvent(int type, short count, short& foundCount) const
{
    const CountMap& list = prv_Entries();
    if (list.empty())
        return false;
    // -1 searches from the end: below the last entry's count + 1.
    auto it = count == -1 ? list.cend() : prv_Lower(list, count);
    // Looks strictly before the count: with entries 0, 8 and 16, a search from 8 begins at 0.
    // foundCount is written only on success.
    while (it != list.begin()) {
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
    const Entry* entry = prv_FindAtOrBefore(count);
    // Goes through GetCountObject because the result can be written to, so even this const call
    // may give the control its own list.
    return entry ? GetCountObject(entry->first) : nullptr;
}

// Asks only the nearest entry: with entries 0 and 8, count 10 asks 8 and does not go back to 0
// when 8 lacks the type.
CountEvent* CountControl::GetEvent(short count, int type) const
{
    const Entry* entry = prv_FindAtOrBefore(count);
    return entry ? entry->second->GetEvent(type) : nullptr;
}

float CountControl::GetLowerBodyAngle(short count) const
{
    const Entry* entry = prv_FindAtOrBefore(count);
    return entry ? entry->second->GetLowerBodyAngle() : 0.0f;
}

float CountControl::GetUpperBodyAngle(short count) const
{
    const Entry* entry = prv_FindAtOrBefore(count);
    return entry ? entry->second->GetUpperBodyAngle() : 0.0f;
}

int CountControl::GetEquipment(short count) const
{
    const Entry* entry = prv_FindAtOrBefore(count);
    return entry ? entry->second->GetEquipment() : 0;
}

int CountControl::GetLastCount() const
{
    const CountMap& list = prv_Entries();
    if (list.empty())
        return -1;
    // Read as unsigned, a stored -5536 is given as 60000; the result lies in 0 to 65535, so -1 can
    // only mean no entries.
    return static_cast<unsigned short>(list.back().first);
}

void CountControl::GetCurrentStatus(short count, CountEventState& state, bool playing) const
{
    if (const Entry* entry = prv_Find(count))
        entry->second->GetCurrentStatus(state, playing);
}

// Applies the entries of both end counts and those between in rising order, so later counts act on
// the state left by earlier ones.
void CountControl::ApplyCounts(short from, short to, CountEventState& state, bool playing) const
{
    // With from 9, to 3 and one entry at 5, the loop would start behind its end and run out of the
    // list.
    if (from > to)
        return;
    const CountMap& list = prv_Entries();
    const auto end = prv_Upper(list, to);
    for (auto it = prv_Lower(list, from); it != end; ++it)
        if (it->second)
            it->second->GetCurrentStatus(state, playing);
}

bool CountControl::HasEventsBetween(short from, short to) const
{
    if (from > to)
        return false;
    const CountMap& list = prv_Entries();
    const auto end = prv_Upper(list, to);
    for (auto it = prv_Lower(list, from); it != end; ++it)
        if (it->second && it->second->HasEvents())
            return true;
    return false;
}

// Empty entries are passed over, so a new control gives kNoEvents and not 0.
int CountControl::GetFirstEventCount() const
{
    for (const auto& [count, object] : prv_Entries())
        if (object && object->HasEvents())
            return count;
    return kNoEvents;
}

void CountControl::Prefetch(int depth) const
{
    // The list holds its first entry in place.
    if (!m_list)
        return;
    // Depth 1 reads the list itself to find its first object, so depth 0 is meant to come before
    // it; other depths do nothing.
    if (depth == 0)
        qvt::PrefetchObject(m_list);
    else if (depth == 1 && !m_list->empty())
        qvt::PrefetchLine(m_list->front().second.get());
}

bool CountControl::GetPerformanceEventTally(short count, PerformanceEventTallySink& tally) const
{
    const Entry* entry = prv_Find(count);
    return entry ? entry->second->GetPerformanceEventTally(tally) : false;
}

CountEvent::Ptr CountControl::CloneEvent(const CountEvent& event)
{
    return event.Clone();
}

CountEvent::Ptr CountControl::CreateCountEvent(const wxString& typeName)
{
    // A name outside this list is logged and gives null, so a new event type must be added here
    // too.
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
    CountMap& list = prv_Edit();
    // Both end counts are included. With own counts 0, 4, 8, 12, source counts 0, 6, 20 and the
    // range 4 to 8, the erase leaves 0 and 12 with the place at 12, and the copy of 6 goes in
    // before it.
    auto at = list.erase(prv_Lower(list, fromCount), prv_Upper(list, toCount));
    const CountMap& from = source.prv_Entries();
    const auto end = prv_Upper(from, toCount);
    for (auto it = prv_Lower(from, fromCount); it != end; ++it)
        at = std::next(list.emplace(at, it->first, prv_CopyOf(*it->second)));
    prv_Settle();
}

void CountControl::AppendFrom(const CountControl& source, short offset)
{
    // prv_Put would change the very list the loop runs over.
    if (&source == this)
        return;
    for (const auto& entry : source.prv_Entries()) {
        // Added as long so the limit can be seen: 32000 + 1000 is 33000, above 32767, and is
        // dropped.
        const long newCount = static_cast<long>(entry.first) + offset;
        if (!FitsCount(newCount)) {
            wxLogWarning("CountControl::AppendFrom: count %ld is beyond the counts of a set; its events are "
                         "dropped", newCount);
            continue;
        }
        // An offset of 0 needs no new count, so the shared empty entry can stay shared.
        if (newCount == entry.first) {
            prv_Put(entry.first, prv_CopyOf(*entry.second));
            continue;
        }
        // The object carries its count too, so a moved entry needs an own object with the new
        // count; an entry already at that count is replaced.
        auto copy = std::make_unique<CountObject>(*entry.second);
        copy->SetCount(static_cast<short>(newCount));
        prv_Put(static_cast<short>(newCount), std::move(copy));
    }
}

// Adds to the events already here and does not clear them. An element without a fitting integer
// count or an events array is skipped, and an empty events array makes no entry.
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
                // Gets the whole event object, not the member found, since the event looks up its
                // own member by its type name.
                event->ImportJsonRapid(eventObject);
                AddEvent(at, std::move(event));
            }
        }
    }
}

void CountControl::EmitJsonRapid(rapidjson::Value& array, rapidjson::Document::AllocatorType& allocator) const
{
    array.SetArray();
    for (const auto& entry : prv_Entries()) {
        // Empty entries are not written, so they are missing after reading the JSON back.
        if (!entry.second->HasEvents())
            continue;
        rapidjson::Value object(rapidjson::kObjectType);
        object.AddMember("count", static_cast<int>(entry.first), allocator);
        rapidjson::Value events(rapidjson::kArrayType);
        entry.second->EmitJsonRapid(events, allocator);
        // RapidJSON moves the value when it is added, so the events must be complete by now.
        object.AddMember("events", events, allocator);
        array.PushBack(object, allocator);
    }
}

template <class Archive>
void CountControl::save(Archive& ar, const unsigned int /*version*/) const
{
    // Written as the library writes a map of raw pointers, which is what files have always held. The archive tells
    // objects apart by their address: the shared empty object is written as an empty object of this control's
    // own, which the archive keeps until it is done, so that no other object written takes its address.
    std::map<short, CountObject*> counts;
    for (const auto& entry : prv_Entries()) {
        CountObject* object = entry.second.get();
        if (object->IsShared()) {
            // Its address is the key under which this archive finds the same StandIns for each
            // control it writes.
            static char standInsKey;
            auto& standIns = ar.template get_helper<StandIns>(&standInsKey);
            standIns.objects.push_back(std::make_unique<CountObject>(object->GetCount()));
            object = standIns.objects.back().get();
        }
        // The entries come in rising order, so the end is the right hint each time.
        counts.emplace_hint(counts.end(), entry.first, object);
    }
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
    // Turns the raw pointers into owners, in one place for success and failure. Version 0 gives
    // only objects, whose own counts become the keys; later versions fill the entries directly.
    const auto own = [&objects, &entries]() {
        for (CountObject* object : objects)
            entries.emplace_back(object ? object->GetCount() : 0, object);
        // A single entry (the usual list) cannot repeat an object.
        std::set<const CountObject*> seen;
        std::vector<std::pair<short, std::unique_ptr<CountObject>>> owned;
        // With the room reserved first, taking over an object needs no allocation that could fail.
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
        // The returned owners are dropped at once, which deletes the objects read so far.
        own();
        throw;
    }
    // When a count comes twice, prv_Put replaces the earlier object, so the last one stays.
    for (auto& entry : own()) {
        // The empty entry of count 0 every control starts with is the shared one again.
        const CountObject& object = *entry.second;
        // Both the key and the object's own count must be 0, and there must be no events; the
        // object read is then deleted with its owner.
        if (entry.first == 0 && object.GetCount() == 0 && !object.HasEvents())
            prv_Put(0, OwnedObject(&prv_Hold(this)));
        else
            prv_Put(entry.first, std::move(entry.second));
    }
    qvt::EventEdits::Note();
}

template <class Archive>
void CountControl::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

// The template bodies are only in this file, so each archive type used elsewhere needs its
// instantiation here: one for writing, one for reading.
template void CountControl::serialize(boost::archive::text_oarchive&, const unsigned int);
template void CountControl::serialize(qvt::TextIArchive&, const unsigned int);

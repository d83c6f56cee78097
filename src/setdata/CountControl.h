#pragma once
// The count events of one performer in one set: for each count that has events, one CountObject with the events
// of that count, in ascending order of count. A set's MotionControl owns one. Counts are those of the whole set
// (from 0 at the set's start). A new control holds an empty entry at count 0; afterwards any entry, count 0
// included, may be removed. Owns its CountObjects, but for the shared empty one below.
//
// The entries are (count, object) pairs in a sorted list the control holds apart from itself. The entry a new
// control starts with, an empty one at count 0, is one list and one empty object that every control of a set
// shares (the set's memory, foundation/SetMemory.h, tells the set), made with the first of them and dropped with
// the last: nearly every control of a drill holds that entry alone, and a drill of 500 performers and 100 sets
// kept 50,000 empty objects with their lists. The control gets a list of its own when an entry changes, and an
// object of its own when the empty entry is handed out for writing (GetCountObject); a list left as the shared
// one is dropped for it again. Read-only callers look entries up with FindCountObject, which makes nothing. The
// archive writes the shared object as an empty object of the control's own, and reading makes it shared again.
//
// Lookups "at or before" a count find the entry with the greatest count not above it.
//
// Archive form (class version 1): the map of (count, CountObject pointer) pairs as the serialization library
//   writes a map. Class version 0 held a list of CountObject pointers instead; each is put under its own count (a
//   later object of the same count takes the entry).
// JSON form ("countEvents" of a set): an array with one object per entry that has events, ascending by count:
//   {"count": n, "events": [{"<typeName>": {...}}, ...]}.

#include "setdata/CountObject.h"

#include <boost/container/small_vector.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <utility>

class CountEvent;
class CountEventState;

class CountControl {
public:
    // Deletes an entry's object; the shared empty object of count 0 is let go of instead.
    struct ObjectRelease {
        ObjectRelease() = default;
        // Objects made by std::make_unique are taken as they are.
        ObjectRelease(std::default_delete<CountObject> /*unused*/) {}
        void operator()(CountObject* object) const;
    };
    using OwnedObject = std::unique_ptr<CountObject, ObjectRelease>;
    using Entry = std::pair<short, OwnedObject>;
    // Ascending by count, each count once.
    using CountMap = boost::container::small_vector<Entry, 1>;

    CountControl();
    // An exact copy of the other's entries (copies of its CountObjects).
    CountControl(const CountControl& other);
    // Nothing when source is this control; otherwise every entry is replaced by a copy of the source's.
    CountControl& operator=(const CountControl& source);
    ~CountControl();

    // Deletes every CountObject and empties the map (count 0 included).
    void ClearAll();
    void Clear() { ClearAll(); }

    // The entries, ascending by count (the undo of performance events walks them). The shared empty object of
    // count 0 is among them as it is (CountObject::IsShared): read it, never change it.
    const CountMap& GetCountObjects() const;
    // The entry at exactly that count, null when none; made the control's own first, since the caller may write.
    CountObject* GetCountObject(short count) const;
    // The same for reading: the shared empty object as it is.
    const CountObject* FindCountObject(short count) const;
    // The entry at exactly that count; a new empty one is inserted when missing.
    CountObject* GetOrCreateCountObject(short count);

    // Stores the event at exactly that count, creating the entry; replaces an event of the same type there.
    void AddEvent(short count, CountEvent::Ptr event);
    void SetEquipmentChange(short count, int equipmentId);
    // Removes the event of the type at exactly that count; the entry goes when it is left without events.
    void RemoveEvent(int type, short count);
    // Removes the type's event from every entry; each entry left empty by that is removed.
    void RemoveEventsOfType(int type);
    // Deletes the entry at exactly that count.
    void RemoveCount(short count);

    // Whether the entry at exactly that count holds an event of the type.
    bool HasEvent(int type, short count) const;
    // Whether an entry above the count holds an event of the type.
    bool HasEventAfter(int type, short count) const;
    bool HasLaterEvent(int type, short count) const { return HasEventAfter(type, count); }
    // The greatest count below the given one whose entry holds the type; a count of -1 searches from the end
    // (the last entry included). False when there is none.
    bool FindPreviousEvent(int type, short count, short& foundCount) const;
    // The entry at or before the count; null when the map is empty or every entry lies above the count. Made the
    // control's own first, as GetCountObject.
    CountObject* GetCountObjectAtOrBefore(short count) const;
    // The event of the type held by the one entry at or before the count; null when that entry holds none,
    // even when an earlier entry does.
    CountEvent* GetEvent(short count, int type) const;
    // The values of the one entry at or before the count; 0 when there is none or it has no event of the kind.
    float GetLowerBodyAngle(short count) const;
    float GetUpperBodyAngle(short count) const;
    int GetEquipment(short count) const;
    int GetEquipmentId(short count) const { return GetEquipment(count); }
    // The highest count (as an unsigned 16-bit value), -1 when the map is empty.
    int GetLastCount() const;

    // Applies the events of the entry at exactly that count to the state (see CountObject::GetCurrentStatus);
    // nothing when the count has no entry.
    void GetCurrentStatus(short count, CountEventState& state, bool playing) const;
    void ApplyCount(short count, CountEventState& state, bool playing) const
    {
        GetCurrentStatus(count, state, playing);
    }
    // Applies the entries from count `from` to count `to` (both included), in count order.
    void ApplyCounts(short from, short to, CountEventState& state, bool playing) const;
    // Whether an entry from count `from` to count `to` (both included) holds an event: whether applying them
    // would change a state.
    bool HasEventsBetween(short from, short to) const;
    // The count of the first entry that holds an event; kNoEvents when none does.
    static constexpr int kNoEvents = 1 << 16;
    int GetFirstEventCount() const;
    // The tally of the entry at exactly that count; false when the count has no entry.
    bool GetPerformanceEventTally(short count, PerformanceEventTallySink& tally) const;
    bool GetTally(short count, PerformanceEventTallySink& tally) const
    {
        return GetPerformanceEventTally(count, tally);
    }

    // Prefetches (foundation/Prefetch.h) the first entry (depth 0) and then its object (depth 1): a step looks for
    // events from count 0 on.
    void Prefetch(int depth) const;

    static CountEvent::Ptr CloneEvent(const CountEvent& event);
    // A new default event of the kind with that type name; null (and an error line) for any other text.
    static CountEvent::Ptr CreateCountEvent(const wxString& typeName);

    // For every count from fromCount to toCount (both included): this control's entry is removed and, when the
    // source has an entry there, a copy of it is inserted.
    void CopyRange(short fromCount, short toCount, const CountControl& source);
    void CopyFrom(short fromCount, short toCount, const CountControl& source)
    {
        CopyRange(fromCount, toCount, source);
    }
    // Copies every source entry to its count + offset, replacing the entry there. Nothing when source is this.
    void AppendFrom(const CountControl& source, short offset);

    // Reads entries from a "countEvents" array and adds their events; entries already present stay.
    void ImportJsonRapid(const rapidjson::Value& array);
    // Makes the target an array of the entries that have events.
    void EmitJsonRapid(rapidjson::Value& array, rapidjson::Document::AllocatorType& allocator) const;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    // The empty entry of count 0 shared by the controls of one set's memory (CountControl.cpp).
    struct SharedStart;
    // The shared entry for the memory the holder lies in, counted as held once more; and let go of once.
    static SharedStart& prv_Hold(const void* holder);
    static void prv_LetGo(SharedStart& start);
    // Whether the list is the shared one.
    bool prv_SharesStart() const;
    // The entries as they are; an empty list when there are none.
    const CountMap& prv_Entries() const;
    // The control's own list, made (from the shared one, or empty) first.
    CountMap& prv_Edit();
    // Drops an own list left with no entries, or left as the shared one; after every removal.
    void prv_Settle();
    // Lets go of the list (no entries).
    void prv_Drop();
    // The object of the entry, made the control's own first when it is the shared empty one.
    CountObject* prv_Own(Entry& entry) const;
    // A copy of another control's object for this control: the shared empty object of this control's memory for
    // the shared one.
    OwnedObject prv_CopyOf(const CountObject& object) const;
    // The lists of another control as this control's: the shared list of this control's memory for the shared one.
    void prv_CopyEntries(const CountControl& other);
    // Puts an object at a count, deleting the object it displaces.
    void prv_Put(short count, OwnedObject object);
    // The entry at exactly that count, as it is; null when none.
    const Entry* prv_Find(short count) const;
    // The entry at or before the count, as it is; null when none.
    const Entry* prv_FindAtOrBefore(short count) const;
    // The first entry whose count is not below (lower) or is above (upper) the count, in the list given.
    static CountMap::iterator prv_Lower(CountMap& list, short count);
    static CountMap::const_iterator prv_Lower(const CountMap& list, short count);
    static CountMap::iterator prv_Upper(CountMap& list, short count);
    static CountMap::const_iterator prv_Upper(const CountMap& list, short count);

    // Null: no entries. Mutable: handing an entry out for writing makes the list and the object the control's
    // own, which changes no value.
    mutable CountMap* m_list = nullptr;
};

BOOST_CLASS_VERSION(CountControl, 1)

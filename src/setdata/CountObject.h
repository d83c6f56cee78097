#pragma once
// The count events of one performer at one count of a set, at most one per type, in the order they were added.
// Owns its events.
//
// Archive form (class version 0): count (16-bit integer), then the events as a list of CountEvent pointers, each
//   written under its kind's exported class name.
// JSON form: one object per event, each holding one member named by the event's type name (written into the
//   "events" array of the count's entry in "countEvents").

#include "setdata/CountEvent.h"

#include <boost/container/options.hpp>
#include <boost/container/vector.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class CountEventState;
class GroupableObject;

// The gathering of the count events of one count over several performers (the timeline's tally). Its owner has
// placed the performer being asked under the group "CURRENT_PERFORMER"; the count adds that performer to one
// group per event type, named by the type name.
class PerformanceEventTallySink {
public:
    virtual ~PerformanceEventTallySink() = default;
    // Whether the group "CURRENT_PERFORMER" is there.
    virtual bool HasCurrentPerformer() const = 0;
    // Adds member 0 of "CURRENT_PERFORMER" to the named group, creating the group when it is missing.
    virtual void AddCurrentPerformerToGroup(const wxString& groupName) = 0;
    // The performer being asked goes into "CURRENT_PERFORMER" while it is asked, and out again after.
    virtual void SetCurrentPerformer(const std::shared_ptr<GroupableObject>& /*performer*/) {}
    virtual void ClearCurrentPerformer() {}
};

class CountObject {
public:
    explicit CountObject(short count = 0);
    // Clones every event, in order.
    CountObject(const CountObject& other);
    // Takes the count, deletes the events held and appends clones of the other's events.
    CountObject& operator=(const CountObject& other);
    ~CountObject();

    // The size and room of the list are kept in 16 bits each (a count holds at most one event of each kind), so
    // that the entry every performer has at the start of every set stays small.
    using EventList =
        boost::container::vector<CountEvent::Ptr, void,
                                 boost::container::vector_options<boost::container::stored_size<std::uint16_t>>::type>;

    short GetCount() const { return m_count; }
    // Whether this is the empty object of count 0 that the count controls of a set share (CountControl.h): no
    // control owns it, and nothing may change it.
    bool IsShared() const { return m_shared; }
    void SetCount(short count) { m_count = count; }
    // The events, owned by this object, in the order they were added.
    const EventList& GetEvents() const { return m_events; }
    bool HasEvents() const { return !m_events.empty(); }

    // The position of the first event of the type; -1 and false when there is none.
    bool FindEventOfType(int type, int& position) const;
    bool HasEvent(int type) const;
    // The event of the type, null when none.
    CountEvent* GetEvent(int type) const;
    // Replaces the event of the same type in place (deleting it), else appends.
    void AddEvent(CountEvent::Ptr event);
    // Deletes the first event of the type; nothing when there is none.
    void RemoveEventOfType(int type);
    // Sets the equipment id of the count's equipment change, or appends one (that id, delay 0).
    void SetEquipmentChange(int equipmentId);
    void DeleteAllEvents();

    // The values of the count's own events; 0 when the count has no event of the kind.
    float GetLowerBodyAngle() const;
    float GetUpperBodyAngle() const;
    int GetEquipment() const;

    // Applies the count's events to a state in list order. While playing, an event with a delay is handed to a
    // delayed-event thread of the state and takes effect later.
    void GetCurrentStatus(CountEventState& state, bool playing) const;
    // Adds the tally's current performer to one group per event of the count; false when the tally has no
    // current performer or the count has no events.
    bool GetPerformanceEventTally(PerformanceEventTallySink& tally) const;

    // Appends one object per event to the array (made an array when it is none).
    void EmitJsonRapid(rapidjson::Value& array, rapidjson::Document::AllocatorType& allocator) const;

protected:
    // The shared empty object of count 0; copies of it are not shared.
    struct Shared {};
    explicit CountObject(Shared /*unused*/);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    short m_count;
    // In the room between the count and the list.
    bool m_shared = false;
    EventList m_events;
};

BOOST_CLASS_VERSION(CountObject, 0)

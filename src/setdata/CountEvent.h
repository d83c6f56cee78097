#pragma once
// A count event: a change of a performer's presentation (facing, body angles, equipment, equipment texture,
// uniform, instrument pose, marching technique, animation) that takes effect at one count of one set.
//
// CountEvent is the abstract base of eight kinds, one class per kind, told apart by a type code. An event belongs
// to the one container that holds it (a CountObject or a CountEventState); containers hand events to each other as
// copies made by Clone.
//
// JSON form: an event is one member of a JSON object, keyed by its type name, whose value is an object of the
//   event's members; so one object can hold one event of every kind.
// Archive form of the base (class version 2): type (int); delay (float, from version 1); propagate (bool, from
//   version 2). Each kind writes its own members and then this base as a base object; the kinds are exported
//   under their class names so that lists of event pointers can hold any kind.

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/string.h>

#include <memory>

// Type codes of the kinds. 1703 is a facing code, not an event type; 0 means no valid type.
enum CountEventType : int {
    CE_TYPE_NONE = 0,
    CE_TYPE_ANGLE_UPPER_BODY = 1700,
    CE_TYPE_ANGLE_LOWER_BODY = 1701,
    CE_TYPE_EQUIPMENT_CHANGE = 1702,
    CE_TYPE_ANIMATION = 1704,
    CE_TYPE_INSTRUMENT_POSE = 1705,
    CE_TYPE_MARCHING_TECHNIQUE = 1706,
    CE_TYPE_UNIFORM_CHANGE = 1707,
    CE_TYPE_EQUIPMENT_TEXTURE = 1708,
};

class CountEvent {
public:
    CountEvent(int type, float delay, bool propagate);
    CountEvent(const CountEvent& other) = default;
    virtual ~CountEvent() = default;

    // Copies delay and propagate flag from an event of the same kind; the type stays. Events of another kind
    // change nothing (and trip a debug assertion). Each kind copies its own members first.
    virtual CountEvent& operator=(const CountEvent& rhs);
    // Type, delay and propagate flag; the kinds' own members take no part.
    virtual bool operator==(const CountEvent& rhs) const;
    bool operator!=(const CountEvent& rhs) const { return !(*this == rhs); }

    // Reads the member named by this event's type name from the object; missing or mistyped members keep
    // their values. The base reads nothing.
    virtual void ImportJsonRapid(const rapidjson::Value& object);
    // Adds this event to the object under its type name. The base writes nothing.
    virtual void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const;
    using Ptr = std::unique_ptr<CountEvent>;

    // A new copy of the same kind.
    virtual Ptr Clone() const = 0;
    virtual wxString GetTypeName() const = 0;

    int GetType() const { return m_type; }
    float GetDelay() const { return m_delay; }
    bool GetPropagate() const { return m_propagate; }
    void SetDelay(float delay) { m_delay = delay; }
    void SetPropagate(bool propagate) { m_propagate = propagate; }

    // The code of a type name (exact match); 0 and an error line for any other text.
    static int GetCountEventType(const wxString& typeName);
    // The type name of a code; empty for a code that is no event type.
    static wxString GetTypeNameOfType(int type);
    // A new default event of the kind with that code; null for a code that is no event type.
    static Ptr CreateDefaultEvent(int type);

protected:
    // Base part of the assignment: false (and nothing copied) when rhs is of another kind.
    bool AssignBase(const CountEvent& rhs);

    // JSON helpers shared by the kinds.
    // The value of this event's own member in the object when it is an object, else null.
    const rapidjson::Value* FindOwnJson(const rapidjson::Value& object) const;
    // Adds members under this event's type name to the object (made an object when it is none).
    void AddOwnJson(rapidjson::Value& object, rapidjson::Value& members,
                    rapidjson::Document::AllocatorType& allocator) const;
    // "propagate" (only when asked) and "delay" (only when not 0).
    void EmitBaseJson(rapidjson::Value& members, rapidjson::Document::AllocatorType& allocator,
                      bool withPropagate) const;
    // "propagate" when a bool, "delay" when a number.
    void ImportBaseJson(const rapidjson::Value& members);

    static bool ReadJsonFloat(const rapidjson::Value& members, const char* key, float& out);
    static bool ReadJsonString(const rapidjson::Value& members, const char* key, wxString& out);
    static rapidjson::Value JsonString(const wxString& text, rapidjson::Document::AllocatorType& allocator);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    int m_type;
    float m_delay;
    bool m_propagate;
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(CountEvent)
BOOST_CLASS_VERSION(CountEvent, 2)

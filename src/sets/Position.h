#pragma once
// A point on the field in field units, behind an abstract interface: the dots of forms, the performers and their
// per-set data keep their positions in one.
//
// Archive form of FieldPosition (class version 0, exported as "FieldPosition" for pointers, never tracked):
//   x, y, z as floats.
// JSON form: [x, y, z], z always written.

#include "foundation/Vector.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>

class Position {
public:
    virtual ~Position() = default;
    virtual VECTOR3& GetPosition() = 0;
    virtual void SetPosition(const VECTOR3& position) = 0;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive&, const unsigned int)
    {
    }
};

class FieldPosition : public Position {
public:
    FieldPosition() = default;
    ~FieldPosition() override = default;

    VECTOR3& GetPosition() override { return m_position; }
    const VECTOR3& GetPosition() const { return m_position; }
    void SetPosition(const VECTOR3& position) override { m_position.Set(position.x, position.y, position.z); }

    void EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& value);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);

    VECTOR3 m_position;
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(Position)
BOOST_CLASS_VERSION(FieldPosition, 0)
BOOST_CLASS_TRACKING(FieldPosition, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(FieldPosition, "FieldPosition")

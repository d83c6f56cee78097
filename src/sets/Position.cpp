#include "sets/Position.h"

#include "foundation/BoostArchive.h"

#include <boost/serialization/void_cast.hpp>

template <class Archive>
void FieldPosition::serialize(Archive& ar, const unsigned int /*version*/)
{
    // The abstract base holds nothing and is not written; only the cast is made known, so that a position
    // archived through a Position pointer finds its way back.
    boost::serialization::void_cast_register<FieldPosition, Position>();
    ar & m_position.v[0];
    ar & m_position.v[1];
    ar & m_position.v[2];
}

void FieldPosition::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    m_position.EmitJsonRapid(value, allocator, true);
}

void FieldPosition::ImportJsonRapid(const rapidjson::Value& value)
{
    m_position.ImportJsonRapid(value);
}

template void FieldPosition::serialize(boost::archive::text_oarchive&, const unsigned int);
template void FieldPosition::serialize(qvt::TextIArchive&, const unsigned int);

BOOST_CLASS_EXPORT_IMPLEMENT(FieldPosition)

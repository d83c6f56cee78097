#pragma once
// Forms and performers write the name of their groupable part as a record of its own in drill archives.

#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <string>

// The name part of a groupable object as its archive record (class version 0: the name).
struct GroupableObjectPart {
    std::string* name = nullptr;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & *name;
    }
};
BOOST_CLASS_VERSION(GroupableObjectPart, 0)
BOOST_CLASS_TRACKING(GroupableObjectPart, boost::serialization::track_never)

#pragma once
// What the prop sources share for their archive forms: the registration of an exported prop class for the
// program's text archives (which also refuse class versions newer than this program knows).

#include <boost/archive/archive_exception.hpp>
#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/throw_exception.hpp>

// Registers an exported prop class under its class name and instantiates its serialize for the program's archives.
#define QVT_PROP_ARCHIVE(T)                                                                                          \
    BOOST_CLASS_EXPORT_IMPLEMENT(T)                                                                                  \
    template void T::serialize(boost::archive::text_oarchive&, const unsigned int);                                 \
    template void T::serialize(qvt::TextIArchive&, const unsigned int);

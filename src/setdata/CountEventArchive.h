#pragma once
// What the sources of the count-event kinds and their containers share for their archive forms: the text
// archives every file uses (registered before the exports below, so the exports serve them; they also refuse
// class versions newer than this program knows).

#include <boost/archive/archive_exception.hpp>
#include "foundation/BoostArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/throw_exception.hpp>

// Registers an exported class under its class name and instantiates its serialize for the program's archives.
#define QVT_COUNT_EVENT_ARCHIVE(T)                                                                                   \
    BOOST_CLASS_EXPORT_IMPLEMENT(T)                                                                                  \
    template void T::serialize(boost::archive::text_oarchive&, const unsigned int);                                 \
    template void T::serialize(qvt::TextIArchive&, const unsigned int);

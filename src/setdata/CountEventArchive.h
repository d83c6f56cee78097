#pragma once
// What the sources of the count-event kinds and their containers share for their archive forms: the text
// archives every file uses (registered before the exports below, so the exports serve them) and the refusal of
// class versions newer than this program knows.

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/throw_exception.hpp>

namespace qvt {

// Throws the archive library's unsupported-class-version error when a stored version is above the newest known.
inline void CheckCountEventVersion(unsigned int stored, unsigned int newest, const char* className)
{
    if (stored > newest)
        boost::serialization::throw_exception(boost::archive::archive_exception(
            boost::archive::archive_exception::unsupported_class_version, className));
}

} // namespace qvt

// Registers an exported class under its class name and instantiates its serialize for the program's archives.
#define QVT_COUNT_EVENT_ARCHIVE(T)                                                                                   \
    BOOST_CLASS_EXPORT_IMPLEMENT(T)                                                                                  \
    template void T::serialize(boost::archive::text_oarchive&, const unsigned int);                                 \
    template void T::serialize(boost::archive::text_iarchive&, const unsigned int);

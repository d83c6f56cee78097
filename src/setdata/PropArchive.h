#pragma once
// What the prop sources share for their archive forms: the refusal of class versions newer than this program
// knows, and the registration of an exported prop class for the program's text archives.

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/throw_exception.hpp>

namespace qvt {

// Throws the archive library's unsupported-class-version error when a stored version is above the newest known.
inline void CheckPropVersion(unsigned int stored, unsigned int newest, const char* className)
{
    if (stored > newest)
        boost::serialization::throw_exception(boost::archive::archive_exception(
            boost::archive::archive_exception::unsupported_class_version, className));
}

}  // namespace qvt

// Registers an exported prop class under its class name and instantiates its serialize for the program's archives.
#define QVT_PROP_ARCHIVE(T)                                                                                          \
    BOOST_CLASS_EXPORT_IMPLEMENT(T)                                                                                  \
    template void T::serialize(boost::archive::text_oarchive&, const unsigned int);                                 \
    template void T::serialize(boost::archive::text_iarchive&, const unsigned int);

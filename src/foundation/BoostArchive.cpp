#include "foundation/BoostArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>

#include <cstring>
#include <string>

namespace qvt {

namespace {

const char kSignature[] = "serialization::archive";

unsigned int CheckedHeader(std::istream& is)
{
    return ReadArchiveHeader(is);
}

} // namespace

std::ostream& WriteArchiveHeader(std::ostream& os)
{
    os << std::strlen(kSignature) << ' ' << kSignature << ' ' << kArchiveLibraryVersion << ' ';
    if (os.fail())
        boost::serialization::throw_exception(
            boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error));
    return os;
}

unsigned int ReadArchiveHeader(std::istream& is)
{
    using boost::archive::archive_exception;

    std::size_t length = 0;
    is >> length;
    if (is.fail())
        boost::serialization::throw_exception(archive_exception(archive_exception::input_stream_error));
    if (length != std::strlen(kSignature))
        boost::serialization::throw_exception(archive_exception(archive_exception::invalid_signature));
    if (is.get() != ' ')
        boost::serialization::throw_exception(archive_exception(archive_exception::invalid_signature));
    std::string signature(length, '\0');
    is.read(&signature[0], static_cast<std::streamsize>(length));
    if (is.fail() || signature != kSignature)
        boost::serialization::throw_exception(archive_exception(archive_exception::invalid_signature));

    unsigned int version = 0;
    is >> version;
    if (is.fail())
        boost::serialization::throw_exception(archive_exception(archive_exception::input_stream_error));
    if (version == 0 || version > kArchiveLibraryVersion)
        boost::serialization::throw_exception(archive_exception(archive_exception::unsupported_version));
    return version;
}

TextOArchive::TextOArchive(std::ostream& os)
    : boost::archive::text_oarchive(WriteArchiveHeader(os), boost::archive::no_header)
{
}

TextIArchive::TextIArchive(std::istream& is) : TextIArchive(is, CheckedHeader(is)) {}

TextIArchive::TextIArchive(std::istream& is, unsigned int fileVersion)
    : boost::archive::text_iarchive(is, boost::archive::no_header), m_fileLibraryVersion(fileVersion)
{
    // Older libraries laid some items out differently; let Boost read those as it knows how.
    const unsigned int own = static_cast<unsigned int>(boost::archive::BOOST_ARCHIVE_VERSION());
    if (fileVersion < own)
        set_library_version(boost::serialization::library_version_type(fileVersion));
}

} // namespace qvt

#pragma once
// Text archives for every file the program writes with Boost.Serialization.
//
// The archive header is "22 serialization::archive <library version>". Files made by other builds carry library
// version 20; the Boost on this system writes its own (older) number. These adapters write the header with 20 and
// read any header whose version is at most 20, so files exchange both ways. What follows the header is the
// ordinary text-archive body, which is the same for library versions 18 to 20.

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <istream>
#include <ostream>

namespace qvt {

constexpr unsigned int kArchiveLibraryVersion = 20;

// Writes "22 serialization::archive 20 " to the stream; the archive body follows.
std::ostream& WriteArchiveHeader(std::ostream& os);
// Reads and checks the header; throws boost::archive::archive_exception (invalid_signature or
// unsupported_version) when it is not one this program reads. Answers the stored library version.
unsigned int ReadArchiveHeader(std::istream& is);

class TextOArchive : public boost::archive::text_oarchive {
public:
    explicit TextOArchive(std::ostream& os);
};

class TextIArchive : public boost::archive::text_iarchive {
public:
    explicit TextIArchive(std::istream& is);

    // The library version stated in the file's header.
    unsigned int GetFileLibraryVersion() const { return m_fileLibraryVersion; }

private:
    TextIArchive(std::istream& is, unsigned int fileVersion);
    unsigned int m_fileLibraryVersion;
};

} // namespace qvt

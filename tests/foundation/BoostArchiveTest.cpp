#include "foundation/BoostArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <sstream>

TEST(BoostArchiveTest, WritesLibraryVersion20)
{
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        const int value = 7;
        ar << value;
    }
    EXPECT_EQ(stream.str(), "22 serialization::archive 20 7\n");
}

TEST(BoostArchiveTest, ReadsHeadersOfVersions18To20)
{
    for (int version : {18, 19, 20}) {
        std::stringstream stream("22 serialization::archive " + std::to_string(version) + " 42");
        qvt::TextIArchive in(stream);
        int value = 0;
        in >> value;
        EXPECT_EQ(value, 42);
        EXPECT_EQ(in.GetFileLibraryVersion(), static_cast<unsigned>(version));
    }
}

TEST(BoostArchiveTest, RefusesForeignOrNewerHeaders)
{
    using boost::archive::archive_exception;
    struct Case { const char* text; archive_exception::exception_code code; };
    const Case cases[] = {
        {"22 serialization::archive 21 1", archive_exception::unsupported_version},
        {"22 serialization::archivX 20 1", archive_exception::invalid_signature},
        {"10 not an archive", archive_exception::invalid_signature},
        {"", archive_exception::input_stream_error},
        {"22 serialization::archive x", archive_exception::input_stream_error},
    };
    for (const Case& c : cases) {
        std::stringstream stream(c.text);
        try {
            qvt::TextIArchive in(stream);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const archive_exception& e) {
            EXPECT_EQ(e.code, c.code) << c.text;
        }
    }
}

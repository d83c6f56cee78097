#include "foundation/PointerListArchive.h"

#include "foundation/BoostArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <gtest/gtest.h>

#include <list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using boost::archive::archive_exception;

// Counts how many were ever made, so that a test sees whether a refused list took memory for its items.
struct Made {
    static int made;
    int value = 0;
    Made() { ++made; }
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & value;
    }
};
int Made::made = 0;

template <class T>
std::string Written(const T& value)
{
    std::ostringstream text;
    {
        qvt::TextOArchive ar(text);
        ar << value;
    }
    return text.str();
}

// The code of the archive error reading the text as a capped list throws; -1 when it reads.
template <class Container>
int ReadCapped(const std::string& text, Container& list, std::size_t maxCount)
{
    std::istringstream in(text);
    try {
        qvt::TextIArchive ar(in);
        qvt::LoadBoundedList(ar, list, maxCount);
    } catch (const archive_exception& e) {
        return e.code;
    }
    return -1;
}

TEST(PointerListArchiveTest, ABoundedListReadsWhatTheLibraryWroteUpToItsCap)
{
    const std::vector<std::string> names{"Brass", "Drums", "Guard"};
    std::vector<std::string> read{"old"};
    EXPECT_EQ(ReadCapped(Written(names), read, 3), -1);
    EXPECT_EQ(read, names);
    EXPECT_EQ(ReadCapped(Written(names), read, 2), archive_exception::array_size_too_short);

    // A list of the library's std::list, read into a list: nothing moves while it is read.
    const std::list<Made> written(4);
    std::list<Made> made;
    EXPECT_EQ(ReadCapped(Written(written), made, 4), -1);
    EXPECT_EQ(made.size(), 4u);
}

TEST(PointerListArchiveTest, AStatedCountAboveTheCapIsRefusedBeforeAnyItemIsMade)
{
    // "<tracking> <version> <count> <item version>" and then the items; the file is padded so that the count
    // passes the check against the bytes left, and only the cap refuses it.
    const std::string header = "22 serialization::archive 20 0 0 ";
    const std::string padding(200000, ' ');
    struct Case {
        const char* name;
        std::string text;
        int code;
    };
    const Case cases[] = {
        {"four billion items in a short file", header + "4000000000 0 0 0 1", archive_exception::input_stream_error},
        {"one item above the cap", header + "1001 0 0 0 1" + padding, archive_exception::array_size_too_short},
        {"a negative count", header + "-1 0 0 0 1" + padding, archive_exception::input_stream_error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Made::made = 0;
        std::vector<Made> read;
        EXPECT_EQ(ReadCapped(c.text, read, 1000), c.code);
        EXPECT_EQ(Made::made, 0);
        EXPECT_LE(read.capacity(), 1000u);
    }
}

}  // namespace

#include "foundation/BoostArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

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

// ---- What every reader gets from the archive: refusals of newer classes, impossible lengths, stray ids -------

#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <regex>

namespace {

using boost::archive::archive_exception;

// Counts its live instances, so that a test sees whether a failed read left one behind.
struct Counted {
    static int live;
    int value = 0;
    Counted() { ++live; }
    ~Counted() { --live; }
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & value;
    }
};
int Counted::live = 0;

struct Inner {
    int value = 0;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & value;
    }
};

struct Holder {
    Inner inner;
    int extra = 0;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & inner & extra;
    }
};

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

// The code of the archive error reading the text as a T throws; -1 when it reads.
template <class T>
int ReadError(const std::string& text, T& value)
{
    std::istringstream in(text);
    try {
        qvt::TextIArchive ar(in);
        ar >> value;
    } catch (const archive_exception& e) {
        return e.code;
    }
    return -1;
}

}  // namespace

BOOST_CLASS_VERSION(Inner, 2)
BOOST_CLASS_VERSION(Holder, 1)

TEST(BoostArchiveTest, RefusesAClassVersionNewerThanTheProgramsForEveryClass)
{
    Holder holder;
    holder.inner.value = 5;
    holder.extra = 7;
    const std::string text = Written(holder);  // header, Holder "0 1", Inner "0 2", 5, 7
    ASSERT_NE(text.find(" 0 1 0 2 5 7"), std::string::npos) << text;
    struct Case {
        const char* name;
        const char* body;
        int code;
    };
    const Case cases[] = {
        {"as written", " 0 1 0 2 5 7", -1},
        {"older versions", " 0 0 0 1 5 7", -1},
        {"the outer class newer", " 0 2 0 2 5 7", archive_exception::unsupported_class_version},
        {"a nested class newer", " 0 1 0 3 5 7", archive_exception::unsupported_class_version},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Holder read;
        const int code = ReadError(std::regex_replace(text, std::regex(" 0 1 0 2 5 7"), c.body), read);
        EXPECT_EQ(code, c.code);
        if (c.code == -1) {
            EXPECT_EQ(read.extra, 7);
        }
    }
    try {
        Holder read;
        std::istringstream in(std::regex_replace(text, std::regex(" 0 1 0 2 5 7"), " 0 1 0 3 5 7"));
        qvt::TextIArchive ar(in);
        ar >> read;
    } catch (const archive_exception& e) {
        EXPECT_TRUE(qvt::IsNewerVersionError(e));
        EXPECT_NE(std::string(e.what()).find("Inner"), std::string::npos) << e.what();
    }
}

TEST(BoostArchiveTest, RefusesLengthsBeyondTheFileBeforeAllocating)
{
    const std::string longText(6000, 'q');
    std::string read;
    EXPECT_EQ(ReadError(Written(longText), read), -1);
    EXPECT_EQ(read, longText);

    const std::string header = "22 serialization::archive 20 ";
    struct Case {
        const char* name;
        std::string text;
    };
    const Case strings[] = {
        {"a text of 2 GB in a short file", header + "2000000000 abc"},
        {"a text longer than the rest", header + "6000 " + std::string(5000, 'q')},
        {"a negative length", header + "-1 abc"},
    };
    for (const Case& c : strings) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(ReadError(c.text, read), -1);
    }
    std::vector<int> numbers;
    EXPECT_EQ(ReadError(header + "1000000000 0 1 2 3", numbers), archive_exception::input_stream_error)
        << "a collection claiming a billion items";
    EXPECT_EQ(ReadError(Written(std::vector<int>{1, 2, 3}), numbers), -1);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

TEST(BoostArchiveTest, APointeeWhoseReadFailsIsDestroyed)
{
    auto* original = new Counted();
    original->value = 9;
    const std::string text = Written(original);
    delete original;
    ASSERT_EQ(Counted::live, 0);

    Counted* read = nullptr;
    ASSERT_EQ(ReadError(text, read), -1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->value, 9);
    delete read;

    // Cut before the pointee's value: the object the library made for it is gone, and so is the pointer.
    const std::string cut = text.substr(0, text.rfind(" 9"));
    read = nullptr;
    EXPECT_NE(ReadError(cut, read), -1);
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(Counted::live, 0);
}

TEST(BoostArchiveTest, RefusesClassAndObjectIdsThatDoNotFollowWhatWasRead)
{
    // Two pointers to one object: the second is written as a reference to the first.
    std::vector<Counted*> twice;
    auto* shared = new Counted();
    twice = {shared, shared};
    const std::string aliased = Written(twice);
    delete shared;

    auto* single = new Counted();
    const std::string one = Written(single);
    delete single;
    const std::string header = "22 serialization::archive 20 ";
    const std::string classIdTooHigh = std::regex_replace(one, std::regex("^" + header + "0 "), header + "7 ");
    ASSERT_NE(classIdTooHigh, one);

    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c : {Case{"an object read twice", aliased}, Case{"a class id out of order", classIdTooHigh}}) {
        SCOPED_TRACE(c.name);
        std::vector<Counted*> list;
        Counted* pointer = nullptr;
        const int code = c.text == aliased ? ReadError(c.text, list) : ReadError(c.text, pointer);
        EXPECT_NE(code, -1);
        for (Counted* item : list)
            delete item;
        delete pointer;
    }
    EXPECT_EQ(Counted::live, 0);
}

// ---- Many objects of one class: each read with the version and tracking its class header in the file states ----

namespace {

// Notes the class version each object was read with. A Stamp is also read through a pointer, so the file tracks
// every Stamp: each carries an object id. A Plain is never read through one and carries none.
template <int Kind>
struct Noted {
    int value = 0;
    unsigned int readVersion = 99;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version)
    {
        ar & value;
        readVersion = version;
    }
};
using Stamp = Noted<0>;
using Plain = Noted<1>;

struct Stamps {
    Stamp first;
    Plain plains[3];
    Stamp* pointed = nullptr;
    Stamp rest[3];
    ~Stamps() { delete pointed; }
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & first;
        for (Plain& plain : plains)
            ar & plain;
        ar & pointed;
        for (Stamp& stamp : rest)
            ar & stamp;
    }
};

}  // namespace

BOOST_CLASS_VERSION(Stamp, 3)
BOOST_CLASS_VERSION(Plain, 2)

TEST(BoostArchiveTest, EveryObjectOfAClassIsReadWithTheVersionAndTrackingOfItsHeader)
{
    Stamps written;
    written.first.value = 1;
    for (int i = 0; i < 3; ++i) {
        written.plains[i].value = 10 + i;
        written.rest[i].value = 20 + i;
    }
    written.pointed = new Stamp();
    written.pointed->value = 30;
    const std::string text = Written(written);
    // Stamps "0 0", the first Stamp's header (tracked, version 3) and object id 0, then the Plain's header
    // (untracked, version 2) and its values without ids.
    const std::string head = " 0 0 1 3\n0 1 0 2 10 11 12 ";
    ASSERT_NE(text.find(head), std::string::npos) << text;

    struct Case {
        const char* name;
        const char* head;
        unsigned int stampVersion;
        unsigned int plainVersion;
    };
    const Case cases[] = {
        {"as written", " 0 0 1 3\n0 1 0 2 10 11 12 ", 3, 2},
        {"older classes", " 0 0 1 1\n0 1 0 0 10 11 12 ", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stamps read;
        ASSERT_EQ(ReadError(std::regex_replace(text, std::regex(head), c.head), read), -1);
        EXPECT_EQ(read.first.value, 1);
        EXPECT_EQ(read.first.readVersion, c.stampVersion);
        ASSERT_NE(read.pointed, nullptr);
        EXPECT_EQ(read.pointed->value, 30);
        EXPECT_EQ(read.pointed->readVersion, c.stampVersion);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(read.plains[i].value, 10 + i);
            EXPECT_EQ(read.plains[i].readVersion, c.plainVersion);
            EXPECT_EQ(read.rest[i].value, 20 + i);
            EXPECT_EQ(read.rest[i].readVersion, c.stampVersion);
        }
    }

    // A later Stamp whose object id repeats an earlier one is a reference to it, which the program never writes.
    ASSERT_NE(text.find("\n4 22"), std::string::npos);
    const std::string repeated = std::regex_replace(text, std::regex("\n4 22"), "\n0 22");
    Stamps read;
    EXPECT_EQ(ReadError(repeated, read), archive_exception::invalid_class_name);
}

// ---- Pointers to abstract classes: the library has no reader for the pointer's class, only for what it holds --

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>

namespace {

struct Shape {
    virtual ~Shape() = default;
    virtual int Corners() const = 0;
    template <class Archive>
    void serialize(Archive&, const unsigned int)
    {
    }
};

struct Square : Shape {
    static int live;
    int side = 0;
    Square() { ++live; }
    ~Square() override { --live; }
    int Corners() const override { return 4; }
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & boost::serialization::base_object<Shape>(*this) & side;
    }
};
int Square::live = 0;

struct Sound {
    virtual ~Sound() = default;
    virtual int Pitch() const = 0;
    template <class Archive>
    void serialize(Archive&, const unsigned int)
    {
    }
};

struct Bell : Sound {
    static int live;
    int pitch = 0;
    Bell() { ++live; }
    ~Bell() override { --live; }
    int Pitch() const override { return pitch; }
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & boost::serialization::base_object<Sound>(*this) & pitch;
    }
};
int Bell::live = 0;

}  // namespace

BOOST_SERIALIZATION_ASSUME_ABSTRACT(Shape)
BOOST_SERIALIZATION_ASSUME_ABSTRACT(Sound)
BOOST_CLASS_EXPORT_GUID(Square, "qvt-test-Square")
BOOST_CLASS_EXPORT_GUID(Bell, "qvt-test-Bell")

TEST(BoostArchiveTest, APointerToAnAbstractClassTakesOnlyItsOwnKind)
{
    auto* square = new Square();
    square->side = 3;
    Shape* shape = square;
    const std::string squareText = Written(shape);
    delete square;
    auto* bell = new Bell();
    bell->pitch = 440;
    Sound* sound = bell;
    const std::string bellText = Written(sound);
    delete bell;

    Shape* read = nullptr;
    ASSERT_EQ(ReadError(squareText, read), -1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Corners(), 4);
    EXPECT_EQ(static_cast<Square*>(read)->side, 3);
    delete read;

    // A bell where a shape belongs is refused before it is built: nothing is left for nobody to delete.
    read = nullptr;
    EXPECT_EQ(ReadError(bellText, read), archive_exception::unregistered_class);
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(Bell::live, 0);
    EXPECT_EQ(Square::live, 0);
}

namespace {

struct Reals {
    float f = 0.0f;
    double d = 0.0;
    int after = 0;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar & f & d & after;
    }
};

}  // namespace

TEST(BoostArchiveTest, RealsReadBackBitForBitAndDamagedOnesAreRefused)
{
    const std::pair<float, double> cases[] = {
        {0.0f, -0.0},
        {1.0f / 3.0f, 1.0 / 3.0},
        {-363.71893310546875f, 1e-300},
        {std::numeric_limits<float>::max(), std::numeric_limits<double>::lowest()},
        {std::numeric_limits<float>::denorm_min(), 4.9406564584124654e-324},
        {1e-5f, 123456789.125},
    };
    for (const auto& [f, d] : cases) {
        SCOPED_TRACE(std::to_string(f) + " " + std::to_string(d));
        Reals written;
        written.f = f;
        written.d = d;
        written.after = 42;
        Reals read;
        ASSERT_EQ(ReadError(Written(written), read), -1);
        EXPECT_EQ(std::memcmp(&read.f, &f, sizeof f), 0);
        EXPECT_EQ(std::memcmp(&read.d, &d, sizeof d), 0);
        EXPECT_EQ(read.after, 42);
    }

    // The number text in place of the float, as the stream's own reading takes it or refuses it.
    Reals sample;
    sample.f = 1.0f;
    const std::string text = Written(sample);
    const std::size_t at = text.find(" 1.0");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string head = text.substr(0, at + 1);
    for (const char* number : {"+2.5", "  \n2.5", "2.5e0"}) {
        SCOPED_TRACE(number);
        Reals read;
        EXPECT_EQ(ReadError(head + number + " 7 9", read), -1);
        EXPECT_EQ(read.f, 2.5f);
        EXPECT_EQ(read.d, 7.0);
        EXPECT_EQ(read.after, 9);
    }
    for (const char* number : {"nan", "inf", "-inf", "1.5e", "1e999", "+-1", "--1", "x", "", "1.5x"}) {
        SCOPED_TRACE(number);
        Reals read;
        EXPECT_EQ(ReadError(head + number + " 7 9", read), archive_exception::input_stream_error);
    }
}

// ---- Lists read with a cap on their count ---------------------------------------------------------------------

#include "foundation/PointerListArchive.h"

#include <boost/serialization/list.hpp>

#include <list>

namespace {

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

}  // namespace

TEST(BoostArchiveTest, ABoundedListReadsWhatTheLibraryWroteUpToItsCap)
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

TEST(BoostArchiveTest, AStatedCountAboveTheCapIsRefusedBeforeAnyItemIsMade)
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

namespace {

// Reads the number text as an Integer through the archive and through the stream: the same value, or a refusal
// where the stream fails.
template <class Integer>
void ExpectIntegerReadAsTheStreamReadsIt(const std::string& number)
{
    std::istringstream plain(number);
    Integer expected{};
    const bool streamReads = static_cast<bool>(plain >> expected);
    std::ostringstream header;
    qvt::WriteArchiveHeader(header);
    std::istringstream in(header.str() + number);
    Integer read{};
    int error = -1;
    try {
        qvt::TextIArchive ar(in);
        ar >> read;
    } catch (const archive_exception& e) {
        error = e.code;
    }
    if (streamReads) {
        EXPECT_EQ(error, -1);
        EXPECT_EQ(read, expected);
    } else {
        EXPECT_EQ(error, archive_exception::input_stream_error);
    }
}

}  // namespace

TEST(BoostArchiveTest, IntegersReadAsTheStreamReadsThem)
{
    for (const char* number :
         {"0", "42", "+42", "-42", " \n 17", "007", "-0", "12x", "32767", "32768", "-32768", "-32769", "65535",
          "65536", "-1", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296",
          "-4294967295", "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
          "18446744073709551615", "18446744073709551616", "-18446744073709551615", "", "+", "-", "+-1", "--1", "x",
          " ", "1e3", "1", "+1", "01", "2"}) {
        SCOPED_TRACE(std::string("\"") + number + "\"");
        ExpectIntegerReadAsTheStreamReadsIt<bool>(number);
        ExpectIntegerReadAsTheStreamReadsIt<boost::archive::version_type>(number);
        ExpectIntegerReadAsTheStreamReadsIt<boost::archive::tracking_type>(number);
        ExpectIntegerReadAsTheStreamReadsIt<boost::serialization::item_version_type>(number);
        ExpectIntegerReadAsTheStreamReadsIt<short>(number);
        ExpectIntegerReadAsTheStreamReadsIt<unsigned short>(number);
        ExpectIntegerReadAsTheStreamReadsIt<int>(number);
        ExpectIntegerReadAsTheStreamReadsIt<unsigned int>(number);
        ExpectIntegerReadAsTheStreamReadsIt<long>(number);
        ExpectIntegerReadAsTheStreamReadsIt<unsigned long>(number);
        ExpectIntegerReadAsTheStreamReadsIt<long long>(number);
        ExpectIntegerReadAsTheStreamReadsIt<unsigned long long>(number);
    }
}

#include "drillfile/JsonStreams.h"

#include "drillfile/JsonStreamTestSupport.h"
#include "drillfile/ThreadJsonParseRapid.h"
#include "support/JsonText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <rapidjson/error/error.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvt::test::ChunkyInputStream;
using qvt::test::ShortOutputStream;

// A document with every kind of value, nesting and non-ASCII text.
rapidjson::Document SampleDocument()
{
    return qvt::test::ParseJson(R"({"title":"Fanfare \u00e9t\u00e9 \u266b","sets":[{"counts":16,"tempo":120.5},)"
                                R"({"counts":8,"halt":true}],"empty":{},"none":null,"big":-9007199254740993,)"
                                R"("list":[1,[2,[3]],"x\"y"]})");
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WriteToMemory(const rapidjson::Document& document, bool pretty)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(qvt::misc::WriteJsonRapid(document, out, pretty));
    std::string text(out.GetLength(), '\0');
    out.CopyTo(text.data(), text.size());
    return text;
}

bool HasWhitespaceOutsideStrings(const std::string& text)
{
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            return true;
        }
    }
    return false;
}

TEST(JsonStreamsTest, WritesPrettyAndCompactTextThatReadsBackThroughFilesAndMemory)
{
    const rapidjson::Document original = SampleDocument();
    qvt::test::TempDir dir;
    for (bool pretty : {true, false}) {
        SCOPED_TRACE(pretty ? "pretty" : "compact");
        const std::string text = WriteToMemory(original, pretty);
        if (pretty) {
            EXPECT_NE(text.find("{\n  \"title\""), std::string::npos) << text;
            EXPECT_NE(text.find("\n    {\n      \"counts\": 16,"), std::string::npos) << text;
        } else {
            EXPECT_FALSE(HasWhitespaceOutsideStrings(text)) << text;
        }

        // Through a file: what Python's JSON reader accepts, and what reads back the same.
        const std::string path = dir.File(pretty ? "pretty.json" : "compact.json");
        {
            wxFileOutputStream out(path);
            ASSERT_TRUE(out.IsOk());
            ASSERT_TRUE(qvt::misc::WriteJsonRapid(original, out, pretty));
        }
        EXPECT_EQ(ReadFile(path), text);
        EXPECT_EQ(std::system(("python3 -m json.tool '" + path + "' > /dev/null").c_str()), 0);

        wxFileInputStream fileIn(path);
        rapidjson::Document fromFile;
        ASSERT_TRUE(qvt::misc::ParseJsonRapid(fromFile, fileIn));
        EXPECT_TRUE(fromFile == original);

        wxMemoryInputStream memoryIn(text.data(), text.size());
        rapidjson::Document fromMemory;
        ASSERT_TRUE(qvt::misc::ParseJsonRapid(fromMemory, memoryIn));
        EXPECT_TRUE(fromMemory == original);
    }
}

TEST(JsonStreamsTest, LargeDocumentsCrossTheBufferWhole)
{
    // A string longer than the whole buffer goes to the stream in one write; the rest is buffered in blocks.
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    const std::string longText(200000, 'a');
    rapidjson::Value rows(rapidjson::kArrayType);
    for (int i = 0; i < 20000; ++i)
        rows.PushBack(rapidjson::Value(i), allocator);
    document.AddMember("rows", rows, allocator);
    document.AddMember("long", rapidjson::Value(longText.c_str(), allocator), allocator);
    document.AddMember("tail", rapidjson::Value("end \xC3\xA9", allocator), allocator);

    const std::string text = WriteToMemory(document, false);
    EXPECT_EQ(text, qvt::test::JsonText(document));

    ChunkyInputStream in(text, 7000);
    rapidjson::Document back;
    ASSERT_TRUE(qvt::misc::ParseJsonRapid(back, in));
    EXPECT_TRUE(back == document);
}

TEST(JsonStreamsTest, FailedOrShortWritesAndUnwritableValuesAreReported)
{
    const rapidjson::Document document = SampleDocument();
    struct Case {
        const char* name;
        size_t capacity;
        bool flagError;
    };
    for (const Case& c : {Case{"refuses everything", 0, true}, Case{"short and flagged", 10, true},
                          Case{"short and silent", 10, false}, Case{"silent, one byte short", 0, false}}) {
        for (bool pretty : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (pretty ? " pretty" : " compact"));
            const size_t whole = WriteToMemory(document, pretty).size();
            ShortOutputStream out(c.capacity == 0 && !c.flagError ? whole - 1 : c.capacity, c.flagError);
            EXPECT_FALSE(qvt::misc::WriteJsonRapid(document, out, pretty));
        }
    }

    // The writer refuses NaN and stops half-way: the text left behind is broken, so the write failed.
    rapidjson::Document withNaN(rapidjson::kObjectType);
    withNaN.AddMember("x", rapidjson::Value(std::nan("")), withNaN.GetAllocator());
    wxMemoryOutputStream out;
    EXPECT_FALSE(qvt::misc::WriteJsonRapid(withNaN, out, false));
}

TEST(JsonStreamsTest, ParseRefusesWhatIsNotOneStandardValue)
{
    struct Case {
        const char* text;
        rapidjson::ParseErrorCode code;
        size_t offset;
    };
    const Case cases[] = {
        {"", rapidjson::kParseErrorDocumentEmpty, 0},
        {" \n\t ", rapidjson::kParseErrorDocumentEmpty, 4},
        {"{}{}", rapidjson::kParseErrorDocumentRootNotSingular, 2},
        {"[1,]", rapidjson::kParseErrorValueInvalid, 3},
        {"{\"a\":1,}", rapidjson::kParseErrorObjectMissName, 7},
        {"// note\n{}", rapidjson::kParseErrorValueInvalid, 0},
        {"[NaN]", rapidjson::kParseErrorValueInvalid, 1},
        {"{\"a\" 1}", rapidjson::kParseErrorObjectMissColon, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        wxMemoryInputStream in(text.data(), text.size());
        rapidjson::Document document;
        EXPECT_FALSE(qvt::misc::ParseJsonRapid(document, in));
        EXPECT_EQ(document.GetParseError(), c.code);
        EXPECT_EQ(document.GetErrorOffset(), c.offset);
    }
}

TEST(JsonStreamsTest, BlockReaderGivesErrorOffsetsBeyondTheFirstBlock)
{
    // The error offset is where the bad byte sits in the stream, whether the stream can tell its position
    // (memory) or not (a chunky stream), and whichever block it falls in.
    for (size_t padding : {size_t(10), size_t(65535), size_t(65536), size_t(200001)}) {
        SCOPED_TRACE(padding);
        const std::string text = "[" + std::string(padding, ' ') + "x]";
        wxMemoryInputStream memory(text.data(), text.size());
        ChunkyInputStream chunky(text, 1000);
        for (wxInputStream* in : {static_cast<wxInputStream*>(&memory), static_cast<wxInputStream*>(&chunky)}) {
            rapidjson::Document document;
            rapidjson::ParseResult error;
            EXPECT_EQ(ThreadJsonParseRapid::Parse(*in, document, nullptr, &error), 1);
            EXPECT_EQ(error.Code(), rapidjson::kParseErrorValueInvalid);
            EXPECT_EQ(error.Offset(), padding + 1);
        }
    }
}

TEST(JsonStreamsTest, BlockReaderKeepsCharactersSplitBetweenBlocks)
{
    // Put a two-byte UTF-8 character, a \uXXXX escape and a \" escape across the 65536-byte block border.
    const std::string head = "{\"k\":\"";
    for (const std::string& piece : {std::string("\xC3\xA9"), std::string("\\u00e9"), std::string("\\\"")}) {
        for (size_t split = 1; split < piece.size(); ++split) {
            SCOPED_TRACE(piece + " split at " + std::to_string(split));
            const std::string filler(65536 - head.size() - split, 'f');
            const std::string text = head + filler + piece + "z\"}";
            ASSERT_EQ(head.size() + filler.size() + split, 65536u);

            wxMemoryInputStream in(text.data(), text.size());
            rapidjson::Document document;
            ASSERT_EQ(ThreadJsonParseRapid::Parse(in, document, nullptr), 0);
            const std::string expected = filler + (piece == "\\\"" ? "\"" : "\xC3\xA9") + "z";
            EXPECT_EQ(std::string(document["k"].GetString(), document["k"].GetStringLength()), expected);
        }
    }
}

TEST(JsonStreamsTest, DocumentHandlerMatchesTheDocumentParseButDropsEmptyNames)
{
    const std::string text = R"({"a":1,"":{"lost":true},"a":[{"":2,"b":2},-3,4.5,"s",null,false],"c":{},)"
                             R"("":[{"x":[1,{"":[]}]},[],{}],"d":{"":"gone","":null,"e":[{"":{"":1}}]}})";
    wxMemoryInputStream threadIn(text.data(), text.size());
    rapidjson::Document built;
    ASSERT_EQ(ThreadJsonParseRapid::Parse(threadIn, built, nullptr), 0);
    // Duplicate names are all kept, in their order; members named "" are gone with their whole values.
    EXPECT_EQ(qvt::test::JsonText(built), R"({"a":1,"a":[{"b":2},-3,4.5,"s",null,false],"c":{},"d":{"e":[{}]}})");

    wxMemoryInputStream wholeIn(text.data(), text.size());
    rapidjson::Document whole;
    ASSERT_TRUE(qvt::misc::ParseJsonRapid(whole, wholeIn));
    EXPECT_EQ(qvt::test::JsonText(whole), text);
}

TEST(JsonStreamsTest, DeepNestingCannotExhaustTheStack)
{
    for (const std::string& text : {std::string(1000000, '['), std::string(200000, '[') + std::string(200000, ']')}) {
        wxMemoryInputStream in(text.data(), text.size());
        rapidjson::Document document;
        EXPECT_EQ(qvt::misc::ParseJsonRapid(document, in), text.back() == ']');
    }
}

} // namespace

namespace {

// Each element ReadRootArrayElements hands over, as compact text.
std::vector<std::string> ElementsOf(const std::string& text, const char* name, qvt::misc::ElementsRead& read,
                                    std::size_t stopAfter = 0)
{
    wxMemoryInputStream in(text.data(), text.size());
    std::vector<std::string> elements;
    read = qvt::misc::ReadRootArrayElements(in, name, [&](const rapidjson::Value& element) {
        elements.push_back(qvt::test::JsonText(element));
        return stopAfter == 0 || elements.size() < stopAfter;
    });
    return elements;
}

TEST(JsonStreamsTest, LeftOutArrayStaysEmptyAndItsElementsReadBackOneAtATime)
{
    // Only the first root member of the name whose value is an array is left out; a nested member of that name,
    // a later one and one that is no array stay in the document.
    const std::string text = R"({"p":{"p":[1]},"q":[{"":1,"a":[1,{"b":null}]},7,"s",[],{"p":[2]}],"q":[3],"r":2})";
    wxMemoryInputStream in(text.data(), text.size());
    rapidjson::Document built;
    RootArrayElements leftOut("q");
    ASSERT_EQ(ThreadJsonParseRapid::Parse(in, built, nullptr, nullptr, &leftOut), 0);
    EXPECT_EQ(qvt::test::JsonText(built), R"({"p":{"p":[1]},"q":[],"q":[3],"r":2})");
    EXPECT_TRUE(leftOut.Found());
    EXPECT_EQ(leftOut.Elements(), 5u);

    qvt::misc::ElementsRead read;
    EXPECT_EQ(ElementsOf(text, "q", read),
              (std::vector<std::string>{R"({"a":[1,{"b":null}]})", "7", R"("s")", "[]", R"({"p":[2]})"}));
    EXPECT_EQ(read, qvt::misc::ElementsRead::Complete);
    EXPECT_EQ(ElementsOf(text, "q", read, 2).size(), 2u);
    EXPECT_EQ(read, qvt::misc::ElementsRead::Stopped);

    for (const char* name : {"p", "r", "none"}) {
        SCOPED_TRACE(name);
        wxMemoryInputStream again(text.data(), text.size());
        rapidjson::Document whole;
        RootArrayElements other(name);
        ASSERT_EQ(ThreadJsonParseRapid::Parse(again, whole, nullptr, nullptr, &other), 0);
        EXPECT_FALSE(other.Found());
        EXPECT_EQ(qvt::test::JsonText(whole), R"({"p":{"p":[1]},"q":[{"a":[1,{"b":null}]},7,"s",[],{"p":[2]}],)"
                                              R"("q":[3],"r":2})");
        EXPECT_TRUE(ElementsOf(text, name, read).empty());
        EXPECT_EQ(read, qvt::misc::ElementsRead::Failed);
    }
}

TEST(JsonStreamsTest, ElementsReadBackWholeAcrossBlocksAndReuseTheirMemory)
{
    // Elements larger than a block and than the memory the next element reuses, in a text that a chunky stream
    // hands over in pieces; the text after the array is not read, so a broken tail does not matter.
    std::string text = R"({"head":"x","positionData":[)";
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i) {
        std::string element = "{\"id\":" + std::to_string(i) + ",\"dots\":[";
        const int dots = i == 3 ? 120000 : 5000 * i;
        for (int d = 0; d < dots; ++d)
            element += (d ? "," : "") + std::to_string(d % 97) + ".5";
        element += "]}";
        expected.push_back(element);
        text += (i ? "," : "") + element;
    }
    text += "],\"tail\":[1,";
    ChunkyInputStream in(text, 7001);
    std::vector<std::string> elements;
    const auto read = qvt::misc::ReadRootArrayElements(in, "positionData", [&](const rapidjson::Value& element) {
        elements.push_back(qvt::test::JsonText(element));
        return true;
    });
    EXPECT_EQ(read, qvt::misc::ElementsRead::Complete);
    EXPECT_EQ(elements, expected);

    // A text broken inside the array fails.
    const std::string broken = text.substr(0, text.size() / 2);
    qvt::misc::ElementsRead brokenRead;
    ElementsOf(broken, "positionData", brokenRead);
    EXPECT_EQ(brokenRead, qvt::misc::ElementsRead::Failed);
}

} // namespace

namespace {

// The parse reads through the recording stream in pieces, across block borders, and what it recorded is the
// text itself, its length the source's; a second parse of the record gives the same document.
TEST(JsonStreamsTest, RecordingStreamKeepsEveryByteTheParseRead)
{
    std::string text = R"({"title":"\u00e9t\u00e9","rows":[)";
    for (int i = 0; i < 30000; ++i)
        text += std::to_string(i) + ",";
    text += "0]}";
    for (const size_t chunk : {size_t(1), size_t(4093), size_t(70000)}) {
        SCOPED_TRACE(chunk);
        ChunkyInputStream source(text, chunk);
        std::string record;
        RecordingInputStream recording(source, record);
        rapidjson::Document first;
        ASSERT_EQ(ThreadJsonParseRapid::Parse(recording, first, nullptr), 0);
        EXPECT_TRUE(recording.Eof());
        EXPECT_TRUE(record == text);

        wxMemoryInputStream again(record.data(), record.size());
        rapidjson::Document second;
        ASSERT_EQ(ThreadJsonParseRapid::Parse(again, second, nullptr), 0);
        EXPECT_TRUE(second == first);
    }
    wxMemoryInputStream sized(text.data(), text.size());
    std::string record;
    EXPECT_EQ(RecordingInputStream(sized, record).GetLength(), static_cast<wxFileOffset>(text.size()));
    EXPECT_GE(record.capacity(), text.size());
}

} // namespace

namespace {

// Builds each element from a tape the parse filled, beside each element read again from the text: the same
// values, kinds and bits. The values cover every event the reader gives: each width of integer at its ends, the
// doubles that print alike but differ, escapes, a zero byte, members named "" (left out), more distinct names
// than the tape numbers, and a string longer than a block of the tape.
TEST(JsonStreamsTest, ElementsFromTheTapeAreThoseOfTheText)
{
    std::string text = R"({"head":[1],"positionData":[)"
                       R"({"i":[0,-1,2147483647,-2147483648,4294967295,4294967296,-9223372036854775808,)"
                       R"(18446744073709551615,127,128,-64,-65]},)"
                       R"({"d":[0.0,-0.0,1e308,4.9e-324,0.1,0.30000000000000004,-2.5e-7,1.0]},)"
                       R"({"s":["","a\"b\\c\u00e9\u266b\n","x\u0000y"],"":{"gone":1},"n":null,"t":true,"f":false},)"
                       R"(7,"bare",[],{},[[[{"deep":[{}]}]]])";
    for (int i = 0; i < 5000; ++i)
        text += R"(,{"name)" + std::to_string(i) + R"(":)" + std::to_string(i) + "}";
    text += R"(,{"long":")" + std::string(JsonEventTape::kBlockSize + 10, 'z') + R"("})";
    text += R"(],"tail":{"positionData":[1]}})";

    qvt::misc::ElementsRead fromText;
    const std::vector<std::string> expected = ElementsOf(text, "positionData", fromText);
    ASSERT_EQ(fromText, qvt::misc::ElementsRead::Complete);

    for (const std::size_t stopAfter : {std::size_t(0), std::size_t(3)}) {
        SCOPED_TRACE(stopAfter);
        ChunkyInputStream in(text, 7001);
        rapidjson::Document document;
        JsonEventTape tape;
        RootArrayElements leftOut("positionData", &tape);
        ASSERT_EQ(ThreadJsonParseRapid::Parse(in, document, nullptr, nullptr, &leftOut), 0);
        EXPECT_EQ(qvt::test::JsonText(document), R"({"head":[1],"positionData":[],"tail":{"positionData":[1]}})");
        EXPECT_EQ(leftOut.Elements(), expected.size());
        EXPECT_LT(tape.Bytes(), text.size());

        std::vector<std::string> elements;
        const auto read = qvt::misc::ReadRootArrayElements(tape, "positionData", [&](const rapidjson::Value& element) {
            elements.push_back(qvt::test::JsonText(element));
            return stopAfter == 0 || elements.size() < stopAfter;
        });
        EXPECT_TRUE(tape.Empty());
        if (stopAfter == 0) {
            EXPECT_EQ(read, qvt::misc::ElementsRead::Complete);
            EXPECT_EQ(elements, expected);
        } else {
            EXPECT_EQ(read, qvt::misc::ElementsRead::Stopped);
            EXPECT_EQ(elements, std::vector<std::string>(expected.begin(), expected.begin() + 3));
        }
    }

    // Kinds the text alone does not show: an integer read as a double and the other way round.
    ChunkyInputStream in(text, 65536);
    rapidjson::Document document;
    JsonEventTape tape;
    RootArrayElements leftOut("positionData", &tape);
    ASSERT_EQ(ThreadJsonParseRapid::Parse(in, document, nullptr, nullptr, &leftOut), 0);
    std::vector<std::string> kinds;
    qvt::misc::ReadRootArrayElements(tape, "positionData", [&](const rapidjson::Value& element) {
        for (const char* name : {"i", "d"})
            if (element.IsObject() && element.HasMember(name))
                for (const rapidjson::Value& value : element[name].GetArray())
                    kinds.push_back(std::string(value.IsDouble() ? "d" : "") + (value.IsInt() ? "i" : "") +
                                    (value.IsUint() ? "u" : "") + (value.IsInt64() ? "l" : "") +
                                    (value.IsUint64() ? "L" : "") +
                                    (value.IsDouble() && std::signbit(value.GetDouble()) ? "-" : ""));
        return true;
    });
    EXPECT_EQ(kinds, (std::vector<std::string>{"iulL", "il", "iulL", "il", "ulL", "lL", "l", "L", "iulL", "iulL",
                                               "il", "il", "d", "d-", "d", "d", "d", "d", "d-", "d"}));
}

} // namespace

#include "drillfile/ThreadJsonParseRapid.h"

#include "drillfile/JsonEventTape.h"
#include "drillfile/JsonStreamTestSupport.h"
#include "drillfile/JsonStreams.h"
#include "support/JsonText.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using qvt::test::ChunkyInputStream;

// Runs one parse the way the loader does: create, run, wait for its end, join, delete.
int ParseOnThread(wxInputStream& in, rapidjson::Document& document, const std::atomic<bool>& abortFlag)
{
    int result = -1;
    auto* thread = new ThreadJsonParseRapid(&in, &document, &abortFlag, &result);
    EXPECT_EQ(thread->Create(), wxTHREAD_NO_ERROR);
    EXPECT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    while (!thread->WaitUntilDone(std::chrono::milliseconds(100))) {
    }
    thread->Wait();
    delete thread;
    return result;
}

TEST(ThreadJsonParseRapidTest, ParsesAnyRootToTheDocumentOfAPlainParse)
{
    const std::atomic<bool> abortFlag{false};
    for (const char* raw : {R"({"sets":[{"counts":16},{"counts":8}],"name":"Opener"})", R"([1,[2.5,"x"],{"a":null}])",
                            "42", "\"only text\"", "  true  "}) {
        const std::string text = raw;
        SCOPED_TRACE(text);
        wxMemoryInputStream in(text.data(), text.size());
        rapidjson::Document document;
        EXPECT_EQ(ParseOnThread(in, document, abortFlag), 0);
        EXPECT_TRUE(document == qvt::test::ParseJson(text));
    }
}

TEST(ThreadJsonParseRapidTest, MalformedInputEndsAsResultOne)
{
    const std::atomic<bool> abortFlag{false};
    for (const std::string& text : {std::string(), std::string("   \n"), std::string("{}{}"),
                                   std::string("{\"a\":[1,2}"), std::string(100000, '[')}) {
        SCOPED_TRACE(text.substr(0, 20));
        wxMemoryInputStream in(text.data(), text.size());
        rapidjson::Document document;
        EXPECT_EQ(ParseOnThread(in, document, abortFlag), 1);
        if (text.find_first_not_of(" \n") == std::string::npos) {
            ASSERT_TRUE(document.IsObject());
            EXPECT_EQ(document.MemberCount(), 0u);
        }
    }
}

TEST(ThreadJsonParseRapidTest, AMillionOpenBracketsDoNotOverflowTheThreadStack)
{
    const std::atomic<bool> abortFlag{false};
    const std::string open(1000000, '[');
    {
        wxMemoryInputStream in(open.data(), open.size());
        rapidjson::Document document;
        EXPECT_EQ(ParseOnThread(in, document, abortFlag), 1);
    }
    // Deep enough for the recursive parser to overrun a thread's default stack.
    const std::string balanced = std::string(200000, '[') + std::string(200000, ']');
    wxMemoryInputStream in(balanced.data(), balanced.size());
    rapidjson::Document document;
    EXPECT_EQ(ParseOnThread(in, document, abortFlag), 0);
    EXPECT_TRUE(document.IsArray());
}

TEST(ThreadJsonParseRapidTest, AnAbortSetBeforeTheStartReadsNothing)
{
    std::atomic<bool> abortFlag{true};
    const std::string text = "[" + std::string(300000, ' ') + "1]";
    ChunkyInputStream in(text, 65536);
    rapidjson::Document document;
    EXPECT_EQ(ParseOnThread(in, document, abortFlag), 1);
    EXPECT_EQ(in.Delivered(), 0u);
    ASSERT_TRUE(document.IsObject());
    EXPECT_EQ(document.MemberCount(), 0u);
}

TEST(ThreadJsonParseRapidTest, AnAbortSetAfterTheLastEventStillFails)
{
    // The flag is raised while the reader looks for more input after the root value has ended.
    std::atomic<bool> abortFlag{false};
    const std::string text = "[1,2,3]  ";
    ChunkyInputStream in(text, 1);
    in.onRead = [&](size_t delivered) {
        if (delivered == text.size())
            abortFlag = true;
    };
    rapidjson::Document document;
    EXPECT_EQ(ParseOnThread(in, document, abortFlag), 1);
    EXPECT_EQ(qvt::test::JsonText(document), "[1,2,3]");
}

TEST(ThreadJsonParseRapidTest, TheGuiThreadCancelsAParseMidWay)
{
    // The worker stops in its third block read until the test thread has raised the cancel flag.
    std::string text = "[";
    for (int i = 0; i < 200000; ++i)
        text += "{\"x\":1},";
    text += "{}]";
    std::atomic<bool> abortFlag{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    bool released = false;
    ChunkyInputStream in(text, 65536);
    in.onRead = [&](size_t delivered) {
        if (delivered != 2 * 65536)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        waiting = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    };

    int result = -1;
    rapidjson::Document document;
    ThreadJsonParseRapid thread(&in, &document, &abortFlag, &result);
    ASSERT_EQ(thread.Create(), wxTHREAD_NO_ERROR);
    ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return waiting; });
        // The worker is held in its read: the owner's wait answers that it has not ended.
        EXPECT_FALSE(thread.WaitUntilDone(std::chrono::milliseconds(0)));
        abortFlag = true;
        released = true;
        changed.notify_all();
    }
    EXPECT_TRUE(thread.WaitUntilDone(std::chrono::hours(1)));
    thread.Wait();
    EXPECT_EQ(result, 1);
    // The rest of the input was never read.
    EXPECT_EQ(in.Delivered(), 3 * 65536u);
    EXPECT_LT(in.Delivered(), text.size());
}

// The head of a document (the members before its position data) is the owner's while the parse goes on, and the
// position data's elements are read as they come, while the worker is held before its second block; then the
// worker ends the same way whether the text parses to its end, is cut within the elements, or the reader stops.
TEST(ThreadJsonParseRapidTest, TheHeadIsHandedOverAndTheElementsReadWhileTheParseGoesOn)
{
    std::string whole = R"({"version":4,"":{"gone":1},"head":[1,{"a":"b"}],"positionData":[)";
    for (int i = 0; i < 12000; ++i)
        whole += (i ? "," : "") + std::string(R"({"x":)") + std::to_string(i) + R"(,"y":[1.5,-2],"s":"n"})";
    whole += R"(],"":3,"tail":{"positionData":[1]},"after":"x"})";
    const std::string elementText = R"({"x":7,"y":[1.5,-2],"s":"n"})";

    enum class Ending { Parses, CutWithinTheElements, ReaderStops };
    for (const Ending ending : {Ending::Parses, Ending::CutWithinTheElements, Ending::ReaderStops}) {
        SCOPED_TRACE(static_cast<int>(ending));
        const std::string text = ending == Ending::CutWithinTheElements ? whole.substr(0, 3 * 65536 + 10) : whole;
        std::atomic<bool> abortFlag{false};
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        ChunkyInputStream in(text, 65536);
        in.onRead = [&](size_t delivered) {
            if (delivered != 65536)
                return;
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return released; });
        };
        auto release = [&] {
            std::lock_guard<std::mutex> lock(mutex);
            released = true;
            changed.notify_all();
        };

        int result = -1;
        rapidjson::Document document;
        rapidjson::Document tail;
        JsonEventTape tape;
        RootArrayElements positions("positionData", &tape);
        ThreadJsonParseRapid thread(&in, &document, &abortFlag, &result, &positions, &tail);
        ASSERT_EQ(thread.Create(), wxTHREAD_NO_ERROR);
        ASSERT_EQ(thread.Run(), wxTHREAD_NO_ERROR);
        EXPECT_TRUE(thread.WaitForHead(std::chrono::hours(1)));
        ASSERT_TRUE(thread.HeadHandedOver());
        // The worker is held before its second block: the head is whole, the parse still goes on.
        EXPECT_FALSE(thread.WaitUntilDone(std::chrono::milliseconds(0)));
        EXPECT_EQ(qvt::test::JsonText(document), R"({"version":4,"head":[1,{"a":"b"}],"positionData":[]})");

        std::vector<int> read;
        int waits = 0;
        const auto ended = qvt::misc::ReadRootArrayElements(
            tape, "positionData",
            [&](const rapidjson::Value& element) {
                read.push_back(element["x"].GetInt());
                if (read.back() == 7) {
                    EXPECT_EQ(qvt::test::JsonText(element), elementText);
                }
                return true;
            },
            [&] {
                // The reader has read what the first block held and waits for more.
                if (++waits == 1) {
                    EXPECT_FALSE(read.empty());
                }
                if (ending == Ending::ReaderStops) {
                    abortFlag = true;
                    release();
                    return false;
                }
                release();
                return true;
            });
        EXPECT_GE(waits, 1);
        EXPECT_TRUE(thread.WaitUntilDone(std::chrono::hours(1)));
        thread.Wait();
        for (std::size_t i = 0; i < read.size(); ++i)
            ASSERT_EQ(read[i], static_cast<int>(i));
        switch (ending) {
        case Ending::Parses:
            EXPECT_EQ(ended, qvt::misc::ElementsRead::Complete);
            EXPECT_EQ(result, 0);
            EXPECT_EQ(read.size(), 12000u);
            EXPECT_EQ(qvt::test::JsonText(tail), R"({"tail":{"positionData":[1]},"after":"x"})");
            break;
        case Ending::CutWithinTheElements:
            // Every whole element before the cut, and only the parse's result tells the failure.
            EXPECT_EQ(ended, qvt::misc::ElementsRead::Complete);
            EXPECT_EQ(result, 1);
            EXPECT_GT(read.size(), 1000u);
            EXPECT_LT(read.size(), 12000u);
            EXPECT_TRUE(tail.IsNull());
            break;
        case Ending::ReaderStops:
            EXPECT_EQ(ended, qvt::misc::ElementsRead::Stopped);
            EXPECT_EQ(result, 1);
            EXPECT_LT(read.size(), 12000u);
            break;
        }
        EXPECT_EQ(qvt::test::JsonText(document), R"({"version":4,"head":[1,{"a":"b"}],"positionData":[]})");
    }
}

} // namespace

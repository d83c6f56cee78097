#include "drillfile/ThreadJsonParseRapid.h"

#include "drillfile/JsonStreamTestSupport.h"
#include "support/JsonText.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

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

} // namespace

/*
 * Checks how JSON answers from the web service become plain records. Literal bodies go through
 * Parse into the readers for update answers, release notes and notifications, and the tests
 * compare the fields that come out, so no server, window or event loop takes part. The odd inputs
 * matter most here: wrong types, nulls, missing members and a missing wrapper object all have a
 * fixed result that the rest of the program can count on.
 */
#include "web/WebAnswers.h"
#include "web/WebJson.h"

#include <gtest/gtest.h>

namespace qvt::web {
namespace {

// A body that does not parse is reported here but does not end the test, so callers that index
// straight into the result must pass bodies that hold the member. The document leaves by move, as
// rapidjson documents cannot be copied.
rapidjson::Document Parse(const std::string& body)
{
    rapidjson::Document document;
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseTolerant(body, document, errors)) << body;
    return document;
}

TEST(WebJson, TheReaderIsTolerantAsTheServiceClientsAre)
{
    const char* accepted[] = {
        R"({"a": 1} // a comment)",
        "{/* block */ \"a\": TRUE, \"b\": False, \"c\": NULL}",
        R"({"a": [1, 2, {"b": "x"})",      // closing brackets missing at the end
        R"({"a": "True stays a text"})",
    };
    // The check is the one inside Parse; the documents themselves are dropped.
    for (const char* body : accepted)
        Parse(body);
    EXPECT_TRUE(Parse("{\"a\": TRUE, \"c\": Null}")["a"].IsTrue());
    EXPECT_TRUE(Parse("{\"a\": TRUE, \"c\": Null}")["c"].IsNull());
    // Accepting True as a literal must not touch the same word inside a quoted string.
    EXPECT_STREQ(Parse(R"({"a": "True stays a text"})")["a"].GetString(), "True stays a text");

    // An empty or blank body is a failure, not an empty document, and a literal cut short is not
    // completed the way missing closing brackets are.
    for (const char* body : {"", "   ", "not json", "{\"a\": tru}"}) {
        rapidjson::Document document;
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseTolerant(body, document, errors)) << body;
        EXPECT_FALSE(errors.empty());
    }
}

TEST(WebAnswers, UpdateAnswersOfferOnlyWithAnAddressAndAVersion)
{
    struct Case {
        const char* body;
        UpdateDecision decision;
        int major, minor, revision;
        // Counts absent text members only. The second case lacks all three numbers as well as four
        // of the five texts, and still expects 4.
        size_t missing;
    };
    // The address is judged before the version: with an empty one, 2.3.1 still gives
    // NoUpdateNeeded. Numbers must be integers that fit an int, so "3", 1.5 and 4294967296 each
    // read as 0, and 0.0.0 counts as no version. Without the wrapper object nothing is read, which
    // leaves the address empty and all five texts missing.
    const Case cases[] = {
        {R"({"QuorvantUpdateResponse": {"version": "1.0", "downloadUrl": "https://q.org/get", "filename": "q",
            "releaseNotes": "n", "releaseNotesHtml": "<p>n</p>", "major": 2, "minor": 3, "revision": 7}})",
         UpdateDecision::Offer, 2, 3, 7, 0},
        {R"({"QuorvantUpdateResponse": {"downloadUrl": "https://q.org/get"}})", UpdateDecision::NoVersionInformation,
         0, 0, 0, 4},
        {R"({"QuorvantUpdateResponse": {"downloadUrl": "", "major": 2, "minor": 3, "revision": 1}})",
         UpdateDecision::NoUpdateNeeded, 2, 3, 1, 4},
        {R"({"QuorvantUpdateResponse": {"downloadUrl": "https://q.org", "major": "3", "minor": 1.5,
            "revision": 4294967296}})",
         UpdateDecision::NoVersionInformation, 0, 0, 0, 4},
        {R"({"downloadUrl": "https://q.org", "major": 2})", UpdateDecision::NoUpdateNeeded, 0, 0, 0, 5},
    };
    for (const Case& c : cases) {
        const UpdateAnswer answer = ReadUpdateAnswer(Parse(c.body));
        EXPECT_EQ(Decide(answer), c.decision) << c.body;
        EXPECT_EQ(std::vector<int>({answer.major, answer.minor, answer.revision}),
                  std::vector<int>({c.major, c.minor, c.revision}))
            << c.body;
        EXPECT_EQ(answer.missingKeys.size(), c.missing) << c.body;
    }
    // A null member reads as the text null; a number as its digits.
    const UpdateAnswer nulls =
        ReadUpdateAnswer(Parse(R"({"QuorvantUpdateResponse": {"downloadUrl": null, "version": 2}})"));
    EXPECT_EQ(nulls.downloadUrl, "null");
    EXPECT_EQ(nulls.version, "2");
}

TEST(WebAnswers, ReleaseNotesAreReadFromTheWrappedOrTheFlatShape)
{
    struct Case { const char* body; const char* html; const char* plain; bool wrapped; };
    // The wrapper wins wherever it is present: the second case ignores its flat "release_notes". A
    // null text reads as empty here, whereas the update answer turns null into the word null.
    const Case cases[] = {
        {R"({"QuorvantUpdateResponse": {"releaseNotesHtml": "<b>h</b>", "releaseNotes": "p"}})", "<b>h</b>", "p", true},
        {R"({"QuorvantUpdateResponse": {"releaseNotesHtml": null, "releaseNotes": "p"}, "release_notes": "flat"})", "",
         "p", true},
        {R"({"release_notes_html": "<i>f</i>", "release_notes": "flat"})", "<i>f</i>", "flat", false},
        {R"({"release_notes": 12})", "", "12", false},
        {R"({"other": 1})", "", "", false},
    };
    for (const Case& c : cases) {
        const ReleaseNotes notes = ReadReleaseNotes(Parse(c.body));
        EXPECT_EQ(notes.html, c.html) << c.body;
        EXPECT_EQ(notes.plain, c.plain) << c.body;
        EXPECT_EQ(notes.wrapped, c.wrapped) << c.body;
    }
}

TEST(WebAnswers, NotificationRecordsAndTheirHistoryRows)
{
    EXPECT_EQ(ReadNotifications(Parse(R"({"other": []})")).state, NotificationList::State::NoArray);
    EXPECT_EQ(ReadNotifications(Parse(R"({"notifications": []})")).state, NotificationList::State::Empty);
    // A member of the right name that is not an array counts as Empty; NoArray is kept for a
    // missing member.
    EXPECT_EQ(ReadNotifications(Parse(R"({"notifications": {"id": 1}})")).state, NotificationList::State::Empty);

    const NotificationList list = ReadNotifications(Parse(R"({"notifications": [
        {"id": 4, "title": "New drums", "contentHtml": "<p>x</p>", "contentPlain": "x", "linkUrl": "https://q.org",
         "linkText": "Read", "publishDateUtc": "2025-03-01T14:05:09Z", "action": "VIEWED"},
        {"id": "5", "title": null, "action": "dismissed"},
        {"title": 17}
    ]})"));
    ASSERT_EQ(list.state, NotificationList::State::Records);
    ASSERT_EQ(list.records.size(), 3u);
    const Notification& full = list.records[0];
    EXPECT_EQ(full.id, 4);
    EXPECT_EQ(full.title, "New drums");
    EXPECT_EQ(full.linkUrl, "https://q.org");
    EXPECT_EQ(full.linkText, "Read");
    EXPECT_EQ(full.publishDateUtc.value_or("none"), "2025-03-01T14:05:09Z");
    // An id sent as a string is not converted, so "5" gives 0.
    EXPECT_EQ(list.records[1].id, 0);
    // The null title gets a default for display, while the history row below keeps the received
    // text "null".
    EXPECT_EQ(list.records[1].title, "Quorvant Notification");
    EXPECT_FALSE(list.records[1].publishDateUtc.has_value());
    EXPECT_EQ(list.records[2].title, "17");

    struct Row { const char* title; const char* date; const char* status; int id; };
    // Rows come from the texts as received. The status is the action with only its first letter in
    // upper case, so "VIEWED" becomes "Viewed", and the third record's missing action becomes
    // "Null". A missing date gives an empty cell.
    const Row rows[] = {
        {"New drums", "2025-03-01T14:05:09Z", "Viewed", 4},
        {"null", "", "Dismissed", 0},
        {"17", "", "Null", 0},
    };
    for (size_t i = 0; i < 3; ++i) {
        const HistoryRow row = MakeHistoryRow(list.records[i]);
        EXPECT_EQ(row.title, rows[i].title);
        EXPECT_EQ(row.date, rows[i].date);
        EXPECT_EQ(row.status, rows[i].status);
        EXPECT_EQ(row.id, rows[i].id);
    }
}

}  // namespace
}  // namespace qvt::web

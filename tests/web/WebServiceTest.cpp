/*
 * Runs WebService against a server on this machine, with recording windows in place of dialogs and
 * a fixed clock. Requests go out in the background, their answers return as EVT_WEB_REQUEST_STATE
 * events through m_target, and the service then calls FakeWindows and updates the stored settings.
 * Results may therefore be checked only after Settle has pumped the events. Some tests skip the
 * network and hand events straight to the service, and the last one drives WebRequests alone to
 * check stopping. The tests share the stored settings, so each relies on starting with clean ones.
 */
#include "web/WebService.h"

#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "support/LocalHttpServer.h"
#include "support/Wait.h"
#include "web/WebTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace qvt::web {
namespace {

using test::LocalHttpServer;

const std::string kFixtures = QUORVANT_TEST_FIXTURES "/web/";
const std::time_t kNow = 1740837909;  // 2025-03-01T14:05:09Z

LocalHttpServer::Tls Certificate(const std::string& name)
{
    return {kFixtures + name + "-cert.pem", kFixtures + name + "-key.pem"};
}

// Records what the answers show; answers as told.
class FakeWindows : public WebWindows {
public:
    // The offer is recorded even when acceptOffer is false, so a test can tell an offer that was
    // refused from one that was never made.
    bool OfferUpdate(const wxString& version, const wxString& html, const wxString&) override
    {
        offers.push_back(version + "|" + html);
        return acceptOffer;
    }
    bool ShowInstalledNotes(const wxString& version, const wxString& html, const wxString& plain) override
    {
        // False means nothing was shown, and nothing is recorded either. The service uses this to
        // decide whether the version counts as seen.
        if (frameGone)
            return false;
        notes.push_back(version + "|" + html + "|" + plain);
        return true;
    }
    int ShowNotification(const Notification& notification) override
    {
        if (frameGone)
            return kNotShown;
        shown.push_back(notification.title);
        // Choices are used up front first, one for each notification; once they run out, each
        // further one is dismissed.
        const int choice = choices.empty() ? kDismiss : choices.front();
        if (!choices.empty())
            choices.erase(choices.begin());
        return choice;
    }
    void ShowHistory(const NotificationList& history) override { histories.push_back(history); }
    void ShowHistoryFailure(const wxString& why) override { historyFailures.push_back(why); }
    bool OpenInBrowser(const wxString& url) override
    {
        browsed.push_back(url);
        return true;
    }

    // True by default, so an offer goes on to the browser step unless a test says otherwise.
    bool acceptOffer = true;
    bool frameGone = false;
    std::vector<int> choices;
    std::vector<wxString> offers, notes, shown, browsed, historyFailures;
    std::vector<NotificationList> histories;
};

class WebServiceTest : public ::testing::Test {
protected:
    // The default CA file is the very certificate that the "localhost" server presents, so that
    // server is accepted and one using the "untrusted" pair is not.
    std::unique_ptr<WebService> MakeService(const std::string& base, const std::string& caFile = kFixtures +
                                                                                                 "localhost-cert.pem")
    {
        WebService::Settings settings;
        settings.baseAddress = base;
        settings.caFile = caFile;
        // With the time fixed, queries that look back from now can be compared as exact text.
        settings.clock = [] { return kNow; };
        auto service = std::make_unique<WebService>(settings, m_windows, m_target);
        // wxWidgets tries the handler bound last first, so when two services share m_target, the
        // newer one sees an answer before the older.
        m_target.Bind(EVT_WEB_REQUEST_STATE, &WebService::OnWebRequestState, service.get());
        return service;
    }
    // Waits until every request has been answered and its answer handled.
    static bool Settle(WebService& service)
    {
        // An empty event queue alone would prove nothing, as a request still under way has not
        // queued its answer yet. Callers assert on the result, because later checks mean little if
        // the answers never came.
        return test::PumpEventsUntil([&] { return service.GetRequests().Pending() == 0 && !test::HasQueuedEvents(); });
    }
    // The empty base leaves just path and query, which is the form the server matches and records.
    static std::string Target(int id, const std::string& query) { return RequestAddress("", id, query); }

    FakeWindows m_windows;
    wxEvtHandler m_target;
};

TEST_F(WebServiceTest, StartUpAsksOverHttpsAndShowsEachAnswer)
{
    LocalHttpServer server(Certificate("localhost"));
    const ClientInfo client = WebService::Client();
    // The stored time has to turn up in the notifications query, or the request will not match the
    // answer set for it below.
    misc::WriteConfigString(misc::kLastNotificationTimestampKey, "2025-02-20T08:00:00Z");
    server.Set(Target(kUpdateCheck, UpdateQuery(client)),
               R"({"QuorvantUpdateResponse": {"downloadUrl": "https://q.org/get", "releaseNotesHtml": "<p>new</p>",
                   "major": 2, "minor": 3, "revision": 7}})");
    server.Set(Target(kNotifications, NotificationsQuery(client, "2025-02-20T08:00:00Z")),
               R"({"notifications": [
                   {"title": "Later", "publishDateUtc": "2025-03-05T00:00:00Z"},
                   {"title": "Seen", "publishDateUtc": "2025-03-02T00:00:00Z"},
                   {"title": "Undated"}]})");
    server.Set(Target(kReleaseNotes, ReleaseNotesQuery(2, 2, 0)), R"({"release_notes": "- fixed"})");
    // Taken in the order of the records: "Later" is put off, "Seen" is dismissed and "Undated" is
    // closed.
    m_windows.choices = {WebWindows::kRemindLater, WebWindows::kDismiss, WebWindows::kClosed};

    auto service = MakeService(server.Url(""));
    service->StartupRequests("2.2.00");
    ASSERT_TRUE(Settle(*service));

    EXPECT_EQ(server.Requests().size(), 3u);
    // The revision is padded to two digits, so 2, 3 and 7 become 2.3.07.
    EXPECT_EQ(m_windows.offers, std::vector<wxString>({"2.3.07|<p>new</p>"}));
    EXPECT_EQ(m_windows.browsed, std::vector<wxString>({"https://q.org/get"}));
    // Nothing stands between the bars because the answer has no HTML text.
    EXPECT_EQ(m_windows.notes, std::vector<wxString>({"2.2.00||- fixed"}));
    EXPECT_FALSE(GlobalSettings::GetInstance()->IsNewReleaseNotesVersion("2.2.00"));
    EXPECT_EQ(m_windows.shown, std::vector<wxString>({"Later", "Seen", "Undated"}));
    // Remind Me Later leaves the later one to be shown again.
    EXPECT_EQ(misc::ReadConfigString(misc::kLastNotificationTimestampKey), "2025-03-02T00:00:00Z");

    // Shown once: the next start asks no release notes.
    m_windows.notes.clear();
    service->StartupRequests("2.2.00");
    ASSERT_TRUE(Settle(*service));
    // Three requests from the first start and two from the second, which leaves out the release
    // notes.
    EXPECT_EQ(server.Requests().size(), 5u);
    EXPECT_TRUE(m_windows.notes.empty());
}

TEST_F(WebServiceTest, NothingFetchedIsRunAndOnlyHttpsOffersOpen)
{
    LocalHttpServer server(Certificate("localhost"));
    const std::string update = Target(kUpdateCheck, UpdateQuery(WebService::Client()));
    auto service = MakeService(server.Url(""));
    // All three offers are shown and accepted, so the scheme of the address alone decides whether
    // the browser opens. Set replaces the previous answer, as the target stays the same.
    for (const char* url : {"http://q.org/get.exe", "file:///tmp/x.exe", "https://q.org/setup"}) {
        server.Set(update, std::string(R"({"QuorvantUpdateResponse": {"downloadUrl": ")") + url +
                               R"(", "major": 3}})");
        service->CheckForNewVersion();
        ASSERT_TRUE(Settle(*service));
    }
    EXPECT_EQ(m_windows.offers.size(), 3u);
    EXPECT_EQ(m_windows.browsed, std::vector<wxString>({"https://q.org/setup"}));
}

TEST_F(WebServiceTest, AnUntrustedCertificateIsRefusedAndTheNotesAreStillRecorded)
{
    LocalHttpServer server(Certificate("untrusted"));
    // Were the connection accepted, this text would appear in the recorded notes and the
    // comparison below would fail.
    server.Set(Target(kReleaseNotes, ReleaseNotesQuery(2, 2, 0)), R"({"release_notes": "secret"})");
    auto service = MakeService(server.Url(""));
    service->StartupRequests("2.2.00");
    service->RequestNotificationHistory();
    ASSERT_TRUE(Settle(*service));
    // The certificate is checked during the TLS handshake, before any request is sent, so the
    // server has nothing to record.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(m_windows.offers.empty());
    EXPECT_TRUE(m_windows.shown.empty());
    EXPECT_TRUE(m_windows.histories.empty());
    // The history the user asked for is told to have failed, with the reason.
    ASSERT_EQ(m_windows.historyFailures.size(), 1u);
    EXPECT_NE(m_windows.historyFailures[0], "");
    // A failed request still ends the notes' wait: shown empty and recorded, as for any failure.
    EXPECT_EQ(m_windows.notes, std::vector<wxString>({"2.2.00||"}));
    EXPECT_FALSE(GlobalSettings::GetInstance()->IsNewReleaseNotesVersion("2.2.00"));
}

TEST_F(WebServiceTest, AnswersThatFindNoWindowChangeNothingStored)
{
    LocalHttpServer server(Certificate("localhost"));
    server.SetFallback([](const std::string& target) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        return target.rfind("/version?", 0) == 0 ? std::string(R"({"release_notes": "notes"})")
                                                 : std::string(R"({"notifications": [{"publishDateUtc": "2025-03-01T00:00:00Z"}]})");
    });
    m_windows.frameGone = true;
    auto service = MakeService(server.Url(""));
    service->StartupRequests("2.2.00");
    ASSERT_TRUE(Settle(*service));
    // All three requests did reach the server, so what stays unchanged below is due to the missing
    // window and not to a missing answer.
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_TRUE(GlobalSettings::GetInstance()->IsNewReleaseNotesVersion("2.2.00"));
    EXPECT_EQ(misc::ReadConfigString(misc::kLastNotificationTimestampKey), "");
}

TEST_F(WebServiceTest, NoRequestWithoutAnHttpsBaseAddress)
{
    // An http address is refused because its host is not this machine, and ftp is refused even on
    // the loopback address.
    for (const char* base : {"", "http://api.example.org", "ftp://127.0.0.1"}) {
        auto service = MakeService(base);
        service->StartupRequests("2.2.00");
        service->RequestNotificationHistory();
        // Read without pumping events: the refusal has to happen in the call itself, before
        // anything is queued.
        EXPECT_EQ(service->GetRequests().Pending(), 0u) << base;
    }
    EXPECT_TRUE(m_windows.notes.empty());
    // Unlike a request that fails on its way, a start without a usable address does not record the
    // version, so its notes are still due at a later start.
    EXPECT_TRUE(GlobalSettings::GetInstance()->IsNewReleaseNotesVersion("2.2.00"));
}

TEST_F(WebServiceTest, AStoredTimeIsSentOnlyWhenItIsAUtcTimeAndTheHistoryAlwaysLooksBackThirtyDays)
{
    LocalHttpServer server;  // plain http, which this machine may use
    auto service = MakeService(server.Url("/api"));
    // 30 * 24 * 3600 is 2592000 seconds, which leads from 1 March back to 30 January 2025,
    // 14:05:09 UTC.
    const std::string thirtyDaysBack = FormatTimeText(kNow - 30 * 24 * 3600);
    // The text begins with a valid time but carries a further query parameter. It must be rejected
    // as a whole: neither the parameter nor 28 February may reach the query, which falls back to
    // thirty days.
    misc::WriteConfigString(misc::kLastNotificationTimestampKey, "2025-02-28T10:00:00Z&limit=1000");
    service->CheckForNotifications();
    service->RequestNotificationHistory();
    ASSERT_TRUE(Settle(*service));
    const ClientInfo client = WebService::Client();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The path of the base address is kept in front of the request's own path.
    EXPECT_EQ(requests[0].target, "/api" + Target(kNotifications, NotificationsQuery(client, thirtyDaysBack)));
    EXPECT_EQ(requests[1].target, "/api" + Target(kNotificationHistory, HistoryQuery(client, thirtyDaysBack)));
    EXPECT_NE(requests[1].target.find("&limit=50"), std::string::npos);
}

TEST_F(WebServiceTest, AnswersAreDispatchedByIdAlone)
{
    // No request can start without an address, so every event in this test is the hand-made one
    // below.
    auto service = MakeService("");
    const auto answer = [&](int id, WebState state, const std::string& body) {
        WebRequestEvent event(id, state, body, "no route", 0);
        service->OnWebRequestState(event);
    };
    const std::string one = R"({"notifications": [{"title": "One"}]})";
    // Neither id belongs to a request the service handles, so even a well-formed body has no
    // effect.
    answer(5, WebState::Completed, one);
    answer(11, WebState::Completed, one);
    EXPECT_TRUE(m_windows.shown.empty());
    EXPECT_TRUE(m_windows.histories.empty());

    // A failed state outweighs the body: the good record that comes with it is not shown.
    answer(kNotifications, WebState::Failed, one);
    answer(kNotifications, WebState::Completed, "");
    answer(kNotifications, WebState::Completed, R"({"notifications": []})");
    EXPECT_TRUE(m_windows.shown.empty());
    answer(kNotifications, WebState::Completed, one);
    EXPECT_EQ(m_windows.shown, std::vector<wxString>({"One"}));

    // The four failures are told in this order. A completed answer without the array gives the
    // fixed text, while a failed state gives the event's own message. For the lone brace it makes
    // no difference whether the parser closes it, since no array comes of it either way.
    answer(kNotificationHistory, WebState::Completed, R"({"none": 1})");
    answer(kNotificationHistory, WebState::Unauthorized, one);
    answer(kNotificationHistory, WebState::Failed, "");
    answer(kNotificationHistory, WebState::Completed, "{");
    EXPECT_TRUE(m_windows.histories.empty());
    // Each of them told: no history comes of a request that failed or an answer that is none.
    EXPECT_EQ(m_windows.historyFailures, std::vector<wxString>({"its answer could not be read", "no route", "no route",
                                                                "its answer could not be read"}));
    // An object in place of the array is an empty history to be shown, not a failure.
    answer(kNotificationHistory, WebState::Completed, R"({"notifications": {}})");
    answer(kNotificationHistory, WebState::Completed, one);
    EXPECT_EQ(m_windows.historyFailures.size(), 4u);
    ASSERT_EQ(m_windows.histories.size(), 2u);
    EXPECT_EQ(m_windows.histories[0].state, NotificationList::State::Empty);
    EXPECT_EQ(m_windows.histories[1].records.size(), 1u);
}

TEST_F(WebServiceTest, TheNotesCallbackRunsOnceForEveryFetchThatIsNotReplaced)
{
    auto service = MakeService("");
    std::vector<wxString> calls;
    // Two parts are not a full version, so the callback runs at once with empty texts and no
    // request is made.
    service->FetchVersionUpdatesFromAPI("2.2", [&](const wxString& html, const wxString& plain) {
        calls.push_back("bad version:" + html + plain);
    });
    service->FetchVersionUpdatesFromAPI("2.2.00", [&](const wxString& html, const wxString& plain) {
        calls.push_back("no address:" + html + plain);
    });
    // Checked without pumping events: both callbacks must have run before their fetch returned.
    EXPECT_EQ(calls, std::vector<wxString>({"bad version:", "no address:"}));

    LocalHttpServer server(Certificate("localhost"));
    LocalHttpServer::Response slow;
    slow.body = R"({"QuorvantUpdateResponse": {"releaseNotes": "wrapped"}, "release_notes": "flat"})";
    // The delay holds the first answer back until the second fetch has replaced the callback.
    slow.delayMs = 200;
    server.Set(Target(kReleaseNotes, ReleaseNotesQuery(2, 3, 0)), slow);
    auto online = MakeService(server.Url(""));
    online->FetchVersionUpdatesFromAPI("2.3.0", [&](const wxString&, const wxString&) { calls.push_back("replaced"); });
    online->FetchVersionUpdatesFromAPI("2.3.0", [&](const wxString& html, const wxString& plain) {
        calls.push_back("answer:" + html + plain);
    });
    ASSERT_TRUE(Settle(*online));
    // The second answer finds no callback left: it is called once, with the first answer to arrive.
    EXPECT_EQ(calls, std::vector<wxString>({"bad version:", "no address:", "answer:wrapped"}));
}

}  // namespace
}  // namespace qvt::web

namespace qvt::web {
namespace {

// Checks that Stop cuts off a request whose server never answers, drops the one waiting behind it
// and lets no event through afterwards. The inner block destroys the WebRequests while its target
// is still alive.
TEST(WebRequests, StopAbandonsTheRequestUnderWayAndQueuesNothingAfter)
{
    LocalHttpServer server;
    LocalHttpServer::Response silent;
    silent.kind = LocalHttpServer::Response::Kind::Silent;
    server.Set("/silent", silent);
    wxEvtHandler target;
    int answers = 0;
    target.Bind(EVT_WEB_REQUEST_STATE, [&](WebRequestEvent&) { ++answers; });
    {
        WebRequests requests(target);
        platform::HttpOptions options;
        options.protocols = "http";
        // Only http is allowed in the options, so the file address is refused before it is queued.
        EXPECT_FALSE(requests.Start(kUpdateCheck, "file:///etc/passwd", options));
        ASSERT_TRUE(requests.Start(kUpdateCheck, server.Url("/silent"), options));
        ASSERT_TRUE(requests.Start(kNotifications, server.Url("/silent"), options));
        // Stop is to be tested on a request under way, so the server must have seen it first. The
        // count is one although two were started, as the second waits for the first.
        ASSERT_TRUE(test::WaitUntil([&] { return server.Requests().size() == 1; }));
        const auto before = std::chrono::steady_clock::now();
        requests.Stop();
        // The bound is wide enough for a slow machine, yet it fails if Stop waits for the silent
        // server.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
        EXPECT_FALSE(requests.Start(kUpdateCheck, server.Url("/silent"), options));
    }
    // An event queued before or during Stop would be delivered now and counted.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(answers, 0);
    // Still one: the waiting request was dropped and never sent.
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace qvt::web

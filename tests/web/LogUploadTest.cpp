// The log of a run that did not end properly: what the start-up does after which run, which file it sends after
// one, two and three crashes in a row, and the upload itself against a local https server.

#include "web/LogUpload.h"

#include "foundation/AdministrationSettings.h"
#include "foundation/Misc.h"
#include "support/LocalHttpServer.h"
#include "support/TestLog.h"
#include "support/Wait.h"
#include "web/WebService.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <vector>

namespace qvt::web {
namespace {

using test::LocalHttpServer;

const std::string kUploadFixtures = QUORVANT_TEST_FIXTURES "/web/";

TEST(LogUpload, TheDecisionAfterEachKindOfRun)
{
    using S = LogUploadStep;
    struct Row {
        bool clean, another, ask, send, endpoint;
        LogUploadStep step;
    };
    const Row rows[] = {
        {true, false, true, true, true, S::Nothing},     // a clean run
        {false, true, true, true, true, S::Nothing},     // another instance runs
        {false, false, true, true, false, S::Nothing},   // no address: nothing is even asked
        {false, false, true, false, true, S::Ask},
        {false, false, true, true, true, S::Ask},
        {false, false, false, true, true, S::Upload},    // told not to ask, told to send
        {false, false, false, false, true, S::Nothing},  // told not to ask, told not to send
    };
    for (const Row& row : rows)
        EXPECT_EQ(DecideLogUpload({row.clean, row.another, row.ask, row.send, row.endpoint}), row.step)
            << row.clean << row.another << row.ask << row.send << row.endpoint;
}

// Each run moves the logs up and writes its own log 1; after a crash the start-up sends what the crashed run
// wrote, however many crashes came in a row.
TEST(LogUpload, TheCrashedRunsOwnLogIsSentAfterOneTwoAndThreeCrashes)
{
    AdministrationSettings admin;
    admin.SetAskToSendLogs(false);
    admin.SetSendLogs(true);
    std::vector<wxString> sent;
    LogUploadHooks hooks;
    hooks.ask = [] { return LogQuestionAnswer{}; };
    hooks.save = [] {};
    hooks.upload = [&sent](const wxString& path) {
        wxString text;
        wxFFile(path).ReadAll(&text);
        sent.push_back(text);
        return true;
    };
    for (int run = 1; run <= 4; ++run) {
        const wxString log = admin.GetLogFilePath(true);
        wxFFile(log, "w").Write(wxString::Format("run %d", run));
        if (run > 1) {
            EXPECT_EQ(OfferLogUpload(admin, false, false, true, hooks), LogUploadStep::Upload);
        }
    }
    EXPECT_EQ(sent, (std::vector<wxString>{"run 1", "run 2", "run 3"}));
}

// The answer sets "Send Logs"; the box is stored as it was shown, so a box left ticked stops the next question.
TEST(LogUpload, TheAnswerAndTheBoxAsShownAreStoredAndSaved)
{
    struct Row {
        LogQuestionAnswer answer;
        bool sendAfter, askAfter;
        int uploads;
    };
    const Row rows[] = {
        {{true, true}, true, false, 1},
        {{true, false}, true, true, 1},
        {{false, true}, false, false, 0},
        {{false, false}, false, true, 0},
    };
    for (const Row& row : rows) {
        AdministrationSettings admin;
        int asked = 0, saved = 0, uploads = 0;
        const LogUploadHooks hooks{[&] { ++asked; return row.answer; }, [&] { ++saved; },
                                   [&](const wxString&) { ++uploads; return true; }};
        EXPECT_EQ(OfferLogUpload(admin, false, false, true, hooks), LogUploadStep::Ask);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(uploads, row.uploads);
        EXPECT_EQ(admin.GetSendLogs(), row.sendAfter);
        EXPECT_EQ(admin.GetAskToSendLogs(), row.askAfter);
    }
}

TEST(LogUpload, TheNameAndTheAddress)
{
    EXPECT_EQ(LogUploadName(wxDateTime(2, wxDateTime::Mar, 2025, 9, 5, 7)), "QuorvantLog20250302090507.log");
    EXPECT_EQ(LogUploadAddress("https://logs.example.org/up", "QuorvantLog1.log"),
              "https://logs.example.org/up?name=QuorvantLog1.log");
    EXPECT_EQ(LogUploadAddress("https://logs.example.org/up?team=7", "a b.log"),
              "https://logs.example.org/up?team=7&name=a%20b.log");
    for (const char* refused : {"", "http://logs.example.org/up", "http://127.0.0.1:8080/up", "ftp://example.org/",
                                "logs.example.org"})
        EXPECT_EQ(LogUploadAddress(refused, "QuorvantLog1.log"), "") << refused;
}

class NoWindows : public WebWindows {
public:
    bool OfferUpdate(const wxString&, const wxString&, const wxString&) override { return false; }
    bool ShowInstalledNotes(const wxString&, const wxString&, const wxString&) override { return false; }
    int ShowNotification(const Notification&) override { return kNotShown; }
    void ShowHistory(const NotificationList&) override {}
    void ShowHistoryFailure(const wxString&) override {}
    bool OpenInBrowser(const wxString&) override { return false; }
};

class LogUploadServerTest : public ::testing::Test {
protected:
    std::unique_ptr<WebService> MakeService(const std::string& address, long timeoutMs = 60000)
    {
        WebService::Settings settings;
        settings.caFile = kUploadFixtures + "localhost-cert.pem";
        settings.logUploadAddress = address;
        settings.uploadTimeoutMs = timeoutMs;
        settings.clock = [] { return wxDateTime(2, wxDateTime::Mar, 2025, 9, 5, 7).GetTicks(); };
        auto service = std::make_unique<WebService>(settings, m_windows, m_target);
        m_target.Bind(EVT_WEB_REQUEST_STATE, &WebService::OnWebRequestState, service.get());
        return service;
    }
    static bool Settle(WebService& service)
    {
        return test::PumpEventsUntil([&] { return service.GetRequests().Pending() == 0 && !test::HasQueuedEvents(); });
    }
    // The previous run's log, with bytes that no text conversion would keep.
    std::string WritePreviousLog() const
    {
        std::string bytes = "[2025-03-02 09:04:59] Starting Quorvant Logging...\n";
        bytes += std::string("\xE5\x9C\xBA\x00\xFF end\n", 10);
        wxFFile(m_admin.GetPreviousRunLogFilePath(), "wb").Write(bytes.data(), bytes.size());
        return bytes;
    }

    NoWindows m_windows;
    wxEvtHandler m_target;
    AdministrationSettings m_admin;
    LocalHttpServer m_server{{kUploadFixtures + "localhost-cert.pem", kUploadFixtures + "localhost-key.pem"}};
};

TEST_F(LogUploadServerTest, TheBodyIsThePreviousRunsLogPostedOverHttps)
{
    const std::string bytes = WritePreviousLog();
    m_server.Set("/logs?name=QuorvantLog20250302090507.log", "stored");
    auto service = MakeService(m_server.Url("/logs"));
    test::LogCapture log;
    ASSERT_TRUE(service->SendLogToServer(m_admin.GetPreviousRunLogFilePath()));
    ASSERT_TRUE(Settle(*service));
    const auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/logs?name=QuorvantLog20250302090507.log");
    EXPECT_EQ(requests[0].body, bytes);
    EXPECT_TRUE(log.Contains("Wrote Log to server successfully. QuorvantLog20250302090507.log", wxLOG_Status));
}

TEST_F(LogUploadServerTest, ASilentServerEndsInTheLoggedTimeOutAndNoFileNoAddressSendNothing)
{
    WritePreviousLog();
    LocalHttpServer::Response silent;
    silent.kind = LocalHttpServer::Response::Kind::Silent;
    m_server.Set("/logs?name=QuorvantLog20250302090507.log", silent);
    auto service = MakeService(m_server.Url("/logs"), 1000);
    test::LogCapture log;
    ASSERT_TRUE(service->SendLogToServer(m_admin.GetPreviousRunLogFilePath()));
    ASSERT_TRUE(Settle(*service));
    EXPECT_TRUE(log.Contains("the log could not be sent: Operation timed out", wxLOG_Error));
    EXPECT_TRUE(log.Contains("Logs could not be sent to server.", wxLOG_Error));
    EXPECT_FALSE(log.Contains("successfully"));

    // A log that is not there, or an address that is no https, sends nothing.
    EXPECT_FALSE(service->SendLogToServer(m_admin.GetPreviousRunLogFilePath() + ".gone"));
    EXPECT_TRUE(log.Contains("Failed to open", wxLOG_Error));
    auto plain = MakeService("http://127.0.0.1:9/logs");
    EXPECT_FALSE(plain->SendLogToServer(m_admin.GetPreviousRunLogFilePath()));
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

}  // namespace
}  // namespace qvt::web

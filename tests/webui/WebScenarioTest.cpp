// The real program asks a local HTTPS service at start-up, driven by its automation script (app/Automation.h): the
// service, started here on 127.0.0.1 with a self-signed certificate that the program is told to trust, offers a
// newer version, has the installed version's notes and one new notification, and answers the history. Each dialog
// form is saved as a screenshot in the build tree (screenshots/web-*.png): the installed notes, the notification
// with its View button, the offer, the history list and a notification opened from it.

#include "support/LocalHttpServer.h"
#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"
#include "web/WebAddress.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

namespace {

using qvt::test::LocalHttpServer;
using qvt::test::ScreenshotPath;

const wxString kFixtures = QUORVANT_TEST_FIXTURES "/web/";

// Where a request id's path and query begin in the server's record of it.
bool AskedFor(const std::vector<LocalHttpServer::Request>& requests, int id)
{
    const std::string path = qvt::web::RequestPath(id);
    for (const LocalHttpServer::Request& request : requests)
        if (request.target.compare(0, path.size(), path) == 0 &&
            (id != qvt::web::kNotificationHistory) == (request.target.find("&limit=50") == std::string::npos))
            return true;
    return false;
}

TEST(WebScenario, StartUpShowsTheServiceAnswersAndTheHistoryOpensFromTheMenu)
{
    LocalHttpServer server({(kFixtures + "localhost-cert.pem").ToStdString(),
                            (kFixtures + "localhost-key.pem").ToStdString()},
                           std::chrono::seconds(280));
    // The server answers by path and query; these answers come for any query of their path.
    const std::string update = R"({"QuorvantUpdateResponse": {"version": "1.0", "downloadUrl": "https://quorvant.app/download",
        "releaseNotes": "Faster drill pages.", "releaseNotesHtml": "## Quorvant 2.3.7\n- **Faster** drill pages\n- Curves keep their nodes\n\nSee [the notes](https://quorvant.app/notes).",
        "major": 2, "minor": 3, "revision": 7}})";
    const std::string notes = R"({"release_notes_html": "<h2>What is new in 2.2</h2><ul><li>Notification history in the Help menu</li><li>Dot sheets print on US Letter</li></ul><script>document.body.innerHTML='scripted'</script><p onclick='x()'>Thank you for writing drill with Quorvant.</p>", "release_notes": "Notification history; dot sheets on Letter."})";
    const std::string notification = R"({"notifications": [{"id": 41, "title": "Spring clinic", "contentPlain": "Join the spring drill-writing clinic.\n\n- Forms and paths\n- Count events\n\nSeats are limited.", "linkUrl": "https://quorvant.app/clinic", "linkText": "Sign up", "publishDateUtc": "2026-12-01T09:00:00Z", "action": "new"}]})";
    const std::string history = R"({"notifications": [{"id": 41, "title": "Spring clinic", "contentPlain": "Join the spring drill-writing clinic.", "linkUrl": "https://quorvant.app/clinic", "publishDateUtc": "2026-12-01T09:00:00Z", "action": "DISMISSED"}, {"id": 40, "title": "Version 2.2 released", "contentHtml": "<p>Read what is new.</p>", "publishDateUtc": "2026-11-20T12:30:00Z", "action": "viewed"}]})";

    qvt::test::TempDir homeDir("quorvant-web");
    const wxString programHome = homeDir.Path();
    const wxString base = wxString::FromUTF8(server.Url(""));
    // The answers by the query the program sends; the program's own version and system are in them.
    {
        wxFileName::Mkdir(programHome + "/.config/QuorvantV2", 0700, wxPATH_MKDIR_FULL);
        wxFFile store(programHome + "/.config/QuorvantV2/QuorvantV2.conf", "w");
        store.Write("CV_API_URL=" + base + "\nCV_API_CA_FILE=" + kFixtures + "localhost-cert.pem\n");
    }
    server.SetFallback([&](const std::string& target) -> std::string {
        using namespace qvt::web;
        if (target.rfind(RequestPath(kUpdateCheck), 0) == 0)
            return update;
        if (target.rfind(RequestPath(kReleaseNotes), 0) == 0)
            return notes;
        if (target.find("&limit=50") != std::string::npos)
            return history;
        return notification;
    });

    const wxString notesShot = ScreenshotPath("web-installed-notes.png");
    const wxString notificationShot = ScreenshotPath("web-notification.png");
    const wxString offerShot = ScreenshotPath("web-offer.png");
    const wxString historyShot = ScreenshotPath("web-history.png");
    const wxString viewedShot = ScreenshotPath("web-history-view.png");
    // The three start-up answers open their dialogs on top of each other, in the order the requests were made:
    // the offer, the notification, the notes on top.
    const wxString script = "otherwise=no;dialog=Quorvant Drill Designer;wait=800;dialogshot=" + notesShot +
                            ";dialogpress=OK;dialog=Spring clinic;wait=800;dialogshot=" + notificationShot +
                            ";dialogpress=Dismiss;dialog=New Version Available;wait=800;dialogshot=" + offerShot +
                            ";dialogpress=No;settle;command=16032;dialog=Notification History;dialogshot=" +
                            historyShot + ";dialogselect=1;dialogpress=View;dialog=Version 2.2 released;wait=800;"
                            "dialogshot=" + viewedShot + ";dialogpress=Dismiss;dialog=Notification History;"
                            "dialogpress=Close;wait=300;close";
    wxExecuteEnv env = qvt::test::ProgramEnvironment(programHome, script);
    wxArrayString output, errors;
    const wxString command = wxString("timeout -s KILL 240 \"") + QUORVANT_PROGRAM + "\"";
    const int code = static_cast<int>(wxExecute(command, output, errors, wxEXEC_BLOCK | wxEXEC_NOEVENTS, &env));
    wxString log;
    wxArrayString logs;
    wxDir::GetAllFiles(programHome, &logs, "QuorvantLog_1.log", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    if (!logs.empty())
        wxFFile(logs[0]).ReadAll(&log);
    EXPECT_EQ(code, 0) << log;
    EXPECT_FALSE(log.Contains("gave up")) << log;
    EXPECT_TRUE(log.Contains("Automation: close")) << log;

    const auto requests = server.Requests();
    for (int id : {qvt::web::kUpdateCheck, qvt::web::kReleaseNotes, qvt::web::kNotifications,
                   qvt::web::kNotificationHistory})
        EXPECT_TRUE(AskedFor(requests, id)) << id;
    // Answers are logged by their size, never in full.
    EXPECT_FALSE(log.Contains("drill-writing clinic")) << log;
    EXPECT_TRUE(log.Contains("Notifications response: " + std::to_string(notification.size()) + " bytes")) << log;

    for (const wxString& shot : {notesShot, notificationShot, offerShot, historyShot, viewedShot}) {
        wxImage image;
        EXPECT_TRUE(wxFileExists(shot) && image.LoadFile(shot, wxBITMAP_TYPE_PNG)) << shot;
        EXPECT_GT(image.GetWidth(), 300) << shot;
    }
    // The notification was dismissed: the next check asks from its publish time on.
    wxString store;
    wxFFile(programHome + "/.config/QuorvantV2/QuorvantV2.conf").ReadAll(&store);
    EXPECT_TRUE(store.Contains("lastNotificationTimestamp=2026-12-01T09:00:00Z")) << store;
}

}  // namespace

/*
 * Builds the web service's requests, reads their answers and passes the results to the user's
 * windows. A public call composes a query, checks the base address and starts a request under a
 * fixed id; the finished transfer comes back through OnWebRequestState, and the dispatch table
 * picks the handler by that id. The handlers for JSON answers first go through ReadAnswer, which
 * deals with failed transfers and malformed text, and then read the document inside a try block.
 * The log upload takes its own address and bypasses the base address check.
 */
#include "web/WebService.h"

#include "foundation/AdministrationSettings.h"
#include "foundation/AppVersion.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "platform/RegularFile.h"
#include "web/LogUpload.h"
#include "web/WebJson.h"
#include "web/WebTime.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <exception>

namespace qvt::web {

namespace {

// Points to the first service constructed while none was installed; a later one leaves it alone,
// and only the service it points to clears it.
WebService* g_installed = nullptr;
// A log larger than this is not sent: a run that logged in a loop would otherwise send without end.
constexpr std::size_t kMostLogBytes = 16 * 1024 * 1024;

// The log lines of one answer's reader.
struct AnswerMessages {
    const char* body;
    // Logged as plain text through %s, unlike the other texts here, which are formats with one
    // argument.
    const char* parseError;
    // Whether each of the parser's complaints gets a log line of its own after parseError.
    bool eachError;
    const char* exception;
    const char* failure;
};

const AnswerMessages kUpdateMessages = {
    "Website version message: %s bytes", "ERROR: the JSON document is not well-formed", true,
    "Error parsing update response: %s",
    "Quorvant::prv_HandleCheckForUpdateResponse - Error checking for update - %s"};
const AnswerMessages kNotesMessages = {
    "Version updates response: %s bytes", "ERROR: the JSON document is not well-formed", true,
    "Error parsing version updates response: %s",
    "Quorvant::prv_HandleVersionUpdatesResponse - Error retrieving version updates: %s"};
const AnswerMessages kNotificationsMessages = {
    "Notifications response: %s bytes", "ERROR: notifications JSON document is not well-formed", true,
    "Error parsing notifications response: %s",
    "Quorvant::prv_HandleNotificationsResponse - Error fetching notifications: %s"};
const AnswerMessages kHistoryMessages = {
    "Notification history response: %s bytes", "Failed to parse notification history response", false,
    "Error parsing notification history: %s",
    "Quorvant::prv_HandleNotificationHistoryResponse - Error fetching history: %s"};

wxString FromUtf8(const std::string& text)
{
    // The length is passed so that a zero byte inside the text does not cut it short; wxWidgets
    // gives an empty string for bytes that are not valid UTF-8.
    return wxString::FromUTF8(text.data(), text.size());
}

// Reads a final state: true with the parsed document for a completed, well-formed answer; the logging of the
// rest as the messages say.
bool ReadAnswer(const WebRequestEvent& event, const AnswerMessages& messages, rapidjson::Document& document)
{
    if (event.GetState() != WebState::Completed) {
        wxLogError(messages.failure, FromUtf8(event.GetError()));
        return false;
    }
    wxLogStatus(messages.body, std::to_string(event.GetBody().size()));
    std::vector<std::string> errors;
    if (ParseTolerant(event.GetBody(), document, errors))
        return true;
    // The message goes in as an argument, so a percent sign in it, or in the parser's text below,
    // is not taken for a format.
    wxLogError("%s", messages.parseError);
    if (messages.eachError)
        for (const std::string& error : errors)
            wxLogError("%s", FromUtf8(error));
    return false;
}

bool IsHttps(const std::string& url)
{
    return platform::HttpClient::CheckUrl(url, "https") == platform::HttpClient::kUrlOk;
}

}  // namespace

WebService::WebService(Settings settings, WebWindows& windows, wxEvtHandler& eventTarget)
    : m_settings(std::move(settings)), m_windows(windows), m_requests(eventTarget)
{
    // An empty std::function throws when called, so the system clock fills it in before any
    // request can need the time.
    if (!m_settings.clock)
        m_settings.clock = [] { return std::time(nullptr); };
    // Each id used to start a request needs its handler here, since the id is the sole link
    // between an answer and its reader.
    m_dispatch.Register(kUpdateCheck, [this](WebRequestEvent& event) { HandleUpdate(event); });
    m_dispatch.Register(kReleaseNotes, [this](WebRequestEvent& event) { HandleReleaseNotes(event); });
    m_dispatch.Register(kNotifications, [this](WebRequestEvent& event) { HandleNotifications(event); });
    m_dispatch.Register(kNotificationHistory, [this](WebRequestEvent& event) { HandleHistory(event); });
    m_dispatch.Register(kLogUpload, [this](WebRequestEvent& event) { HandleLogUpload(event); });
    if (!g_installed)
        g_installed = this;
}

WebService::~WebService()
{
    // The worker is joined before the members go, so no new event is queued for a service being
    // destroyed.
    Stop();
    if (g_installed == this)
        g_installed = nullptr;
}

WebService* WebService::Installed()
{
    return g_installed;
}

bool WebService::SendLogToServer(const wxString& path)
{
    // The name is made first because the address is built from it; an empty address means that
    // nothing can be sent, and the file is then not even read.
    const std::string name = LogUploadName(wxDateTime(static_cast<time_t>(m_settings.clock())));
    const std::string address = LogUploadAddress(m_settings.logUploadAddress, name);
    if (address.empty()) {
        wxLogError("Quorvant::SendLogToServer - no https address to send the log to");
        return false;
    }
    std::string body;
    wxString why;
    // The limit passed is 16 * 1024 * 1024 = 16777216 bytes; on failure why holds the reason for
    // the log.
    if (!platform::ReadRegularFile(path, kMostLogBytes, body, &why)) {
        wxLogError("Quorvant::SendLogToServer - Failed to open %s (%s)", path, why);
        return false;
    }
    platform::HttpOptions options;
    options.protocols = "https";
    options.caFile = m_settings.caFile;
    options.connectTimeoutMs = m_settings.uploadConnectTimeoutMs;
    options.timeoutMs = m_settings.uploadTimeoutMs;
    if (!m_requests.StartPost(kLogUpload, address, std::move(body), "text/plain; charset=utf-8", options)) {
        wxLogError("Quorvant::SendLogToServer - the upload could not be started");
        return false;
    }
    // Kept for the outcome's log line in HandleLogUpload, and set only after the upload was
    // accepted, so a refused one does not change it.
    m_uploadName = name;
    wxLogStatus("Quorvant::SendLogToServer - sending %s as %s", path, name);
    return true;
}

void WebService::HandleLogUpload(WebRequestEvent& event)
{
    if (event.GetState() == WebState::Completed) {
        wxLogStatus("Quorvant::SendLogToServer - Wrote Log to server successfully. %s", m_uploadName);
        return;
    }
    wxLogError("Quorvant::SendLogToServer - the log could not be sent: %s", event.GetError());
    wxLogError("DrillFrame::OnInit Logs could not be sent to server.");
}

void WebService::Stop()
{
    m_requests.Stop();
}

ClientInfo WebService::Client()
{
    ClientInfo client;
    client.major = app::kVersionMajor;
    client.minor = app::kVersionMinor;
    client.revision = app::kVersionRevision;
    wxGetOsVersion(&client.osMajor, &client.osMinor);
    client.operative = GlobalSettings::GetInstance()->GetAdministrationSettings()->GetOperativeStatus();
    return client;
}

bool WebService::CanAsk() const
{
    switch (CheckBaseAddress(m_settings.baseAddress)) {
    case BaseCheck::Ok: return true;
    case BaseCheck::Unset:
        wxLogStatus("Quorvant: no address of the web service is set (CV_API_URL); it is not asked");
        return false;
    case BaseCheck::NotHttps:
        wxLogWarning("Quorvant: the web service's address %s is not https; it is not asked",
                     FromUtf8(m_settings.baseAddress));
        return false;
    case BaseCheck::Unusable:
        wxLogWarning("Quorvant: the web service's address %s cannot be used; it is not asked",
                     FromUtf8(m_settings.baseAddress));
        return false;
    }
    return false;
}

bool WebService::StartRequest(int id, const std::string& query)
{
    // Checked here as well as in StartupRequests, because the public request methods can also be
    // called on their own. A false result can equally come from Start, when the address is
    // unusable or the requests have stopped.
    if (!CanAsk())
        return false;
    platform::HttpOptions options;
    options.protocols = ProtocolsFor(m_settings.baseAddress);
    options.caFile = m_settings.caFile;
    return m_requests.Start(id, RequestAddress(m_settings.baseAddress, id, query), options);
}

std::string WebService::Since(const std::string& stored) const
{
    return SinceTime(stored, m_settings.clock());
}

void WebService::StartupRequests(const wxString& versionText)
{
    // Asked once up front: without this, each request below would refuse on its own and repeat the
    // same log line.
    if (!CanAsk())
        return;
    CheckForNewVersion();
    CheckForNotifications();
    GlobalSettings* settings = GlobalSettings::GetInstance();
    if (!settings->IsNewReleaseNotesVersion(versionText))
        return;
    // The version is captured by value because the answer usually arrives after this method has
    // returned. The callback may also run at once, with empty texts, when the request cannot be
    // started.
    FetchVersionUpdatesFromAPI(versionText, [this, versionText](const wxString& html, const wxString& plain) {
        // Recorded once shown, whether notes came or not; a run without a window to show them asks again.
        if (!m_windows.ShowInstalledNotes(versionText, html, plain))
            return;
        GlobalSettings* shown = GlobalSettings::GetInstance();
        shown->SetReleaseNotesVersion(versionText);
        shown->Save();
    });
}

// ---- The update check --------------------------------------------------------------------------------------

void WebService::CheckForNewVersion()
{
    wxLogStatus("Quorvant::CheckForNewVersion");
    if (!StartRequest(kUpdateCheck, UpdateQuery(Client())))
        wxLogError("Quorvant::CheckForNewVersion - request failed");
}

void WebService::HandleUpdate(WebRequestEvent& event)
{
    rapidjson::Document document;
    if (!ReadAnswer(event, kUpdateMessages, document))
        return;
    // A std::exception thrown while the answer is read or shown ends in the log and does not
    // travel on into the event loop.
    try {
        const UpdateAnswer answer = ReadUpdateAnswer(document);
        for (const std::string& key : answer.missingKeys)
            wxLogDebug("Quorvant::CheckForNewVersion: Missing '%s' key in response", key);
        wxLogDebug("Quorvant::CheckForNewVersion: protocolVersion=%s, updateDownloadLocation=%s, filename=%s",
                   FromUtf8(answer.version), FromUtf8(answer.downloadUrl), FromUtf8(answer.filename));
        switch (Decide(answer)) {
        case UpdateDecision::NoUpdateNeeded:
            wxLogDebug("Quorvant::CheckForNewVersion: No update needed");
            return;
        case UpdateDecision::NoVersionInformation:
            wxLogDebug("Quorvant::CheckForNewVersion: No version information available");
            return;
        case UpdateDecision::Offer: break;
        }
        const wxString version = app::MakeVersionText(answer.major, answer.minor, answer.revision);
        wxLogDebug("Quorvant::CheckForNewVersion: versionString=%s", version);
        if (!m_windows.OfferUpdate(version, answer.releaseNotesHtml, answer.releaseNotes))
            return;
        // Nothing is downloaded or run: the offered version's page opens in the browser, from https only.
        if (!IsHttps(answer.downloadUrl)) {
            wxLogWarning("Quorvant::CheckForNewVersion: the offered address %s is not https; it is not opened",
                         FromUtf8(answer.downloadUrl));
            return;
        }
        m_windows.OpenInBrowser(FromUtf8(answer.downloadUrl));
    } catch (const std::exception& error) {
        wxLogError(kUpdateMessages.exception, error.what());
    }
}

// ---- The release notes of a version ------------------------------------------------------------------------

void WebService::FetchVersionUpdatesFromAPI(const wxString& versionText, NotesCallback callback)
{
    wxLogStatus("Quorvant::FetchVersionUpdatesFromAPI for version %s", versionText);
    int major = 0, minor = 0, revision = 0;
    // Each early way out still calls the callback, with empty texts, so a caller gets its answer
    // even when no request was made.
    if (!ParseVersionText(versionText.ToStdString(wxConvUTF8), major, minor, revision)) {
        wxLogError("Quorvant::FetchVersionUpdatesFromAPI - Failed to parse version string: %s", versionText);
        callback(wxString(), wxString());
        return;
    }
    const std::string query = ReleaseNotesQuery(major, minor, revision);
    wxLogDebug("Quorvant::FetchVersionUpdatesFromAPI - URL: %s",
               FromUtf8(RequestAddress(m_settings.baseAddress, kReleaseNotes, query)));
    if (!StartRequest(kReleaseNotes, query)) {
        wxLogError("Quorvant::FetchVersionUpdatesFromAPI - Request failed to initialize");
        callback(wxString(), wxString());
        return;
    }
    // Stored only after a successful start. On the GUI thread the answer cannot overtake it, as it
    // arrives as a queued event, handled once control is back in the event loop.
    m_notesCallback = std::move(callback);
}

void WebService::CallNotesCallback(const wxString& html, const wxString& plain)
{
    // Taken first: the callback shows a dialog, during which another fetch may set a callback of its own.
    const NotesCallback callback = std::move(m_notesCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a further
    // answer then finds nothing to call.
    m_notesCallback = nullptr;
    if (callback)
        callback(html, plain);
}

void WebService::HandleReleaseNotes(WebRequestEvent& event)
{
    rapidjson::Document document;
    // Each path through this handler ends in one CallNotesCallback, so the waiting caller hears of
    // a failure as empty notes.
    if (!ReadAnswer(event, kNotesMessages, document)) {
        CallNotesCallback(wxString(), wxString());
        return;
    }
    // Declared outside the try block so that the callback runs after it: an exception from the
    // callback is not mistaken for an unreadable answer, and does not lead to a second call.
    ReleaseNotes notes;
    try {
        notes = ReadReleaseNotes(document);
    } catch (const std::exception& error) {
        wxLogError(kNotesMessages.exception, error.what());
        CallNotesCallback(wxString(), wxString());
        return;
    }
    const char* form = notes.wrapped ? "camelCase" : "snake_case";
    if (!notes.html.empty())
        wxLogDebug("Quorvant::prv_HandleVersionUpdatesResponse - HTML release notes available (%s)", form);
    if (!notes.plain.empty())
        wxLogDebug("Quorvant::prv_HandleVersionUpdatesResponse - Plain text release notes available (%s)", form);
    if (notes.html.empty() && notes.plain.empty())
        wxLogError("Quorvant::prv_HandleVersionUpdatesResponse - Response doesn't contain release notes");
    CallNotesCallback(notes.html, notes.plain);
}

// ---- Notifications -----------------------------------------------------------------------------------------

void WebService::CheckForNotifications()
{
    wxLogStatus("Quorvant::CheckForNotifications");
    const std::string stored = misc::ReadConfigString(misc::kLastNotificationTimestampKey).ToStdString(wxConvUTF8);
    // Since replaces a stored text that is no valid time, so a missing or damaged entry asks for
    // the last thirty days.
    if (!StartRequest(kNotifications, NotificationsQuery(Client(), Since(stored))))
        wxLogError("Quorvant::CheckForNotifications - request failed");
}

void WebService::HandleNotifications(WebRequestEvent& event)
{
    rapidjson::Document document;
    if (!ReadAnswer(event, kNotificationsMessages, document))
        return;
    try {
        const NotificationList list = ReadNotifications(document);
        if (list.state == NotificationList::State::NoArray) {
            wxLogDebug("No notifications array found");
            return;
        }
        if (list.state == NotificationList::State::Empty) {
            wxLogDebug("No notifications to display");
            return;
        }
        NewestAcknowledged newest;
        for (const Notification& notification : list.records) {
            const int choice = m_windows.ShowNotification(notification);
            // Tested before the acknowledgement below, which would otherwise count a notification
            // that was not shown, since kNotShown differs from kRemindLater.
            if (choice == WebWindows::kNotShown)
                break;  // no window any more: the rest waits for the next run
            // Dismissing and closing both acknowledge. If of two notifications the one published
            // at 2025-03-01T10:00:00Z is dismissed and the one at 2025-03-02T10:00:00Z is put off,
            // only the first counts, and its time is stored for the next query.
            if (choice != WebWindows::kRemindLater && notification.publishDateUtc)
                newest.Acknowledge(*notification.publishDateUtc);
        }
        // When nothing was acknowledged the stored time stays, so the next check starts from the
        // same entry.
        if (!newest.Get().empty())
            misc::WriteConfigString(misc::kLastNotificationTimestampKey, FromUtf8(newest.Get()));
    } catch (const std::exception& error) {
        wxLogError(kNotificationsMessages.exception, error.what());
    }
}

// ---- The history -------------------------------------------------------------------------------------------

void WebService::RequestNotificationHistory()
{
    wxLogStatus("DrillFrame::OnNotificationHistory - Fetching history from server");
    // The empty text fails the time check, so the history reaches back thirty days whatever time
    // is stored.
    if (!StartRequest(kNotificationHistory, HistoryQuery(Client(), Since(std::string()))))
        wxLogError("Failed to create notification history request");
}

void WebService::HandleHistory(WebRequestEvent& event)
{
    // The user asked for the history: a failure is told, not only logged.
    const wxString unreadable = _("its answer could not be read");
    rapidjson::Document document;
    if (!ReadAnswer(event, kHistoryMessages, document)) {
        // A completed transfer that ReadAnswer refuses has a malformed body, so its reason is the
        // fixed text; otherwise the transfer's own error is shown.
        m_windows.ShowHistoryFailure(event.GetState() == WebState::Completed ? unreadable
                                                                             : FromUtf8(event.GetError()));
        return;
    }
    try {
        const NotificationList list = ReadNotifications(document);
        // Only a missing array is a failure; an empty list goes on to ShowHistory, unlike in
        // HandleNotifications, which then shows nothing.
        if (list.state == NotificationList::State::NoArray) {
            wxLogDebug("No notifications array in history response");
            m_windows.ShowHistoryFailure(unreadable);
            return;
        }
        m_windows.ShowHistory(list);
    } catch (const std::exception& error) {
        wxLogError(kHistoryMessages.exception, error.what());
        m_windows.ShowHistoryFailure(unreadable);
    }
}

void WebService::OnWebRequestState(WebRequestEvent& event)
{
    m_dispatch.Dispatch(event);
}

}  // namespace qvt::web

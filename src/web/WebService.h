#pragma once
// The program's client of the maker's web service: at start-up the update check, the new notifications and, once
// per installed version, its release notes; on request the notification history. The requests run on the worker of
// WebRequests and come back as events to the handler given (the application object), which hands them to
// OnWebRequestState; the answers are read here, without windows, and shown through WebWindows, which the dialogs
// implement (and the tests fake).
//
// Nothing fetched is ever run: an offered version is opened in the user's browser as its https address. The base
// address is a setting: while it is unset nothing is asked (one log line); it must be https, with certificates
// checked, and may be plain http only for 127.0.0.1. Every query value is escaped, and answers are logged by their
// size, not their content.

#include "web/WebAddress.h"
#include "web/WebAnswers.h"
#include "web/WebDispatch.h"
#include "web/WebRequests.h"

#include <wx/string.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace qvt::web {

// What the answers show the user; every call is modal and returns when the user is done.
class WebWindows {
public:
    // How a notification's dialog was closed.
    enum Choice { kDismiss = 0, kRemindLater = 1, kClosed = 2, kNotShown = -1 };

    virtual ~WebWindows() = default;
    // The offer of a newer version; true when the user said Yes.
    virtual bool OfferUpdate(const wxString& version, const wxString& html, const wxString& plain) = 0;
    // The notes of the version just installed; false when there was no window to show them on.
    virtual bool ShowInstalledNotes(const wxString& version, const wxString& html, const wxString& plain) = 0;
    // A new notification (Dismiss, Remind Me Later and its link); kNotShown without a window.
    virtual int ShowNotification(const Notification& notification) = 0;
    // The history's list; "No past notifications." for an empty one.
    virtual void ShowHistory(const NotificationList& history) = 0;
    // The history asked for could not be had: the request failed or its answer could not be read (why).
    virtual void ShowHistoryFailure(const wxString& why) = 0;
    // Hands an http or https address to the user's browser.
    virtual bool OpenInBrowser(const wxString& url) = 0;
};

class WebService {
public:
    struct Settings {
        std::string baseAddress;  // the setting "CV_API_URL"
        std::string caFile;       // the setting "CV_API_CA_FILE": the certificates trusted; empty, the system's
        std::function<std::time_t()> clock;  // now, for the since times; the system's clock when empty
        std::string logUploadAddress;  // the setting "LOG_UPLOAD_URL": where a log is sent; empty, none is
        long uploadConnectTimeoutMs = 10000;
        long uploadTimeoutMs = 60000;  // the whole transfer
    };
    using NotesCallback = std::function<void(const wxString& html, const wxString& plain)>;

    WebService(Settings settings, WebWindows& windows, wxEvtHandler& eventTarget);
    ~WebService();

    // The service the program runs with, for its commands; null when none.
    static WebService* Installed();

    // The start-up's requests: the update check, the notifications, and the release notes of versionText when the
    // settings have not recorded it as shown; none (one log line) without a usable base address.
    void StartupRequests(const wxString& versionText);
    void CheckForNewVersion();
    void FetchVersionUpdatesFromAPI(const wxString& versionText, NotesCallback callback);
    void CheckForNotifications();
    void RequestNotificationHistory();
    // Sends the log file at path to the upload address on the worker thread; its outcome is logged when it ends.
    // False (logged) when the file cannot be read or no upload address is set: nothing is sent.
    bool SendLogToServer(const wxString& path);

    // Every state event of every request, from the application object.
    void OnWebRequestState(WebRequestEvent& event);
    // Abandons the requests under way; no event comes after it.
    void Stop();
    WebRequests& GetRequests() { return m_requests; }

    // What the requests tell of this program and system.
    static ClientInfo Client();

private:
    // Whether a request may be made; logs why not, once per run for the start-up.
    bool CanAsk() const;
    bool StartRequest(int id, const std::string& query);
    std::string Since(const std::string& stored) const;
    void HandleUpdate(WebRequestEvent& event);
    void HandleReleaseNotes(WebRequestEvent& event);
    void HandleNotifications(WebRequestEvent& event);
    void HandleHistory(WebRequestEvent& event);
    void HandleLogUpload(WebRequestEvent& event);
    void CallNotesCallback(const wxString& html, const wxString& plain);

    Settings m_settings;
    WebWindows& m_windows;
    WebRequests m_requests;
    WebDispatch m_dispatch;
    NotesCallback m_notesCallback;
    std::string m_uploadName;  // the name of the log being sent
};

}  // namespace qvt::web

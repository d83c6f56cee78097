#pragma once
// The web service's answers shown in the program's dialogs. Each dialog of an answer goes on the main window that
// is open when the answer arrives, found anew each time: an answer that comes after the window has gone (closed,
// or rebuilt for another language) shows nothing on it. The update offer needs no window.

#include "web/WebService.h"

#include <functional>

class wxWindow;

namespace qvt::webui {

class WebDialogs : public web::WebWindows {
public:
    // mainWindow: the open main window, or null.
    explicit WebDialogs(std::function<wxWindow*()> mainWindow);

    bool OfferUpdate(const wxString& version, const wxString& html, const wxString& plain) override;
    bool ShowInstalledNotes(const wxString& version, const wxString& html, const wxString& plain) override;
    int ShowNotification(const web::Notification& notification) override;
    void ShowHistory(const web::NotificationList& history) override;
    void ShowHistoryFailure(const wxString& why) override;
    bool OpenInBrowser(const wxString& url) override;

private:
    std::function<wxWindow*()> m_mainWindow;
};

}  // namespace qvt::webui

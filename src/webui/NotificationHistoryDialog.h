#pragma once
// The notifications of the last thirty days as the web service sent them back: a list of title, date and status,
// from which View (or a double-click, or Enter) opens a notification again, with Dismiss alone. Nothing is stored:
// viewing a notification here changes nothing the next check reads.

#include "web/WebAnswers.h"

#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxListCtrl;
class wxListEvent;

namespace qvt::webui {

class NotificationHistoryDialog : public wxDialog {
public:
    NotificationHistoryDialog(wxWindow* parent, std::vector<web::Notification> records);

    wxListCtrl* GetList() const { return m_list; }
    wxButton* GetViewButton() const { return m_viewButton; }

private:
    void OnView(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);

    std::vector<web::Notification> m_records;
    wxListCtrl* m_list = nullptr;
    wxButton* m_viewButton = nullptr;
};

// The history's list modally, or "No past notifications." when it holds none.
void ShowNotificationHistory(wxWindow* parent, const web::NotificationList& history);

}  // namespace qvt::webui

/*
 * Lists past notifications in a report-style list and opens the selected one in a nested modal
 * dialog. The constructor takes over the records and fills one row for each, in the same order,
 * and that shared order is how a selected row leads back to its record. The View button and
 * activating a row both end in OnView. ShowNotificationHistory decides whether there is a list to
 * show at all.
 */
#include "webui/NotificationHistoryDialog.h"

#include "platform/Prompt.h"
#include "webui/DialogVersionUpdate.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

namespace qvt::webui {

NotificationHistoryDialog::NotificationHistoryDialog(wxWindow* parent, std::vector<web::Notification> records)
    : wxDialog(parent, wxID_ANY, wxGetTranslation("Notification History"), wxDefaultPosition, wxSize(600, 500),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_records(std::move(records))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL,
                            wxDefaultValidator, "listCtrl");
    m_list->InsertColumn(0, wxGetTranslation("Title"), wxLIST_FORMAT_LEFT, 200);
    m_list->InsertColumn(1, wxGetTranslation("Date"), wxLIST_FORMAT_LEFT, 150);
    m_list->InsertColumn(2, wxGetTranslation("Status"), wxLIST_FORMAT_LEFT, 100);
    // Row i shows m_records[i], and OnView relies on this. Sorting the list or removing a row
    // without doing the same to m_records would open the wrong notification. The id stored as item
    // data is not used for that lookup.
    for (size_t i = 0; i < m_records.size(); ++i) {
        const web::HistoryRow row = web::MakeHistoryRow(m_records[i]);
        const long item = m_list->InsertItem(static_cast<long>(i), row.title);
        m_list->SetItem(item, 1, row.date);
        m_list->SetItem(item, 2, row.status);
        m_list->SetItemData(item, row.id);
    }
    // A date as the service writes it is wider than its 150 pixels at the system's font: it is shown whole.
    constexpr int kDateColumn = 1;
    // Autosizing measures the rows, so it comes after they are inserted. A measured width of 190
    // becomes 198, while 130 becomes 138 and is raised to 150. An empty list keeps the 150 it was
    // created with.
    if (!m_records.empty()) {
        m_list->SetColumnWidth(kDateColumn, wxLIST_AUTOSIZE);
        m_list->SetColumnWidth(kDateColumn, std::max(m_list->GetColumnWidth(kDateColumn) + 8, 150));
    }
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_viewButton = new wxButton(this, wxID_ANY, wxGetTranslation("View"));
    m_viewButton->Disable();
    buttons->Add(m_viewButton, 0, wxALL, 5);
    buttons->AddSpacer(20);
    // Needs no handler of its own: wxDialog closes itself on a button with wxID_CANCEL.
    buttons->Add(new wxButton(this, wxID_CANCEL, wxGetTranslation("Close")), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);

    m_viewButton->Bind(wxEVT_BUTTON, &NotificationHistoryDialog::OnView, this);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { m_viewButton->Enable(); });
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { m_viewButton->Disable(); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &NotificationHistoryDialog::OnActivated, this);
    SetSizer(sizer);
    Centre(wxBOTH);
}

// GetNextItem gives -1 when no row is selected, and the range check then returns before the index
// is used. The dialog's answer is not read, as Dismiss has nothing to change here.
void NotificationHistoryDialog::OnView(wxCommandEvent&)
{
    const long selected = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (selected < 0 || static_cast<size_t>(selected) >= m_records.size())
        return;
    const web::Notification& record = m_records[static_cast<size_t>(selected)];
    DialogVersionUpdate dialog(this, record.title, record.contentHtml, record.contentPlain, record.id,
                               DialogVersionUpdate::kNotificationKind, true, false, record.linkUrl, record.linkText, wxID_ANY,
                               wxDefaultPosition, wxSize(900, 700), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ShowModal();
}

// Sends the View button's own event instead of calling OnView, so that both routes run the same
// handlers. ProcessEvent works at once, so the notification has been closed again before Skip is
// reached.
void NotificationHistoryDialog::OnActivated(wxListEvent& event)
{
    wxCommandEvent view(wxEVT_BUTTON, m_viewButton->GetId());
    view.SetEventObject(m_viewButton);
    m_viewButton->GetEventHandler()->ProcessEvent(view);
    event.Skip();
}

// Any state other than Records ends in the message box, so the list opens only for an answer that
// carries records.
void ShowNotificationHistory(wxWindow* parent, const web::NotificationList& history)
{
    if (history.state != web::NotificationList::State::Records) {
        platform::GetPrompt().MessageBox(wxGetTranslation("No past notifications."),
                                         wxGetTranslation("Notification History"), wxOK | wxICON_INFORMATION);
        return;
    }
    NotificationHistoryDialog dialog(parent, history.records);
    dialog.ShowModal();
}

}  // namespace qvt::webui

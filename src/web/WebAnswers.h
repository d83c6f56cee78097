#pragma once
// What the four answers of the web service say, read without windows: the update offer, the release notes of a
// version, and the notification records of the new notifications and of the history.

#include <rapidjson/document.h>
#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

namespace qvt::web {

// {"QuorvantUpdateResponse": {"version", "downloadUrl", "filename", "releaseNotes", "releaseNotesHtml", "major",
// "minor", "revision"}}: a present member in its text form (null as "null"), a missing one empty; the numbers 0
// unless integers.
struct UpdateAnswer {
    std::string version;
    std::string downloadUrl;
    std::string filename;
    wxString releaseNotes;
    wxString releaseNotesHtml;
    int major = 0;
    int minor = 0;
    int revision = 0;
    // The text keys the answer lacks, in the order above.
    std::vector<std::string> missingKeys;
};
UpdateAnswer ReadUpdateAnswer(const rapidjson::Value& root);

enum class UpdateDecision {
    NoUpdateNeeded,         // no download address
    NoVersionInformation,   // an address but version 0.0.0
    Offer,
};
UpdateDecision Decide(const UpdateAnswer& answer);

// Wrapped ({"QuorvantUpdateResponse": {"releaseNotesHtml", "releaseNotes"}}) or, without that member, flat
// ({"release_notes_html", "release_notes"}); a missing or null member leaves its text empty.
struct ReleaseNotes {
    wxString html;
    wxString plain;
    bool wrapped = false;
};
ReleaseNotes ReadReleaseNotes(const rapidjson::Value& root);

// One notification record; every member optional.
struct Notification {
    int id = 0;
    wxString title;        // the translated "Quorvant Notification" when missing or null
    wxString titleText;    // the member's text form as it stands ("null" when missing)
    wxString contentHtml;
    wxString contentPlain;
    wxString linkUrl;
    wxString linkText;
    std::optional<std::string> publishDateUtc;  // present: its text form
    wxString actionText;   // text form ("null" when missing)
};
Notification ReadNotification(const rapidjson::Value& record);

// {"notifications": [records]}: the records in the service's order.
struct NotificationList {
    enum class State { NoArray, Empty, Records };  // no member; not an array or an empty one; records
    State state = State::NoArray;
    std::vector<Notification> records;
};
NotificationList ReadNotifications(const rapidjson::Value& root);

// A row of the history list: title and date as received, the action with its first letter upper case and the
// rest lower case.
struct HistoryRow {
    wxString title;
    wxString date;
    wxString status;
    int id = 0;
};
HistoryRow MakeHistoryRow(const Notification& record);

}  // namespace qvt::web

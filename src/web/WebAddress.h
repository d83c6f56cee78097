#pragma once
// The addresses of the web service's four requests: the base address (a setting; nothing is built in), the path
// and the query, every value in the query escaped. The base must be an https address, whose certificate the
// requests check; plain http is taken only for this machine itself (127.0.0.1), where a test or a developer's own
// service runs.

#include <string>

namespace qvt::web {

// The request ids, by which each answer finds its reader; no other id is ever made.
enum RequestId : int {
    kUpdateCheck = 7,
    kReleaseNotes = 8,
    kNotifications = 9,
    kNotificationHistory = 10,
    kLogUpload = 11,  // the previous run's log, sent after an unclean end (LogUpload.h)
};

// What the requests tell the service about this program and system.
struct ClientInfo {
    int major = 0;
    int minor = 0;
    int revision = 0;
    int osMajor = 0;
    int osMinor = 0;
    // The operative flag of the administration settings: only then is "&operative=true" sent.
    bool operative = false;
};

// The system's name in the queries.
constexpr const char* kOsName = "linux";
// The records the history asks for at most.
constexpr int kHistoryLimit = 50;

enum class BaseCheck {
    Ok,
    Unset,        // empty: no request is made
    NotHttps,     // http to another host than 127.0.0.1, or another scheme
    Unusable,     // no address at all
};
BaseCheck CheckBaseAddress(const std::string& base);
// The protocols a request to base may use, redirects included: "https", or "http" for 127.0.0.1.
std::string ProtocolsFor(const std::string& base);

// The path of a request id ("/update?"); empty for any other id.
std::string RequestPath(int id);
// Base, path and query joined as they stand.
std::string RequestAddress(const std::string& base, int id, const std::string& query);

std::string UpdateQuery(const ClientInfo& client);
std::string ReleaseNotesQuery(int major, int minor, int revision);
std::string NotificationsQuery(const ClientInfo& client, const std::string& since);
std::string HistoryQuery(const ClientInfo& client, const std::string& since);

// The first three pieces of a version text "2.2.00", each a whole decimal number (leading zeros allowed); false
// when one is missing or no number.
bool ParseVersionText(const std::string& text, int& major, int& minor, int& revision);

}  // namespace qvt::web

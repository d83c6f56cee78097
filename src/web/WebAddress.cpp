/*
 * Checks the base address and puts together the paths and queries of the requests, without keeping
 * any state. A caller joins the text of one of the query functions to base and path with
 * RequestAddress, which checks nothing, so CheckBaseAddress has to be asked separately. Values are
 * escaped one by one in Pair, before the "&" signs between the pairs are added.
 */
#include "web/WebAddress.h"

#include "platform/HttpClient.h"

#include <climits>

namespace qvt::web {

namespace {

using platform::HttpClient;

// Compared with the host as text, so another name for this machine, such as "localhost", does not
// match.
constexpr const char* kLoopbackHost = "127.0.0.1";

std::string Pair(const char* key, const std::string& value)
{
    // Only the value is escaped; the keys are literals chosen in this file.
    return std::string(key) + "=" + HttpClient::EscapeQueryValue(value);
}

std::string Pair(const char* key, int value)
{
    return Pair(key, std::to_string(value));
}

std::string VersionPairs(int major, int minor, int revision)
{
    return Pair("major", major) + "&" + Pair("minor", minor) + "&" + Pair("revision", revision);
}

bool IsLoopbackHttp(const std::string& base)
{
    return HttpClient::CheckUrl(base, "http") == HttpClient::kUrlOk && HttpClient::HostOf(base) == kLoopbackHost;
}

bool ParseNumber(const std::string& piece, int& value)
{
    if (piece.empty())
        return false;
    long long number = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
        // Checked after each digit, so number never grows far past INT_MAX and cannot overflow
        // long long however many digits follow.
        if (number > INT_MAX)
            return false;
    }
    value = static_cast<int>(number);
    return true;
}

}  // namespace

BaseCheck CheckBaseAddress(const std::string& base)
{
    if (base.empty())
        return BaseCheck::Unset;
    if (HttpClient::CheckUrl(base, "https") == HttpClient::kUrlOk || IsLoopbackHttp(base))
        return BaseCheck::Ok;
    // An address of another scheme, or plain http elsewhere, is told apart from no address at all.
    const HttpClient::UrlCheck any = HttpClient::CheckUrl(base, "http");
    // Plain http that is valid but not for this machine gives kUrlOk here, because the loopback
    // case has already returned above.
    return any == HttpClient::kUrlOk || any == HttpClient::kUrlUnsupportedProtocol ? BaseCheck::NotHttps
                                                                                  : BaseCheck::Unusable;
}

std::string ProtocolsFor(const std::string& base)
{
    // Anything but loopback http gets "https", including a base that CheckBaseAddress turns down.
    return IsLoopbackHttp(base) ? "http" : "https";
}

std::string RequestPath(int id)
{
    switch (id) {
    case kUpdateCheck: return "/update?";
    case kReleaseNotes: return "/version?";
    // Both notification requests share a path and differ in their query, where the history adds a
    // limit. The "?" is part of the path, so RequestAddress needs no joiner.
    case kNotifications:
    case kNotificationHistory: return "/notifications?";
    default: return std::string();
    }
}

std::string RequestAddress(const std::string& base, int id, const std::string& query)
{
    return base + RequestPath(id) + query;
}

std::string UpdateQuery(const ClientInfo& client)
{
    // The "version" pair is a fixed text; the program's own version travels in the three number
    // pairs, "major=2&minor=2&revision=0" for 2.2.0.
    std::string query = Pair("version", "1.0") + "&" + VersionPairs(client.major, client.minor, client.revision) +
                        "&" + Pair("os", kOsName) + "&" + Pair("osMajor", client.osMajor) + "&" +
                        Pair("osMinor", client.osMinor);
    if (client.operative)
        query += "&" + Pair("operative", "true");
    return query;
}

std::string ReleaseNotesQuery(int major, int minor, int revision)
{
    return VersionPairs(major, minor, revision);
}

std::string NotificationsQuery(const ClientInfo& client, const std::string& since)
{
    return VersionPairs(client.major, client.minor, client.revision) + "&" + Pair("os", kOsName) + "&" +
           Pair("since", since);
}

std::string HistoryQuery(const ClientInfo& client, const std::string& since)
{
    return NotificationsQuery(client, since) + "&" + Pair("limit", kHistoryLimit);
}

bool ParseVersionText(const std::string& text, int& major, int& minor, int& revision)
{
    // Collected locally so that the caller's numbers stay untouched when a later piece fails.
    int numbers[3] = {0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        if (start > text.size())
            return false;
        const size_t dot = text.find('.', start);
        const std::string piece = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!ParseNumber(piece, numbers[i]))
            return false;
        start = dot == std::string::npos ? text.size() + 1 : dot + 1;
    }
    major = numbers[0];
    minor = numbers[1];
    revision = numbers[2];
    return true;
}

}  // namespace qvt::web

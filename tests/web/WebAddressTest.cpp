/*
 * Checks the text rules behind the web requests: how an address is put together, which base
 * addresses are accepted, and how versions and times are read. A request address is the base, the
 * path for the request's id and a query whose values are already escaped. The time sent as "since"
 * comes from stored text, so it is validated first and replaced by a default when it does not fit.
 * All of this is tested on plain strings, with no connection and with the current time passed in.
 */
#include "web/WebAddress.h"
#include "web/WebTime.h"

#include <gtest/gtest.h>

namespace qvt::web {
namespace {

const std::string kBase = "https://api.example.org/v1";

// Always version 2.2.0 on system version 6.1, so two clients differ only in the operative flag.
// The system name in the addresses is not set here.
ClientInfo Client(bool operative)
{
    ClientInfo client;
    client.major = 2;
    client.minor = 2;
    client.revision = 0;
    client.osMajor = 6;
    client.osMinor = 1;
    client.operative = operative;
    return client;
}

// The operative parameter is left out when the flag is false, not sent as false. In the text that
// tries to add a limit, the ampersand becomes %26 and the equals sign %3D, so the server sees one
// value for "since".
TEST(WebAddress, TheFourAddressesEscapeEveryValue)
{
    struct Case { int id; std::string query; const char* address; };
    const Case cases[] = {
        {kUpdateCheck, UpdateQuery(Client(false)),
         "https://api.example.org/v1/update?version=1.0&major=2&minor=2&revision=0&os=linux&osMajor=6&osMinor=1"},
        {kUpdateCheck, UpdateQuery(Client(true)),
         "https://api.example.org/v1/update?version=1.0&major=2&minor=2&revision=0&os=linux&osMajor=6&osMinor=1"
         "&operative=true"},
        {kReleaseNotes, ReleaseNotesQuery(2, 3, 5), "https://api.example.org/v1/version?major=2&minor=3&revision=5"},
        {kNotifications, NotificationsQuery(Client(false), "2025-03-01T14:05:09Z"),
         "https://api.example.org/v1/notifications?major=2&minor=2&revision=0&os=linux&since=2025-03-01T14%3A05%3A09Z"},
        // A stored text that tries to add parameters stays one value.
        {kNotifications, NotificationsQuery(Client(false), "x&limit=9 #/../"),
         "https://api.example.org/v1/notifications?major=2&minor=2&revision=0&os=linux&since=x%26limit%3D9%20%23%2F..%2F"},
        {kNotificationHistory, HistoryQuery(Client(false), "2025-01-30T00:00:00Z"),
         "https://api.example.org/v1/notifications?major=2&minor=2&revision=0&os=linux&since=2025-01-30T00%3A00%3A00Z"
         "&limit=50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequestAddress(kBase, c.id, c.query), c.address);
    // An id with no path of its own gives an empty text, not an error.
    EXPECT_EQ(RequestPath(5), "");
    EXPECT_EQ(RequestPath(11), "");
}

TEST(WebAddress, OnlyHttpsOrThisMachineIsAsked)
{
    struct Case { const char* base; BaseCheck check; const char* protocols; };
    const Case cases[] = {
        {"", BaseCheck::Unset, "https"},
        {"https://api.example.org/v1", BaseCheck::Ok, "https"},
        {"HTTPS://api.example.org", BaseCheck::Ok, "https"},
        {"https://127.0.0.1:8443", BaseCheck::Ok, "https"},
        {"http://127.0.0.1:8080/api", BaseCheck::Ok, "http"},
        {"http://api.example.org", BaseCheck::NotHttps, "https"},
        {"http://localhost:8080", BaseCheck::NotHttps, "https"},
        {"http://127.0.0.1.evil.org", BaseCheck::NotHttps, "https"},
        {"ftp://api.example.org", BaseCheck::NotHttps, "https"},
        {"file:///etc", BaseCheck::NotHttps, "https"},
        {"no address", BaseCheck::Unusable, "https"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckBaseAddress(c.base), c.check) << c.base;
        // The protocol list falls back to https for each refused or empty base, so a failed check
        // never widens what may be used.
        EXPECT_EQ(ProtocolsFor(c.base), c.protocols) << c.base;
    }
}

TEST(WebAddress, VersionTextsAreReadByTheirFirstThreeNumbers)
{
    struct Case { const char* text; bool ok; int major, minor, revision; };
    const Case cases[] = {
        {"2.2.00", true, 2, 2, 0}, {"2.3.05.7", true, 2, 3, 5}, {"10.0.12", true, 10, 0, 12},
        {"2.2", false, 0, 0, 0},   {"2.x.1", false, 0, 0, 0},   {"", false, 0, 0, 0},
        {"2..1", false, 0, 0, 0},  {"-2.1.1", false, 0, 0, 0},  {"2.2.99999999999", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int major = -1, minor = -1, revision = -1;
        EXPECT_EQ(ParseVersionText(c.text, major, minor, revision), c.ok) << c.text;
        // The numbers are compared only after success; what they hold after a failure is left
        // open.
        if (c.ok) {
            EXPECT_EQ(std::vector<int>({major, minor, revision}), std::vector<int>({c.major, c.minor, c.revision}));
        }
    }
}

// The calendar is checked as well as the shape: 29 February passes in 2024 but not in 2025, and
// hour 24 is refused. A fraction needs digits after its point, and the text must end in Z with
// nothing behind it.
TEST(WebTime, OnlyAStoredUtcTimeTextIsSentElseThirtyDaysBack)
{
    const std::time_t now = 1740837909;  // 2025-03-01T14:05:09Z
    EXPECT_EQ(FormatTimeText(now), "2025-03-01T14:05:09Z");
    // February 2025 has 28 days, so 30 days before 1 March is 30 January at the same time of day.
    const std::string thirtyDaysBack = "2025-01-30T14:05:09Z";
    struct Case { const char* stored; bool valid; };
    const Case cases[] = {
        {"2025-02-28T23:59:59Z", true},  {"2024-02-29T00:00:00Z", true}, {"2025-02-28T23:59:59.123Z", true},
        {"", false},                     {"2025-02-29T00:00:00Z", false}, {"2025-13-01T00:00:00Z", false},
        {"2025-02-28T24:00:00Z", false}, {"2025-02-28 10:00:00Z", false}, {"2025-02-28T10:00:00+01:00", false},
        {"2025-02-28T10:00:00Z&x=1", false}, {"2025-02-28T10:00:00.Z", false}, {"yesterday", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTimeText(c.stored), c.valid) << c.stored;
        // A valid text is sent exactly as stored, fraction included, and not formatted anew.
        EXPECT_EQ(SinceTime(c.stored, now), c.valid ? std::string(c.stored) : thirtyDaysBack) << c.stored;
    }
}

// Times of this fixed width, year first, sort as text in the order of time, so no parsing is
// needed. An older time or an empty text acknowledged later does not move the result back.
TEST(WebTime, TheNewestAcknowledgedTimeIsTheGreatestText)
{
    NewestAcknowledged newest;
    EXPECT_EQ(newest.Get(), "");
    newest.Acknowledge("2025-03-01T10:00:00Z");
    newest.Acknowledge("2025-03-02T09:00:00Z");
    newest.Acknowledge("2025-02-01T23:00:00Z");
    newest.Acknowledge("");
    EXPECT_EQ(newest.Get(), "2025-03-02T09:00:00Z");
}

}  // namespace
}  // namespace qvt::web

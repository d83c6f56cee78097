#pragma once
// Times as the web service writes them: a UTC time as the ISO 8601 date, "T", the time of day and "Z"
// (2025-03-01T14:05:09Z). The "since" of a notifications request is the stored time of the newest notification the
// user acknowledged, used only when it has that form; anything else the store may hold (hand-edited, or a
// service's odd answer kept earlier) gives the default of thirty days back, so that no stored text ever reaches an
// address.

#include <ctime>
#include <string>

namespace qvt::web {

constexpr int kHistoryDays = 30;

// The time text of a moment (seconds since 1970, UTC).
std::string FormatTimeText(std::time_t utc);
// Whether text is a UTC time of that form, optionally with a fraction of a second (".123"), and a real date.
bool IsTimeText(const std::string& text);
// The stored time when it is a time text, else thirty days before now.
std::string SinceTime(const std::string& stored, std::time_t now);

// The newest publish time among the notifications the user acknowledged in one answer: texts compared character by
// character, as the service writes them all in one form.
class NewestAcknowledged {
public:
    void Acknowledge(const std::string& publishDate);
    // Empty when nothing acknowledged had a publish time.
    const std::string& Get() const { return m_newest; }

private:
    std::string m_newest;
};

}  // namespace qvt::web

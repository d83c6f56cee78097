/*
 * Formats, checks and compares the UTC time texts exchanged with the web service. SinceTime keeps
 * a stored text that passes IsTimeText and otherwise formats the moment thirty days back, while
 * NewestAcknowledged keeps the greatest text it is given. The functions share no changing state.
 */
#include "web/WebTime.h"

#include <cstdio>

namespace qvt::web {

namespace {

constexpr std::time_t kSecondsPerDay = 24 * 60 * 60;

bool Digits(const std::string& text, size_t at, size_t count, int& value)
{
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// month must be 1 to 12, as it indexes the table; 2024 and 2000 are leap years, 1900 is not.
int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string FormatTimeText(std::time_t utc)
{
    std::tm parts{};
    gmtime_r(&utc, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

bool IsTimeText(const std::string& text)
{
    // YYYY-MM-DDTHH:MM:SS then an optional fraction, then Z.
    int year, month, day, hour, minute, second;
    if (text.size() < 20 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) ||
        text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
        return false;
    size_t at = 19;
    if (text[at] == '.') {
        const size_t first = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        // One to nine digits must follow the point: ".5Z" passes, ".Z" does not.
        if (at == first || at - first > 9)
            return false;
    }
    if (at + 1 != text.size() || text[at] != 'Z')
        return false;
    // The month is tested before DaysInMonth uses it as an index; second 60 admits a leap second.
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour <= 23 && minute <= 59 &&
           second <= 60;
}

std::string SinceTime(const std::string& stored, std::time_t now)
{
    // The default lies 30 * 86400 = 2592000 seconds before now.
    return IsTimeText(stored) ? stored : FormatTimeText(now - kHistoryDays * kSecondsPerDay);
}

void NewestAcknowledged::Acknowledge(const std::string& publishDate)
{
    if (publishDate > m_newest)
        m_newest = publishDate;
}

}  // namespace qvt::web

/*
 * Reads 32-bit numbers from text through strtoll, either strictly or from the leading digits
 * alone, and works out the bound for a table indexed by such numbers.
 */
#include "performerlist/PerformerNumber.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace qvt::perf {

bool ParseNumber(const std::string& text, std::int32_t& number)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a leftover ERANGE would reject good
    // text.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // "12b" stops at the b and fails here, leaving number untouched.
    if (end == begin || *end != '\0' || errno == ERANGE)
        return false;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    number = static_cast<std::int32_t>(value);
    return true;
}

std::int32_t LeadingNumber(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // Text after the digits is accepted here, so "12b" gives 12.
    if (end == begin || errno == ERANGE)
        return 0;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

std::size_t TableBound(std::size_t performers)
{
    // 100 performers give 1,048,576 + 1,600 = 1,050,176.
    return (std::size_t{1} << 20) + 16 * performers;
}

} // namespace qvt::perf

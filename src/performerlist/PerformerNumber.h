#pragma once
// Performer numbers: the decimal text of a performer's name, read as a 32-bit number.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvt::perf {

// The whole text as a base-10 number in the 32-bit range (leading blanks and a sign allowed); false otherwise.
bool ParseNumber(const std::string& text, std::int32_t& number);

// The leading digits of the text, as the C library's atol reads them; 0 when there are none or the number does not
// fit 32 bits.
std::int32_t LeadingNumber(const std::string& text);

// Numbers at or above this get no entry in the number-to-index table of a list of that many performers.
std::size_t TableBound(std::size_t performers);

} // namespace qvt::perf

/*
 * Works through the stream one line at a time: Next counts each line, passes over those IsSkipped
 * accepts and hands the others to Split, whose result becomes Pair or Syntax. The order matters,
 * because Split expects a line with something visible in it.
 */
#include "foundation/KeyValueLines.h"

namespace qvt {

namespace {

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t';
}

// Where the first character other than a space or tab stands; npos when there is none.
std::size_t FirstVisible(const std::string& line, std::size_t from = 0)
{
    while (from < line.size() && IsBlankChar(line[from]))
        ++from;
    return from < line.size() ? from : std::string::npos;
}

} // namespace

KeyValueReader::KeyValueReader(std::istream& in, bool lastLineWithoutFeed) : m_in(in), m_lastLine(lastLineWithoutFeed)
{
}

bool KeyValueReader::IsSkipped(const std::string& line)
{
    const std::size_t first = FirstVisible(line);
    if (first == std::string::npos)
        return true;
    const char c = line[first];
    return c == '\r' || c == '\0' || c == '#';
}

bool KeyValueReader::Split(const std::string& line, std::string& key, std::string& value)
{
    // On a blank line this is npos and the substr below throws, so a direct caller tests IsSkipped
    // first.
    const std::size_t start = FirstVisible(line);
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != '=' && line[end] != '\t' && line[end] != '\r')
        ++end;
    key = line.substr(start, end - start);
    const std::size_t equals = FirstVisible(line, end);
    if (equals == std::string::npos || line[equals] != '=')
        return false;
    std::size_t valueStart = FirstVisible(line, equals + 1);
    if (valueStart == std::string::npos)
        valueStart = line.size();
    // From "size = 12\r" the key is "size" and the value runs from index 7 up to the carriage
    // return at 9: "12".
    const std::size_t valueEnd = line.find('\r', valueStart);
    value = line.substr(valueStart, valueEnd == std::string::npos ? std::string::npos : valueEnd - valueStart);
    return true;
}

KeyValueReader::Step KeyValueReader::Next(std::string& key, std::string& value)
{
    std::string line;
    while (std::getline(m_in, line)) {
        ++m_number;
        // A successful getline meets the end of the stream only when no line feed followed; after
        // a final line feed the next getline fails instead.
        if (m_in.eof() && (!m_lastLine || line.empty()))
            return Step::End;  // a last line without a line feed
        if (IsSkipped(line))
            continue;
        return Split(line, key, value) ? Step::Pair : Step::Syntax;
    }
    return Step::End;
}

} // namespace qvt

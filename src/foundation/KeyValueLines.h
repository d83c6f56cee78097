#pragma once
// The "key = value" text files of the program's data: the equipment list, the model configurations, the figures'
// parts tables and the uniform files.
//
// Lines end at a line feed; a carriage return before it stays in the line, so LF and CRLF files read alike.
// Lines are numbered from 1, every line counting. A line holding nothing but spaces and tabs, or whose first
// other character is a carriage return, a NUL or "#", is skipped. Any other line is a key (up to the first
// space, "=", tab or carriage return), then after spaces and tabs an "=", then the value from the first
// character after it that is not a space or tab up to the carriage return or the line's end (trailing spaces
// belong to it). A line without "=" after its key is a syntax error.

#include <istream>
#include <string>

namespace qvt {

class KeyValueReader {
public:
    // `lastLineWithoutFeed`: whether a last line not ended by a line feed is read (the older formats ignore it).
    KeyValueReader(std::istream& in, bool lastLineWithoutFeed);

    enum class Step { Pair, Syntax, End };
    // The next key and value; Syntax for a line without "=" (the reader can go on after it), End at the end.
    Step Next(std::string& key, std::string& value);
    // The number of the line last read.
    int LineNumber() const { return m_number; }
    // The stream failed before its end.
    bool ReadError() const { return m_in.bad(); }

    // Splits one line; false when no "=" follows the key.
    static bool Split(const std::string& line, std::string& key, std::string& value);
    static bool IsSkipped(const std::string& line);

private:
    std::istream& m_in;
    bool m_lastLine;
    int m_number = 0;
};

} // namespace qvt

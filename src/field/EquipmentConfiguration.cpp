#include "field/EquipmentConfiguration.h"

#include <cstdlib>
#include <optional>
#include <string>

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

bool IsSkipped(const std::string& line)
{
    const std::size_t first = FirstVisible(line);
    if (first == std::string::npos)
        return true;
    const char c = line[first];
    return c == '\r' || c == '\0' || c == '#';
}

// The leading number of a value, when it has one.
std::optional<double> LeadingNumber(const std::string& value)
{
    const char* start = value.c_str();
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    if (end == start)
        return std::nullopt;
    return number;
}

int LeadingInteger(const std::string& value)
{
    return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}

// Splits "key = value"; false when no "=" follows the key.
bool SplitKeyValue(const std::string& line, std::string& key, std::string& value)
{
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
    const std::size_t valueEnd = line.find('\r', valueStart);
    value = line.substr(valueStart, valueEnd == std::string::npos ? std::string::npos : valueEnd - valueStart);
    return true;
}

class EntryBuilder {
public:
    explicit EntryBuilder(std::vector<EquipmentRecord>& records) : m_records(records) {}

    // False for a key outside the table.
    bool Apply(const std::string& key, const std::string& value)
    {
        const wxString text = wxString::FromUTF8(value.c_str());
        if (key == "DrillEnum") {
            m_entry = EquipmentRecord();
            m_entry->id = LeadingInteger(value);
        } else if (key == "name" || key == "materialPath" || key == "root1" || key == "root2") {
            if (m_entry)
                (key == "name" ? m_entry->name
                 : key == "materialPath" ? m_entry->materialPath
                 : key == "root1" ? m_entry->firstRoot
                                  : m_entry->secondRoot) = text;
        } else if (key == "scale") {
            if (m_entry)
                m_entry->scale = static_cast<float>(LeadingNumber(value).value_or(1.0));
        } else if (key == "width" || key == "height") {
            if (m_entry) {
                const float size = static_cast<float>(LeadingNumber(value).value_or(1.0)) * m_entry->scale;
                (key == "width" ? m_entry->width : m_entry->height) = size;
                if (key == "height") {
                    m_records.push_back(*m_entry);
                    m_entry.reset();
                }
            }
        } else if (key != "path") {
            return false;
        }
        return true;
    }

private:
    std::vector<EquipmentRecord>& m_records;
    std::optional<EquipmentRecord> m_entry;
};

} // namespace

EquipmentConfiguration EquipmentConfiguration::Parse(std::istream& in, const wxString& path)
{
    EquipmentConfiguration result;
    EntryBuilder builder(result.records);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (in.eof())
            break;  // the last line has no line feed
        if (IsSkipped(line))
            continue;
        std::string key, value;
        if (!SplitKeyValue(line, key, value) || !builder.Apply(key, value)) {
            result.syntaxError = wxString::Format("%s(%d): Invalid syntax.", path, number);
            break;
        }
    }
    result.readError = in.bad();
    return result;
}

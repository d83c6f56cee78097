/*
 * Turns a stream of key-value lines into equipment records. Parse pulls one pair at a time from
 * the reader and hands it to EntryBuilder, which gathers a single entry and appends it to the
 * result when its "height" arrives. The order of keys within an entry therefore matters, and an
 * entry still open when reading ends is dropped.
 */
#include "field/EquipmentConfiguration.h"

#include "foundation/KeyValueLines.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The leading number of a value, when it has one.
std::optional<double> LeadingNumber(const std::string& value)
{
    const char* start = value.c_str();
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    // strtod leaves end at start when it converts nothing, which tells "abc" from a real "0".
    // Trailing text is ignored: "2.5m" gives 2.5.
    if (end == start)
        return std::nullopt;
    return number;
}

int LeadingInteger(const std::string& value)
{
    return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}

class EntryBuilder {
public:
    explicit EntryBuilder(std::vector<EquipmentRecord>& records) : m_records(records) {}

    // False for a key outside the table.
    bool Apply(const std::string& key, const std::string& value)
    {
        const wxString text = wxString::FromUTF8(value.c_str());
        if (key == "DrillEnum") {
            // Discards an open entry that has not reached its "height".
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
                // Scale 2 and width 1.5 store 3. The scale is applied at once, so a later "scale"
                // leaves this size as it is.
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
    // The builder appends straight into result.records, so entries finished before an error are
    // already in the result.
    EntryBuilder builder(result.records);
    qvt::KeyValueReader reader(in, false);
    std::string key, value;
    for (;;) {
        const qvt::KeyValueReader::Step step = reader.Next(key, value);
        if (step == qvt::KeyValueReader::Step::End)
            break;
        if (step == qvt::KeyValueReader::Step::Syntax || !builder.Apply(key, value)) {
            result.syntaxError = wxString::Format("%s(%d): Invalid syntax.", path, reader.LineNumber());
            break;
        }
    }
    result.readError = reader.ReadError();
    return result;
}

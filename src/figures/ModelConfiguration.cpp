/*
 * Reads a configuration into entries in line order and stops at the first line it cannot take.
 * Entries before that line stay in the result, so a caller has to look at fault before using them.
 */
#include "figures/ModelConfiguration.h"

#include "foundation/KeyValueLines.h"

#include <cstdlib>

namespace qvt::figures {

namespace {

bool KeyOf(const std::string& text, ModelConfiguration::Key& key)
{
    static const struct {
        const char* text;
        ModelConfiguration::Key key;
    } keys[] = {{"scale", ModelConfiguration::Key::Scale},         {"path", ModelConfiguration::Key::Path},
                {"skeleton", ModelConfiguration::Key::Skeleton},   {"animation", ModelConfiguration::Key::Animation},
                {"mesh", ModelConfiguration::Key::Mesh},           {"material", ModelConfiguration::Key::Material}};
    for (const auto& k : keys)
        if (text == k.text) {
            key = k.key;
            return true;
        }
    return false;
}

} // namespace

// strtod takes the number at the front and ignores the rest: "2 cm" gives 2.
double ModelConfiguration::Scale() const
{
    double scale = 1.0;
    for (const Entry& entry : entries)
        if (entry.key == Key::Scale)
            scale = std::strtod(entry.value.c_str(), nullptr);
    return scale;
}

ModelConfiguration ModelConfiguration::Parse(std::istream& in)
{
    ModelConfiguration result;
    KeyValueReader reader(in, true);
    std::string keyText, value;
    for (;;) {
        const KeyValueReader::Step step = reader.Next(keyText, value);
        if (step == KeyValueReader::Step::End)
            break;
        Key key;
        // Syntax is tested first, so that the key text of a line without "=" is never looked up.
        if (step == KeyValueReader::Step::Syntax || !KeyOf(keyText, key)) {
            result.fault = step == KeyValueReader::Step::Syntax ? Fault::MissingEquals : Fault::UnknownKey;
            result.faultLine = reader.LineNumber();
            return result;
        }
        result.entries.push_back({key, value, reader.LineNumber()});
    }
    // A stream that fails also ends the loop, so the two are told apart only here; faultLine stays
    // 0.
    if (reader.ReadError())
        result.fault = Fault::ReadError;
    return result;
}

} // namespace qvt::figures

/*
 * Reads JSON that is not quite strict and looks up members without asserting on a wrong type.
 * ParseTolerant first has Normalised repair the body in a single pass, then parses the result with
 * RapidJSON's lenient flags. HasMember and MemberInt both rest on FindMember, whose pointer leads
 * into the value it was given and must not outlive it.
 */
#include "web/WebJson.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <cctype>

namespace qvt::web {

namespace {

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The body with literals outside texts in lower case, and the brackets left open at its end closed.
std::string Normalised(const std::string& body)
{
    std::string text;
    text.reserve(body.size() + 4);
    std::vector<char> open;
    for (size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (c == '"') {
            // A text, copied as it stands up to its closing quote.
            size_t end = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // text. A backslash at the very end moves end past the body, which the min below
            // corrects.
            while (end < body.size() && body[end] != '"')
                end += body[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, body.size());
            text.append(body, i, end - i);
            i = end;
        } else if (c == '/' && i + 1 < body.size() && (body[i + 1] == '/' || body[i + 1] == '*')) {
            // Comments are copied whole, so that quotes and brackets inside them are not counted.
            // A line comment stops before its newline; a block comment includes its closing mark.
            const bool line = body[i + 1] == '/';
            const size_t end = line ? body.find('\n', i) : body.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? body.size() : end + (line ? 0 : 2);
            text.append(body, i, stop - i);
            i = stop;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            // Whole words are compared, so "TRUE" becomes "true" but "Trueish" stays. Other words
            // keep their case, which the parser needs for NaN and Inf.
            size_t end = i;
            while (end < body.size() && IsWordChar(body[end]))
                ++end;
            std::string word = body.substr(i, end - i);
            std::string lower;
            for (const char w : word)
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(w)));
            text += lower == "true" || lower == "false" || lower == "null" ? lower : word;
            i = end;
        } else {
            if (c == '{' || c == '[')
                open.push_back(c == '{' ? '}' : ']');
            else if ((c == '}' || c == ']') && !open.empty())
                open.pop_back();
            text += c;
            ++i;
        }
    }
    // The innermost bracket is closed first: {"a":[1 becomes {"a":[1]}.
    while (!open.empty()) {
        text += open.back();
        open.pop_back();
    }
    return text;
}

}  // namespace

bool ParseTolerant(const std::string& body, rapidjson::Document& document, std::vector<std::string>& errors)
{
    errors.clear();
    const std::string text = Normalised(body);
    // With the stop flag, whatever follows the first complete value is ignored instead of being an
    // error.
    constexpr unsigned kFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag |
                                rapidjson::kParseNanAndInfFlag | rapidjson::kParseStopWhenDoneFlag;
    document.Parse<kFlags>(text.c_str(), text.size());
    if (!document.HasParseError())
        return true;
    // Normalised changes only the case of letters and adds brackets at the end, so an offset
    // within the body's length fits the original body as well.
    errors.push_back(std::string(rapidjson::GetParseError_En(document.GetParseError())) + " at offset " +
                     std::to_string(document.GetErrorOffset()));
    return false;
}

bool HasMember(const rapidjson::Value& object, const char* key)
{
    return FindMember(object, key) != nullptr;
}

const rapidjson::Value* FindMember(const rapidjson::Value& object, const char* key)
{
    // RapidJSON's own FindMember asserts on a value that is no object; here that counts as a
    // missing member.
    if (!object.IsObject())
        return nullptr;
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

int MemberInt(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = FindMember(object, key);
    // A number in quotes, a fraction or an integer too large for int gives 0, just like a missing
    // member.
    return value && value->IsInt() ? value->GetInt() : 0;
}

}  // namespace qvt::web

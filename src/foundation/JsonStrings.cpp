/*
 * Texts cross between wxString and UTF-8 with an explicit length, not up to the first NUL.
 * ReadText does the member lookup and the type checks, and ReadString only converts the bytes it
 * finds.
 */
#include "foundation/JsonStrings.h"

namespace qvt::json {

rapidjson::Value ToJson(const wxString& text, rapidjson::Document::AllocatorType& allocator)
{
    // The converted bytes die with this function, so the Value must be built with the overload
    // that copies them into the allocator.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return rapidjson::Value(utf8.data(), static_cast<rapidjson::SizeType>(utf8.length()), allocator);
}

wxString FromJson(const rapidjson::Value& value)
{
    return wxString::FromUTF8(value.GetString(), value.GetStringLength());
}

bool ReadString(const rapidjson::Value& object, const char* key, wxString& out)
{
    std::string_view text;
    if (!ReadText(object, key, text))
        return false;
    out = wxString::FromUTF8(text.data(), text.size());
    return true;
}

bool ReadText(const rapidjson::Value& object, const char* key, std::string_view& out)
{
    if (!object.IsObject())
        return false;
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString())
        return false;
    out = std::string_view(member->value.GetString(), member->value.GetStringLength());
    return true;
}

} // namespace qvt::json

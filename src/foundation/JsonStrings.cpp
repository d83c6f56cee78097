#include "foundation/JsonStrings.h"

namespace qvt::json {

rapidjson::Value ToJson(const wxString& text, rapidjson::Document::AllocatorType& allocator)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return rapidjson::Value(utf8.data(), static_cast<rapidjson::SizeType>(utf8.length()), allocator);
}

wxString FromJson(const rapidjson::Value& value)
{
    return wxString::FromUTF8(value.GetString(), value.GetStringLength());
}

bool ReadString(const rapidjson::Value& object, const char* key, wxString& out)
{
    if (!object.IsObject())
        return false;
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString())
        return false;
    out = FromJson(member->value);
    return true;
}

} // namespace qvt::json

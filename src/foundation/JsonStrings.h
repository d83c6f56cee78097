// Texts in JSON documents: the program's wxString on one side, UTF-8 JSON strings on the other.
#pragma once

#include <rapidjson/document.h>
#include <wx/string.h>

#include <string_view>

namespace qvt::json {

// A JSON string holding the text as UTF-8, copied into the allocator.
rapidjson::Value ToJson(const wxString& text, rapidjson::Document::AllocatorType& allocator);
// The text of a JSON string value (the caller has checked IsString).
wxString FromJson(const rapidjson::Value& value);
// The object's member of that name when it is a string: true and the text in out; otherwise false and out as it
// was.
bool ReadString(const rapidjson::Value& object, const char* key, wxString& out);
// The same member's UTF-8 bytes in place, for texts that are only compared: valid while the value lives.
bool ReadText(const rapidjson::Value& object, const char* key, std::string_view& out);

} // namespace qvt::json

#pragma once
// Reading the web service's JSON answers as tolerantly as the service's own clients read them: comments, the
// literals true, false and null in any case, and closing brackets missing at the end are accepted. An empty
// answer is an error. Values are read in their text form (qvt::misc::JsonValueText); an integer only when it is
// one that fits 32 bits.

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace qvt::web {

// Parses body into document; false with the reader's complaints in errors.
bool ParseTolerant(const std::string& body, rapidjson::Document& document, std::vector<std::string>& errors);

bool HasMember(const rapidjson::Value& object, const char* key);
// The member's value when the object has it, else null.
const rapidjson::Value* FindMember(const rapidjson::Value& object, const char* key);
// The member as a 32-bit integer; 0 when missing, null, a text, a fraction or too large.
int MemberInt(const rapidjson::Value& object, const char* key);

}  // namespace qvt::web

#pragma once
// JSON helpers shared by the tests: a value as compact text, text parsed into a document, and an object's
// EmitJsonRapid output as text.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <utility>

namespace qvt::test {

inline std::string JsonText(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// Parses the text; a test that hands in broken JSON fails where it does.
inline rapidjson::Document ParseJson(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

// What object.EmitJsonRapid(target, allocator, extra...) writes into a fresh JSON object, as text.
template <class T, class... Extra>
std::string EmitJsonText(const T& object, Extra&&... extra)
{
    rapidjson::Document document(rapidjson::kObjectType);
    object.EmitJsonRapid(document, document.GetAllocator(), std::forward<Extra>(extra)...);
    return JsonText(document);
}

} // namespace qvt::test

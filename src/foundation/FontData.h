#pragma once
// Fonts described as text and as JSON objects.
//
// Archives store a font as the toolkit's native description (see wxStringBoostSerialization.h). Files written on
// other systems carry other descriptions: Windows' semicolon-separated LOGFONT fields, macOS property lists,
// "Face-Size" dash forms. SetStringFontData takes a native description when this toolkit understands it and
// otherwise falls back to ParseStringFontData, which salvages a face and a point size from the foreign text.
//
// JSON documents name a font by face and by family, so that a file opened where the face is missing still gets
// a font of the same kind:
//   { "faceName": "DejaVu Sans", "family": "Swiss", "size": 12, "style": "normal", "weight": 400 }

#include <rapidjson/document.h>
#include <wx/font.h>
#include <wx/string.h>

// Sets the font from a stored description; never throws. The font is usable afterwards even when it was not.
void SetStringFontData(const wxString& description, wxFont& font);

// Tolerant reading of a description that the toolkit refused: always sets a point size from 1 to 200 (22 when
// none is found), and the face named by a property list when it is installed.
void ParseStringFontData(const wxString& description, wxFont& font);

// Adds the font's members to an object made by the caller; an invalid font adds nothing.
void EmitFontToJsonRapid(const wxFont& font, rapidjson::Value& object,
                         rapidjson::Document::AllocatorType& allocator);

// Sets the font from the members of a font object; members that are missing or of another type change nothing.
void ImportFontFromJsonRapid(const rapidjson::Value& object, wxFont& font);

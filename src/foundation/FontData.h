#pragma once
// Fonts described as text: the toolkit's native descriptions and those written by other systems.

#include <wx/font.h>
#include <wx/string.h>

// Sets the font from a stored description.
void SetStringFontData(const wxString& description, wxFont& font);

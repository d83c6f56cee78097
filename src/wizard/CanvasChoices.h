#pragma once
// The canvas page's choices without its window: the field presets it offers, with the six numbers each writes
// into the page (width and depth in feet, the major grid distance across and front to back in feet, the minor
// divisions between major lines across and front to back), and the reading of those six texts.

#include <wx/string.h>

#include <array>
#include <optional>
#include <vector>

struct CanvasPreset {
    wxString label;  // untranslated
    int fieldType;
    std::array<const char*, 6> texts;
    // Only a custom floor takes its size from the page.
    bool SizeEditable() const;
};

struct CanvasNumbers {
    double width = 0.0;
    double depth = 0.0;
    double majorWide = 0.0;
    double majorDeep = 0.0;
    long minorWide = 0;
    long minorDeep = 0;
};

class CanvasChoices {
public:
    static const std::vector<CanvasPreset>& Presets();
    // The preset whose translated label is the text; null when none is.
    static const CanvasPreset* FindByLabel(const wxString& label);
    // The six texts in the page's order, as numbers: four decimal numbers in the notation of the current locale
    // and two whole numbers, each the whole text, finite and above zero. Nothing when one is not; why then names
    // the first such field, as the message to the user.
    static std::optional<CanvasNumbers> Read(const std::array<wxString, 6>& texts, wxString* why = nullptr);
};

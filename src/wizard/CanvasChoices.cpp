/*
 * Holds the table of field presets and turns the page's six texts into checked numbers. Presets,
 * the input texts and the field names in Read all use the same order of six, so a change to one
 * must be made in the others.
 */
#include "wizard/CanvasChoices.h"

#include "field/Gui.h"

#include <wx/intl.h>

#include <cmath>

bool CanvasPreset::SizeEditable() const
{
    return fieldType == FIELD_CUSTOM;
}

// Several presets share a field type, such as the first and "Drumcorps", so the type does not
// identify a preset; the label does. Labels are stored untranslated and translated at each lookup.
const std::vector<CanvasPreset>& CanvasChoices::Presets()
{
    static const std::vector<CanvasPreset> presets = {
        {wxTRANSLATE("Marching Band - College"), FIELD_COLLEGE, {"360", "160", "7.5", "7.5", "4", "4"}},
        {wxTRANSLATE("MB - Perfect College"), FIELD_PERFECT_COLLEGE, {"360", "157.5", "7.5", "7.5", "4", "4"}},
        {wxTRANSLATE("MB - High School"), FIELD_HIGH_SCHOOL, {"360", "160", "7.5", "7.5", "4", "4"}},
        {wxTRANSLATE("MB - Perfect High School"), FIELD_PERFECT_HIGH_SCHOOL, {"360", "157.5", "7.5", "7.5", "4", "4"}},
        {wxTRANSLATE("Drumcorps"), FIELD_COLLEGE, {"360", "160", "7.5", "7.5", "4", "4"}},
        {wxTRANSLATE("Pro Football"), FIELD_PROFESSIONAL, {"360", "160", "7.5", "7.5", "4", "4"}},
        {wxTRANSLATE("Winterguard"), FIELD_CUSTOM, {"90", "60", "7.5", "7.5", "4", "4"}},
        {wxTRANSLATE("Custom"), FIELD_CUSTOM, {"90", "60", "7.5", "7.5", "4", "4"}},
    };
    return presets;
}

// The pointer leads into the static table, so it stays valid and must not be deleted.
const CanvasPreset* CanvasChoices::FindByLabel(const wxString& label)
{
    for (const CanvasPreset& preset : Presets())
        if (wxGetTranslation(preset.label) == label)
            return &preset;
    return nullptr;
}

// Texts 0 to 3 go to the decimals and 4 to 5 to the wholes, so text 4 lands in wholes[0], the
// minorWide field. "4.5" fails there because ToLong must use up the whole text. An infinite value
// passes the test above zero, which is why isfinite is needed. Reading stops at the first bad
// text, and why is left untouched on success.
std::optional<CanvasNumbers> CanvasChoices::Read(const std::array<wxString, 6>& texts, wxString* why)
{
    static const char* const names[6] = {wxTRANSLATE("Width"),
                                         wxTRANSLATE("Depth"),
                                         wxTRANSLATE("Major grid distance wide"),
                                         wxTRANSLATE("Major grid distance deep"),
                                         wxTRANSLATE("Minor grid divisions wide"),
                                         wxTRANSLATE("Minor grid divisions deep")};
    CanvasNumbers numbers;
    double* decimals[4] = {&numbers.width, &numbers.depth, &numbers.majorWide, &numbers.majorDeep};
    long* wholes[2] = {&numbers.minorWide, &numbers.minorDeep};
    for (size_t i = 0; i < texts.size(); ++i) {
        bool read = false;
        if (i < 4)
            read = texts[i].ToDouble(decimals[i]) && std::isfinite(*decimals[i]) && *decimals[i] > 0.0;
        else
            read = texts[i].ToLong(wholes[i - 4], 10) && *wholes[i - 4] > 0;
        if (!read) {
            if (why)
                *why = wxString::Format(_("\"%s\" is not a number above zero: %s"), texts[i],
                                        wxGetTranslation(names[i]));
            return std::nullopt;
        }
    }
    return numbers;
}

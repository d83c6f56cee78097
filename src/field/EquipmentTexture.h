#pragma once
// One equipment entry of the equipment configuration: what a figure can hold, with its texture and icon.
// The field state keeps the list and answers look-ups by id, name and figure.

#include <wx/string.h>

class EquipmentTexture {
public:
    // Generates a GL texture name and a display-list name when a GL context is current (else both stay 0).
    EquipmentTexture();
    ~EquipmentTexture();
    EquipmentTexture(const EquipmentTexture&) = delete;
    EquipmentTexture& operator=(const EquipmentTexture&) = delete;

    int id = 0;
    wxString name;
    wxString materialPath;
    wxString firstRoot;
    wxString secondRoot;
    float scale = 1.0f;
    float width = 0.0f;   // already multiplied by the scale
    float height = 0.0f;  // already multiplied by the scale

    unsigned int textureName = 0;
    unsigned int listName = 0;
};

#pragma once
// One equipment entry of the equipment configuration: what a figure can hold, with its texture and icon.
// The field state keeps the list and answers look-ups by id, name and figure.

#include "field/EquipmentConfiguration.h"

class EquipmentTexture : public EquipmentRecord {
public:
    // Both generate a GL texture name and a display-list name when a GL context is current (else both stay 0).
    // An entry made empty has no size yet (width and height 0).
    EquipmentTexture();
    explicit EquipmentTexture(const EquipmentRecord& record);
    ~EquipmentTexture();
    EquipmentTexture(const EquipmentTexture&) = delete;
    EquipmentTexture& operator=(const EquipmentTexture&) = delete;

    unsigned int textureName = 0;
    unsigned int listName = 0;

private:
    void prv_GenerateNames();
};

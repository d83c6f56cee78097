#pragma once
// The whole look of a flag in the flag editor: one snapshot, swapped with the flag's own. Its name, creator and
// banner are not part of it.

#include "undo/UASwappedLook.h"

#include <wx/colour.h>
#include <wx/image.h>

class Flag;

class FlagInfo {
public:
    FlagInfo() = default;
    explicit FlagInfo(const Flag& flag);
    // Writes the look back; the scale last, so that it wins over the reset a new texture makes.
    void ApplyTo(Flag& flag) const;

    wxImage texture;
    wxImage shape;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    wxColour colour;
    wxColour poleColour;
    unsigned char opacity = 255;
    bool colourOverlay = false;
};

// The flag (not owned; null does nothing) as it was when the step was made.
class UAFlagChange : public UASwappedLook<Flag, FlagInfo> {
public:
    using UASwappedLook::UASwappedLook;
};

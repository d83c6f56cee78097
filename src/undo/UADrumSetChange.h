#pragma once
// The pictures of the four drums of a drum set in the drum-set editor: one snapshot, swapped with the drums' own.

#include "undo/UASwappedLook.h"

#include <wx/image.h>

#include <array>

class DrumSet;

// The texture pictures of the snare, tenor, bass and cymbals, in that order; a drum the set lacks is a blank 4 x 4.
class DrumSetInfo {
public:
    DrumSetInfo() = default;
    explicit DrumSetInfo(DrumSet& drumSet);
    // Gives each drum of the set that exists its picture again.
    void ApplyTo(DrumSet& drumSet) const;

    static constexpr std::array<const char*, 4> kDrums{"Snare", "Tenor", "Bass", "Cymbals"};
    std::array<wxImage, 4> images;
};

// The drum set (not owned; null does nothing) as it was when the step was made.
class UADrumSetChange : public UASwappedLook<DrumSet, DrumSetInfo> {
public:
    using UASwappedLook::UASwappedLook;
};

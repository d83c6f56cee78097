#pragma once
// The pictures of the four drums of a drum set in the drum-set editor: one snapshot, swapped with the drums' own.

#include "undo/UndoAction.h"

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

class UADrumSetChange : public UndoAction {
public:
    // The drum set (not owned; null does nothing) as it is now.
    explicit UADrumSetChange(DrumSet* drumSet);
    void HandleUndo() override;

private:
    DrumSet* m_drumSet;
    DrumSetInfo m_info;
};

/*
 * Copies the textures of a drum set's drums into a snapshot and writes them back, pairing picture
 * and drum by their index in kDrums.
 */
#include "undo/UADrumSetChange.h"

#include "figures/Drum.h"
#include "figures/DrumSet.h"

#include <wx/log.h>

DrumSetInfo::DrumSetInfo(DrumSet& drumSet)
{
    for (std::size_t i = 0; i < kDrums.size(); ++i) {
        if (const Drum* drum = drumSet.GetDrum(kDrums[i])) {
            images[i] = drum->GetTexture();
            continue;
        }
        wxLogError("DrumSetInfo::DrumSetInfo %s image doesn't exist. Creating blank.", kDrums[i]);
        // Fills the slot of a missing drum, so the later indices still match.
        images[i] = wxImage(4, 4, true);
    }
}

void DrumSetInfo::ApplyTo(DrumSet& drumSet) const
{
    for (std::size_t i = 0; i < kDrums.size(); ++i)
        drumSet.SetTexture(images[i], kDrums[i]);
}

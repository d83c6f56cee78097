/*
 * Reads a flag's look into plain values and writes it back through the flag's setters.
 */
#include "undo/UAFlagChange.h"

#include "figures/Flag.h"

FlagInfo::FlagInfo(const Flag& flag)
    : texture(flag.GetTexture()), shape(flag.GetShape()), colour(flag.GetColour()), poleColour(flag.GetPoleColour()),
      opacity(flag.GetOpacity()), colourOverlay(flag.IsColourOverlay())
{
    // GetScale returns both factors through its arguments, so they are filled here and not in the
    // initialiser list.
    flag.GetScale(scaleX, scaleY);
}

void FlagInfo::ApplyTo(Flag& flag) const
{
    flag.SetColour(colour);
    flag.SetPoleColour(poleColour);
    flag.SetColourOverlay(colourOverlay);
    flag.SetOpacity(opacity);
    flag.SetShape(shape);
    flag.SetTexture(texture);
    flag.SetScale(scaleX, scaleY);
}

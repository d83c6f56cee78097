/*
 * Builds one UAChangeColour for each entry of kCodes and runs all eight in array order on every
 * call, whichever the direction.
 */
#include "undo/UAResetColour.h"

UAResetColour::UAResetColour(Gui* gui)
    : m_colours{UAChangeColour(kCodes[0], gui), UAChangeColour(kCodes[1], gui), UAChangeColour(kCodes[2], gui),
                UAChangeColour(kCodes[3], gui), UAChangeColour(kCodes[4], gui), UAChangeColour(kCodes[5], gui),
                UAChangeColour(kCodes[6], gui), UAChangeColour(kCodes[7], gui)}
{
}

void UAResetColour::HandleUndo()
{
    for (UAChangeColour& colour : m_colours)
        colour.HandleUndo();
}

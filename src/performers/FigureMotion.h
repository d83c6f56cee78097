#pragma once
// How a performer's figure marches at a moment: the lower-body motion code its figure blends and whether the lower
// body turns round, from the forward code of the step size (1610 to 1612), the angle between the lower and the
// upper body (degrees, 0 to 360), whether the performer moves and whether it marches in the crab style.
//
// Moving in crab style at any angle but 0, 180 or 360 adds 6 (up to 90), 16 (below 180), 13 (below 270) or 3 to
// the code (the crab quadrants 1613 to 1628). Otherwise an angle strictly between 90 and 270 turns the lower body
// round, and while moving the performer marches backward (1620 to 1622).

namespace qvt::performers {

struct FigureMotion {
    int code = 1610;
    bool lowerTurnsRound = false;
};

FigureMotion ChooseFigureMotion(int forwardCode, float relative, bool moving, bool crab);

// The upper body's facing while moving, by the facing type of its count event: 20 the lower body's angle - 90,
// 21 + 90, 1703 the lower body's angle, 1704 - 180; any other type keeps the event's own angle.
float UpperFacingWhileMoving(int facingType, float eventAngle, float lower);

} // namespace qvt::performers

#pragma once
// How a performer's figure marches at a moment: the lower-body motion code its figure blends and whether the lower
// body turns round, from the forward code of the step size (1610 to 1612), the angle between the lower and the
// upper body (degrees, 0 to 360), whether the performer moves and whether it marches in the crab style.
//
// Moving in crab style at any angle but 0, 180 or 360 adds 6 (up to 90), 16 (below 180), 13 (below 270) or 3 to
// the code (the crab quadrants 1613 to 1628). Otherwise an angle strictly between 90 and 270 turns the lower body
// round, and while moving the performer marches backward (1620 to 1622).

#include <wx/string.h>

#include <array>
#include <optional>

namespace qvt::performers {

struct FigureMotion {
    int code = 1610;
    bool lowerTurnsRound = false;
};

FigureMotion ChooseFigureMotion(int forwardCode, float relative, bool moving, bool crab);

// The upper body's facing while moving, by the facing type of its count event: 20 the lower body's angle - 90,
// 21 + 90, 1703 the lower body's angle, 1704 - 180; any other type keeps the event's own angle.
float UpperFacingWhileMoving(int facingType, float eventAngle, float lower);

// Whether the views draw the performers as their animated figures (the performer style 40). The marker and the
// simple tinted figure need no figure posed, dressed or advanced.
bool FiguresDrawn();

// How tall the view draws things where they stand: the row of projection times model-view that gives a field
// point's clip w, and the pixels one unit spans at w = 1 (half the viewport's height times the projection's
// vertical scale). Without a scale every figure counts as near.
struct FigureDetail {
    std::array<float, 4> depthRow{{0.0f, 0.0f, 0.0f, 1.0f}};
    float pixelsPerUnit = 0.0f;
    // A figure drawn shorter than this shows as the simple figure (the setting, as the detail was read).
    float detailPixels = 32.0f;
};

// A figure stands this tall in field units (the figure kit's 175 cm).
constexpr float kFigureHeight = 0.58f;
// A figure drawn shorter than this shows as the simple figure in its uniform's colour: at that size its
// instrument and uniform are a few pixels, and a band of hundreds stays smooth. The setting "FigureDetailPixels"
// of the settings store changes it: a whole number of pixels from 0 (every figure in detail) to 4096.
constexpr float kDetailedFigurePixels = 32.0f;
constexpr int kMostDetailedFigurePixels = 4096;
// The setting's text as pixels; none for a text that is no whole number in the range.
std::optional<float> ParseDetailedFigurePixels(const wxString& text);
// The setting, read from the settings store at the first need and kept.
float DetailedFigurePixels();
// Changes the setting and writes it to the settings store; false (nothing changed) outside the range or when
// the store was not written.
bool SetDetailedFigurePixels(int pixels);
// Forgets the kept setting: the next need reads the store again.
void ForgetDetailedFigurePixels();

// The detail of the GL view in force (projection, model-view and viewport) and the setting.
FigureDetail ReadFigureDetail();
// How many pixels tall a figure standing at the point is drawn; a point behind the eye counts as near.
float FigurePixels(const FigureDetail& detail, float x, float y, float z);
bool DrawnInDetail(const FigureDetail& detail, float x, float y, float z);

// A figure drawn in detail but shorter than this many times the detail height shows in the lighter form of its
// faces: the same parts in the same colours and maps, with a fraction of the triangles (figures/LighterFaces.h).
constexpr float kLighterFigureShare = 2.5f;
enum class FigureForm { Full, Lighter, Simple };
FigureForm ChooseFigureForm(const FigureDetail& detail, float x, float y, float z);

} // namespace qvt::performers

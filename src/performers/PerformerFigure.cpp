// A performer's figure in the 3D view: the motion state read from its path and count events, the motion code and
// blend handed to its figure instance while the drill plays, and the drawing in the view's performer style (the
// animated figure, the simple tinted figure or the marker image).

#include "performers/Performer.h"

#include "performers/FigureMotion.h"

#include "foundation/DisplaySettings.h"
#include "foundation/FieldServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "motion/MotionControl.h"
#include "motion/MotionObject.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/log.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A motion object this short is a performer standing still.
constexpr float kStandingLength = 0.01f;
// The value of OpenGL's GL_RENDER. UpdateFigure takes no render mode of its own and hands this one
// to DrawFigure.
constexpr int kGLRender = 0x1C00;
constexpr int kCrabStyle = 1721;
constexpr float kBlendTransition = 0.25f;
// The guard figure's upper body sits this much higher on its lower body.
constexpr float kSallyUpperLift = 0.0594f;

// Whether the motion object under a count of the set's path is too short to move the performer.
bool IsHoldingAt(const PerformerSetData* data, int count)
{
    // No set data, no path and an empty path all count as holding. UpdateMotionState relies on
    // this: when the answer is false, the data and its path are known to exist and are used
    // without another test.
    const MotionControl* path = data ? data->GetMotionControl() : nullptr;
    if (!path || path->GetNumberOfMOs() == 0)
        return true;
    int endCount = 0;
    const int index = path->GetMOIndexAtCount(count, endCount);
    return path->GetMOAt(index)->GetLength() <= kStandingLength;
}

} // namespace

namespace qvt::performers {

// Relative is the lower body's facing minus the upper body's, brought to 0..360 by DrawFigure. The
// code is the forward one from GetBlendRatio plus an offset for the direction of the step. With
// code 1611 and a moving performer at 135 degrees, a crab step gives 1627, and any other technique
// gives 1621 with the lower body turned round.
FigureMotion ChooseFigureMotion(int forwardCode, float relative, bool moving, bool crab)
{
    FigureMotion motion;
    motion.code = forwardCode;
    // Both bounds are exclusive, so a body twisted by exactly 90 or 270 degrees still steps
    // forward.
    const bool backward = relative > 90.0f && relative < 270.0f;
    // Straight ahead and straight back have no sideways part, so a crab performer at exactly 0,
    // 180 or 360 degrees takes the ordinary branch below.
    if (moving && crab && relative != 0.0f && relative != 180.0f && relative != 360.0f) {
        // Up to 90 degrees adds 6, between 90 and 180 adds 16, from 180 to below 270 adds 13 and
        // the rest adds 3. The two backward quarters are thus their forward partners plus the same
        // 10 that the ordinary branch adds.
        motion.code += relative <= 90.0f ? 6 : relative < 180.0f ? 16 : relative < 270.0f ? 13 : 3;
        return motion;
    }
    // Set for a standing performer as well: its lower body turns round although its code stays the
    // forward one.
    motion.lowerTurnsRound = backward;
    if (moving && backward)
        motion.code += 10;
    return motion;
}

// Four facing types tie the upper body to the direction of the lower one; any other type keeps the
// angle of its event. The result is not brought into 0..360: type 1704 with a lower angle of 90
// gives -90, and DrawFigure wraps the differences it forms from it.
float UpperFacingWhileMoving(int facingType, float eventAngle, float lower)
{
    switch (facingType) {
    case 20: return lower - 90.0f;
    case 21: return lower + 90.0f;
    case 1703: return lower;
    case 1704: return lower - 180.0f;
    default: return eventAngle;
    }
}

bool FiguresDrawn()
{
    const DisplaySettings* display = GetCurrentDisplaySettings();
    return display && display->GetPerformerStyle() == PERFORMER_STYLE_FULL;
}

namespace {

constexpr const char* kDetailPixelsKey = "FigureDetailPixels";

// An empty value means that the setting has not been read yet or has been forgotten;
// DetailedFigurePixels then reads it afresh.
std::optional<float>& KeptDetailPixels()
{
    static std::optional<float> kept;
    return kept;
}

} // namespace

// The whole text, apart from blanks around it, must be one whole number within the range. An empty
// text, "12.5" and "-1" all give no value, while 0 is accepted.
std::optional<float> ParseDetailedFigurePixels(const wxString& text)
{
    long pixels = 0;
    if (!text.Strip(wxString::both).ToLong(&pixels) || pixels < 0 || pixels > kMostDetailedFigurePixels)
        return std::nullopt;
    return static_cast<float>(pixels);
}

// The configuration is read on the first call only. The fallback is kept like a valid value, so a
// bad setting is warned of once and not at each figure drawn.
float DetailedFigurePixels()
{
    std::optional<float>& kept = KeptDetailPixels();
    if (!kept) {
        const wxString text = qvt::misc::ReadConfigString(kDetailPixelsKey);
        kept = ParseDetailedFigurePixels(text);
        if (!kept) {
            // An empty text is taken as a setting that was never made and falls back without a
            // warning.
            if (!text.empty())
                wxLogWarning("The setting %s is no whole number of pixels from 0 to %d (\"%s\"): %d is used.",
                             kDetailPixelsKey, kMostDetailedFigurePixels, text, static_cast<int>(kDetailedFigurePixels));
            kept = kDetailedFigurePixels;
        }
    }
    return *kept;
}

bool SetDetailedFigurePixels(int pixels)
{
    // The range test comes first, so a number out of range is never written. The kept value
    // changes only once the write has succeeded, which leaves a failed call without effect on the
    // drawing.
    if (pixels < 0 || pixels > kMostDetailedFigurePixels ||
        !qvt::misc::WriteConfigString(kDetailPixelsKey, wxString::Format("%d", pixels)))
        return false;
    KeptDetailPixels() = static_cast<float>(pixels);
    return true;
}

void ForgetDetailedFigurePixels()
{
    KeptDetailPixels().reset();
}

// Needs a current GL context with the matrices under which the performers are then placed. It must
// run before DrawFigure's own translation, because FigurePixels puts the performer's position into
// the depth row itself.
FigureDetail ReadFigureDetail()
{
    float projection[16], modelView[16];
    int viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Column-major; element (row, column) of projection times model-view. The projection may hold the camera's
    // look-at too, so the vertical scale is the length of the product's row 1 (its rotation left out).
    auto product = [&](int row, int column) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k)
            sum += projection[row + 4 * k] * modelView[k + 4 * column];
        return sum;
    };
    FigureDetail detail;
    // Row 3 of the product gives the clip coordinate w, the divisor of the perspective division,
    // for any point.
    for (int column = 0; column < 4; ++column)
        detail.depthRow[static_cast<std::size_t>(column)] = product(3, column);
    const float vertical = std::sqrt(product(1, 0) * product(1, 0) + product(1, 1) * product(1, 1) +
                                     product(1, 2) * product(1, 2));
    // Normalized device coordinates run from -1 to 1 over the viewport's height, hence the half. A
    // vertical scale of 2 in a viewport 800 high gives 800 pixels per unit at w = 1, and so 20 at
    // w = 40.
    detail.pixelsPerUnit = vertical * static_cast<float>(viewport[3]) / 2.0f;
    detail.detailPixels = DetailedFigurePixels();
    return detail;
}

float FigurePixels(const FigureDetail& detail, float x, float y, float z)
{
    const auto& r = detail.depthRow;
    const float w = r[0] * x + r[1] * y + r[2] * z + r[3];
    // A point at or behind the eye plane, or a scale of zero, has no usable size. Infinity passes
    // every size limit, so such a figure keeps its full form.
    if (detail.pixelsPerUnit <= 0.0f || w <= 0.0f)
        return std::numeric_limits<float>::infinity();
    return kFigureHeight * detail.pixelsPerUnit / w;
}

// Agrees with ChooseFigureForm: true where that gives the lighter or the full form, false where it
// gives the simple one.
bool DrawnInDetail(const FigureDetail& detail, float x, float y, float z)
{
    return FigurePixels(detail, x, y, z) >= detail.detailPixels;
}

// Sizes below detailPixels give the simple form, those from there up to kLighterFigureShare times
// it the lighter one, and larger ones the full form. With a limit of 0 neither threshold is ever
// undercut, and the form is always full.
FigureForm ChooseFigureForm(const FigureDetail& detail, float x, float y, float z)
{
    const float pixels = FigurePixels(detail, x, y, z);
    if (pixels < detail.detailPixels)
        return FigureForm::Simple;
    return pixels < detail.detailPixels * kLighterFigureShare ? FigureForm::Lighter : FigureForm::Full;
}

} // namespace qvt::performers

// Brings currentState to this count and nextState to the count after it, for DrawFigure to turn
// the body between the two. A moving performer takes its lower angle from the path, at the given
// fraction for the current state and at the next count for the next one. An invalid set leaves
// both states untouched.
void Performer::UpdateMotionState(int set, int count, float fraction, bool holding)
{
    if (!IsValidSubset(set, 0))
        return;
    currentSet = set;
    const PerformerSetData* data = GetSetData(set);
    const MotionControl* path = data ? data->GetMotionControl() : nullptr;
    int nextSet = set;
    int nextCount = count + 1;
    // The count after a set's last one is count 0 of the following set: in a set of 16 counts,
    // count 15 leads there. After the last set there may be no data, which IsHoldingAt reports as
    // holding.
    if (path && nextCount == path->GetTotalCounts()) {
        nextSet = set + 1;
        nextCount = 0;
    }
    const PerformerSetData* nextData = GetSetData(nextSet);
    const bool nextHolding = IsHoldingAt(nextData, nextCount);
    // Written through the own states only where a value changes, so that a state shared with the set stays shared.
    auto setLower = [](MomentEventState& state, float angle) {
        if (state.Get().GetAngleLowerBody()->GetAngle() != angle)
            state.Own().GetAngleLowerBody()->SetAngle(angle);
    };
    if (!holding && path)
        setLower(currentState, path->GetAngleAtPercent(fraction));
    // No null test is needed here, since IsHoldingAt answers false only where the data and a path
    // with motion objects exist.
    if (!nextHolding)
        setLower(nextState, nextData->GetMotionControl()->GetAngleAtCount(nextCount));
    // A performer that stops takes the facing its count events give it.
    if (currentState.Get().IsHolding() != holding) {
        // The event's facing is applied only at the change into holding; later calls with the same
        // flag leave the lower angle alone.
        currentState.Own().SetHolding(holding);
        if (holding && path)
            setLower(currentState, path->GetCountControl()->GetLowerBodyAngle(static_cast<short>(count)));
    }
    if (nextState.Get().IsHolding() != nextHolding) {
        nextState.Own().SetHolding(nextHolding);
        if (nextHolding && nextData)
            setLower(nextState,
                     nextData->GetMotionControl()->GetCountControl()->GetLowerBodyAngle(static_cast<short>(nextCount)));
    }
}

// Sorts the step size into three bands, each with its own motion code, and returns how far the
// step lies within its band. A step of 0.1484375 gives code 1611 and (0.1484375 - 0.046875) /
// 0.203125 = 0.5. The set and count are the drill's current ones, not the performer's currentSet.
float Performer::GetBlendRatio(int& motionCode) const
{
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet();
    const PerformerSetData* data = GetSetData(set);
    if (!data) {
        wxLogError("Performer::GetBlendRatio PerformerSetData does not exist for set %i", set);
        motionCode = 1610;
        return 0.0f;
    }
    const float step = data->GetMotionControl()->GetStepSizeAtCount(DrillSetListSingleton::GetInstance()->GetCurrentCount());
    float ratio = 0.0f;
    if (step <= 0.046875f) {
        motionCode = 1610;
        ratio = step / 0.046875f;
    } else if (step <= 0.25f) {
        motionCode = 1611;
        ratio = (step - 0.046875f) / 0.203125f;
    } else {
        motionCode = 1612;
        ratio = (step - 0.25f) / 0.125f;
    }
    // Only the last band is open at the top: a step above 0.375 would give more than 1 and is held
    // there.
    return std::min(ratio, 1.0f);
}

// A set or subset of -1 stands for the performer's own current one, and either also resets the
// count to 0. A missing subset and an empty path both give length 0, which DrawFigure takes as
// standing still.
float Performer::GetLengthOfPathForMO(int set, int subset, int count) const
{
    if (set == -1) {
        set = currentSet;
        count = 0;
    }
    if (subset == -1) {
        subset = currentSubset;
        count = 0;
    }
    if (!HasSubset(set, subset)) {
        wxLogError("Performer::GetLengthOfPathforMO: Subset (%d, %d) does not exist.", set, subset);
        return 0.0f;
    }
    const MotionControl* path = GetSetData(set)->GetMotionControl();
    if (path->GetNumberOfMOs() == 0)
        return 0.0f;
    int endCount = 0;
    return path->GetMOAt(path->GetMOIndexAtCount(count, endCount))->GetLength();
}

void Performer::Draw(unsigned int renderMode, const DrawFlags& flags)
{
    if (!visible || !shown)
        return;
    const int count = DrillSetListSingleton::GetInstance()->GetCurrentCount();
    if (!isProp) {
        const PerformerSetData* data = GetSetData(currentSet);
        if (!data) {
            wxLogError("Performer::Draw: SetData doesn't exist for set=%d", currentSet);
            return;
        }
        const int counts = DrillSetListSingleton::GetInstance()->GetCountsForSet(currentSet);
        // Without a playing clock the fraction comes from whole counts: count 4 of 16 gives 0.25.
        // A set without counts gives 0 and avoids the division.
        UpdateMotionState(currentSet, count, counts > 0 ? static_cast<float>(count) / counts : 0.0f,
                          IsHoldingAt(data, count));
        // The equipment and animation calls below act on the chosen figure, so they are made only
        // if it could be selected.
        if (gui && qvt::performers::FiguresDrawn() && gui->SetCurrentModel(model, instanceIndex)) {
            gui->SetCurrentModelEquipment(model, instanceIndex, currentState.Get().GetEquipmentChange()->GetEquipmentId());
            gui->SetCurrentModelEquipmentTexture(model, instanceIndex, currentState.Get().GetEquipmentTexture()->GetName());
            gui->SetAnimationLower(currentState.Get().GetAnimation()->GetAnimationName(), 0.0f);
            gui->UpdateCurrentModelAnimation(0.0f, 15.0f);
        }
    }
    // Set -1 makes DrawFigure skip the blend of the upper body towards the next count and judge
    // movement at count 0 of currentSet.
    DrawFigure(renderMode, -1, currentSubset, count, 0.0f, flags);
}

// The caller supplies the fraction of the path and the blend between counts. The states are
// brought up to date even for a hidden performer, as the visibility test comes only in DrawFigure.
void Performer::UpdateFigure(float fraction, float blend, const DrawFlags& flags)
{
    const int count = DrillSetListSingleton::GetInstance()->GetCurrentCount();
    UpdateMotionState(currentSet, count, fraction, IsHoldingAt(GetSetData(currentSet), count));
    if (gui && qvt::performers::FiguresDrawn() && gui->SetCurrentModel(model, instanceIndex)) {
        gui->SetCurrentModelEquipment(model, instanceIndex, currentState.Get().GetEquipmentChange()->GetEquipmentId());
        gui->SetCurrentModelEquipmentTexture(model, instanceIndex, currentState.Get().GetEquipmentTexture()->GetName());
    }
    DrawFigure(kGLRender, currentSet, currentSubset, count, blend, flags);
}

void Performer::DrawFigure(unsigned int renderMode, int set, int subset, int count, float blend,
                           const DrawFlags& flags)
{
    if (!visible || !shown)
        return;
    if (isProp) {
        if (flags.drawProps)
            DrawPropGL(renderMode, flags.selected);
        return;
    }
    if (!flags.drawPerformers)
        return;
    (void)subset;
    // Only the figure style poses and draws the figure: the other styles leave it as it is.
    const DisplaySettings* display = GetCurrentDisplaySettings();
    const int style = display ? display->GetPerformerStyle() : PERFORMER_STYLE_2D_MARQUEE;
    const bool hasFigure = style == PERFORMER_STYLE_FULL && gui && gui->SetCurrentModel(model, instanceIndex);
    const VECTOR3& at = position.GetPosition();
    // Three nested matrices are open by the end (position, body, upper body), and the three pops
    // at the end close them. The returns above come before the first push; one added below it
    // would have to pop first.
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);

    // The angles are taken once per set and count and then kept. UpdateMotionState may move the
    // current lower angle with each call, while the body here turns between fixed start and end
    // angles.
    if (set != figureSet || count != figureCount) {
        figureSet = set;
        figureCount = count;
        lowerAngle = currentState.Get().GetAngleLowerBody()->GetAngle();
        nextLowerAngle = nextState.Get().GetAngleLowerBody()->GetAngle();
        upperAngle = currentState.Get().GetAngleUpperBody()->GetAngle();
        nextUpperAngle = nextState.Get().GetAngleUpperBody()->GetAngle();
    }
    float lower = lowerAngle;
    const float lowerNext = nextLowerAngle;
    const DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    auto moves = [](float length) { return !(length < kStandingLength || length == 0.0f); };
    const bool moving = moves(GetLengthOfPathForMO(set, 0, count));
    const bool movingNext = moves(GetLengthOfPathForMO(sets->GetNextSet(), 0, sets->GetNextCount()));

    int code = 1610;
    const float ratio = GetBlendRatio(code);
    using qvt::performers::UpperFacingWhileMoving;
    float upper = moving ? UpperFacingWhileMoving(currentState.Get().GetAngleUpperBody()->GetFacingType(), upperAngle, lower)
                         : upperAngle;
    const float upperNext =
        movingNext ? UpperFacingWhileMoving(nextState.Get().GetAngleUpperBody()->GetFacingType(), nextUpperAngle, lowerNext)
                   : nextUpperAngle;
    // The upper body turns the shorter way: from 350 to 10 degrees the plain difference is -340,
    // which becomes +20.
    float turn = upperNext - upper;
    if (turn > 180.0f)
        turn -= 360.0f;
    else if (turn < -180.0f)
        turn += 360.0f;
    // A negative blend counts as 0, so the upper body never turns away from its target.
    if (set >= 0)
        upper += std::max(blend, 0.0f) * turn;
    float relative = lower - upper;
    if (relative >= 360.0f)
        relative -= 360.0f;
    else if (relative < 0.0f)
        relative += 360.0f;

    const bool crab = currentState.Get().GetMarchingTechnique()->GetStyle() == kCrabStyle;
    const qvt::performers::FigureMotion motion = qvt::performers::ChooseFigureMotion(code, relative, moving, crab);
    code = motion.code;
    // With the lower body at 180 and the upper at 0, the legs are drawn at 0, in line with the
    // upper body, and the backward code moves them. Relative keeps its value of 180 from before
    // the turn, and that is what goes to SetMotionBlend.
    if (motion.lowerTurnsRound)
        lower -= 180.0f;

    if (hasFigure) {
        // The blend is handed over only when something changed, not at each frame. A change of
        // facing alone counts only for a moving performer.
        if (flags.playing &&
            (code != lastMotionCode || ratio != lastBlend || (moving && relative != lastFacing))) {
            lastBlend = ratio;
            gui->SetMotionBlend(code, ratio, kBlendTransition, relative);
            lastMotionCode = code;
            lastFacing = relative;
        }
        const CEInstrumentPose* pose = currentState.Get().GetInstrumentPose();
        // This pose type is an animation of the equipment, played only if the pose propagates; the
        // other types are set as a pose by their number.
        if (pose->GetPoseType() == 1713) {
            if (pose->GetPropagate())
                gui->PlayEquipmentAnimation(pose->GetAnimationName(), 0.0f);
        } else {
            gui->SetInstrumentPose(pose->GetPoseType(), 0.0f);
        }
        if (flags.playing && !moving)
            gui->SetAnimationLower(currentState.Get().GetAnimation()->GetAnimationName(),
                                   currentState.Get().GetAnimation()->GetFadeInTime());
        gui->SetUniformByName(model, instanceIndex, currentState.Get().GetUniformChange()->GetUniform());
    }

    // Without a figure the marker stands in for it; a figure drawn too small to show its detail is drawn as the
    // simple figure in its uniform's colour (its animations moved on all the same, so that it marches on in step
    // when it comes near), and one a few dozen pixels tall in the lighter form of its faces.
    using qvt::performers::FigureForm;
    wxColour distant;
    FigureForm form = hasFigure ? qvt::performers::ChooseFigureForm(flags.detail, at.x, at.y, at.z) : FigureForm::Full;
    // Simple can only come from a selected figure, so gui is not null here. A figure that cannot
    // give a colour is drawn in full instead.
    if (form == FigureForm::Simple && !gui->GetCurrentFigureColour(distant))
        form = FigureForm::Full;
    const bool simple = hasFigure && form == FigureForm::Simple;
    const bool figure = hasFigure && !simple;
    if (hasFigure)
        gui->SetCurrentFigureForm(form);
    const bool marker = style == PERFORMER_STYLE_2D_MARQUEE || (style == PERFORMER_STYLE_FULL && !hasFigure);
    glPushMatrix();
    if (marker) {
        glColor4f(colourValue[0], colourValue[1], colourValue[2], 1.0f);
        qvt::GetFieldServices().DrawPerformerMarker(this->marker);
    } else if (figure) {
        glPushMatrix();
        // For a moving crab step the sideways direction is already in the motion code, so the legs
        // are turned with the upper body.
        glRotatef(crab && moving ? upper : lower, 0.0f, 0.0f, 1.0f);
        gui->RenderCurrentModel(913);
        glPopMatrix();
    }
    glPushMatrix();
    glRotatef(upper, 0.0f, 0.0f, 1.0f);
    VECTOR3 lowerRoot, upperRoot;
    if (marker) {
        if (flags.drawEquipment && gui) {
            glPushMatrix();
            glTranslatef(0.0f, -0.1f, 0.0f);
            gui->DrawEquipmentIcon(currentState.Get().GetEquipmentChange()->GetEquipmentId());
            glPopMatrix();
        }
    } else if (style == PERFORMER_STYLE_SIMPLE_3D || simple) {
        if (gui)
            gui->DrawMarkerModel(simple ? distant : colour);
    } else if (figure && gui->GetBodyRoots(lowerRoot, upperRoot)) {
        // The upper body rides on the lower body's root, turned with the lower body.
        const VECTOR2 offset = RotateVector2(VECTOR2(lowerRoot.x - upperRoot.x, lowerRoot.y - upperRoot.y),
                                             lower - upper);
        const float lift = sallyFigure ? kSallyUpperLift : 0.0f;
        // The matrix is already turned by the upper angle. Turning the offset between the roots by
        // lower - upper therefore leaves it turned by the lower angle in all, and the upper body
        // stays on the hips when the two face different ways.
        glTranslatef(offset.x, offset.y, lowerRoot.z - upperRoot.z + lift);
        gui->RenderCurrentModel(912);
    }
    glPopMatrix();
    glPopMatrix();
    glPopMatrix();
}

/*
 * Builds the leg and upper-body skeletons and turns goals, such as where ankles and wrists should
 * be, into one key per bone. The solvers work out absolute rotations from the root outwards, place
 * knees and elbows with TwoBone, and store each rotation relative to its parent. The rigs are
 * built once and shared, and their stored bone indices address both the skeleton and the key
 * lists. Keyframes then regroups whole solved poses into one track per bone.
 */
#include "Rigs.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr double kPelvisHeight = 94.0;
// Used for the hips and for the standing ankles alike, so the legs stand straight down.
constexpr double kHipHalf = 9.0;

// Gives the rotation that, multiplied onto the parent's, yields the child's, as PoseBones does
// when it walks the skeleton. The conjugate is the inverse only for unit quaternions.
Quat Between(const Quat& parentAbsolute, const Quat& childAbsolute)
{
    return parentAbsolute.Conjugate() * childAbsolute;
}

// The middle joint of a two-bone limb from `root` towards `target`, bent towards `pole`; the target is drawn in
// when it lies beyond reach. Answers the joint and the (possibly moved) target.
std::pair<Vec3, Vec3> TwoBone(const Vec3& root, Vec3 target, double first, double second, const Vec3& pole)
{
    Vec3 reach = target - root;
    double d = reach.Length();
    // Stopping just short of full stretch keeps a slight bend, so the joint still has a side to
    // bend to.
    const double longest = (first + second) * 0.9995;
    // The limb cannot fold closer than the difference of its lengths; the small addition keeps
    // this above zero when both are equal. Lengths of 27 and 24 allow from about 3.0 to 50.97.
    const double shortest = std::abs(first - second) * 1.0005 + 1e-3;
    if (d > longest) {
        target = root + reach * (longest / d);
        d = longest;
    } else if (d < shortest) {
        target = root + reach.Normalized() * shortest;
        d = shortest;
    }
    const Vec3 u = (target - root).Normalized();
    // Only the part of the pole at right angles to the limb decides the side of the bend.
    Vec3 p = pole - u * pole.Dot(u);
    // A pole along the limb gives no side, so another axis is used, chosen so that it is not
    // nearly parallel to the limb itself.
    if (p.Length() < 1e-6) {
        const Vec3 other = std::abs(u.x) < 0.9 ? Vec3(1.0, 0.0, 0.0) : Vec3(0.0, 1.0, 0.0);
        p = other - u * other.Dot(u);
    }
    p = p.Normalized();
    // The law of cosines for the angle at the root. With lengths 27 and 24 and a distance of 45
    // the cosine is 0.896, putting the joint 24.2 along the limb and 12.0 to its side. The clamp
    // keeps rounding from sending a negative number to the square root.
    const double cosine = std::clamp((first * first + d * d - second * second) / (2.0 * first * d), -1.0, 1.0);
    const double sine = std::sqrt(1.0 - cosine * cosine);
    return {root + (u * cosine + p * sine) * first, target};
}

// The time is not set here; Keyframes fills it in.
Key MakeKey(const Vec3& translation, const Quat& rotation)
{
    Key key;
    key.translation = translation;
    key.rotation = rotation;
    return key;
}

// Positions are given for the whole figure at rest, not relative to the parent. Parents are added
// before their children, the order PoseBones depends on.
LowerRig BuildLegs()
{
    LowerRig rig;
    Skeleton& s = rig.skeleton;
    rig.pelvis = s.Add("pelvis", -1, {0.0, 0.0, kPelvisHeight});
    const char* names[2] = {"R", "L"};
    for (int side = 0; side < 2; ++side) {
        // The figure's right is at -x, and the toes below point to -y, its front.
        const double x = side == kRight ? -kHipHalf : kHipHalf;
        const std::string n = names[side];
        const double hipZ = kPelvisHeight - 2.0;
        rig.thigh[side] = s.Add("thigh" + n, rig.pelvis, {x, 0.0, hipZ});
        rig.shin[side] = s.Add("shin" + n, rig.thigh[side], {x, 0.0, hipZ - rig.thighLength});
        rig.foot[side] = s.Add("foot" + n, rig.shin[side], {x, 0.0, rig.ankleHeight});
        rig.toe[side] = s.Add("toe" + n, rig.foot[side], {x, -rig.ballFront, 2.0});
    }
    return rig;
}

UpperRig BuildUpper(const UpperShape& shape)
{
    UpperRig rig;
    rig.shape = shape;
    Skeleton& s = rig.skeleton;
    // The shift is added to the pelvis alone; the bones after it are given without it.
    rig.pelvis = s.Add("pelvis", -1, Vec3(0.0, 0.0, kPelvisHeight) + shape.rootShift);
    rig.spine = s.Add("spine", rig.pelvis, {0.0, 0.0, 102.0});
    rig.chest = s.Add("chest", rig.spine, {0.0, 0.0, shape.chestHeight});
    rig.neck = s.Add("neck", rig.chest, {0.0, 0.5, shape.neckHeight});
    rig.head = s.Add("head", rig.neck, {0.0, 0.0, shape.headHeight});
    const char* names[2] = {"R", "L"};
    for (int side = 0; side < 2; ++side) {
        const double sign = side == kRight ? -1.0 : 1.0;
        const std::string n = names[side];
        const double top = shape.shoulderHeight;
        rig.clavicle[side] = s.Add("clavicle" + n, rig.chest, {sign * 4.0, 0.0, top + 1.0});
        rig.arm[side] = s.Add("upperArm" + n, rig.clavicle[side], {sign * shape.shoulderHalf, 0.5, top});
        // At rest the arm hangs straight down, so elbow and wrist share the shoulder's x and y and
        // differ only in height.
        rig.forearm[side] =
            s.Add("forearm" + n, rig.arm[side], {sign * shape.shoulderHalf, 0.5, top - shape.upperArm});
        rig.hand[side] = s.Add("hand" + n, rig.forearm[side],
                               {sign * shape.shoulderHalf, 0.5, top - shape.upperArm - shape.forearm});
    }
    rig.gear = s.Add("gear", rig.chest, {0.0, 0.0, shape.chestHeight});
    for (int side = 0; side < 2; ++side) {
        const Vec3 wrist = s.bones[static_cast<std::size_t>(rig.hand[side])].position;
        // The stick starts slightly in front of the wrist and 8 below it, and hangs from the hand,
        // so it follows the grip.
        rig.stick[side] = s.Add(side == kRight ? "stickR" : "stickL", rig.hand[side], wrist + Vec3(0.0, -1.5, -8.0));
    }
    return rig;
}

} // namespace

// Built on the first call and the same object afterwards, so references to it stay valid.
const LowerRig& Legs()
{
    static const LowerRig rig = BuildLegs();
    return rig;
}

// Sets only the ankles; the pelvis, its turn and the foot angles keep the defaults of LegFrame.
LegFrame StandingLegs()
{
    const LowerRig& rig = Legs();
    LegFrame frame;
    for (int side = 0; side < 2; ++side) {
        const double x = side == kRight ? -kHipHalf : kHipHalf;
        frame.ankle[side] = {x, 0.0, rig.ankleHeight};
    }
    return frame;
}

std::vector<Key> SolveLegs(const LegFrame& frame)
{
    const LowerRig& rig = Legs();
    const Skeleton& s = rig.skeleton;
    std::vector<Key> keys(s.bones.size());
    // The root's key is absolute, unlike the others, whose translations are their rest offsets.
    keys[static_cast<std::size_t>(rig.pelvis)] = MakeKey(frame.pelvis, frame.pelvisTurn);
    const Vec3 pelvisRest = s.bones[static_cast<std::size_t>(rig.pelvis)].position;
    // Knees bend towards the pelvis's own front, so they follow when it turns.
    const Vec3 forward = frame.pelvisTurn.Rotate({0.0, -1.0, 0.0});
    for (int side = 0; side < 2; ++side) {
        // The hip is carried round the pelvis by its turn, starting from its offset at rest.
        const Vec3 hip =
            frame.pelvis + frame.pelvisTurn.Rotate(s.bones[static_cast<std::size_t>(rig.thigh[side])].position - pelvisRest);
        // The ankle used from here on is the one the leg can reach, which may fall short of the
        // one asked for.
        const auto [knee, ankle] = TwoBone(hip, frame.ankle[side], rig.thighLength, rig.shinLength, forward);
        // Thigh and shin share this axis, so the knee bends like a hinge without twisting between
        // them.
        const Vec3 hingeHint = forward.Cross(ankle - hip).Normalized();
        const Mat3 thigh = FrameAlong(knee - hip, hingeHint);
        const Mat3 shin = FrameAlong(ankle - knee, hingeHint);
        const Quat thighAbs = Quat::FromMatrix(thigh);
        const Quat shinAbs = Quat::FromMatrix(shin);
        // The foot's absolute rotation comes from its pitch alone, so it keeps its angle to the
        // floor however the leg or pelvis moves.
        const Quat footAbs = RotX(-frame.pitch[side]);
        // Both turns are about the same axis and add up: a toeBend equal and opposite to the pitch
        // leaves the toes level.
        const Quat toeAbs = footAbs * RotX(-frame.toeBend[side]);
        const auto set = [&](int bone, const Quat& rotation) {
            keys[static_cast<std::size_t>(bone)] = MakeKey(s.RestOffset(bone), rotation);
        };
        set(rig.thigh[side], Between(frame.pelvisTurn, thighAbs));
        set(rig.shin[side], Between(thighAbs, shinAbs));
        set(rig.foot[side], Between(shinAbs, footAbs));
        set(rig.toe[side], Between(footAbs, toeAbs));
    }
    return keys;
}

const UpperRig& JamesUpper()
{
    static const UpperRig rig = BuildUpper(UpperShape());
    return rig;
}

const UpperRig& SallyUpper()
{
    static const UpperRig rig = [] {
        // Fields not set here keep the defaults of UpperShape. With these values the wrists rest
        // at 139 - 27 - 24 = 88.
        UpperShape shape;
        shape.shoulderHeight = 139.0;
        shape.shoulderHalf = 16.5;
        shape.chestHeight = 119.0;
        shape.neckHeight = 143.0;
        shape.headHeight = 150.0;
        shape.upperArm = 27.0;
        shape.forearm = 24.0;
        // The drawing lifts her upper body by 0.0594 field units and moves it by (0, -0.012, -0.025) in its own
        // frame: 3.64 cm back and 10.42 cm up at the figures' scale of 0.0033.
        shape.rootShift = {0.0, -3.64, 10.42};
        return BuildUpper(shape);
    }();
    return rig;
}

UpperPose RestingUpper(const UpperRig& rig)
{
    UpperPose pose;
    const Skeleton& s = rig.skeleton;
    pose.gear.origin = s.bones[static_cast<std::size_t>(rig.gear)].position;
    for (int side = 0; side < 2; ++side) {
        const double sign = side == kRight ? -1.0 : 1.0;
        Hold& hold = pose.hands[side];
        // One outwards and one up brings the wrist a little nearer than the full arm length, so
        // the elbow bends slightly instead of the arm being stretched to its limit.
        hold.wrist = s.bones[static_cast<std::size_t>(rig.hand[side])].position + Vec3(sign * 1.0, 0.0, 1.0);
        hold.fingers = {0.0, 0.0, -1.0};
        // The palms face inwards to the body; the elbows below point back and slightly out.
        hold.palm = {-sign, 0.0, 0.0};
        hold.elbow = {sign * 0.2, 1.0, 0.0};
    }
    return pose;
}

// Works from the spine outwards: the chest must be placed before the gear, and the gear before the
// hands, because a hand may hold on to it.
std::vector<Key> SolveUpper(const UpperRig& rig, const UpperPose& pose)
{
    const Skeleton& s = rig.skeleton;
    auto rest = [&](int bone) { return s.bones[static_cast<std::size_t>(bone)].position; };
    std::vector<Key> keys(s.bones.size());
    auto set = [&](int bone, const Vec3& translation, const Quat& rotation) {
        keys[static_cast<std::size_t>(bone)] = MakeKey(translation, rotation);
    };
    // Spreads the bend over two joints: for a twist of 20 alone the spine takes 8 and the chest
    // turns the remaining 12 on top, reaching the full 20.
    auto bend = [&](double f) { return RotZ(pose.twist * f) * RotX(pose.lean * f) * RotY(pose.tilt * f); };

    set(rig.pelvis, rest(rig.pelvis), Quat());
    const Quat spineAbs = bend(0.4);
    const Quat chestAbs = bend(1.0);
    set(rig.spine, s.RestOffset(rig.spine), spineAbs);
    set(rig.chest, s.RestOffset(rig.chest), Between(spineAbs, chestAbs));
    const Vec3 spinePos = rest(rig.spine);
    // The pelvis is not turned, so the spine stays at its rest place and the chest swings about
    // it.
    const Vec3 chestPos = spinePos + spineAbs.Rotate(rest(rig.chest) - spinePos);
    const Placement chest{chestAbs, chestPos};
    const Vec3 chestRest = rest(rig.chest);
    // Takes a point given in the rest figure's coordinates and carries it along with the chest.
    auto fromChest = [&](const Vec3& p) { return chest.Apply(p - chestRest); };

    set(rig.neck, s.RestOffset(rig.neck), Quat());
    set(rig.head, s.RestOffset(rig.head), RotZ(pose.headTurn) * RotX(pose.headPitch));

    // The gear's rotation is added to the chest's, while its origin is a point of the rest figure.
    // With the origin at the gear's rest place it moves rigidly with the chest.
    const Placement gearAbs{chestAbs * pose.gear.rotation, fromChest(pose.gear.origin)};
    set(rig.gear, chestAbs.Conjugate().Rotate(gearAbs.origin - chestPos), pose.gear.rotation);

    for (int side = 0; side < 2; ++side) {
        const Hold& hold = pose.hands[side];
        const Quat turn = pose.onGear[side] ? gearAbs.rotation : chestAbs;
        // A wrist on the gear is given in the gear's own frame, a free one in the rest figure's
        // coordinates.
        const Vec3 wrist = pose.onGear[side] ? gearAbs.Apply(hold.wrist) : fromChest(hold.wrist);
        const Vec3 fingers = turn.Rotate(hold.fingers);
        const Vec3 palm = turn.Rotate(hold.palm);
        // The elbow's direction follows the chest even when the hand is on the gear.
        const Vec3 elbowPole = chestAbs.Rotate(hold.elbow);

        set(rig.clavicle[side], s.RestOffset(rig.clavicle[side]), Quat());
        const Vec3 shoulder = fromChest(rest(rig.arm[side]));
        const auto [elbow, reached] = TwoBone(shoulder, wrist, rig.shape.upperArm, rig.shape.forearm, elbowPole);
        // Taken from the reached wrist and shared by both arm bones, so that the elbow, too, bends
        // as a hinge.
        const Vec3 hinge = (reached - shoulder).Cross(elbowPole).Normalized();
        const Quat armAbs = Quat::FromMatrix(FrameAlong(elbow - shoulder, hinge));
        const Quat foreAbs = Quat::FromMatrix(FrameAlong(reached - elbow, hinge));
        // The left palm is negated so that mirrored hands get matching frames: at rest the palms
        // are (1, 0, 0) and (-1, 0, 0), and both sides pass (1, 0, 0).
        const Quat handAbs = Quat::FromMatrix(FrameAlong(fingers, side == kRight ? palm : -palm));
        set(rig.arm[side], s.RestOffset(rig.arm[side]), Between(chestAbs, armAbs));
        set(rig.forearm[side], s.RestOffset(rig.forearm[side]), Between(armAbs, foreAbs));
        set(rig.hand[side], s.RestOffset(rig.hand[side]), Between(foreAbs, handAbs));
        set(rig.stick[side], s.RestOffset(rig.stick[side]), pose.sticks[side]);
    }
    return keys;
}

// Turns a list of whole poses into tracks of one bone each. The states keep their given order,
// without sorting, and each must hold at least as many keys as the first.
Animation Keyframes(const std::vector<std::pair<double, std::vector<Key>>>& states, double duration, bool loop)
{
    Animation animation;
    animation.duration = duration;
    if (states.empty())
        return animation;
    const std::size_t bones = states.front().second.size();
    for (std::size_t bone = 0; bone < bones; ++bone) {
        Track track;
        track.bone = static_cast<int>(bone);
        for (const auto& [time, keys] : states) {
            Key key = keys[bone];
            key.time = time;
            track.keys.push_back(key);
        }
        // A loop ends on a copy of the first pose at `duration`, so the motion runs back into its
        // start without a jump.
        if (loop) {
            Key key = states.front().second[bone];
            key.time = duration;
            track.keys.push_back(key);
        }
        // Taken after the last key is added, since growing the list could move its elements.
        const Key& first = track.keys.front();
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product. The limit lets through turns of about 0.005 degrees.
        const bool still = std::all_of(track.keys.begin(), track.keys.end(), [&](const Key& k) {
            return (k.translation - first.translation).Length() < 1e-4 && std::abs(k.rotation.Dot(first.rotation)) > 1.0 - 1e-9;
        });
        // A bone that does not move needs just its first key, with that key's time.
        if (still)
            track.keys.resize(1);
        animation.tracks.push_back(track);
    }
    return animation;
}

} // namespace kit

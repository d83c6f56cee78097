// The lower bodies: one skeleton for both figures, their meshes, the 24 locomotion cycles in the order the
// program blends them, the lower-body actions of "LowerBody/lowerAnimations.xml", and "Male01Bottom.cfg" and
// "SallyBottom.cfg".
//
// Every cycle lasts 1 second, two counts at 120 beats a minute (the program scales the animation time by the
// tempo), and steps in place: the feet move as the ground moves under a figure travelling at the cycle's step
// size, so that a figure carried along its path at that speed plants its feet. The cycles, by table entry:
//   0 standing at attention       1 mark time (the start of every blend)
//   2, 3 forward steps of 14 and 76 cm a count (the first two speed bands), 4, 5 forward steps of 76 and 114 cm
//   (the third band, a lighter, longer stride)
//   6, 7, 8 forward at 14, 76, 114 cm, the crab's straight-ahead side
//   9, 10, 11 crab to the right crossing in front, 12, 13, 14 crab to the left crossing in front
//   15, 16, 17 backward at 14, 76, 114 cm, on the balls of the feet
//   18, 19, 20 crab to the right crossing behind, 21, 22, 23 crab to the left crossing behind

#include "Body.h"
#include "Kit.h"
#include "Rigs.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Step sizes of the speed bands: 0.046875, 0.25 and 0.375 field units a count, in centimetres.
constexpr double kSmall = 14.29;
constexpr double kMedium = 76.2;
constexpr double kLarge = 114.3;
constexpr int kSamples = 16;

struct Gait {
    double stride = 0.0;        // ground travelled per count
    Vec3 travel{0.0, -1.0, 0.0};
    double duty = 0.5;          // share of the cycle each foot stands on the ground
    double lift = 5.0;          // height of the swinging foot
    double cross = 0.0;         // crab: how far the trailing foot swings in front (+) or behind (-)
    bool onToes = false;
    bool markTime = false;
    double bob = 1.2;
    double footHalf = 9.0;
    double turn = 4.0;          // pelvis turn towards the forward leg
};

double Smooth(double s)
{
    return s * s * (3.0 - 2.0 * s);
}

// One foot at a phase of its cycle (0 = striking the ground at the front of its stance).
void PlaceFoot(const Gait& gait, int side, double phase, LegFrame& frame)
{
    const LowerRig& rig = Legs();
    const double sign = side == kRight ? -1.0 : 1.0;
    const bool crab = std::abs(gait.travel.x) > 0.5;
    Vec3 home(sign * gait.footHalf * (crab ? 0.55 : 1.0), 0.0, 0.0);
    const double roll = gait.markTime ? 0.0 : std::min(1.0, gait.stride / 60.0) * (crab ? 0.35 : 1.0);
    // The ground under a standing foot travels 2 x stride x duty; rolling from heel to ball takes up part of it,
    // so the ankle itself travels less.
    const double travelled =
        std::max(0.0, 2.0 * gait.stride * gait.duty - 0.8 * roll * (rig.heelBack + rig.ballFront));

    Vec3 ground;
    double lift = 0.0, pitch = 0.0;
    if (phase < gait.duty) {
        const double s = phase / gait.duty;
        ground = home + gait.travel * (travelled * (0.5 - s));
        if (gait.onToes)
            pitch = -16.0;
        else if (s < 0.15)
            pitch = 12.0 * roll * (1.0 - s / 0.15);
        else if (s > 0.62)
            pitch = -30.0 * roll * (s - 0.62) / 0.38;
    } else {
        const double s = (phase - gait.duty) / (1.0 - gait.duty);
        const double arc = std::sin(kPi * s);
        ground = home + gait.travel * (travelled * (Smooth(s) - 0.5));
        lift = gait.lift * arc;
        if (gait.markTime)
            pitch = -38.0 * arc;
        else if (gait.onToes)
            pitch = -16.0 - 12.0 * arc;
        else
            pitch = -30.0 * roll + 42.0 * roll * Smooth(s);
        if (crab) {
            // The foot that trails the travel crosses over; the leading foot steps round it the other way.
            const bool trailing = (gait.travel.x < 0.0) == (side == kLeft);
            ground.y -= (trailing ? gait.cross : -0.4 * gait.cross) * arc;
            ground.x += (trailing ? -1.0 : 0.0) * sign * 3.0 * arc;
        }
    }
    Vec3 ankle;
    if (pitch >= 0.0)
        ankle = ground + Vec3(0.0, rig.heelBack, 0.0) + RotX(-pitch).Rotate({0.0, -rig.heelBack, rig.ankleHeight});
    else
        ankle = ground + Vec3(0.0, -rig.ballFront, 0.0) + RotX(-pitch).Rotate({0.0, rig.ballFront, rig.ankleHeight});
    frame.ankle[side] = ankle + Vec3(0.0, 0.0, lift);
    frame.pitch[side] = pitch;
    frame.toeBend[side] = pitch < 0.0 && lift < 1.0 ? -pitch : std::max(0.0, -pitch) * 0.4;
}

LegFrame GaitFrame(const Gait& gait, double t, double pelvisHeight)
{
    LegFrame frame;
    PlaceFoot(gait, kRight, std::fmod(t, 1.0), frame);
    PlaceFoot(gait, kLeft, std::fmod(t + 0.5, 1.0), frame);
    const double mid = gait.duty * 0.5;
    const double bob = gait.bob * std::cos(4.0 * kPi * (t - mid));
    const double sway = -1.0 * std::cos(2.0 * kPi * (t - mid));
    frame.pelvis = {sway, 0.0, pelvisHeight + bob};
    const bool crab = std::abs(gait.travel.x) > 0.5;
    const double direction = gait.travel.y < 0.0 ? 1.0 : -1.0;
    if (!crab && !gait.markTime)
        frame.pelvisTurn = RotZ(direction * gait.turn * std::min(1.0, gait.stride / 40.0) * std::cos(2.0 * kPi * t));
    return frame;
}

// The highest pelvis at which both legs reach their feet at every time of the cycle (a little below the leg's
// length, so the knees never lock).
double PelvisHeight(const Gait& gait)
{
    const LowerRig& rig = Legs();
    const double reach = 0.985 * (rig.thighLength + rig.shinLength);
    double height = 93.0;
    for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        const LegFrame frame = GaitFrame(gait, t, 0.0);
        for (int side = 0; side < 2; ++side) {
            const Vec3 hip =
                frame.pelvis + frame.pelvisTurn.Rotate(Vec3(side == kRight ? -9.0 : 9.0, 0.0, -2.0));
            const Vec3 d = frame.ankle[side] - hip;
            const double flat = d.x * d.x + d.y * d.y;
            const double up = std::sqrt(std::max(0.0, reach * reach - flat));
            height = std::min(height, frame.ankle[side].z + up - hip.z);
        }
    }
    return height;
}

Animation Cycle(const Gait& gait)
{
    const double height = PelvisHeight(gait);
    std::vector<std::pair<double, std::vector<Key>>> states;
    for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        states.push_back({t, SolveLegs(GaitFrame(gait, t, height))});
    }
    return Keyframes(states, 1.0, true);
}

Animation Still(const LegFrame& frame, double duration)
{
    return Keyframes({{0.0, SolveLegs(frame)}}, duration, true);
}

LegFrame Attention()
{
    LegFrame frame = StandingLegs();
    frame.ankle[kRight].x = -5.5;
    frame.ankle[kLeft].x = 5.5;
    return frame;
}

Gait Forward(double stride, double duty, double lift)
{
    Gait gait;
    gait.stride = stride;
    gait.duty = duty;
    gait.lift = lift;
    return gait;
}

Gait Backward(double stride, double duty, double lift)
{
    Gait gait = Forward(stride, duty, lift);
    gait.travel = {0.0, 1.0, 0.0};
    gait.onToes = true;
    gait.bob = 0.8;
    return gait;
}

Gait Crab(double stride, bool right, double cross)
{
    Gait gait;
    gait.stride = stride;
    gait.travel = {right ? -1.0 : 1.0, 0.0, 0.0};
    gait.duty = stride > 100.0 ? 0.45 : 0.55;
    gait.lift = stride > 20.0 ? 6.0 : 3.5;
    gait.cross = cross;
    gait.bob = 0.9;
    return gait;
}

struct NamedCycle {
    std::string name;
    Animation animation;
};

std::vector<NamedCycle> Cycles()
{
    Gait markTime;
    markTime.markTime = true;
    markTime.lift = 9.0;
    markTime.bob = 0.7;
    const double strides[3] = {kSmall, kMedium, kLarge};
    const char* sizes[3] = {"Small", "Medium", "Large"};
    std::vector<NamedCycle> cycles;
    cycles.push_back({"Attention", Still(Attention(), 1.0)});
    cycles.push_back({"MarkTime", Cycle(markTime)});
    cycles.push_back({"ForwardSmall", Cycle(Forward(kSmall, 0.6, 3.0))});
    cycles.push_back({"ForwardMedium", Cycle(Forward(kMedium, 0.53, 6.0))});
    cycles.push_back({"StrideMedium", Cycle(Forward(kMedium, 0.48, 8.0))});
    cycles.push_back({"StrideLarge", Cycle(Forward(kLarge, 0.42, 9.0))});
    const double duties[3] = {0.6, 0.53, 0.42};
    for (int i = 0; i < 3; ++i)
        cycles.push_back({std::string("CrabAhead") + sizes[i], Cycle(Forward(strides[i], duties[i], 5.0 + 2.0 * i))});
    for (int i = 0; i < 3; ++i)
        cycles.push_back({std::string("CrabRightFront") + sizes[i], Cycle(Crab(strides[i], true, 9.0))});
    for (int i = 0; i < 3; ++i)
        cycles.push_back({std::string("CrabLeftFront") + sizes[i], Cycle(Crab(strides[i], false, 9.0))});
    for (int i = 0; i < 3; ++i)
        cycles.push_back({std::string("Backward") + sizes[i], Cycle(Backward(strides[i], duties[i], 4.0 + 2.0 * i))});
    for (int i = 0; i < 3; ++i)
        cycles.push_back({std::string("CrabRightBehind") + sizes[i], Cycle(Crab(strides[i], true, -9.0))});
    for (int i = 0; i < 3; ++i)
        cycles.push_back({std::string("CrabLeftBehind") + sizes[i], Cycle(Crab(strides[i], false, -9.0))});
    return cycles;
}

// Key poses of a one-shot action, played once and held on its last frame.
Animation Action(const std::vector<std::pair<double, LegFrame>>& poses)
{
    std::vector<std::pair<double, std::vector<Key>>> states;
    for (const auto& [time, frame] : poses)
        states.push_back({time, SolveLegs(frame)});
    // Smooth the in-betweens: Cal3D interpolates linearly, so add eased midpoints.
    std::vector<std::pair<double, std::vector<Key>>> eased;
    for (std::size_t i = 0; i + 1 < poses.size(); ++i) {
        eased.push_back(states[i]);
        for (double f : {0.25, 0.5, 0.75}) {
            LegFrame mid;
            const LegFrame& a = poses[i].second;
            const LegFrame& b = poses[i + 1].second;
            const double s = Smooth(f);
            mid.pelvis = Lerp(a.pelvis, b.pelvis, s);
            mid.pelvisTurn = Slerp(a.pelvisTurn, b.pelvisTurn, s);
            for (int side = 0; side < 2; ++side) {
                mid.ankle[side] = Lerp(a.ankle[side], b.ankle[side], s);
                mid.pitch[side] = a.pitch[side] + (b.pitch[side] - a.pitch[side]) * s;
                mid.toeBend[side] = a.toeBend[side] + (b.toeBend[side] - a.toeBend[side]) * s;
            }
            eased.push_back({poses[i].first + (poses[i + 1].first - poses[i].first) * f, SolveLegs(mid)});
        }
    }
    eased.push_back(states.back());
    return Keyframes(eased, poses.back().first, false);
}

LegFrame Pose(const Vec3& pelvis, const Vec3& right, double rightPitch, const Vec3& left, double leftPitch)
{
    LegFrame frame;
    frame.pelvis = pelvis;
    frame.ankle = {right, left};
    frame.pitch = {rightPitch, leftPitch};
    frame.toeBend = {std::max(0.0, -rightPitch), std::max(0.0, -leftPitch)};
    return frame;
}

struct NamedAction {
    std::string name;
    std::string file;
    double fadeIn;
    Animation animation;
};

std::vector<NamedAction> Actions()
{
    const LegFrame stand = Attention();
    const LegFrame kneel = Pose({0.0, 4.0, 52.0}, {-9.0, 43.0, 9.0}, -80.0, {9.0, -30.0, 8.0}, 0.0);
    const LegFrame lunge = Pose({0.0, -6.0, 74.0}, {-9.0, 42.0, 10.0}, -35.0, {9.0, -52.0, 8.0}, 0.0);
    const LegFrame plie = Pose({0.0, 0.0, 80.0}, {-15.0, 0.0, 8.0}, 0.0, {15.0, 0.0, 8.0}, 0.0);
    const LegFrame crouch = Pose({0.0, 3.0, 82.0}, {-8.0, 0.0, 8.0}, 0.0, {8.0, 0.0, 8.0}, 0.0);
    const LegFrame push = Pose({0.0, 0.0, 100.0}, {-8.0, 2.0, 14.0}, -45.0, {8.0, 2.0, 14.0}, -45.0);
    const LegFrame air = Pose({0.0, 0.0, 122.0}, {-9.0, 8.0, 50.0}, -30.0, {9.0, 8.0, 50.0}, -30.0);
    const LegFrame land = Pose({0.0, 3.0, 84.0}, {-8.0, 0.0, 8.0}, 0.0, {8.0, 0.0, 8.0}, 0.0);
    return {
        {"None", "LowerBody/Stand_action.xaf", 0.3, Action({{0.0, stand}, {0.5, stand}})},
        {"Kneel", "LowerBody/Kneel_action.xaf", 0.3, Action({{0.0, stand}, {0.45, lunge}, {1.1, kneel}})},
        {"Lunge", "LowerBody/Lunge_action.xaf", 0.2, Action({{0.0, stand}, {0.6, lunge}})},
        {"Plie", "LowerBody/Plie_action.xaf", 0.2, Action({{0.0, stand}, {0.6, plie}})},
        {"Jump", "LowerBody/Jump_action.xaf", 0.1,
         Action({{0.0, stand}, {0.25, crouch}, {0.4, push}, {0.55, air}, {0.75, land}, {1.0, stand}})},
    };
}

void WriteLowerBodies(Output& out)
{
    out.Write("data/LowerBody/Legs_skeleton.xsf", Legs().skeleton);
    std::vector<std::string> cycleFiles;
    for (const NamedCycle& cycle : Cycles()) {
        const std::string file = "LowerBody/" + cycle.name + "_cycle.xaf";
        out.Write("data/" + file, cycle.animation);
        cycleFiles.push_back(file);
    }
    const std::vector<NamedAction> actions = Actions();
    for (const NamedAction& action : actions)
        out.Write("data/" + action.file, action.animation);
    std::vector<ListEntry> list;
    for (const NamedAction& action : actions)
        list.push_back({action.name, action.file, false, action.fadeIn});
    out.Text("data/LowerBody/lowerAnimations.xml", AnimationListXml("REGION", list));

    const struct {
        Figure figure;
        const char* folder;
        const char* who;
    } figures[] = {{Figure::James, "Male01", "James"}, {Figure::Sally, "Sally", "Sally"}};
    for (const auto& f : figures) {
        const std::string mesh = std::string(f.folder) + "/Bottom_mesh.xmf";
        out.Write("data/" + mesh, BottomMesh(f.figure));
        Configuration cfg;
        cfg.path = "data/";
        cfg.skeleton = "LowerBody/Legs_skeleton.xsf";
        cfg.meshes = {mesh};
        cfg.animations = cycleFiles;
        out.Text(std::string("data/") + f.folder + "Bottom.cfg",
                 cfg.Text(std::string("The lower body of ") + f.who +
                          ": legs and hips, and the 24 locomotion cycles in the order the program blends them."));
    }
}

} // namespace

KIT_PIECE(LowerBodies, "both figures' legs, the 24 locomotion cycles and the lower-body actions", WriteLowerBodies);

} // namespace kit

#pragma once
// The figures' skeletons and the posing that turns targets (where the feet stand, where the hands hold) into
// bone rotations.
//
// Model space: centimetres, z up, the figure facing -y (its right hand towards -x). Both figures stand on the
// same legs: their lower bodies share one skeleton, so that the lower-body actions serve both. The upper body's
// root is the pelvis too: the program draws the upper body moved by the lower body's root, so it rides on the
// hips.

#include "CalFiles.h"

#include <array>
#include <vector>

namespace kit {

enum Side { kRight = 0, kLeft = 1 };

struct LowerRig {
    Skeleton skeleton;
    int pelvis = 0;
    std::array<int, 2> thigh{}, shin{}, foot{}, toe{};
    double thighLength = 42.0, shinLength = 42.0;
    double ankleHeight = 8.0;
    double heelBack = 6.0;   // heel behind the ankle
    double ballFront = 13.0; // ball of the foot ahead of the ankle
};

const LowerRig& Legs();

// The state of the lower body at one time: the pelvis place and turn, and for each foot the point of the
// ground under its ankle (when flat), its pitch (degrees, toes up positive) and the lift of the whole foot.
struct LegFrame {
    Vec3 pelvis{0.0, 0.0, 94.0};
    Quat pelvisTurn;
    std::array<Vec3, 2> ankle{};    // ankle centre
    std::array<double, 2> pitch{};  // foot pitch, toes up positive
    std::array<double, 2> toeBend{}; // toes bent up relative to the foot (degrees)
};

// The rest of the legs: standing at attention, heels together.
LegFrame StandingLegs();

// The bone states (one key per bone, translation and rotation relative to the parent) of a leg frame.
std::vector<Key> SolveLegs(const LegFrame& frame);

struct UpperShape {
    double shoulderHeight = 146.0;  // shoulder joints
    double shoulderHalf = 19.0;
    double chestHeight = 124.0;
    double neckHeight = 150.0;
    double headHeight = 158.0;      // head bone (bottom of the skull)
    double upperArm = 29.0;
    double forearm = 26.0;
    Vec3 rootShift;                 // the root bone's offset from the pelvis (see UpperRig)
};

struct UpperRig {
    UpperShape shape;
    Skeleton skeleton;
    int pelvis = 0, spine = 0, chest = 0, neck = 0, head = 0, gear = 0;
    std::array<int, 2> clavicle{}, arm{}, forearm{}, hand{}, stick{};
};

// James (drum and brass) and Sally (colour guard). Sally's root bone sits apart from her pelvis by the shift
// that the program's drawing gives her upper body, so that her body lands on her hips.
const UpperRig& JamesUpper();
const UpperRig& SallyUpper();

// One hand's hold: where the wrist goes and how the hand is turned (chest space of the rest pose, see
// UpperPose).
struct Hold {
    Vec3 wrist;
    Vec3 fingers{0.0, 0.0, -1.0};  // where the fingers point
    Vec3 palm{1.0, 0.0, 0.0};      // the side the palm faces (for the right hand; mirrored sense for the left)
    Vec3 elbow{0.0, 1.0, -0.3};    // which way the elbow points
};

// The upper body at one time. Positions are in model space of the rest pose; the torso's lean turns them with
// the chest (a hold follows the chest as if held against it).
struct UpperPose {
    double lean = 0.0;       // forward bend of the spine and chest, degrees
    double twist = 0.0;      // turn of the chest about z, degrees (positive to the figure's left)
    double tilt = 0.0;       // sideways bend, degrees (positive towards the figure's left)
    double headPitch = 0.0;  // head down positive
    double headTurn = 0.0;
    Placement gear;          // the equipment bone (rest: at the chest, unturned)
    std::array<Hold, 2> hands{};
    std::array<Quat, 2> sticks{};
    // Hands: attached to the gear (hold given in gear space, moved with it) or free (chest space).
    std::array<bool, 2> onGear{{false, false}};
};

// Arms hanging at the sides, the gear at the chest.
UpperPose RestingUpper(const UpperRig& rig);

std::vector<Key> SolveUpper(const UpperRig& rig, const UpperPose& pose);

// An animation from keyed states (one key list per time, as the solvers give them), looping when `loop`
// (the first state is repeated at the duration). Bones whose state never changes get one key.
Animation Keyframes(const std::vector<std::pair<double, std::vector<Key>>>& states, double duration, bool loop);

} // namespace kit

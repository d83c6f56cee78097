// The equipment items: their table, meshes and poses.
//
// An item's mesh is built about its own origin (a horn's mouthpiece, a drum's centre, the foot of a flag pole)
// and skinned to the upper body's "gear" bone, which each pose places; the hands reach for grips on the item.
// Sticks and mallets ride on the "stick" bones in the hands, cymbal plates on the hands themselves.
//
// James's items pose in three loops of one second: attention, playing and the "pop" (bells or sticks up).
// Sally's items carry a "Set" loop and one-shot moves that end back at the set.

#include "Equipment.h"

#include "Kit.h"
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kit {

namespace {

// Drums and cymbals are sized by their diameter in inches, while the meshes are in the model's own
// unit. Size * kInch / 2 gives the radius: a 14 inch snare comes out at 14 * 2.54 / 2 = 17.78.
// Lengths of wind instruments are used as they stand, without this factor.
constexpr double kInch = 2.54;

// A hand's hold on an item, in the item's own space.
struct Grip {
    // The point where the wrist goes, since OnItem hands it on as the hold's wrist. The two
    // directions below default to fingers pointing down and the palm turned to +x.
    Vec3 at;
    Vec3 fingers{0.0, 0.0, -1.0};
    Vec3 palm{1.0, 0.0, 0.0};
};

// A free hand, in the chest space of the rest pose.
Hold FreeHand(const Vec3& wrist, const Vec3& fingers, const Vec3& palm, const Vec3& elbow)
{
    Hold hold;
    hold.wrist = wrist;
    hold.fingers = fingers;
    hold.palm = palm;
    hold.elbow = elbow;
    return hold;
}

// Nothing is converted here: the hold stays in the item's own space. The caller must also mark the
// hand as being on the gear, which GripWith does; otherwise the numbers would stand for a place in
// chest space.
Hold OnItem(const Grip& grip, const Vec3& elbow)
{
    return FreeHand(grip.at, grip.fingers, grip.palm, elbow);
}

// The index is not checked, so it must be a valid bone of this rig's skeleton.
Vec3 RestOf(const UpperRig& rig, int bone)
{
    return rig.skeleton.bones[static_cast<std::size_t>(bone)].position;
}

// Where the gear goes so that the item's point `local` lands on `world` with the item turned by `turn`.
Placement Place(const Vec3& world, const Quat& turn, const Vec3& local)
{
    // An item turns about its own origin, so the turned offset of the local point is taken off the
    // target. With no turn, local (0, 0, 10) and world (0, 0, 100), the origin becomes (0, 0, 90).
    // Calling this again with another turn and the same point and target spins the item about that
    // point, which is how the guard moves keep the item in the hand.
    return {turn, world - turn.Rotate(local)};
}

// The lips and shoulders of a rig, in rest model space.
Vec3 Lips(const UpperRig& rig)
{
    // The front of the figure is towards -y, so the lips lie in front of the head bone on the
    // midline. The height is taken from the head bone, so that the instruments follow rigs of
    // different height.
    return {0.0, -10.3, RestOf(rig, rig.head).z + 5.0};
}

Vec3 Shoulder(const UpperRig& rig, int side)
{
    return RestOf(rig, rig.arm[side]);
}

// ---- meshes ---------------------------------------------------------------------------------------------------

// A bell: a flared cone along `axis` from `start` (tube radius) to the rim.
void Bell(Submesh& sub, const Vec3& start, const Vec3& axis, double length, double tube, double rim,
          const Influences& influences)
{
    // Normalizing lets callers give a rough direction such as (0, -1, 0.03) and still get a bell
    // of exactly the given length.
    const Vec3 a = axis.Normalized();
    std::vector<Vec3> points;
    std::vector<double> radii;
    // How far along the bell each ring lies, paired by index with the flare below. The rings crowd
    // towards the rim, where the curve is steepest. For the trombone (length 32, tube 0.9, rim 11)
    // the third ring lies 24 along with radius 0.9 + 10.1 * 0.32 = 4.13.
    const double steps[5] = {0.0, 0.45, 0.75, 0.92, 1.0};
    const double flare[5] = {0.0, 0.12, 0.32, 0.65, 1.0};
    for (int i = 0; i < 5; ++i) {
        points.push_back(start + a * (length * steps[i]));
        radii.push_back(tube + (rim - tube) * flare[i]);
    }
    Pipe(sub, points, radii, 14, influences, true, false);
    // The inside of the bell, seen from the front.
    Disc(sub, {Quat::FromMatrix(FrameAlong(-a, {1.0, 0.0, 0.0})), start + a * (length * 0.97)}, rim * 0.93, 14,
         influences, true);
}

// The mouthpiece is the origin and the horn runs towards -y. Most places along it are fractions of
// the length, so one shape serves horns of different size; the bell starts at 0.45 of the length
// and is 0.55 long, which puts the rim close to the full length. HornPoses uses fractions of the
// same length for its grips, so a change here needs a look there.
void HornMesh(Submesh& s, double length, double rim, const Influences& g)
{
    const double L = length;
    Cylinder(s, {RotX(90.0), {0.0, 0.0, 0.0}}, 1.3, 0.55, 4.0, 8, g);
    Pipe(s, {{0.0, -4.0, 0.0}, {0.0, -L * 0.45, -1.0}}, {0.6}, 6, g);
    // The valves stand 2.7 apart from 0.26 of the length on and reach up from z -6.5 to 2.5. The
    // right hand's grip in HornPoses (0.29 of the length, z 3.5) sits just above their tops.
    for (int i = 0; i < 3; ++i)
        Cylinder(s, {Quat(), {0.0, -L * 0.26 - i * 2.7, -6.5}}, 1.15, 1.15, 9.0, 8, g);
    Pipe(s, {{0.0, -L * 0.2, -6.0}, {0.0, -L * 0.5, -6.0}, {0.0, -L * 0.55, -3.5}, {0.0, -L * 0.5, -1.0}}, {0.75},
         6, g);
    Pipe(s, {{0.0, -L * 0.12, -1.0}, {0.0, -L * 0.1, -4.0}, {0.0, -L * 0.2, -6.0}}, {0.75}, 6, g);
    Bell(s, {0.0, -L * 0.45, -1.0}, {0.0, -1.0, 0.03}, L * 0.55, 0.8, rim, g);
}

void TromboneMesh(Submesh& s, double length, const Influences& g)
{
    Cylinder(s, {RotX(90.0), {}}, 1.4, 0.6, 4.0, 8, g);
    // The heights of the two slide tubes. The bow at the far end and the cross brace are set at
    // their mean, so they stay centred when either is changed.
    const double z1 = -2.0, z2 = -9.0;
    Pipe(s, {{0.0, -4.0, z1}, {0.0, -length, z1}}, {0.75}, 6, g);
    Pipe(s, {{0.0, -length, z1}, {0.0, -length - 3.0, (z1 + z2) / 2}, {0.0, -length, z2}}, {0.75}, 6, g);
    Pipe(s, {{0.0, -length, z2}, {0.0, -8.0, z2}}, {0.75}, 6, g);
    // The brace sits at 0.7 of the length, the same fraction as the right hand's slide grip in
    // HornPoses.
    Box(s, {Quat(), {0.0, -length * 0.7, (z1 + z2) / 2}}, {0.5, 0.5, 4.0}, g);
    // The bell section runs back over the shoulder and round to the bell beside the slide.
    Pipe(s, {{0.0, -8.0, z2}, {2.0, 8.0, -2.0}, {4.5, 12.0, 4.0}, {5.0, 6.0, 6.0}, {5.0, -20.0, 6.0}}, {0.9}, 8, g);
    Bell(s, {5.0, -20.0, 6.0}, {0.0, -1.0, 0.0}, 32.0, 0.9, 11.0, g);
}

void TubaMesh(Submesh& s, double rim, const Influences& g)
{
    Cylinder(s, {RotX(90.0), {}}, 1.8, 0.8, 5.0, 8, g);
    Pipe(s, {{0.0, -5.0, 0.0}, {2.0, -8.0, -6.0}, {6.0, -8.0, -12.0}}, {1.0}, 8, g);
    for (int i = 0; i < 4; ++i)
        Cylinder(s, {Quat(), {3.0 + i * 3.2, -9.0, -20.0}}, 1.7, 1.7, 12.0, 8, g);
    // Each later piece of tubing starts at the point and radius where the one before ended: 9.5 at
    // (22, 10, 14), then 10.5 at (20, -8, 27) for the bell. Moving a joint means changing both
    // places, or a gap opens.
    Pipe(s, {{6.0, -8.0, -22.0}, {20.0, 6.0, -24.0}, {24.0, 10.0, -5.0}, {22.0, 10.0, 14.0}},
         {2.5, 5.0, 8.0, 9.5}, 12, g);
    Pipe(s, {{22.0, 10.0, 14.0}, {21.0, 4.0, 24.0}, {20.0, -8.0, 27.0}}, {9.5, 10.0, 10.5}, 12, g, false, false);
    Bell(s, {20.0, -8.0, 27.0}, {0.0, -1.0, 0.08}, 28.0, 10.5, rim, g);
}

void SousaphoneMesh(Submesh& s, double rim, const Influences& g)
{
    Cylinder(s, {RotX(90.0), {}}, 1.8, 0.8, 5.0, 8, g);
    Pipe(s, {{0.0, -5.0, 0.0}, {-4.0, -10.0, -10.0}, {-8.0, -12.0, -22.0}}, {1.0}, 8, g);
    for (int i = 0; i < 3; ++i)
        Cylinder(s, {Quat(), {-8.0 + i * 3.2, -14.0, -30.0}}, 1.8, 1.8, 12.0, 8, g);
    // The body circles from the right hip, round the back and over the left shoulder.
    std::vector<Vec3> coil;
    std::vector<double> radii;
    // Thirteen points over one and a quarter half turns, rising 3.6 a step while the tube widens
    // from 3 to 9. The first is near (-33.6, 9.9, -32), at the right hip; the last near (20.3,
    // -1.3, 11.2). The sine is negated so that the middle of the coil passes behind the player,
    // towards +y, and not through the chest.
    for (int i = 0; i <= 12; ++i) {
        const double a = kPi * (0.95 + 1.25 * i / 12.0);
        coil.push_back({-4.0 + 30.0 * std::cos(a), 14.0 + 26.0 * std::sin(a) * -1.0, -32.0 + 3.6 * i});
        radii.push_back(3.0 + 0.5 * i);
    }
    Pipe(s, coil, radii, 10, g);
    // Taking the join from the coil itself, point and radius alike, keeps the tubing closed if the
    // coil's numbers change. The far end of this piece, radius 12 at (-2, 8, 38), must match the
    // start of the bell.
    const Vec3 top = coil.back();
    Pipe(s, {top, top + Vec3(-6.0, 2.0, 14.0), {-2.0, 8.0, 38.0}}, {radii.back(), 10.0, 12.0}, 12, g, false, false);
    Bell(s, {-2.0, 8.0, 38.0}, {0.0, -1.0, 0.35}, 26.0, 12.0, rim, g);
}

void ClarinetMesh(Submesh& s, double length, double rim, bool curved, const Influences& g)
{
    // The half turn about x points the cylinders down: the clarinet hangs from its mouthpiece
    // towards -z.
    Cylinder(s, {RotX(180.0), {}}, 0.9, 1.4, 8.0, 8, g);
    // The bell takes up the rest of the length. For a straight clarinet of 66 the body ends at
    // 55.44 and a bell of 0.16 * 66 = 10.56 completes it; a curved bell is 0.2 of the length and
    // turns forward and up instead.
    const double body = length * 0.84;
    Cylinder(s, {RotX(180.0), {0.0, 0.0, -8.0}}, 1.5, 1.6, body - 8.0, 10, g, true);
    for (int i = 0; i < 4; ++i)
        Cylinder(s, {RotX(180.0), {0.0, 0.0, -14.0 - i * body * 0.22}}, 1.9, 1.9, 1.4, 10, g);
    if (curved)
        Bell(s, {0.0, 0.0, -body}, {0.0, -0.9, 0.45}, length * 0.2, 1.6, rim, g);
    else
        Bell(s, {0.0, 0.0, -body}, {0.0, 0.0, -1.0}, length * 0.16, 1.6, rim, g);
}

// The factor k scales positions and radii alike, from 1.0 for the alto to 1.6 for the baritone.
// ReedPoses multiplies its grips by the same factor, so both must be given the same number or the
// hands miss the keys.
void SaxMesh(Submesh& s, double k, const Influences& g)
{
    Cylinder(s, {RotX(150.0), {}}, 0.9, 1.3, 6.0 * k, 8, g);
    Pipe(s, {Vec3(0.0, 3.0, -5.0) * k, Vec3(0.0, 6.0, -9.0) * k, Vec3(0.0, 7.0, -13.0) * k}, {0.9 * k, 1.3 * k},
         8, g);
    Pipe(s, {Vec3(0.0, 7.0, -13.0) * k, Vec3(0.0, 6.5, -30.0) * k, Vec3(0.0, 5.0, -46.0) * k,
             Vec3(0.0, 1.0, -53.0) * k, Vec3(0.0, -5.0, -53.0) * k, Vec3(0.0, -8.0, -46.0) * k},
         {1.6 * k, 2.6 * k, 3.6 * k, 4.0 * k, 4.2 * k, 4.4 * k}, 12, g);
    Bell(s, Vec3(0.0, -8.0, -46.0) * k, {0.0, -0.15, 1.0}, 13.0 * k, 4.4 * k, 7.0 * k, g);
    for (int i = 0; i < 5; ++i)
        Sphere(s, {Quat(), Vec3(0.0, 3.5, -18.0 - i * 5.5) * k}, Vec3(1.1, 1.1, 1.1) * k, 3, 6, g);
}

void FluteMesh(Submesh& s, double length, const Influences& g)
{
    // The tube starts at x = 6 and runs towards -x, the player's right, which leaves the origin at
    // the lip plate 6 in from the end. A flute of 67 thus reaches from 6 to -61.
    Cylinder(s, {RotY(-90.0), {6.0, 0.0, 0.0}}, 1.05, 1.0, length, 10, g, true);
    Box(s, {Quat(), {0.0, 0.0, 1.0}}, {1.4, 0.9, 0.4}, g);
    for (int i = 0; i < 6; ++i)
        Cylinder(s, {Quat(), {-12.0 - i * length * 0.085, 0.0, 0.7}}, 0.7, 0.7, 0.6, 6, g);
}

void DrumShell(Submesh& s, const Placement& p, double radius, double depth, const Influences& g)
{
    // The cylinder grows from its base along the local z axis, so it starts half a depth below the
    // placement; this makes the placement the middle of the drum, whatever way it is turned.
    Cylinder(s, {p.rotation, p.Apply({0.0, 0.0, -depth / 2})}, radius, radius, depth, 16, g, true);
    // The bases of the two hoops, each 2 high and standing 0.4 proud of its end of the shell. For
    // a depth of 15 they cover -7.9 to -5.9 and 5.9 to 7.9.
    for (double z : {-depth / 2 - 0.4, depth / 2 - 1.6})
        Cylinder(s, {p.rotation, p.Apply({0.0, 0.0, z})}, radius + 0.7, radius + 0.7, 2.0, 16, g);
    for (int i = 0; i < 8; ++i) {
        // Eight lugs, 45 degrees apart. The angle is in radians for the sine and cosine, but RotZ
        // takes degrees, hence the conversion.
        const double a = 2.0 * kPi * i / 8.0;
        Box(s, {p.rotation * RotZ(a * 180.0 / kPi), p.Apply({(radius + 0.6) * std::cos(a), (radius + 0.6) * std::sin(a), 0.0})},
            {0.6, 0.8, depth * 0.3}, g);
    }
}

// A stick or a mallet in a hand, as it lies at rest: from the grip in the palm towards the thumb side.
void Stick(Submesh& s, const UpperRig& rig, int side, double length, double head)
{
    // The stick is bound to its own bone and not to the gear, so the turn a pose gives in `sticks`
    // swings it in the hand while the drum stays put. It is built directly in rest model space, so
    // it must not be moved by Offset afterwards.
    const int bone = rig.stick[side];
    const Vec3 grip = RestOf(rig, bone);
    const Vec3 along = Vec3(0.0, -0.35, -1.0).Normalized();
    Pipe(s, {grip - along * 5.0, grip + along * length}, {0.75, 0.45}, 6, Rigid(bone));
    // The centre of the head lies 0.6 of its radius beyond the end of the shaft, so head and shaft
    // overlap without a gap: for a bass mallet (length 30, head 3.2) it is 31.92 from the grip.
    Sphere(s, {Quat(), grip + along * (length + head * 0.6)}, {head, head, head}, 4, 8, Rigid(bone));
}

// A cymbal plate held by the hand of `side`, its bell against the palm.
void Plate(Submesh& s, const UpperRig& rig, int side, double radius)
{
    const int hand = rig.hand[side];
    const Vec3 wrist = RestOf(rig, hand);
    const double sign = side == kRight ? 1.0 : -1.0;  // the palm faces the body at rest
    // The right side is at negative x, so a positive step takes the plate from the right hand
    // towards the body, and the left hand mirrors it. The position starts from the wrist's rest
    // place, so the plate is already in model space and needs no Offset.
    const Vec3 centre = wrist + Vec3(sign * 3.0, -0.5, -8.0);
    const Quat face = RotY(sign * 90.0);  // the plate's axis along the palm's normal
    Cylinder(s, {face, centre}, 5.0, radius, 2.2, 20, Rigid(hand));
    Sphere(s, {face * RotX(180.0), centre}, {5.0, 5.0, 2.2}, 3, 12, Rigid(hand), 90.0);
}

void FlagMesh(Mesh& mesh, bool flying)
{
    // The foot of the pole is the origin and the pole runs up z to 180. Pole and cloth use
    // different material threads, so they become two submeshes and can be coloured apart. The
    // cloth's thread is the id of the Flag row in Items.
    Submesh& pole = mesh.Thread(kFlagPoleThread);
    const Influences g = Rigid(SallyUpper().gear);
    Cylinder(pole, {}, 1.3, 1.3, 180.0, 8, g, true);
    Sphere(pole, {Quat(), {0.0, 0.0, 181.0}}, {2.2, 2.2, 2.2}, 4, 8, g);
    Sphere(pole, {Quat(), {0.0, 0.0, 0.0}}, {1.8, 1.8, 1.8}, 4, 8, g);
    Submesh& cloth = mesh.Thread(2001);
    // Where the cloth starts in the submesh. The back is made below from what lies past these two
    // marks.
    const std::size_t firstVertex = cloth.vertices.size();
    const std::size_t firstFace = cloth.faces.size();
    const int columns = 8;
    for (int i = 0; i < columns; ++i) {
        const double u0 = static_cast<double>(i) / columns, u1 = static_cast<double>(i + 1) / columns;
        // A point of the cloth, with u running from the pole to the free edge and v from the lower
        // to the upper edge. At u = 0 both shapes have y = 0 and span z 100 to 178, so the hoist
        // stays on the pole; the ripple and the droop grow with u.
        auto point = [&](double u, double v) {
            if (flying) {
                // Spread out from the pole, with a soft ripple.
                return Vec3(-1.5 - 108.0 * u, 4.0 * std::sin(u * 2.6 * kPi) * u, 100.0 + 78.0 * v - 10.0 * u * u);
            }
            // Hanging from the top of the pole in loose folds: a drape a hand or two wide beside the pole, its
            // free edge falling below the hoist, so that the silk's colour shows from the front.
            const double bottom = 100.0 - 34.0 * u, top = 178.0 - 8.0 * u * u;
            // At the free edge (u = 1) the drape spans z 66 to 170, and x reaches from -21.5 at
            // the bottom to -33.5 at the top, against -109.5 for the flying flag.
            return Vec3(-1.5 - u * (20.0 + 12.0 * v), 3.0 * std::sin(u * 3.0 * kPi) * (0.6 + 0.4 * v),
                        bottom + (top - bottom) * v);
        };
        Quad(cloth, point(u0, 0.0), point(u1, 0.0), point(u1, 1.0), point(u0, 1.0), g, u0, 0.0, u1, 1.0);
    }
    // One normal for the entire front lights the silk evenly: neither the folds nor the seams
    // between the strips show as steps in shade.
    for (std::size_t i = firstVertex; i < cloth.vertices.size(); ++i)
        cloth.vertices[i].normal = {0.0, -1.0, 0.0};
    // The count is taken before the back is added. The loop appends to the same vector, so testing
    // against its live size would never end.
    const std::size_t vertices = cloth.vertices.size();
    for (std::size_t i = firstVertex; i < vertices; ++i) {
        // A copy and not a reference, because push_back may move the vector's storage. The back is
        // set 0.3 behind the front so that the two layers do not lie in one plane and flicker.
        Vertex back = cloth.vertices[i];
        back.position.y += 0.3;
        back.normal = {0.0, 1.0, 0.0};
        cloth.vertices.push_back(back);
    }
    const std::size_t faces = cloth.faces.size();
    const int shift = static_cast<int>(vertices - firstVertex);
    for (std::size_t f = firstFace; f < faces; ++f) {
        const auto face = cloth.faces[f];
        // Swapping the last two corners reverses the winding, so the face is seen from behind.
        // With n front vertices, face (0, 1, 2) gets the partner (n, n + 2, n + 1).
        cloth.AddFace(face[0] + shift, face[2] + shift, face[1] + shift);
    }
}

// The butt is the origin and the rifle runs up z: the stock meets the body at 28, and the barrel
// starts at 68 and ends at 102. The grips in GuardItem, at 24 and 58, are heights on this same
// scale.
void RifleMesh(Submesh& s, const Influences& g)
{
    TaperedBox(s, {Quat(), {0.0, 0.0, 14.0}}, {2.0, 6.0, 14.0}, 1.0, 0.45, g);
    Box(s, {Quat(), {0.0, -0.5, 48.0}}, {2.0, 3.0, 20.0}, g);
    Cylinder(s, {Quat(), {0.0, -1.0, 68.0}}, 1.1, 0.9, 34.0, 8, g, true);
    Box(s, {Quat(), {0.0, 3.2, 40.0}}, {0.5, 0.4, 10.0}, g);
}

// The origin lies in the middle of the hilt, which runs from -6 to 6, so the right hand's grip at
// height 0 in GuardItem holds the saber there and turns it about the hilt.
void SaberMesh(Submesh& s, const Influences& g)
{
    Cylinder(s, {Quat(), {0.0, 0.0, -6.0}}, 1.3, 1.4, 12.0, 8, g, true);
    Sphere(s, {Quat(), {0.0, 0.0, -7.0}}, {1.8, 1.8, 1.8}, 4, 8, g);
    Sphere(s, {Quat(), {0.0, 0.0, 7.0}}, {4.5, 4.5, 1.6}, 3, 12, g, 90.0);
    TaperedBox(s, {Quat(), {0.0, 0.0, 46.0}}, {0.3, 1.3, 39.0}, 1.0, 0.25, g);
}

// ---- poses ----------------------------------------------------------------------------------------------------

using PoseAt = std::function<UpperPose(double t)>;

// Samples the pose function and solves it to bone keys. The function gets a fraction from 0 to 1,
// not seconds, while the keys carry seconds. The duration and the number of samples must be above
// zero, since both are divided by.
Animation Clip(const UpperRig& rig, const PoseAt& pose, double duration, int samples, bool loop)
{
    std::vector<std::pair<double, std::vector<Key>>> states;
    // In a loop the end is the same moment as the start, so the last sample is left out: 16
    // samples give 16 keys, the last at 0.9375 of the duration. A one-shot move needs its final
    // pose and gets one key more, at the full duration.
    const int count = loop ? samples : samples + 1;
    for (int i = 0; i < count; ++i) {
        const double t = duration * i / samples;
        states.push_back({t, SolveUpper(rig, pose(t / duration))});
    }
    return Keyframes(states, duration, loop);
}

Animation Still(const UpperRig& rig, const UpperPose& pose)
{
    // One sample of a loop gives a single key at time 0, which is enough for a pose that does not
    // change.
    return Clip(rig, [&](double) { return pose; }, 1.0, 1, true);
}

// A smooth step from 0 to 1 with no speed at either end. The clamp lets callers pass a window of
// the move, as in (t - 0.15) / 0.7: the result is 0 before the window and 1 after it. A quarter of
// the way in it gives 0.15625, halfway 0.5.
double Ease(double s)
{
    s = std::clamp(s, 0.0, 1.0);
    return s * s * (3.0 - 2.0 * s);
}

// A free hand hanging at the figure's side.
Hold HangingHand(const UpperRig& rig, int side)
{
    return RestingUpper(rig).hands[side];
}

// The hand of `side` at the gear's grip.
void GripWith(UpperPose& pose, int side, const Grip& grip, const Vec3& elbow)
{
    // Hold and flag belong together: the flag says that the hold is in the item's space. The hand
    // is thus tied to the item, and a pose copied from this one can turn or move its gear without
    // setting the hands again.
    pose.hands[side] = OnItem(grip, elbow);
    pose.onGear[side] = true;
}

// Directions for the elbows: outwards, a little back and down, mirrored in x for the two sides.
const Vec3 kElbowRight(-1.0, 0.4, -0.7), kElbowLeft(1.0, 0.4, -0.7);

struct Three {
    UpperPose attention, play, pop;
};

Three HornPoses(const UpperRig& rig, double length, bool trombone)
{
    const double L = length;
    const Grip valves{{-2.5, -L * 0.29, 3.5}, {0.1, -0.2, -1.0}, {1.0, 0.0, 0.0}};
    const Grip cradle{{3.5, -L * 0.3, -7.0}, {-1.0, 0.0, 0.4}, {0.0, 0.2, 1.0}};
    const Grip brace{{3.5, -10.0, -7.0}, {-0.3, 0.0, -1.0}, {-1.0, 0.0, 0.0}};
    const Grip slide{{-2.0, -L * 0.7, -4.0}, {0.3, -0.2, -1.0}, {1.0, 0.0, 0.0}};
    // The trombone's right hand holds the slide and its left the brace; on the other horns the
    // right hand works the valves and the left supports the tubing from below. The rest of the
    // function uses these two names and need not ask again.
    const Grip& right = trombone ? slide : valves;
    const Grip& left = trombone ? brace : cradle;
    const Vec3 lips = Lips(rig);

    Three poses{RestingUpper(rig), RestingUpper(rig), RestingUpper(rig)};
    // The gear's origin is the mouthpiece, so setting it at the lips and changing the rotation
    // alone swings the bell while the mouthpiece stays in place.
    poses.play.gear = {RotX(4.0), lips + Vec3(-1.0, -0.5, -0.5)};
    GripWith(poses.play, kRight, right, kElbowRight);
    GripWith(poses.play, kLeft, left, kElbowLeft);
    // Copied after both grips are set, so the pop keeps them. The bell points to -y, so a negative
    // turn about x lifts it: at 28 degrees a horn of 48 raises its bell by about 22.5.
    poses.pop = poses.play;
    poses.pop.gear.rotation = RotX(-28.0);
    poses.pop.headPitch = -12.0;
    poses.pop.lean = -4.0;
    // At attention the horn is carried at the right side, bell forward and a little down.
    const Vec3 shoulder = Shoulder(rig, kRight);
    // The wrist is about an upper arm's length below the shoulder and 25 in front of it, which
    // leaves the elbow bent near a right angle. The horn is then placed by its right-hand grip,
    // and the left hand keeps its resting pose.
    const Vec3 hand = shoulder + Vec3(-2.0, -25.0, -rig.shape.upperArm + 2.0);
    poses.attention.gear = Place(hand, RotX(18.0), right.at);
    GripWith(poses.attention, kRight, right, {-0.3, 1.0, -0.4});
    return poses;
}

Three TubaPoses(const UpperRig& rig, bool sousaphone)
{
    const Grip valves = sousaphone ? Grip{{-6.0, -10.0, -26.0}, {0.0, -0.2, -1.0}, {1.0, 0.0, 0.0}}
                                   : Grip{{6.0, -5.0, -14.0}, {0.0, -0.3, -1.0}, {1.0, 0.0, 0.0}};
    const Grip body = sousaphone ? Grip{{24.0, 8.0, -16.0}, {-0.2, -1.0, 0.0}, {-1.0, 0.0, 0.0}}
                                 : Grip{{22.0, 0.0, -12.0}, {-0.3, -1.0, 0.0}, {-1.0, 0.0, 0.0}};
    const Vec3 lips = Lips(rig);
    Three poses{RestingUpper(rig), RestingUpper(rig), RestingUpper(rig)};
    poses.play.gear = {Quat(), lips + Vec3(0.0, -1.0, -0.5)};
    GripWith(poses.play, kRight, valves, kElbowRight);
    GripWith(poses.play, kLeft, body, {1.0, 0.6, -0.5});
    // At attention both hands stay on the instrument; it is just held 5 further forward and 6.5
    // lower than in play, clear of the lips.
    poses.attention = poses.play;
    poses.attention.gear.origin = lips + Vec3(0.0, -6.0, -7.0);
    poses.pop = poses.play;
    poses.pop.gear = {RotX(-10.0), lips + Vec3(0.0, -1.0, 0.5)};
    poses.pop.headPitch = -6.0;
    return poses;
}

Three ReedPoses(const UpperRig& rig, double length, bool sax, double k)
{
    // The grips come from k for a saxophone and from the length for a clarinet; the other of the
    // two numbers is not read, so BuildItem passes a filler for it. The left hand takes the upper
    // grip, the right the lower.
    const Grip upper = sax ? Grip{Vec3(5.0, 9.0, -21.0) * k, {-0.4, -1.0, 0.0}, {-1.0, 0.0, 0.0}}
                           : Grip{{4.5, 3.5, -length * 0.3}, {-0.6, -1.0, 0.0}, {-1.0, 0.0, 0.0}};
    const Grip lower = sax ? Grip{Vec3(-5.0, 9.0, -38.0) * k, {0.4, -1.0, 0.0}, {1.0, 0.0, 0.0}}
                           : Grip{{-4.5, 3.5, -length * 0.58}, {0.6, -1.0, 0.0}, {1.0, 0.0, 0.0}};
    const Vec3 lips = Lips(rig);
    Three poses{RestingUpper(rig), RestingUpper(rig), RestingUpper(rig)};
    // The right-hand factor acts first: the saxophone is tipped forward and then turned about the
    // vertical. These instruments hang towards -z, so a negative turn about x swings the lower end
    // out in front. The clarinet goes from 38 degrees in play to 78, nearly level, in the pop.
    const Quat playTurn = sax ? RotZ(18.0) * RotX(-12.0) : RotX(-38.0);
    poses.play.gear = {playTurn, lips + Vec3(0.0, -1.0, -0.8)};
    GripWith(poses.play, kLeft, upper, kElbowLeft);
    GripWith(poses.play, kRight, lower, kElbowRight);
    poses.pop = poses.play;
    poses.pop.gear.rotation = sax ? RotZ(18.0) * RotX(-45.0) : RotX(-78.0);
    poses.pop.headPitch = -14.0;
    poses.pop.lean = -5.0;
    // At attention the instrument stands upright in the right hand beside the body.
    const Vec3 shoulder = Shoulder(rig, kRight);
    const Vec3 hand = shoulder + Vec3(-3.0, -24.0, -rig.shape.upperArm + 1.0);
    poses.attention.gear = Place(hand, sax ? RotZ(10.0) : Quat(), lower.at);
    GripWith(poses.attention, kRight, lower, {-0.3, 1.0, -0.4});
    return poses;
}

Three FlutePoses(const UpperRig& rig, double length)
{
    const Grip near{{-9.0, 2.5, -2.5}, {0.0, -0.4, 1.0}, {0.0, -1.0, 0.0}};
    const Grip far{{-length * 0.58, 2.5, -2.5}, {0.0, -0.4, 1.0}, {0.0, 1.0, 0.0}};
    const Vec3 lips = Lips(rig);
    Three poses{RestingUpper(rig), RestingUpper(rig), RestingUpper(rig)};
    // The tube points to the player's right. The turn about z brings its far end somewhat forward,
    // so that the right hand can reach it in front of the shoulder.
    poses.play.gear = {RotZ(14.0) * RotY(-9.0), lips + Vec3(1.0, -1.2, -1.5)};
    GripWith(poses.play, kLeft, near, {0.6, 0.5, -1.0});
    GripWith(poses.play, kRight, far, {-0.6, 0.6, -1.0});
    poses.pop = poses.play;
    poses.pop.gear.rotation = RotZ(14.0) * RotY(-32.0);
    poses.pop.headPitch = -6.0;
    poses.pop.tilt = 5.0;
    // At attention the flute is held upright in the right hand.
    const Vec3 shoulder = Shoulder(rig, kRight);
    const Vec3 hand = shoulder + Vec3(-2.0, -24.0, -rig.shape.upperArm + 1.0);
    poses.attention.gear = Place(hand, RotY(90.0), far.at);
    GripWith(poses.attention, kRight, far, {-0.3, 1.0, -0.4});
    return poses;
}

// Sticks over a drum: both hands palm down in front, the sticks' tips lifted by the given angles.
UpperPose Drumming(const UpperRig& rig, const Placement& drum, double spread, double height, double right,
                   double left)
{
    UpperPose pose = RestingUpper(rig);
    pose.gear = drum;
    // The hands are placed in chest space and not on the gear, so moving the drum does not move
    // them: `height` and `spread` have to be chosen to suit the drum's placement.
    pose.hands[kRight] = FreeHand({-spread, -17.0, height}, {0.15, -1.0, -0.25}, {0.0, 0.0, -1.0}, {-1.0, 0.8, -0.3});
    pose.hands[kLeft] = FreeHand({spread, -17.0, height}, {-0.15, -1.0, -0.25}, {0.0, 0.0, -1.0}, {1.0, 0.8, -0.3});
    pose.sticks[kRight] = RotY(right);
    // The left angle is negated to mirror the motion, so equal numbers lift both tips by the same
    // amount.
    pose.sticks[kLeft] = RotY(-left);
    pose.headPitch = 12.0;
    return pose;
}

struct Clips {
    Animation attention, play, pop;
};

Clips DrumClips(const UpperRig& rig, const Placement& drum, double spread, double height, double sweep)
{
    Clips clips;
    clips.attention = Still(rig, Drumming(rig, drum, spread, height, -8.0, -8.0));
    clips.play = Clip(
        rig,
        [&](double t) {
            // Two strokes a second for each hand, half a stroke apart. At t = 0 the right angle is
            // 18 and the left -14; at t = 0.25 they have changed places. The 16 samples land on
            // both extremes, and the whole number of periods lets the loop close without a jump.
            const double right = -14.0 + 32.0 * (0.5 + 0.5 * std::cos(4.0 * kPi * t));
            const double left = -14.0 + 32.0 * (0.5 - 0.5 * std::cos(4.0 * kPi * t));
            UpperPose pose = Drumming(rig, drum, spread, height, right, left);
            // Both hands drift outwards in the first half of the loop and inwards in the second.
            // The tenors' sweep of 9 takes the spread from 12 to 21 and then to 3, across the
            // outer and inner drums; the snare passes 0 and stays in place.
            pose.hands[kRight].wrist.x -= sweep * std::sin(2.0 * kPi * t);
            pose.hands[kLeft].wrist.x += sweep * std::sin(2.0 * kPi * t);
            return pose;
        },
        1.0, 16, true);
    // The pop starts from the same drumming pose, so the drum stays where it was: the hands rise
    // 28 and move further forward, the sticks go up to 60 degrees, and the head is no longer bent
    // over the drum.
    UpperPose up = Drumming(rig, drum, spread + 2.0, height + 28.0, 60.0, 60.0);
    up.hands[kRight].wrist.y = up.hands[kLeft].wrist.y = -24.0;
    up.headPitch = 0.0;
    clips.pop = Still(rig, up);
    return clips;
}

Clips BassClips(const UpperRig& rig, const Placement& drum, double radius)
{
    auto pose = [&](double right, double left, double lift) {
        UpperPose p = RestingUpper(rig);
        p.gear = drum;
        // The shell is 36 deep and lies across the body, so its heads are 18 from the middle;
        // wrists at 27 leave 9 beside each. The other two coordinates follow the drum's origin and
        // radius, so one pose serves the different sizes.
        const double x = 27.0;
        const double y = drum.origin.y + radius * 0.35;
        const double z = drum.origin.z - 4.0 + lift;
        p.hands[kRight] = FreeHand({-x, y, z}, {0.0, -1.0, 0.2}, {1.0, 0.0, 0.0}, {-1.0, 0.6, -0.6});
        p.hands[kLeft] = FreeHand({x, y, z}, {0.0, -1.0, 0.2}, {-1.0, 0.0, 0.0}, {1.0, 0.6, -0.6});
        // Unlike the sticks over a drum, the mallets turn about the side-to-side axis, which is
        // alike for both hands, so no sign is changed.
        p.sticks[kRight] = RotX(right);
        p.sticks[kLeft] = RotX(left);
        p.headPitch = 4.0;
        return p;
    };
    Clips clips;
    clips.attention = Still(rig, pose(-10.0, -10.0, 0.0));
    clips.play = Clip(
        rig,
        [&](double t) {
            return pose(-22.0 + 28.0 * (0.5 + 0.5 * std::cos(4.0 * kPi * t)),
                        -22.0 + 28.0 * (0.5 - 0.5 * std::cos(4.0 * kPi * t)), 0.0);
        },
        1.0, 16, true);
    clips.pop = Still(rig, pose(40.0, 40.0, 22.0));
    return clips;
}

Clips CymbalClips(const UpperRig& rig)
{
    auto pose = [&](double apart, double height, double turn) {
        UpperPose p = RestingUpper(rig);
        // The palm starts out facing the other hand and is turned about the vertical by opposite
        // angles on the two sides, so the plates open towards the front: at 20 degrees the right
        // palm points about (0.94, -0.34, 0).
        p.hands[kRight] = FreeHand({-apart, -24.0, height}, {0.0, -0.3, -1.0}, Quat::Axis({0, 0, 1}, -turn).Rotate({1.0, 0.0, 0.0}),
                                   {-1.0, 0.5, -0.4});
        p.hands[kLeft] = FreeHand({apart, -24.0, height}, {0.0, -0.3, -1.0}, Quat::Axis({0, 0, 1}, turn).Rotate({-1.0, 0.0, 0.0}),
                                  {1.0, 0.5, -0.4});
        return p;
    };
    Clips clips;
    clips.attention = Still(rig, pose(9.0, 112.0, 0.0));
    clips.play = Clip(
        rig,
        [&](double t) {
            // Closed at t = 0 and 0.5, fully open at 0.25 and 0.75: two crashes a second. Each
            // wrist moves between 7.5 and 23.5 from the midline, rising by 10 and turning 20
            // degrees as the plates part.
            const double open = 0.5 - 0.5 * std::cos(4.0 * kPi * t);
            return pose(7.5 + 16.0 * open, 116.0 + 10.0 * open, 20.0 * open);
        },
        1.0, 16, true);
    UpperPose up = pose(24.0, 170.0, 70.0);
    // With the fingers up and the palms turned by 70 degrees, the insides of the plates face
    // mostly forward.
    up.hands[kRight].fingers = up.hands[kLeft].fingers = {0.0, -0.2, 1.0};
    up.headPitch = -10.0;
    clips.pop = Still(rig, up);
    return clips;
}

// ---- the colour guard -----------------------------------------------------------------------------------------

// Sally's equipment in its set position and through its moves. `at(t)` places the item; the hands hold their
// grips unless let go.
struct GuardPose {
    Placement item;
    // While a hand holds, its free pose below is not read. A move that lets go must fill it in, or
    // the hand gets the default hold.
    bool rightHolds = true, leftHolds = true;
    Hold rightFree, leftFree;
};

Animation GuardClip(const UpperRig& rig, const std::function<GuardPose(double)>& at, const Grip& right,
                    const Grip& left, double duration, bool loop)
{
    // Twelve samples a second, cut to a whole number and at least 2: the toss of 2.2 seconds gets
    // 26, the moves of 1.6 seconds get 19. Changes shorter than about a twelfth of a second fall
    // between the keys.
    const int samples = std::max(2, static_cast<int>(duration * 12.0));
    return Clip(
        rig,
        [&](double t) {
            // The captures by reference are sound because Clip calls the function for its samples
            // before it returns and does not keep it.
            const GuardPose g = at(t);
            UpperPose pose = RestingUpper(rig);
            pose.gear = g.item;
            if (g.rightHolds)
                GripWith(pose, kRight, right, {-1.0, 0.6, -0.5});
            else
                pose.hands[kRight] = g.rightFree;
            if (g.leftHolds)
                GripWith(pose, kLeft, left, {1.0, 0.6, -0.5});
            else
                pose.hands[kLeft] = g.leftFree;
            return pose;
        },
        duration, samples, loop);
}

Placement Blend(const Placement& a, const Placement& b, double s)
{
    // The origin of the item goes in a straight line while the rotation turns along its own arc,
    // so it is the origin, not the gripped point, that moves evenly.
    return {Slerp(a.rotation, b.rotation, s), Lerp(a.origin, b.origin, s)};
}

struct GuardMove {
    std::string name;
    bool repeat;
    double duration;
    // Takes the fraction of the move done, 0 to 1. The function is called after GuardMoves has
    // returned, so the lambdas there capture by value; a reference to a parameter or a local would
    // be left dangling.
    std::function<GuardPose(double)> at;
};

// The moves of one guard item: set (a slow sway), spin, toss and two of its own.
std::vector<GuardMove> GuardMoves(const Carry carry, const Placement& set, const Vec3& gripLocal, const Hold& outRight,
                                  const Hold& outLeft)
{
    // The item turned by `angle` about the front-to-back axis, spinning round the right hand's grip at `hand`.
    auto spunAbout = [=](const Vec3& hand, double angle) {
        // The turn is applied after the set rotation, so it runs about the figure's front-to-back
        // axis however the item is tilted in its set position.
        const Quat turn = RotY(angle) * set.rotation;
        return Place(hand, turn, gripLocal);
    };
    // The gripped point at the set, from which the moves measure their paths. For the flag, (-13,
    // -17, 4) plus the grip (-3, 2, 118) gives (-16, -15, 122).
    const Vec3 setGrip = set.Apply(gripLocal);
    std::vector<GuardMove> moves;
    moves.push_back({"Set", true, 1.0, [=](double t) {
                         GuardPose g;
                         // A whole period of the sine, 2 degrees to either side, ends where it
                         // began, so this loop has no seam.
                         g.item = Place(setGrip, RotY(2.0 * std::sin(2.0 * kPi * t)) * set.rotation, gripLocal);
                         return g;
                     }});
    moves.push_back({"Spin", false, 2.0, [=](double t) {
                         const Vec3 front = setGrip + Vec3(6.0, -14.0, 4.0);
                         // Rises from 0 to 1 over the first 0.15 of the move, stays there, and
                         // falls back over the last 0.15; the hand goes out to the front and
                         // returns with it.
                         const double lift = Ease(t / 0.15) * (1.0 - Ease((t - 0.85) / 0.15));
                         const Vec3 hand = Lerp(setGrip, front, lift);
                         GuardPose g;
                         // The full turn falls within 0.15 to 0.85, while the item is out in
                         // front. It ends at -360 degrees, the same attitude as at the start. The
                         // left hand lets go at 0.12, before the turn starts, and takes hold after
                         // 0.9, when it is over.
                         g.item = spunAbout(hand, -360.0 * Ease((t - 0.15) / 0.7));
                         g.leftHolds = t < 0.12 || t > 0.9;
                         g.leftFree = outLeft;
                         return g;
                     }});
    moves.push_back({"Toss", false, 2.2, [=](double t) {
                         GuardPose g;
                         // The height of the throw: zero until 0.3, highest at 0.525, zero again
                         // from 0.75. The tests are needed because the sine would go negative
                         // outside that window and pull the item below the hand.
                         const double up = t < 0.3 ? 0.0 : (t > 0.75 ? 0.0 : std::sin(kPi * (t - 0.3) / 0.45));
                         const Vec3 hand = setGrip + Vec3(4.0, -8.0, 18.0 * Ease(t / 0.3) * (1.0 - Ease((t - 0.75) / 0.25)));
                         // The full turn takes exactly the time in the air, so the item comes back
                         // to the hand in the attitude in which it left.
                         const Quat turn = RotY(-360.0 * Ease((t - 0.3) / 0.45)) * set.rotation;
                         g.item = Place(hand + Vec3(0.0, -6.0 * up, 95.0 * up), turn, gripLocal);
                         // The same limits as in the throw above, 0.66 to 1.65 seconds of the 2.2.
                         // They must be changed together, or the hand would follow the flying
                         // item. The left hand lets go a little earlier and catches later.
                         g.rightHolds = t < 0.3 || t > 0.75;
                         g.leftHolds = t < 0.25 || t > 0.85;
                         g.rightFree = outRight;
                         // Raises the copy in this pose and leaves the shared free hold as it was:
                         // the open hands wait at z 147 instead of 122.
                         g.rightFree.wrist.z += 25.0;
                         g.leftFree = outLeft;
                         g.leftFree.wrist.z += 25.0;
                         return g;
                     }});
    if (carry == Carry::Flag) {
        moves.push_back({"Swing", false, 1.6, [=](double t) {
                             GuardPose g;
                             // One swing to each side: the eased time runs the sine through a
                             // whole period, so the angle goes to 55, through 0 to -55 and back,
                             // slow at both ends. The shift of the hand follows a half period and
                             // is also zero at both ends.
                             const double a = 55.0 * std::sin(2.0 * kPi * Ease(t));
                             g.item = Place(setGrip + Vec3(4.0, -6.0, 0.0) * std::sin(kPi * t), RotY(a) * set.rotation,
                                            gripLocal);
                             return g;
                         }});
        moves.push_back({"Present", false, 1.6, [=](double t) {
                             GuardPose g;
                             // Goes from 0 to 1 at the middle and back to 0, so the blend starts
                             // and ends at the set position. The moves below that use it work the
                             // same way.
                             const double s = std::sin(kPi * Ease(t));
                             g.item = Blend(set, spunAbout(setGrip + Vec3(14.0, -14.0, 4.0), -90.0), s);
                             return g;
                         }});
    } else {
        moves.push_back({"Present", false, 1.6, [=](double t) {
                             GuardPose g;
                             const double s = std::sin(kPi * Ease(t));
                             g.item = Blend(set, Place(setGrip + Vec3(12.0, -14.0, 8.0), Quat(), gripLocal), s);
                             return g;
                         }});
        moves.push_back({carry == Carry::Saber ? "Salute" : "Shoulder", false, 1.6, [=](double t) {
                             GuardPose g;
                             const double s = std::sin(kPi * Ease(t));
                             // These turns stand for the item's full attitude at the height of the
                             // move; the set rotation is not multiplied in, as Blend already
                             // starts from it.
                             const Quat turn = carry == Carry::Saber ? RotX(35.0) : RotX(60.0) * RotY(-20.0);
                             g.item = Blend(set, Place(setGrip + Vec3(2.0, -6.0, 22.0), turn, gripLocal), s);
                             // The saber is saluted with one hand, so the left hangs at the side
                             // throughout; the rifle stays in both hands.
                             g.leftHolds = carry != Carry::Saber;
                             g.leftFree = HangingHand(SallyUpper(), kLeft);
                             return g;
                         }});
    }
    return moves;
}

ItemModel GuardItem(const Item& item, const std::string& prefix)
{
    const UpperRig& rig = SallyUpper();
    const Influences g = Rigid(rig.gear);
    // The meshes are built about the item's origin, but a skinned mesh holds its vertices in rest
    // model space. Shifting them by the gear bone's rest position makes the item's origin fall on
    // the bone, so that a pose's gear placement is the item's placement.
    const Vec3 rest = RestOf(rig, rig.gear);
    ItemModel model;
    Grip right, left;
    Placement set;
    if (item.carry == Carry::Flag) {
        // Two meshes, one with the cloth flying and one with it hanging, share the same pole,
        // grips and moves. The shift has to reach both submeshes, pole and cloth.
        for (bool flying : {true, false}) {
            Mesh mesh;
            FlagMesh(mesh, flying);
            for (Submesh& sub : mesh.submeshes)
                Offset(sub, 0, rest);
            model.meshes.push_back({flying ? "guardFlag_mesh.xmf" : "guardFlagDown_mesh.xmf", mesh});
        }
        right = {{-3.0, 2.0, 118.0}, {0.5, -1.0, 0.0}, {1.0, 0.0, 0.0}};
        left = {{3.0, 2.0, 98.0}, {-0.5, -1.0, 0.0}, {-1.0, 0.0, 0.0}};
        set = {Quat(), {-13.0, -17.0, 4.0}};
    } else if (item.carry == Carry::Rifle) {
        Mesh mesh;
        RifleMesh(mesh.Thread(item.id), g);
        Offset(mesh.submeshes[0], 0, rest);
        model.meshes.push_back({item.name + "_mesh.xmf", mesh});
        right = {{-2.5, 2.0, 24.0}, {0.6, -1.0, 0.0}, {1.0, 0.0, 0.0}};
        left = {{2.5, 1.0, 58.0}, {-0.6, -1.0, 0.0}, {-1.0, 0.0, 0.0}};
        // The set is given by where the right grip should be, so the tilt can be changed without
        // moving the hand off its place. The saber below is set the same way; the flag gives its
        // foot instead.
        set = Place({-10.0, -20.0, 104.0}, RotY(-28.0) * RotX(8.0), right.at);
    } else {
        Mesh mesh;
        SaberMesh(mesh.Thread(item.id), g);
        Offset(mesh.submeshes[0], 0, rest);
        model.meshes.push_back({item.name + "_mesh.xmf", mesh});
        right = {{-1.5, 2.0, 0.0}, {0.6, -1.0, 0.0}, {1.0, 0.0, 0.0}};
        left = {{1.5, 2.0, -2.0}, {-0.6, -1.0, 0.0}, {-1.0, 0.0, 0.0}};
        set = Place({-16.0, -20.0, 108.0}, RotX(10.0), right.at);
    }
    // Where the hands go when a move lets go: out to the sides at z 122 with the palms down, the
    // same for the three kinds of item.
    const Hold outRight = FreeHand({-42.0, -12.0, 122.0}, {-1.0, -0.2, 0.3}, {0.0, 0.0, -1.0}, {-0.2, 1.0, -0.5});
    const Hold outLeft = FreeHand({42.0, -12.0, 122.0}, {1.0, -0.2, 0.3}, {0.0, 0.0, -1.0}, {0.2, 1.0, -0.5});
    for (const GuardMove& move : GuardMoves(item.carry, set, right.at, outRight, outLeft)) {
        // The prefix and the move's name form the file name: "guardRifle" and "Toss" give
        // guardRifleToss_animation.xaf. Renaming a move therefore renames its file.
        const std::string file = prefix + move.name + "_animation.xaf";
        model.animations.push_back({move.name, file, move.repeat, move.repeat ? 0.3 : 0.15,
                                    GuardClip(rig, move.at, right, left, move.duration, move.repeat)});
    }
    return model;
}

} // namespace

Animation StandingUpper(const UpperRig& rig)
{
    return Still(rig, RestingUpper(rig));
}

Mesh EmptyHandsMesh(const UpperRig& rig, int thread)
{
    // A speck inside the hand's grip, far below a pixel: what a figure shows of "no item".
    Mesh mesh;
    // Placed straight at the gear bone's rest position, so unlike the items it needs no shift.
    Sphere(mesh.Thread(thread), {Quat(), RestOf(rig, rig.gear)}, {0.05, 0.05, 0.05}, 2, 3, Rigid(rig.gear));
    return mesh;
}

const std::vector<Item>& Items()
{
    // Built at the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const std::vector<Item> items = [] {
        const Material brass = Plain(214, 168, 62, 0.9);
        const Material silver = Plain(206, 208, 214, 0.9);
        const Material ebony = Plain(34, 32, 36, 0.6);
        const Material lacquer = Plain(198, 150, 52, 0.8);
        const Material snare = Plain(36, 74, 164, 0.6);
        const Material tenors = Plain(36, 74, 164, 0.6);
        const Material bass = Plain(236, 236, 240, 0.4);
        const Material bronze = Plain(202, 160, 74, 0.9);
        const Material flag = Plain(200, 56, 66, 0.1);
        const Material rifle = Plain(242, 242, 238, 0.3);
        // The first number is the item's id and also the material thread of its mesh. What the
        // last number, the size, means depends on the carry: a length for horns, trombones,
        // clarinets and flutes, the bell's rim for tuba and sousaphone, a scale for saxophones,
        // and inches across for snare, bass drums and cymbals.
        return std::vector<Item>{
            {1801, "snare", "Percussion", "Marching", 0.36, 0.36, Carry::Snare, 14.0, snare},
            {1802, "tenorDrums", "Percussion", "Marching", 0.6, 0.4, Carry::Tenors, 13.0, tenors},
            {1810, "bass18", "Percussion", "Marching", 0.45, 0.45, Carry::Bass, 18.0, bass},
            {1811, "bass20", "Percussion", "Marching", 0.5, 0.5, Carry::Bass, 20.0, bass},
            {1812, "bass22", "Percussion", "Marching", 0.55, 0.55, Carry::Bass, 22.0, bass},
            {1813, "bass24", "Percussion", "Marching", 0.6, 0.6, Carry::Bass, 24.0, bass},
            {1814, "bass26", "Percussion", "Marching", 0.65, 0.65, Carry::Bass, 26.0, bass},
            {1815, "bass28", "Percussion", "Marching", 0.7, 0.7, Carry::Bass, 28.0, bass},
            {1816, "bass30", "Percussion", "Marching", 0.75, 0.75, Carry::Bass, 30.0, bass},
            {1817, "bass32", "Percussion", "Marching", 0.8, 0.8, Carry::Bass, 32.0, bass},
            {1820, "cymbal", "Percussion", "Marching", 0.5, 0.5, Carry::Cymbals, 18.0, bronze},
            {1901, "trumpet", "Winds", "Brass", 0.5, 0.16, Carry::Horn, 48.0, brass},
            {1902, "mellophone", "Winds", "Brass", 0.55, 0.25, Carry::Horn, 46.0, brass},
            {1903, "baritone", "Winds", "Brass", 0.6, 0.3, Carry::Horn, 58.0, silver},
            {1904, "tenorTrombone", "Winds", "Brass", 0.9, 0.16, Carry::Trombone, 64.0, brass},
            {1905, "trombone", "Winds", "Brass", 0.9, 0.16, Carry::Trombone, 60.0, brass},
            {1906, "tuba", "Winds", "Brass", 0.8, 0.55, Carry::Tuba, 24.0, silver},
            {1907, "sousaphone", "Winds", "Brass", 0.9, 0.9, Carry::Sousaphone, 30.0, brass},
            {1908, "euphonium", "Winds", "Brass", 0.6, 0.3, Carry::Horn, 52.0, silver},
            {1910, "flugel", "Winds", "Brass", 0.5, 0.2, Carry::Horn, 42.0, lacquer},
            {1930, "clarinet", "Winds", "Woodwinds", 0.55, 0.08, Carry::Clarinet, 66.0, ebony},
            {1931, "bassClarinet", "Winds", "Woodwinds", 0.8, 0.16, Carry::Clarinet, 96.0, ebony},
            {1940, "flute", "Winds", "Woodwinds", 0.55, 0.05, Carry::Flute, 67.0, silver},
            {1961, "altoSax", "Winds", "Woodwinds", 0.55, 0.2, Carry::Saxophone, 1.0, lacquer},
            {1962, "tenorSax", "Winds", "Woodwinds", 0.65, 0.22, Carry::Saxophone, 1.25, lacquer},
            {1963, "baritoneSax", "Winds", "Woodwinds", 0.8, 0.3, Carry::Saxophone, 1.6, lacquer},
            {1980, "piccolo", "Winds", "Woodwinds", 0.3, 0.04, Carry::Flute, 32.0, silver},
            {2001, "Flag", "Guard", "Flags", 0.6, 0.45, Carry::Flag, 180.0, flag},
            {2030, "Rifle", "Guard", "Weapons", 0.8, 0.1, Carry::Rifle, 100.0, rifle},
            {2040, "Saber", "Guard", "Weapons", 0.75, 0.05, Carry::Saber, 90.0, silver},
        };
    }();
    return items;
}

ItemModel BuildItem(const Item& item)
{
    if (Carrier(item) == Figure::Sally)
        return GuardItem(item, item.carry == Carry::Flag ? "guardFlag" : "guard" + item.name);

    const UpperRig& rig = JamesUpper();
    const Influences g = Rigid(rig.gear);
    const Vec3 rest = RestOf(rig, rig.gear);
    ItemModel model;
    Mesh mesh;
    // This reference is filled in the branches below. The mesh is copied into the model after the
    // switch, so whatever is added to it must be added before that.
    Submesh& s = mesh.Thread(item.id);
    Three poses{RestingUpper(rig), RestingUpper(rig), RestingUpper(rig)};
    Clips clips;
    // Set by the percussion branches, which make their clips themselves. The others fill in three
    // poses, and the clips are made from those after the switch.
    bool posed = false;
    const double size = item.size;
    switch (item.carry) {
    case Carry::Horn: {
        // The rim is chosen by name, and 6.2, the trumpet's, is what a horn with a name not listed
        // here gets.
        const double rim = item.name == "mellophone" ? 13.0 : item.name == "baritone" ? 11.5
                         : item.name == "euphonium"  ? 12.5 : item.name == "flugel" ? 8.0 : 6.2;
        HornMesh(s, size, rim, g);
        poses = HornPoses(rig, size, false);
        break;
    }
    case Carry::Trombone:
        TromboneMesh(s, size, g);
        poses = HornPoses(rig, size, true);
        break;
    case Carry::Tuba:
        TubaMesh(s, size, g);
        poses = TubaPoses(rig, false);
        break;
    case Carry::Sousaphone:
        SousaphoneMesh(s, size, g);
        poses = TubaPoses(rig, true);
        break;
    case Carry::Clarinet:
        // Clarinets longer than 80 get the wide, curved bell: the bass clarinet at 96 does, the
        // clarinet at 66 does not.
        ClarinetMesh(s, size, size > 80.0 ? 6.5 : 3.6, size > 80.0, g);
        poses = ReedPoses(rig, size, false, 1.0);
        break;
    case Carry::Saxophone:
        SaxMesh(s, size, g);
        poses = ReedPoses(rig, 0.0, true, size);
        break;
    case Carry::Flute:
        FluteMesh(s, size, g);
        poses = FlutePoses(rig, size);
        break;
    case Carry::Snare: {
        const double radius = size * kInch / 2.0;
        DrumShell(s, {}, radius, 15.0, g);
        // The shift must come before the sticks are added: the drum is built about its own origin
        // and needs it, while the sticks are already in rest model space and would be moved out of
        // the hands.
        Offset(s, 0, rest);
        for (int side = 0; side < 2; ++side)
            Stick(s, rig, side, 38.0, 0.8);
        const Placement drum{RotX(-9.0), {0.0, -30.0, 99.0}};
        clips = DrumClips(rig, drum, 9.0, 112.0, 0.0);
        posed = true;
        break;
    }
    case Carry::Tenors: {
        const struct {
            // Each drum's diameter in inches, then its place and depth in model units, about the
            // middle of the set. The 14 and 13 inch drums lie side by side, the 12 and 10 further
            // out and nearer the body, the 6 in front.
            double inches, x, y, depth;
        } drums[] = {{14.0, -18.0, -12.0, 14.0}, {13.0, 17.0, -12.0, 14.0}, {12.0, -29.0, 14.0, 13.0},
                     {10.0, 27.0, 14.0, 12.0},   {6.0, 0.0, -34.0, 10.0}};
        for (const auto& d : drums)
            DrumShell(s, {Quat(), {d.x, d.y, 0.0}}, d.inches * kInch / 2.0, d.depth, g);
        Offset(s, 0, rest);
        for (int side = 0; side < 2; ++side)
            Stick(s, rig, side, 38.0, 1.0);
        const Placement drum{RotX(-6.0), {0.0, -34.0, 97.0}};
        clips = DrumClips(rig, drum, 12.0, 111.0, 9.0);
        posed = true;
        break;
    }
    case Carry::Bass: {
        const double radius = size * kInch / 2.0;
        DrumShell(s, {RotY(90.0), {}}, radius, 36.0, g);
        Offset(s, 0, rest);
        for (int side = 0; side < 2; ++side)
            Stick(s, rig, side, 30.0, 3.2);
        // The origin moves forward by the radius, so the back of the shell stays 14 in front of
        // the body line for every size: at 32 inches the radius is 40.64 and the origin's y is
        // -54.64. Larger drums also ride a quarter of their radius higher.
        const Placement drum{Quat(), {0.0, -14.0 - radius, 106.0 + radius * 0.25}};
        clips = BassClips(rig, drum, radius);
        posed = true;
        break;
    }
    case Carry::Cymbals: {
        // The left plate becomes a mesh of its own, while the right goes into the mesh named after
        // the item. Both use the same material thread.
        Mesh left;
        Plate(left.Thread(item.id), rig, kLeft, size * kInch / 2.0);
        Plate(s, rig, kRight, size * kInch / 2.0);
        model.meshes.push_back({"cymbalLeft18_mesh.xmf", left});
        clips = CymbalClips(rig);
        posed = true;
        break;
    }
    default:
        break;
    }
    // The drums were shifted before their sticks were added, and the plates are built in place on
    // the hands. A further shift would move them off their bones, so a new carry has to be put on
    // the right side of this test.
    if (item.carry != Carry::Snare && item.carry != Carry::Tenors && item.carry != Carry::Bass &&
        item.carry != Carry::Cymbals)
        Offset(s, 0, rest);
    model.meshes.push_back({item.name + "_mesh.xmf", mesh});
    if (!posed) {
        clips.attention = Still(rig, poses.attention);
        clips.play = Clip(
            rig,
            [&](double t) {
                // Playing: the horn rides gently with the breath of the music.
                UpperPose pose = poses.play;
                // The turn is about the gear's origin, so the mouthpiece stays at the lips while
                // the far end rides up and down. The 4 samples fall on 0, 1.2, 0 and -1.2 degrees,
                // which catches both peaks of the sine.
                pose.gear.rotation = RotX(1.2 * std::sin(2.0 * kPi * t)) * pose.gear.rotation;
                return pose;
            },
            1.0, 4, true);
        clips.pop = Still(rig, poses.pop);
    }
    // The three names are the same for the items built here, and the file name puts the item's
    // name in front: trumpetAttention_animation.xaf.
    model.animations.push_back({"Attention", item.name + "Attention_animation.xaf", true, 0.25, clips.attention});
    model.animations.push_back({"Play", item.name + "Play_animation.xaf", true, 0.25, clips.play});
    model.animations.push_back({"Pop", item.name + "Pop_animation.xaf", true, 0.25, clips.pop});
    return model;
}

} // namespace kit

/*
 * Builds the two figures out of lofted rings, boxes, spheres and cylinders, each weighted to bones
 * of the shared lower rig or of the figure's own upper rig. The public functions pick a figure's
 * numbers and hand them to builders that both figures share, so the figures differ in proportions
 * and extras rather than in construction. Each piece goes into the submesh that Mesh::Thread
 * returns for its region id, and the same ids tie accessories and base materials to the geometry.
 * Throughout, z is up, the face looks towards -y and the right side has negative x.
 */
#include "Body.h"

#include "Kit.h"
#include "MeshBuilder.h"
#include "Rigs.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// The frame goes with the order of the rings: kUp for lists that start at the lowest z, kDown for
// lists that start at the highest. Turning a list round means changing its frame as well.
const Mat3 kUp = FrameAlong({0.0, 0.0, -1.0}, {1.0, 0.0, 0.0});
const Mat3 kDown = FrameAlong({0.0, 0.0, 1.0}, {1.0, 0.0, 0.0});

Ring MakeRing(const Vec3& centre, double rx, double ry, const Influences& influences, const Mat3& frame)
{
    Ring ring;
    ring.centre = centre;
    ring.rx = rx;
    ring.ry = ry;
    ring.influences = influences;
    ring.frame = frame;
    return ring;
}

// Gives the faces added from `firstFace` on a back side too (for open cloth seen from inside).
void DoubleSided(Submesh& sub, std::size_t firstVertex, std::size_t firstFace)
{
    // Both sizes are taken before anything is added, because the loops below grow the same vectors
    // and would otherwise go on to copy their own copies.
    const std::size_t vertices = sub.vertices.size();
    const std::size_t faces = sub.faces.size();
    // A vertex at index i gets its copy at i + shift. With firstVertex 10 and 74 vertices the
    // shift is 64, so vertex 10 is copied to 74. This holds only if the faces from firstFace on
    // use no vertex before firstVertex.
    const int shift = static_cast<int>(vertices - firstVertex);
    for (std::size_t i = firstVertex; i < vertices; ++i) {
        // A copy rather than a reference, since push_back may move the vector's storage. It also
        // carries the bone influences and texture coordinates over to the back side.
        Vertex back = sub.vertices[i];
        // A hair inside, so that the two sides never fight over the same depth.
        back.position += back.normal.Normalized() * -0.25;
        back.normal = -back.normal;
        sub.vertices.push_back(back);
    }
    for (std::size_t f = firstFace; f < faces; ++f) {
        const auto face = sub.faces[f];
        // Swapping the last two corners reverses the winding, so the copy faces the other way, in
        // line with its negated normal.
        sub.AddFace(face[0] + shift, face[2] + shift, face[1] + shift);
    }
}

// Base radii that AddLegs scales ring by ring. BottomMesh fills them by position, so reordering
// the fields would silently give the numbers other meanings.
struct LegShape {
    double hipRx, hipRy;   // hips
    double thigh, knee, calf, ankle;  // radii down the leg
    double footHalfWidth;
};

void AddLegs(Mesh& mesh, const LegShape& shape, bool spats)
{
    const LowerRig& rig = Legs();
    Submesh& legs = mesh.Thread(kLegs);
    // The hips are a closed piece of their own, moved by the pelvis alone. Each leg's first ring,
    // at z 94, lies within their span of 85 to 101, which covers the joint when a thigh swings.
    Loft(legs,
         {MakeRing({0.0, 0.0, 85.0}, shape.hipRx * 0.78, shape.hipRy * 0.8, Rigid(rig.pelvis), kUp),
          MakeRing({0.0, 0.2, 93.0}, shape.hipRx, shape.hipRy, Rigid(rig.pelvis), kUp),
          MakeRing({0.0, 0.0, 101.0}, shape.hipRx * 0.95, shape.hipRy * 0.95, Rigid(rig.pelvis), kUp)},
         14, true, true);
    for (int side = 0; side < 2; ++side) {
        const double x = side == kRight ? -9.0 : 9.0;
        const int thigh = rig.thigh[side], shin = rig.shin[side], foot = rig.foot[side];
        // The third argument of Blend is the share of the second bone. Around the knee at z 50 the
        // shin's share rises from 0.15 to 0.5 to 0.85 over ten units, so the bend is spread over
        // three rings instead of creasing at one. The rings must stay in order from hip to ankle.
        Loft(legs,
             {MakeRing({x * 0.97, 0.0, 94.0}, shape.thigh * 1.05, shape.thigh * 1.05, Blend(rig.pelvis, thigh, 0.5), kDown),
              MakeRing({x, 0.0, 84.0}, shape.thigh, shape.thigh * 1.04, Rigid(thigh), kDown),
              MakeRing({x, 0.0, 68.0}, shape.thigh * 0.85, shape.thigh * 0.88, Rigid(thigh), kDown),
              MakeRing({x * 0.97, -0.3, 55.0}, shape.knee * 1.03, shape.knee * 1.05, Blend(thigh, shin, 0.15), kDown),
              MakeRing({x * 0.97, -0.5, 50.0}, shape.knee, shape.knee * 1.05, Blend(thigh, shin, 0.5), kDown),
              MakeRing({x * 0.97, -0.2, 45.0}, shape.knee * 1.02, shape.knee * 1.08, Blend(thigh, shin, 0.85), kDown),
              MakeRing({x, 0.6, 37.0}, shape.calf, shape.calf * 1.1, Rigid(shin), kDown),
              MakeRing({x, 0.3, 24.0}, shape.calf * 0.82, shape.calf * 0.86, Rigid(shin), kDown),
              MakeRing({x, 0.0, 11.0}, shape.ankle, shape.ankle * 1.05, Blend(shin, foot, 0.4), kDown)},
             10, false, true);

        Submesh& shoes = mesh.Thread(kShoes);
        const double w = shape.footHalfWidth;
        // The sizes are half extents, so a centre height equal to the half height puts the sole at
        // z 0. This box ends at y -13, and the toe box, from -12.9 to -20.1, overlaps it by 0.1
        // and follows the toe bone so that the shoe can bend.
        TaperedBox(shoes, {Quat(), {x, -3.5, 4.2}}, {w, 9.5, 4.2}, 0.85, 0.75, Rigid(foot));
        TaperedBox(shoes, {Quat(), {x, -16.5, 2.6}}, {w * 0.92, 3.6, 2.6}, 0.8, 0.8, Rigid(rig.toe[side]));
        if (spats) {
            Submesh& extra = mesh.Thread(kLegsExtra);
            // Runs from z 3 to 15, wide enough below to cover the shoe's width and narrowing to
            // just outside the ankle. For James the radii are 5.5 and 4.6.
            Cylinder(extra, {Quat(), {x, 0.2, 3.0}}, w * 1.25, shape.ankle * 1.15, 12.0, 10, Blend(foot, shin, 0.25));
        }
    }
}

// Sally's skirt: flared from the waist, pulled by the thighs towards its hem.
void AddSkirt(Mesh& mesh)
{
    const LowerRig& rig = Legs();
    Submesh& skirt = mesh.Thread(kLegsExtra);
    // Marks where the skirt begins, so that the weighting and the back side below touch only what
    // this function adds.
    const std::size_t firstVertex = skirt.vertices.size();
    const std::size_t firstFace = skirt.faces.size();
    Loft(skirt,
         {MakeRing({0.0, 0.0, 104.0}, 14.0, 10.2, Rigid(rig.pelvis), kDown),
          MakeRing({0.0, 0.3, 97.0}, 17.5, 13.0, Rigid(rig.pelvis), kDown),
          MakeRing({0.0, 0.6, 87.0}, 22.5, 18.5, Rigid(rig.pelvis), kDown),
          MakeRing({0.0, 0.8, 79.0}, 25.5, 21.5, Rigid(rig.pelvis), kDown)},
         16, false, false);
    // The pelvis weights given to the rings are replaced here, vertex by vertex. A thigh's pull
    // grows with depth, from 0 at z 100 to 1 at the hem's 79, and with distance from the middle,
    // reaching its full value at 22 units.
    for (std::size_t i = firstVertex; i < skirt.vertices.size(); ++i) {
        Vertex& v = skirt.vertices[i];
        const double depth = std::clamp((100.0 - v.position.z) / 21.0, 0.0, 1.0);
        const double side = std::clamp(v.position.x / 22.0, -1.0, 1.0);
        // Right is negative x, so at most one of the two shares is above zero. At the hem, x 11
        // gives the left thigh 0.275 and the pelvis 0.725; beyond 22 the thigh gets 0.55 and the
        // pelvis keeps 0.45.
        const double right = 0.55 * depth * std::max(0.0, -side);
        const double left = 0.55 * depth * std::max(0.0, side);
        // The pelvis takes whatever the thighs leave, which keeps the sum of the weights at 1.
        v.influences = {{rig.pelvis, 1.0 - right - left}};
        // Zero shares are left out, so vertices on the centre line or above z 100 carry a single
        // influence.
        if (right > 0.0)
            v.influences.push_back({rig.thigh[kRight], right});
        if (left > 0.0)
            v.influences.push_back({rig.thigh[kLeft], left});
    }
    // Has to come after the weighting, because the back side copies its influences from the front;
    // otherwise the two sides would part as the legs move.
    DoubleSided(skirt, firstVertex, firstFace);
}

// The torso rows and the head centre are absolute positions in the figure's space, while the arms
// and neck take theirs from the rig. The rows must run from low to high z, as AddTop lofts them
// with kUp.
struct TopShape {
    std::vector<std::array<double, 4>> torso;  // z, rx, ry, weight of the chest (0 pelvis/spine side)
    double shoulderBall;
    double sleeveTop, sleeveElbow, sleeveWrist;
    double handScale;
    double neckRadius;
    Vec3 headCentre, headRadii;
    double hairEnd, hairTilt;
    bool bun;
};

// Joins a rig and a shape that must belong to the same figure: moving a bone moves the arm or neck
// built on it, but not the torso or skull, whose places come from the shape.
void AddTop(Mesh& mesh, const UpperRig& rig, const TopShape& shape)
{
    const UpperShape& u = rig.shape;
    const Skeleton& s = rig.skeleton;
    auto at = [&](int bone) { return s.bones[static_cast<std::size_t>(bone)].position; };

    Submesh& torso = mesh.Thread(kTorso);
    std::vector<Ring> rings;
    for (const auto& r : shape.torso) {
        const double z = r[0];
        Influences influences;
        // Height decides before the weight column does: a row below z 100 follows the pelvis
        // whatever its fourth value. For James, 95 goes to the pelvis, 103 to the spine, 114 half
        // to the chest and 126 upwards wholly to the chest.
        if (z < 100.0)
            influences = Rigid(rig.pelvis);
        else if (r[3] <= 0.0)
            influences = Rigid(rig.spine);
        else if (r[3] >= 1.0)
            influences = Rigid(rig.chest);
        else
            influences = Blend(rig.spine, rig.chest, r[3]);
        rings.push_back(MakeRing({0.0, 0.0, z}, r[1], r[2], influences, kUp));
    }
    Loft(torso, rings, 14, true, true);

    for (int side = 0; side < 2; ++side) {
        const Vec3 shoulder = at(rig.arm[side]);
        const Vec3 elbow = at(rig.forearm[side]);
        const Vec3 wrist = at(rig.hand[side]);
        // A ball shared equally by chest and arm fills the gap between torso and sleeve when the
        // arm is raised.
        Sphere(torso, {Quat(), shoulder + Vec3(0.0, 0.0, 0.5)}, {shape.shoulderBall, shape.shoulderBall * 0.95, shape.shoulderBall * 0.9},
               5, 10, Blend(rig.chest, rig.arm[side], 0.5));

        Submesh& sleeves = mesh.Thread(kSleeves);
        const int arm = rig.arm[side], fore = rig.forearm[side], hand = rig.hand[side];
        const double x = shoulder.x;
        // All rings take the shoulder's x, and only heights are read from the elbow and wrist, so
        // the sleeve hangs straight down and fits a rig whose arms do the same. The elbow is
        // blended over three rings like the knee.
        Loft(sleeves,
             {MakeRing({x, 0.5, shoulder.z + 1.5}, shape.sleeveTop, shape.sleeveTop, Blend(rig.chest, arm, 0.7), kDown),
              MakeRing({x, 0.5, shoulder.z - 6.0}, shape.sleeveTop * 0.95, shape.sleeveTop, Rigid(arm), kDown),
              MakeRing({x, 0.5, elbow.z + 5.0}, shape.sleeveElbow * 1.05, shape.sleeveElbow * 1.05, Blend(arm, fore, 0.15), kDown),
              MakeRing({x, 0.7, elbow.z}, shape.sleeveElbow, shape.sleeveElbow * 1.05, Blend(arm, fore, 0.5), kDown),
              MakeRing({x, 0.5, elbow.z - 5.0}, shape.sleeveElbow * 0.98, shape.sleeveElbow, Blend(arm, fore, 0.85), kDown),
              MakeRing({x, 0.5, wrist.z + 3.0}, shape.sleeveWrist, shape.sleeveWrist * 1.1, Rigid(fore), kDown),
              MakeRing({x, 0.5, wrist.z}, shape.sleeveWrist * 0.95, shape.sleeveWrist * 1.05, Blend(fore, hand, 0.3), kDown)},
             10, false, true);

        Submesh& gloves = mesh.Thread(kGloves);
        const double k = shape.handScale;
        // Points towards the body's middle on either side, so the thumbs mirror each other.
        const double inward = side == kRight ? 1.0 : -1.0;
        // The palm reaches from 0.2k above the wrist to 10.2k below it, and the finger box starts
        // at 10.1k, so the two overlap slightly at any hand scale.
        Box(gloves, {Quat(), wrist + Vec3(0.0, -0.3, -5.0 * k)}, {1.9 * k, 4.1 * k, 5.2 * k}, Rigid(hand));
        TaperedBox(gloves, {RotX(180.0), wrist + Vec3(0.0, -0.3, -13.3 * k)}, {1.5 * k, 3.8 * k, 3.2 * k}, 0.8, 0.9,
                   Rigid(hand));
        TaperedBox(gloves, {RotX(-25.0) * RotZ(0.0), wrist + Vec3(inward * 0.6, -4.6 * k, -5.5 * k)},
                   {1.2 * k, 1.3 * k, 3.2 * k}, 0.8, 0.8, Rigid(hand));
    }

    Submesh& head = mesh.Thread(kHead);
    const Vec3 neck = at(rig.neck);
    // The lower ring is shared with the chest and the upper one leans towards the head, so the
    // neck stretches between them when the head turns.
    Loft(head,
         {MakeRing({0.0, 0.5, neck.z - 4.0}, shape.neckRadius * 1.1, shape.neckRadius, Blend(rig.chest, rig.neck, 0.5), kUp),
          MakeRing({0.0, 0.8, u.headHeight + 2.0}, shape.neckRadius, shape.neckRadius * 0.95, Blend(rig.neck, rig.head, 0.6), kUp)},
         10, false, false);
    const Influences skull = Rigid(rig.head);
    Sphere(head, {Quat(), shape.headCentre}, shape.headRadii, 8, 12, skull);
    const Vec3 c = shape.headCentre;
    const Vec3 r = shape.headRadii;
    TaperedBox(head, {RotX(-8.0), c + Vec3(0.0, -r.y - 0.6, -1.5)}, {1.1, 1.3, 2.2}, 0.6, 0.5, skull);
    for (double sx : {-1.0, 1.0})
        Sphere(head, {Quat(), c + Vec3(sx * r.x, 0.6, -0.8)}, {1.0, 1.9, 2.8}, 4, 6, skull);

    Submesh& hair = mesh.Thread(kHair);
    // A shell 5 to 7 percent larger than the skull, moved slightly back and up, with the shape's
    // tilt and end value deciding how much of the head it covers.
    Sphere(hair, {RotX(shape.hairTilt), c + Vec3(0.0, 0.7, 0.8)}, {r.x * 1.07, r.y * 1.06, r.z * 1.05}, 6, 12, skull,
           shape.hairEnd);
    if (shape.bun)
        Sphere(hair, {Quat(), c + Vec3(0.0, r.y + 1.5, 3.5)}, {4.6, 4.0, 4.4}, 5, 10, skull);
}

TopShape JamesTopShape()
{
    TopShape shape;
    // The last two rows draw in sharply, from 16 to 6.8 across, to close the shoulders around the
    // neck of radius 5.4.
    shape.torso = {{95.0, 15.5, 10.5, 0.0},  {103.0, 15.0, 10.4, 0.0}, {114.0, 16.0, 11.0, 0.5},
                   {126.0, 18.0, 12.0, 1.0}, {138.0, 19.0, 11.5, 1.0}, {145.0, 16.0, 9.5, 1.0},
                   {150.0, 6.8, 6.6, 1.0}};
    shape.shoulderBall = 6.6;
    shape.sleeveTop = 6.0;
    shape.sleeveElbow = 4.5;
    shape.sleeveWrist = 3.6;
    shape.handScale = 1.0;
    shape.neckRadius = 5.4;
    // With the vertical radius of 11.2 the skull spans z 156.3 to 178.7. The headwear is placed
    // from this centre too, so it moves along.
    shape.headCentre = {0.0, -0.5, 167.5};
    shape.headRadii = {8.3, 9.8, 11.2};
    shape.hairEnd = 78.0;
    shape.hairTilt = -32.0;
    shape.bun = false;
    return shape;
}

TopShape SallyTopShape()
{
    TopShape shape;
    shape.torso = {{95.0, 14.5, 10.0, 0.0},  {104.0, 12.5, 9.0, 0.0},  {113.0, 13.5, 10.0, 0.5},
                   {121.0, 15.0, 11.6, 1.0}, {130.0, 15.4, 10.6, 1.0}, {136.5, 13.2, 8.6, 1.0},
                   {142.0, 5.6, 5.4, 1.0}};
    shape.shoulderBall = 5.6;
    shape.sleeveTop = 5.2;
    shape.sleeveElbow = 3.9;
    shape.sleeveWrist = 3.1;
    shape.handScale = 0.9;
    shape.neckRadius = 4.6;
    // With the vertical radius of 10.5 the skull spans z 149 to 170.
    shape.headCentre = {0.0, -0.5, 159.5};
    shape.headRadii = {7.8, 9.2, 10.5};
    shape.hairEnd = 96.0;
    shape.hairTilt = -38.0;
    shape.bun = true;
    return shape;
}

Mesh AccessoryShape(const UpperRig& rig, int id, Figure figure)
{
    const Skeleton& s = rig.skeleton;
    // The same shape that built the body is read again, so hats and cuffs keep fitting when its
    // head or sleeve numbers change.
    const TopShape top = figure == Figure::James ? JamesTopShape() : SallyTopShape();
    const Vec3 c = top.headCentre, r = top.headRadii;
    Mesh mesh;
    // The submesh is created before the switch, so an id without a case gives a mesh with one
    // empty submesh.
    Submesh& sub = mesh.Thread(id);
    const Influences skull = Rigid(rig.head);
    switch (id) {
    case kHeadwear:
        if (figure == Figure::James) {
            // A shako: a drum-like hat with a short visor.
            Cylinder(sub, {RotX(-6.0), c + Vec3(0.0, 0.6, 3.5)}, r.x * 1.12, r.x * 1.04, 20.0, 14, skull, true);
            Sphere(sub, {RotX(-20.0), c + Vec3(0.0, -r.y * 0.75, 3.8)}, {r.x * 0.95, 4.5, 0.6}, 3, 12, skull, 90.0);
        } else {
            Cylinder(sub, {RotX(-10.0), c + Vec3(0.0, 0.2, 2.0)}, r.x * 1.06, r.x * 1.06, 2.6, 14, skull, true);
        }
        break;
    case kHeadwearExtra: {
        // A plume standing up from the front of the hat.
        const Vec3 base = c + Vec3(0.0, -r.y * 0.45, 22.0);
        Cylinder(sub, {RotX(-8.0), base}, 2.4, 1.2, 16.0, 8, skull, true);
        Sphere(sub, {Quat(), base + Vec3(0.0, -2.0, 16.0)}, {2.4, 2.4, 4.0}, 4, 8, skull);
        break;
    }
    case kShoulders:
        // A sash from the right shoulder to the left hip, front and back.
        for (double y : {-11.0, 11.0}) {
            const Vec3 from(-14.0, y * 0.92, 143.0), to(13.0, y, 99.0);
            const Vec3 mid = (from + to) * 0.5;
            const Vec3 along = (to - from).Normalized();
            // The angle from straight down towards +x, in degrees. The strap goes 27 across and 44
            // down, which gives about 31.5; its slight slant in y is not part of the angle, though
            // it does count in the length.
            const double angle = std::atan2(along.x, -along.z) * 180.0 / kPi;
            Box(sub, {RotY(angle), mid}, {3.2, 0.6, (to - from).Length() * 0.5}, Rigid(rig.chest));
        }
        break;
    case kArms:
        for (int side = 0; side < 2; ++side) {
            const Vec3 wrist = s.bones[static_cast<std::size_t>(rig.hand[side])].position;
            // Starts half a unit above the wrist and flares up the forearm, for James from radius
            // 4.32 to 5.58. Both radii exceed the sleeve's at the wrist, so the cuff sits outside
            // it.
            Cylinder(sub, {Quat(), wrist + Vec3(0.0, 0.5, 0.5)}, top.sleeveWrist * 1.2, top.sleeveWrist * 1.55, 11.0,
                     10, Rigid(rig.forearm[side]), true);
        }
        break;
    default:
        break;
    }
    return mesh;
}

} // namespace

Mesh BottomMesh(Figure figure)
{
    Mesh mesh;
    if (figure == Figure::James) {
        // Spats and skirt share the id kLegsExtra, so a figure has one or the other and Regions
        // names that id accordingly.
        AddLegs(mesh, {17.0, 11.5, 8.4, 5.4, 5.6, 4.0, 4.4}, true);
    } else {
        AddLegs(mesh, {15.5, 11.0, 7.6, 4.7, 5.0, 3.4, 3.9}, false);
        AddSkirt(mesh);
    }
    return mesh;
}

Mesh TopMesh(Figure figure)
{
    Mesh mesh;
    if (figure == Figure::James)
        AddTop(mesh, JamesUpper(), JamesTopShape());
    else
        AddTop(mesh, SallyUpper(), SallyTopShape());
    return mesh;
}

std::vector<AccessoryMesh> Accessories(Figure figure)
{
    const UpperRig& rig = figure == Figure::James ? JamesUpper() : SallyUpper();
    std::vector<AccessoryMesh> list;
    if (figure == Figure::James) {
        // The id appears twice and must match: once as the part's own id and once as the material
        // id of the submesh inside its mesh.
        list.push_back({"Shako", "Head", kHeadwear, AccessoryShape(rig, kHeadwear, figure), Plain(244, 244, 240, 0.3)});
        list.push_back({"Plume", "Head", kHeadwearExtra, AccessoryShape(rig, kHeadwearExtra, figure), Plain(206, 38, 46)});
        list.push_back({"Sash", "Body", kShoulders, AccessoryShape(rig, kShoulders, figure), Plain(214, 172, 58, 0.5)});
        list.push_back({"Gauntlets", "Arms", kArms, AccessoryShape(rig, kArms, figure), Plain(246, 246, 242, 0.2)});
    } else {
        list.push_back({"Headband", "Head", kHeadwear, AccessoryShape(rig, kHeadwear, figure), Plain(204, 206, 218, 0.6)});
        list.push_back({"Gauntlets", "Arms", kArms, AccessoryShape(rig, kArms, figure), Plain(204, 206, 218, 0.6)});
    }
    return list;
}

std::vector<RegionLook> Regions(Figure figure)
{
    // Both lists cover the same eight ids, which are the ones that BottomMesh and TopMesh fill. A
    // new body region needs an entry in each.
    if (figure == Figure::James)
        return {{kTorso, "Jacket", Plain(30, 44, 108, 0.25)},  {kSleeves, "Sleeves", Plain(30, 44, 108, 0.25)},
                {kGloves, "Gloves", Plain(242, 242, 238)},       {kHead, "Head", Plain(226, 178, 142)},
                {kHair, "Hair", Plain(64, 44, 32)},              {kLegs, "Pants", Plain(236, 236, 232, 0.1)},
                {kShoes, "Shoes", Plain(26, 26, 30, 0.7)},       {kLegsExtra, "Spats", Plain(250, 250, 250, 0.2)}};
    // Hands and head share one colour because Sally's hands are bare, so the two should be changed
    // together.
    return {{kTorso, "Top", Plain(112, 44, 140, 0.35)},   {kSleeves, "Sleeves", Plain(112, 44, 140, 0.35)},
            {kGloves, "Hands", Plain(236, 190, 160)},       {kHead, "Head", Plain(236, 190, 160)},
            {kHair, "Hair", Plain(128, 76, 40)},            {kLegs, "Tights", Plain(226, 176, 146, 0.2)},
            {kShoes, "Shoes", Plain(40, 38, 44, 0.6)},      {kLegsExtra, "Skirt", Plain(150, 72, 172, 0.3)}};
}

} // namespace kit

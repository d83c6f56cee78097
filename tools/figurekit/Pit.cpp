// The front ensemble's instruments and furniture ("data/Pit"), the models that props can show. Each stands on
// the ground about its own centre, its playing side towards -y (the audience), measured in feet like the props
// panel's dimension fields and scaled to field units by its configuration. Submesh k uses material k.

#include "Kit.h"
#include "MeshBuilder.h"

#include <cmath>

namespace kit {

namespace {

// The vertices here all hang on bone 0, the lone root that both writers of skeletons add, so the
// models are rigid.
const Influences kRoot = Rigid(0);

// Writes a model as a skeleton, a mesh, numbered materials and a configuration. The configuration
// lies beside the model's folder, not in it, and its path leads into the folder, so the file names
// it lists are bare.
void WritePitModel(Output& out, const std::string& name, const Mesh& mesh, const std::vector<Material>& materials,
                   const std::string& comment)
{
    Skeleton skeleton;
    skeleton.Add("root", -1, {});
    const std::string base = "data/Pit/";
    out.Write(base + name + "/" + name + ".xsf", skeleton);
    out.Write(base + name + "/" + name + "_mesh.xmf", mesh);
    Configuration cfg;
    // Ten feet make one field unit, so the 6.5-foot marimba becomes 0.65 units wide.
    cfg.scale = 0.1;
    cfg.path = base + name + "/";
    cfg.skeleton = name + ".xsf";
    cfg.meshes = {name + "_mesh.xmf"};
    // The order counts: materials[i] belongs to Thread(i), so a model that starts using a new
    // thread needs an entry at the same place in its list.
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const std::string file = name + "_" + std::to_string(i) + "_material.xrf";
        out.Write(base + name + "/" + file, materials[i]);
        cfg.materials.push_back(file);
    }
    out.Text(base + name + ".cfg", cfg.Text(comment));
}

// A keyboard percussion instrument: a frame, two rows of bars and the resonators under them.
void Keyboard(Output& out, const std::string& name, double width, double low, double high, double tube,
              const Material& bars, const Material& tubes, bool vibes)
{
    // low and high are the bar lengths at the left and right ends and tube is the resonators'
    // radius, while width alone sets the number of bars. Thread 0 is the frame, 1 the bars, 2 the
    // resonators and 3 the small dark parts.
    Mesh mesh;
    Submesh& frame = mesh.Thread(0);
    const double w = width / 2.0, top = 2.85;
    for (double side : {-1.0, 1.0}) {
        TaperedBox(frame, {Quat(), {side * (w - 0.1), 0.0, 1.45}}, {0.08, 1.0, 1.25}, 1.0, 0.75, kRoot);
        for (double y : {-0.85, 0.85}) {
            // RotY(90) lays the cylinder along x, and starting 0.1 to the left centres its 0.2
            // length on the leg. Its height equals its radius, so it rests on the floor.
            Cylinder(mesh.Thread(3), {RotY(90.0), {side * (w - 0.1) - 0.1, y, 0.12}}, 0.12, 0.12, 0.2, 10, kRoot, true);
        }
    }
    Box(frame, {Quat(), {0.0, 0.0, 0.6}}, {w - 0.15, 0.08, 0.08}, kRoot);
    for (double y : {-0.62, 0.62})
        Box(frame, {Quat(), {0.0, y, top - 0.2}}, {w, 0.06, 0.06}, kRoot);
    // Naturals in front, accidentals behind and a little higher, in the groups of two and three.
    const int naturals = static_cast<int>(std::round(width / 0.17));
    // A margin of 0.15 stays free at each end. For the marimba 6.5 / 0.17 rounds to 38 naturals,
    // 6.2 / 38 or about 0.163 feet apart. There must be at least two, since f divides by naturals
    // - 1.
    const double pitch = (width - 0.3) / naturals;
    for (int i = 0; i < naturals; ++i) {
        const double x = -w + 0.15 + pitch * (i + 0.5);
        const double f = static_cast<double>(i) / (naturals - 1);
        const double length = low + (high - low) * f;
        // The centre moves with the length so that the front edges stay almost in line: they lie
        // at -0.93 + 0.05 x length, which is -0.875 for a bar of 1.1 and about -0.90 for one of
        // 0.55.
        Box(mesh.Thread(1), {Quat(), {x, -0.48 + length / 2 - 0.45, top}}, {pitch * 0.42, length / 2 * 0.9, 0.05},
            kRoot);
        // RotX(180) makes the cylinder hang down from its origin. From z = 2.6 the first one
        // reaches down to 0.4, while the last is only 0.6 long.
        Cylinder(mesh.Thread(2), {RotX(180.0), {x, -0.45, top - 0.25}}, tube, tube, 2.2 - 1.6 * f, 8, kRoot, true);
        const int step = i % 7;
        // Counted from a C, places 2 and 6 of each seven are E and B, which have no accidental
        // after them. The last natural gets none either, since it would overhang the row.
        if (step != 2 && step != 6 && i + 1 < naturals) {
            const double xa = x + pitch / 2;
            // An accidental takes its length from the natural on its left. The longest marimba
            // natural ends at y = 0.115 and its accidental begins at about 0.13, so a longer bar
            // would make the two rows overlap in plan.
            Box(mesh.Thread(1), {Quat(), {xa, 0.58, top + 0.1}}, {pitch * 0.38, length / 2 * 0.82, 0.05}, kRoot);
            Cylinder(mesh.Thread(2), {RotX(180.0), {xa, 0.62, top - 0.15}}, tube * 0.9, tube * 0.9, 2.0 - 1.5 * f, 8, kRoot,
                     true);
        }
    }
    // Only the vibraphone asks for these: a box at the right rear of the frame and a flat slab
    // just above the floor.
    if (vibes) {
        Box(frame, {Quat(), {w - 0.5, 0.75, 1.6}}, {0.25, 0.12, 0.15}, kRoot);
        Box(mesh.Thread(3), {Quat(), {0.0, -0.3, 0.08}}, {0.5, 0.15, 0.04}, kRoot);
    }
    WritePitModel(out, name, mesh,
                  {Plain(64, 44, 30, 0.3), bars, tubes, Plain(24, 24, 26, 0.5)},
                  "A keyboard percussion instrument of the front ensemble.");
}

void Timpani(Output& out, int inches)
{
    Mesh mesh;
    // Half the width, in twelfths: a 33-inch drum has r = 1.375. The bowl, legs and pedal position
    // follow r, but the head's height is the same for every size.
    const double r = inches / 24.0;  // the head's radius in feet
    const double headZ = 2.4;
    std::vector<Vec3> bowl;
    std::vector<double> radii;
    for (int i = 0; i <= 5; ++i) {
        // A quarter turn from the rim to the bottom in six rings. The factor 0.92 stops the radius
        // well short of zero: at the last ring cos(82.8 degrees) leaves about 0.125 r, a small
        // flat bottom for Loft to cap.
        const double a = kPi / 2.0 * i / 5.0;
        bowl.push_back({0.0, 0.0, headZ - r * 0.85 * std::sin(a)});
        radii.push_back(r * std::cos(a * 0.92) + 0.01);
    }
    std::vector<Ring> rings;
    for (std::size_t i = 0; i < bowl.size(); ++i) {
        Ring ring;
        ring.centre = bowl[i];
        ring.rx = ring.ry = radii[i];
        ring.influences = kRoot;
        ring.frame = FrameAlong({0.0, 0.0, 1.0}, {1.0, 0.0, 0.0});  // rings run downwards
        rings.push_back(ring);
    }
    // The start stays uncapped because the disc and the hoop that follow lie over it.
    Loft(mesh.Thread(0), rings, 18, false, true);
    Disc(mesh.Thread(1), {Quat(), {0.0, 0.0, headZ + 0.01}}, r * 0.98, 18, kRoot, false);
    Cylinder(mesh.Thread(2), {Quat(), {0.0, 0.0, headZ - 0.12}}, r + 0.04, r + 0.04, 0.16, 18, kRoot);
    for (int i = 0; i < 6; ++i) {
        const double a = 2.0 * kPi * i / 6.0;
        // Each box is turned by its own angle so that it sits square to the rim; a is in radians,
        // while RotZ takes degrees.
        Box(mesh.Thread(2), {RotZ(a * 180.0 / kPi), {(r + 0.06) * std::cos(a), (r + 0.06) * std::sin(a), headZ - 0.35}},
            {0.04, 0.04, 0.3}, kRoot);
    }
    for (int i = 0; i < 3; ++i) {
        // The added quarter turn puts one leg straight back, at 90 degrees, and the others at 210
        // and 330, which leaves the gap at -y for the pedal.
        const double a = 2.0 * kPi * i / 3.0 + kPi / 2.0;
        // At 0.7 r below the head the bowl still has a radius of about 0.62 r, so a leg that
        // starts at 0.55 r has its top end hidden inside.
        const Vec3 top(r * 0.55 * std::cos(a), r * 0.55 * std::sin(a), headZ - r * 0.7);
        const Vec3 foot(r * 0.8 * std::cos(a), r * 0.8 * std::sin(a), 0.1);
        Pipe(mesh.Thread(2), {top, foot}, {0.05}, 6, kRoot);
        Sphere(mesh.Thread(3), {Quat(), foot}, {0.12, 0.12, 0.1}, 3, 8, kRoot);
    }
    Box(mesh.Thread(3), {RotX(-12.0), {0.0, -r * 0.75, 0.2}}, {0.22, 0.35, 0.04}, kRoot);
    WritePitModel(out, "Timpani" + std::to_string(inches), mesh,
                  {Plain(176, 122, 62, 0.95), Plain(238, 232, 212, 0.1), Plain(190, 192, 198, 0.8),
                   Plain(30, 30, 32, 0.4)},
                  "A " + std::to_string(inches) + "-inch timpano.");
}

// Each block builds a mesh of its own, so the thread numbers start again and stand for different
// parts in each model.
void WritePit(Output& out)
{
    Keyboard(out, "Marimba", 6.5, 1.1, 0.55, 0.07, Plain(142, 64, 38, 0.5), Plain(34, 34, 38, 0.6), false);
    Keyboard(out, "Xylophone", 6.2, 0.95, 0.5, 0.06, Plain(170, 90, 48, 0.6), Plain(36, 36, 40, 0.6), false);
    Keyboard(out, "Vibraphone", 5.2, 0.95, 0.55, 0.07, Plain(206, 208, 214, 0.95), Plain(206, 166, 70, 0.9), true);
    for (int inches : {20, 23, 26, 29, 33})
        Timpani(out, inches);

    {
        Mesh mesh;
        // A concert bass drum in a cradle, heads to the front and back.
        Cylinder(mesh.Thread(0), {RotX(90.0), {0.0, 0.6, 3.3}}, 1.55, 1.55, 1.2, 20, kRoot, true);
        // RotX(90) turns z towards -y, so the shell runs from y = 0.6 to -0.6. The heads stand
        // 0.02 clear of its end caps, because surfaces in the same plane would flicker. Both are
        // two-sided, so the rear one also shows from behind.
        for (double y : {-0.62, 0.62})
            Disc(mesh.Thread(1), {RotX(90.0), {0.0, y, 3.3}}, 1.5, 20, kRoot, true);
        for (double x : {-1.6, 1.6}) {
            Box(mesh.Thread(2), {Quat(), {x, 0.0, 1.7}}, {0.06, 0.06, 1.7}, kRoot);
            Box(mesh.Thread(2), {Quat(), {x, 0.0, 0.05}}, {0.08, 0.7, 0.05}, kRoot);
        }
        // The bar passes through the drum at the height of its centre, so the shell of radius 1.55
        // hides all but its ends.
        Box(mesh.Thread(2), {Quat(), {0.0, 0.0, 3.3}}, {1.62, 0.05, 0.05}, kRoot);
        WritePitModel(out, "ConcertBass", mesh,
                      {Plain(26, 40, 96, 0.6), Plain(236, 232, 220, 0.1), Plain(180, 182, 188, 0.8)},
                      "A concert bass drum on its stand.");
    }
    {
        Mesh mesh;
        // A drum kit seen from the audience: kick drum in front, snare, toms, floor tom, cymbals and hi-hat.
        Cylinder(mesh.Thread(0), {RotX(90.0), {0.0, 0.8, 1.0}}, 0.92, 0.92, 1.4, 18, kRoot, true);
        // One side is enough here, as this head faces the audience and the shell's own cap closes
        // the rear.
        Disc(mesh.Thread(1), {RotX(90.0), {0.0, -0.62, 1.0}}, 0.86, 18, kRoot, false);
        // z is the height of a drum's upper rim, and depth is measured down from it.
        const struct {
            double x, y, z, r, depth;
        } drums[] = {{-0.9, 0.3, 2.2, 0.5, 0.5}, {-0.35, 0.55, 2.85, 0.42, 0.45}, {0.35, 0.55, 2.85, 0.5, 0.5},
                     {1.05, 0.4, 1.9, 0.62, 0.65}};
        for (const auto& d : drums) {
            Cylinder(mesh.Thread(0), {Quat(), {d.x, d.y, d.z - d.depth}}, d.r, d.r, d.depth, 14, kRoot, true);
            Disc(mesh.Thread(1), {Quat(), {d.x, d.y, d.z + 0.01}}, d.r * 0.96, 14, kRoot, false);
            // The post runs from the floor to the underside of the shell: for the first drum that
            // is 2.2 - 0.5 = 1.7, so its centre and its half height are both 0.85.
            Box(mesh.Thread(2), {Quat(), {d.x, d.y, (d.z - d.depth) / 2}}, {0.03, 0.03, (d.z - d.depth) / 2}, kRoot);
        }
        const struct {
            double x, y, z, r;
        } cymbals[] = {{-1.55, 0.0, 3.1, 0.55}, {-1.0, 1.0, 3.8, 0.7}, {1.3, 1.0, 3.9, 0.8}};
        for (const auto& c : cymbals) {
            // A very flat cone, whose radius falls from c.r to 0.1 within a height of 0.1.
            Cylinder(mesh.Thread(3), {Quat(), {c.x, c.y, c.z}}, c.r, 0.1, 0.1, 16, kRoot);
            Box(mesh.Thread(2), {Quat(), {c.x, c.y, c.z / 2}}, {0.03, 0.03, c.z / 2}, kRoot);
        }
        // The lower half of the hi-hat, 0.1 under the first cymbal. It shares that cymbal's x and
        // y, and so its post too; move them together.
        Cylinder(mesh.Thread(3), {Quat(), {-1.55, 0.0, 3.0}}, 0.55, 0.1, 0.1, 16, kRoot);
        Cylinder(mesh.Thread(0), {Quat(), {0.0, 1.5, 0.0}}, 0.08, 0.08, 1.6, 8, kRoot, true);
        Cylinder(mesh.Thread(0), {Quat(), {0.0, 1.5, 1.6}}, 0.55, 0.55, 0.25, 14, kRoot, true);
        WritePitModel(out, "DrumKit", mesh,
                      {Plain(150, 24, 34, 0.8), Plain(238, 234, 222, 0.1), Plain(188, 190, 196, 0.9),
                       Plain(206, 164, 72, 0.95)},
                      "A drum kit.");
    }
    {
        Mesh mesh;
        for (double x : {-1.6, 1.6}) {
            Box(mesh.Thread(0), {Quat(), {x, 0.0, 2.1}}, {0.09, 0.09, 2.1}, kRoot);
            Box(mesh.Thread(0), {Quat(), {x, 0.0, 0.05}}, {0.12, 0.4, 0.05}, kRoot);
        }
        Box(mesh.Thread(0), {Quat(), {0.0, 0.0, 4.05}}, {1.75, 0.1, 0.12}, kRoot);
        Cylinder(mesh.Thread(1), {RotX(90.0), {0.0, -0.05, 2.2}}, 1.45, 1.45, 0.08, 24, kRoot);
        Sphere(mesh.Thread(1), {RotX(-90.0), {0.0, -0.05, 2.2}}, {0.35, 0.35, 0.12}, 3, 12, kRoot, 90.0);
        // The cords end at the gong's rim: at x = 0.3 a circle of radius 1.45 about z = 2.2
        // reaches 2.2 + 1.42 = 3.62. A change of its size or height must change this end too.
        for (double x : {-0.5, 0.5})
            Pipe(mesh.Thread(0), {{x, 0.0, 3.95}, {x * 0.6, 0.0, 3.62}}, {0.02}, 4, kRoot);
        WritePitModel(out, "Gong", mesh, {Plain(40, 34, 30, 0.4), Plain(196, 150, 64, 0.95)}, "A gong in its frame.");
    }
    {
        Mesh mesh;
        // A keyboard on an X stand.
        for (double x : {-1.2, 1.2})
            for (double tilt : {-28.0, 28.0})
                Box(mesh.Thread(0), {RotX(tilt), {x, 0.0, 1.2}}, {0.05, 0.04, 1.35}, kRoot);
        // The legs reach 1.35 x cos(28 degrees), about 1.19, above and below z = 1.2, so they span
        // from the floor to 2.39, where the underside of this case lies.
        Box(mesh.Thread(1), {Quat(), {0.0, 0.1, 2.55}}, {2.4, 0.65, 0.16}, kRoot);
        for (int k = 0; k < 36; ++k)
            Box(mesh.Thread(2), {Quat(), {-2.1 + k * 0.12, -0.2, 2.72}}, {0.05, 0.3, 0.02}, kRoot);
        // The same pattern of groups as in Keyboard, with each black key half a step, 0.06, to the
        // right of its white one; 35 places give 25 black keys.
        for (int k = 0; k < 35; ++k)
            if (k % 7 != 2 && k % 7 != 6)
                Box(mesh.Thread(1), {Quat(), {-2.04 + k * 0.12, -0.05, 2.76}}, {0.03, 0.16, 0.03}, kRoot);
        WritePitModel(out, "Synth", mesh,
                      {Plain(40, 40, 44, 0.5), Plain(24, 24, 26, 0.6), Plain(240, 240, 236, 0.3)},
                      "A synthesizer on its stand.");
    }
    {
        Mesh mesh;
        for (double x : {-1.3, 1.3}) {
            Box(mesh.Thread(0), {Quat(), {x, 0.0, 2.75}}, {0.06, 0.06, 2.75}, kRoot);
            Box(mesh.Thread(0), {Quat(), {x, 0.0, 0.05}}, {0.08, 0.45, 0.05}, kRoot);
        }
        Box(mesh.Thread(0), {Quat(), {0.0, 0.0, 5.4}}, {1.35, 0.08, 0.08}, kRoot);
        for (int i = 0; i < 18; ++i) {
            const double x = -1.15 + i * 0.135;
            // The tubes shorten from 4.6 to 2.73 but share their top at z = 5.25, since each
            // starts that much less its length above the floor. Odd ones stand slightly further
            // back.
            const double length = 4.6 - i * 0.11;
            Cylinder(mesh.Thread(1), {Quat(), {x, i % 2 == 0 ? -0.05 : 0.08, 5.25 - length}}, 0.05, 0.05, length, 8, kRoot,
                     true);
        }
        WritePitModel(out, "TubeBells", mesh, {Plain(36, 36, 40, 0.5), Plain(214, 178, 90, 0.95)},
                      "Tubular bells in their frame.");
    }
    {
        Mesh mesh;
        // A big director's chair, a stage for one standing performer.
        for (double x : {-2.5, 2.5})
            for (double tilt : {-20.0, 20.0})
                Box(mesh.Thread(0), {RotX(tilt), {x, 0.0, 1.05}}, {0.14, 0.14, 1.12}, kRoot);
        // The top of the seat, at z = 2.22, is the surface to stand on.
        Box(mesh.Thread(1), {Quat(), {0.0, 0.0, 2.1}}, {2.6, 2.3, 0.12}, kRoot);
        // The negative angle leans the upper edge of the back away from the audience.
        Box(mesh.Thread(1), {RotX(-8.0), {0.0, 2.25, 3.1}}, {2.6, 0.1, 1.0}, kRoot);
        for (double x : {-2.6, 2.6})
            Box(mesh.Thread(0), {Quat(), {x, 0.2, 2.75}}, {0.12, 2.1, 0.1}, kRoot);
        WritePitModel(out, "BigChair", mesh, {Plain(120, 84, 52, 0.3), Plain(34, 44, 92, 0.3)},
                      "A big director's chair.");
    }
}

// Writes the marker twice, in full and reduced for distant views. Both are built in centimetres,
// stand on z = 0 and face -y, and they share one skeleton and one material, so only the mesh
// differs between the two configurations.
void WriteMarker(Output& out)
{
    // A simple standing figure, all one material whose colour the program sets to each performer's.
    Skeleton skeleton;
    skeleton.Add("root", -1, {});
    Mesh mesh;
    Submesh& s = mesh.Thread(0);
    // These rings run upwards, so FrameAlong gets the downward direction, the reverse of the bowl
    // in Timpani. Rings listed from top to bottom would turn the surface inside out.
    const Mat3 up = FrameAlong({0.0, 0.0, -1.0}, {1.0, 0.0, 0.0});
    auto ring = [&](double z, double rx, double ry) {
        Ring r;
        r.centre = {0.0, 0.0, z};
        r.rx = rx;
        r.ry = ry;
        r.influences = kRoot;
        r.frame = up;
        return r;
    };
    Loft(s, {ring(0.0, 14.0, 11.0), ring(8.0, 15.0, 12.0), ring(60.0, 13.0, 10.0), ring(100.0, 16.0, 11.0),
             ring(138.0, 19.0, 11.0), ring(146.0, 12.0, 8.0), ring(150.0, 5.5, 5.5)},
         12, true, true);
    Sphere(s, {Quat(), {0.0, -0.5, 164.0}}, {9.0, 10.0, 12.0}, 6, 12, kRoot);
    // A nose, so the marker shows which way it faces.
    TaperedBox(s, {RotX(-10.0), {0.0, -10.8, 163.0}}, {1.4, 1.6, 2.6}, 0.6, 0.5, kRoot);
    out.Write("data/Marker/LowPolyMarker.xsf", skeleton);
    out.Write("data/Marker/LowPolyMarker_mesh.xmf", mesh);
    out.Write("data/Marker/LowPolyMarker_material.xrf", Plain(255, 255, 255, 0.3));
    Configuration cfg;
    cfg.path = "data/Marker/";
    cfg.skeleton = "LowPolyMarker.xsf";
    cfg.meshes = {"LowPolyMarker_mesh.xmf"};
    cfg.materials = {"LowPolyMarker_material.xrf"};
    out.Text("data/LowPolyMarker.cfg",
             cfg.Text("The low-poly marker: a plain figure in each performer's colour (in centimetres, scaled with the "
                      "figures)."));

    // The same figure for a view that draws it a few pixels tall: six sides instead of twelve, the rings that
    // shape it, a head of four bands and no nose, a third of the triangles.
    Mesh far;
    Submesh& f = far.Thread(0);
    // The ring at z = 8 is dropped. The body has 5 x 6 x 2 = 60 triangles plus 8 in its caps and
    // the head 36, 104 in all, against 164 + 120 + 12 = 296 for the full figure. Keep the
    // remaining rings equal to those above, or the outline changes when the view switches.
    Loft(f, {ring(0.0, 14.0, 11.0), ring(60.0, 13.0, 10.0), ring(100.0, 16.0, 11.0), ring(138.0, 19.0, 11.0),
             ring(146.0, 12.0, 8.0), ring(150.0, 5.5, 5.5)},
         6, true, true);
    Sphere(f, {Quat(), {0.0, -0.5, 164.0}}, {9.0, 10.0, 12.0}, 4, 6, kRoot);
    out.Write("data/Marker/LowPolyMarkerFar_mesh.xmf", far);
    // cfg is used again with just its mesh replaced, so this must come after the full marker's
    // configuration has been written.
    cfg.meshes = {"LowPolyMarkerFar_mesh.xmf"};
    out.Text("data/LowPolyMarkerFar.cfg",
             cfg.Text("The marker's form for figures drawn a few pixels tall: the same figure in a third of the "
                      "triangles."));
}

} // namespace

// The marker is a piece apart from the pit because it shares neither folder nor units with it:
// centimetres here, feet there.
KIT_PIECE(Pit, "the front ensemble's instruments and furniture that props show", WritePit);
KIT_PIECE(Marker, "the low-poly marker", WriteMarker);

} // namespace kit

// The scenery around the field ("data/Extras"): bleachers along the sidelines, a stadium (two sides, two ends,
// light towers) and an indoor arena (bowl, floor, ceiling and the building outside). The program places each
// piece about the field's centre and turns it (see the venue sets); the models are built in feet and scaled
// to field units (one field unit is ten feet) by their configuration.
//
// Local frames: the stands, a stadium side and a light tower rise away from the field along +x and run along
// the sideline in y; a stadium end rises along +y and runs along the end line in x. The arena is centred on the
// floor. Each model's submesh k uses material k of its configuration.

#include "Kit.h"
#include "MeshBuilder.h"
#include "Textures.h"

#include <cmath>

namespace kit {

namespace {

constexpr double kFeetToUnits = 0.1;

struct Bank {
    Vec3 start;        // front edge, at the left end seen from the field
    Vec3 along;        // along the front edge
    double length;
    Vec3 away;         // horizontal, away from the field
    int rows;
    double tread, rise;
    double frontWall;  // height of the first row
    bool solid;        // concrete steps down to the ground (else bleacher planks on frames)
};

// Threads (and materials) of the seating models.
enum Seating { kStructure = 0, kSeats = 1, kCrowd = 2, kTrim = 3, kGlass = 4, kLamp = 5 };

void AddBank(Mesh& mesh, const Bank& bank, double crowdShare = 1.0)
{
    const Vec3 a = bank.along.Normalized(), d = bank.away.Normalized();
    const Vec3 up(0.0, 0.0, 1.0);
    const Influences root = Rigid(0);
    // Boxes are turned so that their x runs along the bank and their y away from the field.
    const Quat turn = Quat::FromMatrix({d.Cross(up), d, up});
    Submesh& structure = mesh.Thread(kStructure);
    Submesh& seats = mesh.Thread(kSeats);
    Submesh& crowd = mesh.Thread(kCrowd);
    const Vec3 centre = bank.start + a * (bank.length / 2);
    // The wall in front of the first row.
    Box(structure, {turn, centre + d * 0.6 + up * (bank.frontWall / 2)}, {bank.length / 2, 0.6, bank.frontWall / 2},
        root);
    for (int i = 0; i < bank.rows; ++i) {
        const double top = bank.frontWall + i * bank.rise;
        const Vec3 rowFront = centre + d * (1.2 + i * bank.tread);
        if (bank.solid) {
            Box(structure, {turn, rowFront + d * (bank.tread / 2) + up * (top / 2)}, {bank.length / 2, bank.tread / 2, top / 2},
                root);
        } else {
            Box(structure, {turn, rowFront + d * (bank.tread * 0.3) + up * (top - 0.1)},
                {bank.length / 2, bank.tread * 0.3, 0.1}, root);
        }
        // The seat at the back of the row, and the people sitting on it.
        Box(seats, {turn, rowFront + d * (bank.tread * 0.72) + up * (top + 1.4)}, {bank.length / 2, bank.tread * 0.22, 0.15},
            root);
        if (crowdShare > 0.0) {
            const Vec3 p = rowFront + d * (bank.tread * 0.6);
            const Vec3 l = p - a * (bank.length / 2), r = p + a * (bank.length / 2);
            // 64 seats of about two feet to a repeat; each row its own band of the texture and its own offset.
            const double repeat = bank.length / 120.0;
            const std::uint32_t h = Hash(i, static_cast<int>(bank.length), 29);
            const double shift = static_cast<double>(h % 1024) / 1024.0;
            const int band = static_cast<int>((h >> 10) % 4);
            const double v0 = 1.0 - (band + 1) / 4.0 + 0.5 / 128.0, v1 = 1.0 - band / 4.0 - 0.5 / 128.0;
            Quad(crowd, l + up * (top + 0.4), r + up * (top + 0.4), r + up * (top + 3.6), l + up * (top + 3.6), root,
                 shift, v0, shift + repeat, v1);
        }
    }
    if (!bank.solid) {
        // Frames under the planks every twenty feet: a back post and a raking beam.
        const double depth = 1.2 + bank.rows * bank.tread;
        const double height = bank.frontWall + bank.rows * bank.rise;
        const double beam = std::hypot(depth, height);
        const double tilt = std::atan2(height, depth) * 180.0 / kPi;
        for (double s = 0.0; s <= bank.length + 0.1; s += 20.0) {
            const Vec3 foot = bank.start + a * s;
            Box(structure, {turn, foot + d * depth + up * (height / 2)}, {0.35, 0.35, height / 2}, root);
            Box(structure, {turn * RotX(tilt), foot + d * (depth / 2) + up * (height / 2)}, {0.3, beam / 2, 0.3}, root);
        }
        // Railings along the back and the ends.
        const Vec3 back = centre + d * depth + up * (height + 3.5);
        Box(mesh.Thread(kTrim), {turn, back}, {bank.length / 2, 0.15, 0.15}, root);
        for (double side : {-0.5, 0.5})
            Box(mesh.Thread(kTrim),
                {turn * RotX(tilt), centre + a * (side * bank.length) + d * (depth / 2) + up * (height / 2 + 3.5)},
                {0.15, beam / 2, 0.15}, root);
    } else {
        const double depth = 1.2 + bank.rows * bank.tread;
        const double height = bank.frontWall + bank.rows * bank.rise;
        for (double side : {-0.5, 0.5})
            Box(structure, {turn, centre + a * (side * bank.length) + d * (depth / 2) + up * (height / 2 + 1.0)},
                {1.0, depth / 2, height / 2 + 1.0}, root);
    }
}

Material Textured(const Material& base, const std::string& map)
{
    Material m = base;
    m.maps = {map};
    return m;
}

void WriteModel(Output& out, const std::string& folder, const std::string& name, Mesh mesh,
                const std::vector<Material>& materials, const std::string& comment)
{
    Skeleton skeleton;
    skeleton.Add("root", -1, {});
    const std::string base = "data/" + folder + "/";
    out.Write(base + name + ".xsf", skeleton);
    out.Write(base + name + "_mesh.xmf", mesh);
    Configuration cfg;
    cfg.scale = kFeetToUnits;
    cfg.path = base;
    cfg.skeleton = name + ".xsf";
    cfg.meshes = {name + "_mesh.xmf"};
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const std::string file = name + "_" + std::to_string(i) + "_material.xrf";
        out.Write(base + file, materials[i]);
        cfg.materials.push_back(file);
    }
    out.Text(base + name + ".cfg", cfg.Text(comment));
}

std::vector<Material> SeatingMaterials(const Material& seats, const Material& trim)
{
    return {Plain(178, 180, 184, 0.3), seats, Textured(Plain(255, 255, 255), "Crowd.tga"), trim,
            Plain(40, 56, 72, 0.9), Plain(255, 252, 236)};
}

void WriteStands(Output& out)
{
    Mesh mesh;
    AddBank(mesh, {{-40.0, -140.0, 0.0}, {0.0, 1.0, 0.0}, 280.0, {1.0, 0.0, 0.0}, 18, 2.5, 1.25, 2.0, false});
    // The fence along the front and the press box on top.
    const Influences root = Rigid(0);
    for (double y = -140.0; y <= 140.0; y += 10.0)
        Box(mesh.Thread(kTrim), {Quat(), {-42.0, y, 1.75}}, {0.12, 0.12, 1.75}, root);
    Box(mesh.Thread(kTrim), {Quat(), {-42.0, 0.0, 3.5}}, {0.15, 140.0, 0.15}, root);
    const double top = 2.0 + 18 * 1.25;
    Box(mesh.Thread(kStructure), {Quat(), {-40.0 + 1.2 + 18 * 2.5 + 6.0, 0.0, top / 2 + 5.0}}, {7.0, 32.0, top / 2 + 5.0},
        root);
    Box(mesh.Thread(kGlass), {Quat(), {-40.0 + 1.2 + 18 * 2.5 - 1.05, 0.0, top + 6.0}}, {0.1, 30.0, 2.5}, root);
    Box(mesh.Thread(kTrim), {Quat(), {-40.0 + 1.2 + 18 * 2.5 + 6.0, 0.0, top + 10.3}}, {7.6, 32.6, 0.3}, root);
    WriteModel(out, "Extras", "Stands", mesh,
               SeatingMaterials(Plain(196, 198, 204, 0.6), Plain(70, 74, 82, 0.5)),
               "Bleachers along a sideline, with their crowd and press box (placed at both sidelines).");
}

void WriteStadium(Output& out)
{
    const Influences root = Rigid(0);
    {
        Mesh side;
        AddBank(side, {{-85.0, -210.0, 0.0}, {0.0, 1.0, 0.0}, 420.0, {1.0, 0.0, 0.0}, 24, 2.8, 1.4, 5.0, true});
        const double lowerTop = 5.0 + 24 * 1.4;
        const double upperFront = -85.0 + 1.2 + 24 * 2.8 + 12.0;
        Box(side.Thread(kStructure), {Quat(), {upperFront - 6.0, 0.0, lowerTop / 2}}, {6.0, 210.0, lowerTop / 2}, root);
        AddBank(side, {{upperFront, -210.0, lowerTop + 8.0}, {0.0, 1.0, 0.0}, 420.0, {1.0, 0.0, 0.0}, 18, 2.6, 1.9, 4.0,
                       true});
        // The facade between the tiers (a band of suites) and the roof over the upper tier.
        Box(side.Thread(kGlass), {Quat(), {upperFront - 0.2, 0.0, lowerTop + 5.0}}, {0.2, 210.0, 3.0}, root);
        Box(side.Thread(kTrim), {Quat(), {upperFront - 0.4, 0.0, lowerTop + 1.0}}, {0.4, 210.0, 1.0}, root);
        const double roof = lowerTop + 8.0 + 4.0 + 18 * 1.9 + 16.0;
        Box(side.Thread(kStructure), {Quat(), {upperFront + 30.0, 0.0, roof}}, {32.0, 212.0, 1.2}, root);
        for (double y = -200.0; y <= 200.0; y += 50.0)
            Box(side.Thread(kStructure), {Quat(), {upperFront + 60.0, y, roof / 2}}, {1.5, 1.5, roof / 2}, root);
        Box(side.Thread(kStructure), {Quat(), {upperFront + 61.0, 0.0, roof / 2}}, {0.8, 210.0, roof / 2}, root);
        WriteModel(out, "Extras", "StadiumSide", side,
                   SeatingMaterials(Plain(38, 62, 130, 0.5), Plain(150, 30, 38, 0.4)),
                   "A stadium side: two tiers of seats with suites between them and a roof (both sidelines).");
    }
    {
        Mesh end;
        AddBank(end, {{-110.0, -100.0, 0.0}, {1.0, 0.0, 0.0}, 220.0, {0.0, 1.0, 0.0}, 16, 2.8, 1.5, 4.0, true});
        const double top = 4.0 + 16 * 1.5;
        const double back = -100.0 + 1.2 + 16 * 2.8;
        // The scoreboard on two legs behind the top row, facing the field.
        for (double x : {-28.0, 28.0})
            Box(end.Thread(kStructure), {Quat(), {x, back + 4.0, (top + 40.0) / 2}}, {1.5, 1.5, (top + 40.0) / 2}, root);
        Box(end.Thread(kTrim), {Quat(), {0.0, back + 5.0, top + 40.0}}, {38.0, 2.0, 16.0}, root);
        Box(end.Thread(kGlass), {Quat(), {0.0, back + 2.9, top + 40.0}}, {34.0, 0.2, 13.0}, root);
        Box(end.Thread(kLamp), {Quat(), {0.0, back + 2.7, top + 49.0}}, {30.0, 0.1, 2.0}, root);
        WriteModel(out, "Extras", "StadiumEnd", end,
                   SeatingMaterials(Plain(38, 62, 130, 0.5), Plain(150, 30, 38, 0.4)),
                   "A stadium end behind an end zone, with the scoreboard (both ends).");
    }
    {
        Mesh tower;
        Submesh& steel = tower.Thread(kStructure);
        Cylinder(steel, {}, 2.2, 1.2, 120.0, 8, root, true);
        // The lamp bank at the top, facing the field and tipped down towards it.
        const Quat tip = RotY(-20.0);
        const Vec3 centre(-2.0, 0.0, 124.0);
        Box(steel, {tip, centre + Vec3(1.2, 0.0, 0.0)}, {0.8, 17.0, 8.0}, root);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 7; ++col) {
                const Vec3 at = centre + tip.Rotate({-0.8, -14.0 + col * 4.7, -5.0 + row * 5.0});
                Cylinder(tower.Thread(kSeats), {tip * RotY(-90.0), at}, 1.7, 1.9, 1.4, 10, root, true);
                Disc(tower.Thread(kLamp), {tip * RotY(-90.0), at + tip.Rotate({-1.45, 0.0, 0.0})}, 1.5, 10, root, false);
            }
        WriteModel(out, "Extras/Lights", "StadiumLights", tower,
                   {Plain(150, 154, 160, 0.5), Plain(60, 62, 66, 0.5), Plain(255, 255, 255), Plain(90, 90, 96),
                    Plain(40, 40, 44), Plain(255, 255, 240)},
                   "A light tower of the stadium (three along each side, beyond the stands).");
    }
}

void WriteArena(Output& out)
{
    const Influences root = Rigid(0);
    // Eight banks round the floor: the two long sides, the two ends and four corners.
    const double hx = 70.0, hy = 50.0, corner = 22.0;
    const Vec3 ring[8] = {{-hx + corner, -hy, 0.0}, {hx - corner, -hy, 0.0}, {hx, -hy + corner, 0.0},
                          {hx, hy - corner, 0.0},   {hx - corner, hy, 0.0},  {-hx + corner, hy, 0.0},
                          {-hx, hy - corner, 0.0},  {-hx, -hy + corner, 0.0}};
    Mesh bowl;
    for (int i = 0; i < 8; ++i) {
        const Vec3 a = ring[i], b = ring[(i + 1) % 8];
        const Vec3 along = (b - a).Normalized();
        const Vec3 away(along.y, -along.x, 0.0);
        AddBank(bowl, {a, along, (b - a).Length(), away, 20, 2.7, 1.6, 4.0, true}, 1.0);
    }
    WriteModel(out, "Extras", "BasketballArena", bowl,
               SeatingMaterials(Plain(150, 28, 40, 0.5), Plain(30, 32, 38, 0.4)),
               "An indoor arena's seating bowl round the floor.");

    Mesh floor;
    Quad(floor.Thread(0), {-47.0, -25.0, 0.02}, {47.0, -25.0, 0.02}, {47.0, 25.0, 0.02}, {-47.0, 25.0, 0.02}, root);
    WriteModel(out, "Extras", "BasketballArenaFloor", floor, {Textured(Plain(255, 255, 255, 0.4), "Court.tga")},
               "The arena's basketball court.");

    Mesh ceiling;
    const double roof = 78.0;
    Box(ceiling.Thread(0), {Quat(), {0.0, 0.0, roof + 1.0}}, {hx + 60.0, hy + 60.0, 1.0}, root);
    for (double x = -120.0; x <= 120.0; x += 24.0)
        TaperedBox(ceiling.Thread(1), {RotX(180.0), {x, 0.0, roof - 2.5}}, {1.2, hy + 58.0, 2.5}, 1.0, 1.0, root);
    // The scoreboard hanging over the floor, a screen on each of its four faces.
    Box(ceiling.Thread(1), {Quat(), {0.0, 0.0, roof - 12.0}}, {0.4, 0.4, 10.0}, root);
    Box(ceiling.Thread(2), {Quat(), {0.0, 0.0, roof - 28.0}}, {11.0, 11.0, 7.0}, root);
    for (int face = 0; face < 4; ++face)
        Box(ceiling.Thread(3), {RotZ(90.0 * face), {0.0, -11.05, roof - 28.0}}, {9.5, 0.1, 5.5}, root);
    WriteModel(out, "Extras", "BasketballArenaCeiling", ceiling,
               {Plain(60, 62, 70, 0.2), Plain(110, 114, 122, 0.4), Plain(30, 30, 34, 0.5), Plain(70, 140, 220, 0.8)},
               "The arena's roof, its trusses and the scoreboard over the floor (drawn when the camera is low).");

    Mesh outside;
    std::vector<Vec3> wall;
    for (int i = 0; i < 16; ++i) {
        const double a = 2.0 * kPi * i / 16.0;
        wall.push_back({150.0 * std::cos(a), 115.0 * std::sin(a), 0.0});
    }
    for (int i = 0; i < 16; ++i) {
        const Vec3 a = wall[i], b = wall[(i + 1) % 16];
        Quad(outside.Thread(0), a, b, b + Vec3(0.0, 0.0, 70.0), a + Vec3(0.0, 0.0, 70.0), root);
        Quad(outside.Thread(1), a + Vec3(0.0, 0.0, 70.0), b + Vec3(0.0, 0.0, 70.0), b * 0.6 + Vec3(0.0, 0.0, 92.0),
             a * 0.6 + Vec3(0.0, 0.0, 92.0), root);
        Quad(outside.Thread(2), a * 1.002 + Vec3(0.0, 0.0, 30.0), b * 1.002 + Vec3(0.0, 0.0, 30.0),
             b * 1.002 + Vec3(0.0, 0.0, 36.0), a * 1.002 + Vec3(0.0, 0.0, 36.0), root);
    }
    WriteModel(out, "Extras", "BasketballArenaOutside", outside,
               {Plain(196, 190, 180, 0.2), Plain(150, 156, 166, 0.5), Plain(50, 70, 96, 0.9)},
               "The arena building seen from outside (it fades in as the camera pulls back).");
    out.Bytes("data/Extras/Court.tga", TgaBytes(CourtTexture()));
}

void WriteVenue(Output& out)
{
    WriteStands(out);
    WriteStadium(out);
    WriteArena(out);
    out.Bytes("data/Extras/Crowd.tga", TgaBytes(CrowdTexture()));
}

} // namespace

KIT_PIECE(Venue, "the stands, the stadium with its lights and the indoor arena", WriteVenue);

} // namespace kit

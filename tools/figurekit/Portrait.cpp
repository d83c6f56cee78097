/*
 * Draws posed meshes into a picture in software. Portrait skins the meshes into one flat list of
 * triangles, and the camera frames itself on that list. Each triangle is then projected and filled
 * into a depth and a colour buffer holding several samples per pixel. Samples that no triangle
 * reached get the floor or the wall, found by a ray through the same camera. Colours stay in
 * linear light until a pixel's samples are averaged and encoded. The triangles point at the
 * caller's materials and the room refers to the camera, so both must outlive them.
 */
#include "Portrait.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

namespace {

// Lighting works on linear light; pictures hold sRGB-like values.
double Linear(int channel)
{
    // Channels outside 0 to 255 are clamped first; 128 becomes about 0.22.
    return std::pow(std::clamp(channel, 0, 255) / 255.0, 2.2);
}

int Encoded(double linear)
{
    // The inverse of Linear. Light above 1, which highlights can reach, is cut to full white here;
    // 0.5 becomes 186.
    return static_cast<int>(std::lround(std::pow(std::clamp(linear, 0.0, 1.0), 1.0 / 2.2) * 255.0));
}

Vec3 LinearColour(int r, int g, int b)
{
    return {Linear(r), Linear(g), Linear(b)};
}

Vec3 Times(const Vec3& a, const Vec3& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

double SmoothStep(double from, double to, double x)
{
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

struct Corner {
    Vec3 position, normal;
};

// The material points into the map given to Portrait, so that map must stay in place while
// triangles exist.
struct Triangle {
    std::array<Corner, 3> corners;
    const Material* material;
};

// The vertex moved by its bones: each influence carries it from the bone's rest place to where the bone stands.
Corner Skin(const Vertex& vertex, const Skeleton& skeleton, const std::vector<Placement>& bones)
{
    Corner corner;
    double total = 0.0;
    for (const Influence& influence : vertex.influences) {
        // The influence's bone indexes both the skeleton's rest bones and the posed placements,
        // which share one order.
        const std::size_t bone = static_cast<std::size_t>(influence.bone);
        const Placement& placed = bones[bone];
        // Only the rest position is taken off, with no rest rotation undone, so bones are taken to
        // be unrotated at rest.
        corner.position += placed.Apply(vertex.position - skeleton.bones[bone].position) * influence.weight;
        corner.normal += placed.rotation.Rotate(vertex.normal) * influence.weight;
        total += influence.weight;
    }
    // A vertex without weight stays where the mesh has it, which also keeps the division below
    // from dividing by zero.
    if (total <= 0.0)
        return {vertex.position, vertex.normal};
    // Weights need not add up to 1: 0.6 and 0.2 give a total of 0.8, and the sum is scaled by
    // 1.25. The normal needs only its length restored.
    corner.position = corner.position * (1.0 / total);
    corner.normal = corner.normal.Normalized();
    return corner;
}

std::vector<Triangle> PosedTriangles(const std::vector<PosedMesh>& meshes, const std::map<int, Material>& threads)
{
    std::vector<Triangle> triangles;
    for (const PosedMesh& posed : meshes) {
        const std::vector<Placement> bones = PoseBones(*posed.skeleton, posed.pose);
        for (const Submesh& submesh : posed.mesh->submeshes) {
            const auto material = threads.find(submesh.material);
            if (material == threads.end())
                continue;
            // Skinned once per vertex and kept in the submesh's vertex order, so the face indices,
            // which count within their own submesh, can be used directly.
            std::vector<Corner> corners;
            corners.reserve(submesh.vertices.size());
            for (const Vertex& vertex : submesh.vertices)
                corners.push_back(Skin(vertex, *posed.skeleton, bones));
            for (const auto& face : submesh.faces)
                triangles.push_back({{corners[static_cast<std::size_t>(face[0])], corners[static_cast<std::size_t>(face[1])],
                                      corners[static_cast<std::size_t>(face[2])]},
                                     &material->second});
        }
    }
    return triangles;
}

// The eye and the frame of the picture: a long lens from in front, the figure fitted between the margins.
class Camera {
public:
    // Works in two passes: the box around the figure places the eye, then the corners seen from
    // that eye give the scale. Lens reads the eye and the three axes, so those must be set before
    // the second pass.
    Camera(const std::vector<Triangle>& triangles, const PortraitView& view, int samples)
    {
        // The bounds start inside out, so the first corner replaces both.
        Vec3 low(1e9, 1e9, 1e9), high(-1e9, -1e9, -1e9);
        for (const Triangle& triangle : triangles)
            for (const Corner& corner : triangle.corners) {
                low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y),
                       std::min(low.z, corner.position.z)};
                high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y),
                        std::max(high.z, corner.position.z)};
            }
        m_target = (low + high) * 0.5;
        const double turn = Radians(view.turn), down = Radians(view.elevation);
        // The figure faces -y and its right hand is at -x. A turn of 0 puts the eye straight in
        // front at (0, -1, 0); 20 degrees, without elevation, gives about (-0.34, -0.94, 0).
        const Vec3 towardsEye(-std::sin(turn) * std::cos(down), -std::cos(turn) * std::cos(down), std::sin(down));
        // Six heights away keeps the perspective slight: a figure 180 high is seen from 1080.
        m_eye = m_target + towardsEye * (6.0 * (high.z - low.z));
        m_forward = -towardsEye;
        // The cross product with the vertical vanishes when looking straight up or down, so the
        // elevation must stay short of 90 degrees.
        m_right = m_forward.Cross({0.0, 0.0, 1.0}).Normalized();
        m_up = m_right.Cross(m_forward);

        double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
        for (const Triangle& triangle : triangles)
            for (const Corner& corner : triangle.corners) {
                const Vec3 s = Lens(corner.position);
                left = std::min(left, s.x);
                right = std::max(right, s.x);
                bottom = std::min(bottom, s.y);
                top = std::max(top, s.y);
            }
        const double width = view.width * samples, height = view.height * samples;
        // With the default view the height is 1728 samples: 86.4 stay free above and 172.8 below,
        // leaving 1468.8 for the figure.
        const double roomAbove = view.margin * height, roomBelow = 2.0 * view.margin * height;
        // The smaller scale wins, so a figure with its arms spread is limited by the width and
        // does not fill the height.
        m_scale = std::min((height - roomAbove - roomBelow) / (top - bottom),
                           width * (1.0 - 2.0 * view.margin) / (right - left));
        m_centre = {(left + right) * 0.5, (bottom + top) * 0.5, 0.0};
        // The middle of the room left between the margins, not of the picture: 820.8 samples down
        // by default, against 864 for the true middle.
        m_pixelCentre = {width * 0.5, roomAbove + (height - roomAbove - roomBelow) * 0.5, 0.0};
    }

    // The point on the picture (x right, y down, in samples) and its distance along the view.
    Vec3 Project(const Vec3& point) const
    {
        const Vec3 s = Lens(point);
        // The sign of y turns because the lens counts upwards and the picture downwards. The depth
        // passes through unscaled for the depth buffer.
        return {m_pixelCentre.x + (s.x - m_centre.x) * m_scale, m_pixelCentre.y - (s.y - m_centre.y) * m_scale, s.z};
    }
    // The direction from the eye through a point of the picture.
    Vec3 Ray(double x, double y) const
    {
        // Undoes Project step by step, so the background lines up with the rasterised figure.
        const double sx = (x - m_pixelCentre.x) / m_scale + m_centre.x;
        const double sy = -(y - m_pixelCentre.y) / m_scale + m_centre.y;
        return (m_forward + m_right * sx + m_up * sy).Normalized();
    }
    const Vec3& Eye() const { return m_eye; }
    const Vec3& Target() const { return m_target; }
    const Vec3& Forward() const { return m_forward; }

private:
    // The point seen through a lens of focal length 1: right, up, and the depth along the view.
    Vec3 Lens(const Vec3& point) const
    {
        const Vec3 q = point - m_eye;
        const double depth = q.Dot(m_forward);
        // Depth is measured along the view direction, not straight to the point, and must not be
        // zero, so points have to lie in front of the eye.
        return {q.Dot(m_right) / depth, q.Dot(m_up) / depth, depth};
    }

    Vec3 m_target, m_eye, m_forward, m_right, m_up;
    double m_scale = 1.0;
    // The same middle in two units: m_centre in those of the lens, m_pixelCentre in samples.
    Vec3 m_centre, m_pixelCentre;
};

struct Light {
    Vec3 towards;  // from the surface towards the light
    Vec3 colour;   // linear
    double wrap;   // how far round the terminator it reaches, for soft cloth
};

// The surface's colour in linear light, seen from `view` (towards the eye).
Vec3 Shade(const Material& material, Vec3 normal, const Vec3& view)
{
    // The directions are fixed in the figure's space, so turning the camera shows the lit and the
    // shaded side differently.
    static const Light lights[] = {
        {Vec3(-0.55, -0.7, 0.6).Normalized(), {1.0, 0.96, 0.9}, 0.35},     // key, warm, over the figure's right
        {Vec3(0.8, -0.45, 0.15).Normalized(), {0.26, 0.29, 0.36}, 0.5},   // fill, cool, from its left
    };
    static const Vec3 rimFrom = Vec3(0.45, 0.85, 0.45).Normalized();
    // Triangles are drawn from both sides, so a normal can point away from the eye; unturned, it
    // would be lit as if seen from the other side.
    if (normal.Dot(view) < 0.0)
        normal = -normal;  // the inside of open cloth
    const Vec3 base = LinearColour(material.diffuse.r, material.diffuse.g, material.diffuse.b);
    // The room's bounce: a lavender sky above, the white floor's glow below.
    const double up = 0.5 + 0.5 * normal.z;
    // Blended by how far the normal points up; a vertical surface gets half of each, about (0.28,
    // 0.28, 0.33).
    Vec3 light = Vec3(0.20, 0.19, 0.21) * (1.0 - up) + Vec3(0.36, 0.37, 0.45) * up;
    const double shine = std::clamp(material.shininess, 0.0, 1.0);
    Vec3 highlight;
    for (const Light& l : lights) {
        // Wrapped diffuse light: a surface edge-on to the key light still gets 0.35 / 1.35 = 0.26,
        // and the light fades out only where the dot product reaches -0.35.
        const double facing = std::max(0.0, (normal.Dot(l.towards) + l.wrap) / (1.0 + l.wrap));
        light += l.colour * facing;
        const Vec3 half = (l.towards + view).Normalized();
        // Shine narrows the highlight, the exponent going from 12 to 102, while the factor below
        // raises its strength from 0.03 to 0.48. The cut at zero matters, since a negative base
        // with a fractional exponent has no real power.
        const double gloss = std::pow(std::max(0.0, normal.Dot(half)), 12.0 + 90.0 * shine);
        // The last factor drops the highlight where the surface faces away from the light, as the
        // half vector may still lean towards the normal there.
        highlight += l.colour * ((0.03 + 0.45 * shine) * gloss * (normal.Dot(l.towards) > 0.0 ? 1.0 : 0.0));
    }
    // Strong only near the outline: 0 where the surface faces the eye, 0.125 at a dot product of
    // 0.5, and 1 at the silhouette.
    const double edge = std::pow(1.0 - std::max(0.0, normal.Dot(view)), 3.0);
    const double rim = edge * std::max(0.0, normal.Dot(rimFrom) + 0.3) * 0.55;
    // The material's colour tints the diffuse light only; highlight and rim are added in the
    // colour of their light.
    return Times(base, light) + highlight + Vec3(0.85, 0.88, 1.0) * rim;
}

// What lies behind the figure, in linear light: the floor (z = 0) with the figure's soft shadow, and the wall of
// the room behind it.
class Room {
public:
    // Keeps a reference to the camera, which must outlive the room.
    Room(const std::vector<Triangle>& triangles, const Camera& camera) : m_camera(camera)
    {
        // The footprint: where the figure comes near the floor.
        Vec3 low(1e9, 1e9, 0.0), high(-1e9, -1e9, 0.0);
        for (const Triangle& triangle : triangles)
            for (const Corner& corner : triangle.corners)
                if (corner.position.z < 14.0) {
                    low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y), 0.0};
                    high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y), 0.0};
                }
        m_feet = (low + high) * 0.5;
        // The padding spreads the shadow past the feet and keeps a tiny footprint from giving
        // radii near zero; feet 30 wide and 25 deep give 27 and 21.5.
        m_feetRadii = {(high.x - low.x) * 0.5 + 12.0, (high.y - low.y) * 0.5 + 9.0, 0.0};
        // The view direction is flattened, so the wall stands upright and square to the camera
        // whatever the turn.
        m_back = Vec3(camera.Forward().x, camera.Forward().y, 0.0).Normalized();
    }

    Vec3 Behind(const Vec3& ray) const
    {
        const Vec3& eye = m_camera.Eye();
        const double towardsWall = ray.Dot(m_back);
        // The eye lies on the near side of the target, which makes the subtracted term negative
        // and the way longer: from 1080 in front, a level ray straight ahead travels 1680.
        const double wallAt = towardsWall > 1e-9
                                  ? (kWallDistance - (eye - m_camera.Target()).Dot(m_back)) / towardsWall
                                  : std::numeric_limits<double>::infinity();
        // Only a falling ray can meet the floor; otherwise the infinite distance leaves the choice
        // to the wall.
        const double floorAt = ray.z < -1e-9 ? -eye.z / ray.z : std::numeric_limits<double>::infinity();
        if (floorAt < wallAt) {
            const Vec3 spot = eye + ray * floorAt;
            const double dx = (spot.x - m_feet.x) / m_feetRadii.x, dy = (spot.y - m_feet.y) / m_feetRadii.y;
            // A tight dark core and a wider faint halo are multiplied: at the middle 0.45 * 0.84
            // leaves 0.38 of the floor's light, one radius out about 0.78.
            const double contact = 0.55 * std::exp(-1.6 * (dx * dx + dy * dy));
            const double halo = 0.16 * std::exp(-0.3 * (dx * dx + dy * dy));
            return m_floor * ((1.0 - contact) * (1.0 - halo));
        }
        // The wall rises from the floor's own white, so that no line parts them, to the lavender of the
        // editors' room.
        const Vec3 spot = eye + ray * wallAt;
        // The blend is complete at a height of 700; at 350 it is half and half.
        const double rise = SmoothStep(0.0, 700.0, spot.z);
        return m_floor * (1.0 - rise) + LinearColour(194, 197, 238) * rise;
    }

private:
    static constexpr double kWallDistance = 600.0;  // behind the figure, in its centimetres
    const Vec3 m_floor = LinearColour(242, 242, 248);

    const Camera& m_camera;
    Vec3 m_feet, m_feetRadii, m_back;
};

// Twice the signed area of the triangle a, b, (x, y): zero on the line through a and b, with
// opposite signs on its two sides.
double Edge(const Vec3& a, const Vec3& b, double x, double y)
{
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

} // namespace

// A single pass suffices because each parent is placed before its children. The pose needs a key
// for every bone, in the skeleton's order.
std::vector<Placement> PoseBones(const Skeleton& skeleton, const std::vector<Key>& pose)
{
    std::vector<Placement> placed(skeleton.bones.size());
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
        const Placement own{pose[i].rotation, pose[i].translation};
        const int parent = skeleton.bones[i].parent;
        // Parents come before their children in every kit skeleton.
        placed[i] = parent < 0 ? own : placed[static_cast<std::size_t>(parent)] * own;
    }
    return placed;
}

Picture Portrait(const std::vector<PosedMesh>& meshes, const std::map<int, Material>& threads,
                 const PortraitView& view)
{
    const std::vector<Triangle> triangles = PosedTriangles(meshes, threads);
    // The raised count, not view.samples, goes to the camera as well, so that its frame and the
    // buffers agree in size.
    const int samples = std::max(1, view.samples);
    const int width = view.width * samples, height = view.height * samples;
    const Camera camera(triangles, view, samples);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Infinity marks a sample no triangle has covered; the last loop relies on it to choose the
    // background.
    std::vector<float> depth(count, std::numeric_limits<float>::infinity());
    std::vector<Vec3> colour(count);

    for (const Triangle& triangle : triangles) {
        std::array<Vec3, 3> screen;
        for (int i = 0; i < 3; ++i)
            screen[static_cast<std::size_t>(i)] = camera.Project(triangle.corners[static_cast<std::size_t>(i)].position);
        // The area keeps its sign. Dividing by it makes the weights inside positive for either
        // winding, so both sides of the cloth are drawn.
        const double area = Edge(screen[0], screen[1], screen[2].x, screen[2].y);
        // A triangle seen edge-on covers nothing and would be divided by almost zero.
        if (std::abs(area) < 1e-9)
            continue;
        // The box around the triangle is cut to the picture, so the loops index only within the
        // buffers.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({screen[0].x, screen[1].x, screen[2].x}))));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({screen[0].x, screen[1].x, screen[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({screen[0].y, screen[1].y, screen[2].y}))));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({screen[0].y, screen[1].y, screen[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                // Barycentric weights, over the depth for a perspective-true blend of the corners.
                double w[3] = {Edge(screen[1], screen[2], px, py) / area, Edge(screen[2], screen[0], px, py) / area,
                               Edge(screen[0], screen[1], px, py) / area};
                if (w[0] < 0.0 || w[1] < 0.0 || w[2] < 0.0)
                    continue;
                double inverse = 0.0;
                for (int i = 0; i < 3; ++i) {
                    // One over the depth is what varies evenly across the screen: midway between
                    // corners at 100 and 300 the sum is 0.00667, a distance of 150 rather than
                    // 200.
                    w[i] /= screen[static_cast<std::size_t>(i)].z;
                    inverse += w[i];
                }
                const double distance = 1.0 / inverse;
                const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
                // At equal distance the triangle drawn first stays, which settles samples on a
                // shared edge.
                if (distance >= depth[at])
                    continue;
                Vec3 position, normal;
                for (int i = 0; i < 3; ++i) {
                    const Corner& corner = triangle.corners[static_cast<std::size_t>(i)];
                    // Multiplying by the distance makes the three weights add up to 1 again.
                    position += corner.position * (w[i] * distance);
                    normal += corner.normal * (w[i] * distance);
                }
                depth[at] = static_cast<float>(distance);
                colour[at] = Shade(*triangle.material, normal.Normalized(), (camera.Eye() - position).Normalized());
            }
    }

    const Room room(triangles, camera);
    Picture picture(view.width, view.height, false);
    // Averaging happens before encoding, so a pixel half white and half black becomes 186, as
    // light mixes, and not 128.
    const double share = 1.0 / (samples * samples);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            Vec3 sum;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const int cx = x * samples + sx, cy = y * samples + sy;
                    const std::size_t at = static_cast<std::size_t>(cy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(cx);
                    // The ray goes through the same sample centre the triangles were tested at, so
                    // outlines blend smoothly into the room.
                    sum += std::isinf(depth[at]) ? room.Behind(camera.Ray(cx + 0.5, cy + 0.5)) : colour[at];
                }
            picture.Set(x, y, Encoded(sum.x * share), Encoded(sum.y * share), Encoded(sum.z * share));
        }
    return picture;
}

} // namespace kit

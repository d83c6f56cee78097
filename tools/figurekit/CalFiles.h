#pragma once
// The pieces of a Cal3D model as the kit builds them, and their XML files (Cal3D 0.11 reads them by their last
// three letters: ".xsf" skeleton, ".xmf" mesh, ".xaf" animation, ".xrf" material).
//
// Every bone of a kit skeleton rests unrotated; a bone's place is its absolute rest position, so its bone space
// is a plain translation. Animations give each bone its rotation relative to its parent and (for the root) its
// translation.

#include "KitMath.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace kit {

struct Bone {
    std::string name;
    int parent = -1;
    Vec3 position;  // absolute, at rest
};

struct Skeleton {
    std::vector<Bone> bones;

    int Add(const std::string& name, int parent, const Vec3& position);
    // The index of the bone of that name; throws when there is none.
    int Find(const std::string& name) const;
    // The rest translation of a bone relative to its parent.
    Vec3 RestOffset(int bone) const;
};

struct Influence {
    int bone = 0;
    double weight = 1.0;
};
using Influences = std::vector<Influence>;

struct Vertex {
    Vec3 position;
    Vec3 normal;
    double u = 0.0, v = 0.0;
    Influences influences;
};

struct Submesh {
    int material = 0;  // the material thread
    std::vector<Vertex> vertices;
    std::vector<std::array<int, 3>> faces;

    int AddVertex(const Vertex& vertex);
    void AddFace(int a, int b, int c) { faces.push_back({a, b, c}); }
};

struct Mesh {
    std::deque<Submesh> submeshes;  // a deque, so that a submesh in hand stays put while others are added

    // The submesh of that material thread, made on first use (submeshes keep the order of first use).
    Submesh& Thread(int material);
};

// One bone's state at one time of an animation.
struct Key {
    double time = 0.0;
    Vec3 translation;
    Quat rotation;
};

struct Track {
    int bone = 0;
    std::vector<Key> keys;
};

struct Animation {
    double duration = 1.0;
    std::vector<Track> tracks;
};

struct Colour {
    int r = 255, g = 255, b = 255, a = 255;
};

struct Material {
    Colour ambient, diffuse, specular;
    double shininess = 0.0;
    std::vector<std::string> maps;
};

// One entry of an animation list (the program's own XML list of a body half's named animations).
struct ListEntry {
    std::string name;
    std::string file;
    bool repeat;
    double fadeIn;
};

// A material lit from its diffuse colour: ambient a little darker, a faint specular.
Material Plain(int r, int g, int b, double shine = 0.0);

std::string SkeletonXml(const Skeleton& skeleton);
std::string MeshXml(const Mesh& mesh);
std::string AnimationXml(const Animation& animation);
std::string MaterialXml(const Material& material);
// A material as the uniform editor saves it (no header element, VERSION 1000 and NUMMAPS on the root, CR LF).
std::string UniformMaterialXml(const Material& material);
// An animation list under the root element `root` ("REGION" for the lower body, "EQUIPMENT" for an item).
std::string AnimationListXml(const std::string& root, const std::vector<ListEntry>& entries);

// A number as the kit writes it: at most four decimals, no trailing zeros, never "-0".
std::string Number(double value);

} // namespace kit

#pragma once
// The figures' bodies: the lower-body mesh (legs, hips and shoes, and Sally's skirt), the upper-body mesh
// (torso, arms, hands and head; core mesh 0 of the upper body) and the accessories worn with uniforms.

#include "CalFiles.h"

#include <string>
#include <vector>

namespace kit {

enum class Figure { James, Sally };

Mesh BottomMesh(Figure figure);
Mesh TopMesh(Figure figure);

struct AccessoryMesh {
    std::string name;   // part name
    std::string area;   // where it is worn (the uniform editor's grouping)
    int id;
    Mesh mesh;
    Material material;
};
std::vector<AccessoryMesh> Accessories(Figure figure);

// The base material of each body region (material set 0 of the figure).
struct RegionLook {
    int id;
    std::string name;
    Material material;
};
std::vector<RegionLook> Regions(Figure figure);

} // namespace kit

#pragma once
// A picture of a posed, dressed figure, drawn without any display: the kit's own meshes skinned to a pose,
// rasterised in software with a depth buffer and supersampling, lit softly (a warm key light, a cool fill, a rim
// from behind and the room's bounce) and stood in a room like the editors': pale lavender walls, a white floor
// and a soft shadow under the feet. The uniform previews are such pictures.

#include "CalFiles.h"
#include "Textures.h"

#include <map>
#include <vector>

namespace kit {

// One skinned mesh in a pose: one key per bone of its skeleton, relative to the bone's parent as the solvers
// give them (the root's translation absolute).
struct PosedMesh {
    const Mesh* mesh = nullptr;
    const Skeleton* skeleton = nullptr;
    std::vector<Key> pose;
};

struct PortraitView {
    int width = 256, height = 576;  // the picture; 4 by 9, as the program's own previews are
    int samples = 3;                // samples across and down each pixel
    double turn = 20.0;             // degrees from straight in front, towards the figure's right hand
    double elevation = 6.0;         // degrees the eye looks down
    double margin = 0.05;           // room above the figure and, doubled, below it, as a share of the height
};

// Where each bone of the skeleton stands in the pose.
std::vector<Placement> PoseBones(const Skeleton& skeleton, const std::vector<Key>& pose);

// The meshes drawn in their poses, each submesh in the material of its thread (a thread without one is left
// out), framed so that the figure fills the height but for the margins.
Picture Portrait(const std::vector<PosedMesh>& meshes, const std::map<int, Material>& threads,
                 const PortraitView& view = PortraitView());

} // namespace kit

#pragma once
// Reads a model configuration file (figures/ModelConfiguration.h) into a new Cal3D core model named "dummy":
// its skeleton, animations and meshes (named by their file names as written in the file), its materials, and a
// texture for every material map (map 0 a colour texture, further maps alpha textures). After the last line
// the model is scaled by the file's scale and its skeleton's bounding boxes are computed.
//
// A relative file name (after the path prefix) lies in the program's resource folder, so the files that name
// "data/..." load wherever the program runs from.
//
// Texture files: ".raw" (width, height and bytes per pixel as 32-bit little-endian integers, then the pixels,
// rows as stored), ".tga" (foundation/TgaImage.h), or for colour maps any image the toolkit reads (padded to
// power-of-two sides). Textures are made with GL_REPEAT wrapping, linear filters and no mipmaps.

#include "figures/MapTexture.h"

#include <string>
#include <vector>

namespace qvt::figures {

class CalCoreModelLoader {
public:
    // path: when not empty, used instead of the files' path keys.
    explicit CalCoreModelLoader(std::string path = std::string()) : m_path(std::move(path)) {}

    // The new core model, or null with the failure logged. Its material maps carry MapTexture records.
    CoreModelPtr LoadCalCoreModel(const std::string& fileName);
    // The ids of the animations of the last file loaded, in the order of its lines.
    const std::vector<int>& GetAnimationIds() const { return m_animationIds; }

    // A colour texture bound to GL_TEXTURE_2D; 0 on failure or without a current GL context.
    static unsigned int LoadTexture(const std::string& fileName);
    // An alpha texture (".raw" and ".tga" only; from the first byte of each pixel); 0 otherwise.
    static unsigned int LoadTextureAlpha(const std::string& fileName);
    // The file as the program reads it: a relative name lies in the resource folder.
    static std::string ResolvePath(const std::string& fileName);

    struct RawImage {
        int width = 0, height = 0, depth = 0;
        std::vector<unsigned char> pixels;
    };
    enum class RawResult { Ok, Missing, Damaged };
    // Reads a ".raw" texture. Damaged (and nothing taken) when the header has a side or depth of 0 or less, a
    // depth above 4, or asks for more pixels than the file holds.
    static RawResult ReadRawTexture(const std::string& fileName, RawImage& image);

private:
    std::string m_path;
    std::vector<int> m_animationIds;
};

} // namespace qvt::figures

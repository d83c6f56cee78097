#pragma once
// The user data of every map of a Cal3D core material the program loads: the GL texture made from the map's
// file. Map 0 of a material is its colour texture, every further map an alpha texture.
//
// A texture is made when its material is loaded with a GL context current; otherwise (the figures load when the
// first performer is made, often before the 3D view draws) it is made at the first draw that needs it. Whoever
// deletes a core model first releases its map textures (ReleaseMapTextures, or CoreModelPtr does it).

#include <functional>
#include <memory>
#include <string>

class CalCoreMaterial;
class CalCoreModel;

namespace qvt::figures {

struct MapTexture {
    unsigned int name = 0;  // the GL texture name; 0 while not made, or when its file did not load
    std::string file;       // the map's file, in full
    bool alpha = false;     // an alpha map (any map after the first)
    bool pending = false;   // to be made at the first draw with a GL context
    // Makes the texture from a picture held in memory (the equipment packages' textures), in place of the file.
    std::function<unsigned int()> make;

    // The texture name, made first when pending and a GL context is current.
    unsigned int Resolve();
};

// Gives every map of the material a MapTexture for folder + the map's file name, made now when a GL context is
// current. Returns the colour map's full path (empty without maps) and the last alpha map's (empty without).
void AttachMapTextures(CalCoreMaterial& material, const std::string& folder, std::string* colourMap = nullptr,
                       std::string* alphaMap = nullptr);
// Map `map` of the material (made when missing) shows the image file at path: the map takes its file name, and a
// new record (made now when a GL context is current) replaces the map's old one and its texture.
void SetMapFile(CalCoreMaterial& material, int map, const std::string& path);
// A record whose texture the maker draws from a picture in memory, made now when a GL context is current.
MapTexture* NewPictureMapTexture(std::function<unsigned int()> make, bool alpha);
// Releases the record of one map (and its GL texture when one is current), leaving the map without user data.
void ReleaseMapTexture(CalCoreMaterial& material, int map);
// The map's texture record; null when the map has none.
MapTexture* GetMapTexture(CalCoreMaterial& material, int map);
// Deletes the records of every map of every material of the core model (and their GL textures when a GL
// context is current), leaving the maps without user data.
void ReleaseMapTextures(CalCoreModel& model);
void ReleaseMapTextures(CalCoreMaterial& material);

struct CoreModelDeleter {
    void operator()(CalCoreModel* model) const;
};
using CoreModelPtr = std::unique_ptr<CalCoreModel, CoreModelDeleter>;

} // namespace qvt::figures

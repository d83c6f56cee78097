/*
 * Ties GL textures to the maps of Cal3D materials through MapTexture records kept as the maps'
 * user data. A record holds a file or a function that makes the texture, and Resolve runs it once
 * a GL context is current, so materials can be set up before there is one. The material holds the
 * record as a bare pointer, so it must be released before the material goes; CoreModelDeleter does
 * this for a whole model.
 */
#include "figures/MapTexture.h"

#include "figures/CalCoreModelLoader.h"
#include "figures/ClosedSurface.h"
#include "figures/LighterFaces.h"
#include "figures/MeshBuffers.h"
#include "foundation/GLContext.h"

#include <cal3d/coreanimation.h>
#include <cal3d/corematerial.h>
#include <cal3d/coremodel.h>
#include <cal3d/coretrack.h>

#include <list>

#include <GL/gl.h>

namespace qvt::figures {

unsigned int MapTexture::Resolve()
{
    if (pending && gl::HasCurrentContext()) {
        // Cleared before the attempt, so a texture that could not be made is not tried again;
        // without a context the record stays pending.
        pending = false;
        if (make)
            name = make();
        else
            name = alpha ? CalCoreModelLoader::LoadTextureAlpha(file) : CalCoreModelLoader::LoadTexture(file);
    }
    return name;
}

void AttachMapTextures(CalCoreMaterial& material, const std::string& folder, std::string* colourMap,
                       std::string* alphaMap)
{
    const bool now = gl::HasCurrentContext();
    ReleaseMapTextures(material);  // a material given its textures twice keeps no stale record
    for (int map = 0; map < material.getMapCount(); ++map) {
        auto texture = std::make_unique<MapTexture>();
        texture->file = CalCoreModelLoader::ResolvePath(folder + material.getMapFilename(map));
        texture->alpha = map > 0;
        texture->pending = true;
        if (now)
            texture->Resolve();
        if (map == 0 && colourMap)
            *colourMap = texture->file;
        // With more than two maps the last path stays: map 2 overwrites what map 1 wrote.
        if (map > 0 && alphaMap)
            *alphaMap = texture->file;
        material.setMapUserData(map, texture.release());
    }
}

void SetMapFile(CalCoreMaterial& material, int map, const std::string& path)
{
    // The map must exist before its file name is written by index below.
    if (map >= material.getMapCount())
        material.reserve(map + 1);
    ReleaseMapTexture(material, map);
    // The material gets only the part after the last slash, "Red.png" for "cloth/Red.png"; the
    // record keeps the whole path.
    const std::size_t slash = path.find_last_of('/');
    material.getVectorMap()[static_cast<std::size_t>(map)].strFilename =
      slash == std::string::npos ? path : path.substr(slash + 1);
    auto texture = std::make_unique<MapTexture>();
    texture->file = path;
    texture->alpha = map > 0;
    texture->pending = true;
    texture->Resolve();
    material.setMapUserData(map, texture.release());
}

MapTexture* NewPictureMapTexture(std::function<unsigned int()> make, bool alpha)
{
    // The caller owns the returned record until it hangs it on a map. Without a context make runs
    // later, so what it captures must live until then.
    auto texture = std::make_unique<MapTexture>();
    texture->make = std::move(make);
    texture->alpha = alpha;
    texture->pending = true;
    texture->Resolve();
    return texture.release();
}

MapTexture* GetMapTexture(CalCoreMaterial& material, int map)
{
    if (map < 0 || map >= material.getMapCount())
        return nullptr;
    return static_cast<MapTexture*>(material.getMapUserData(map));
}

void ReleaseMapTexture(CalCoreMaterial& material, int map)
{
    auto* texture = GetMapTexture(material, map);
    if (!texture)
        return;
    if (texture->name != 0 && gl::HasCurrentContext())
        glDeleteTextures(1, &texture->name);
    delete texture;
    // With null here a second release finds nothing, rather than a deleted record.
    material.setMapUserData(map, nullptr);
}

void ReleaseMapTextures(CalCoreMaterial& material)
{
    for (int map = 0; map < material.getMapCount(); ++map)
        ReleaseMapTexture(material, map);
}

void ReleaseMapTextures(CalCoreModel& model)
{
    for (int id = 0; id < model.getCoreMaterialCount(); ++id)
        if (CalCoreMaterial* material = model.getCoreMaterial(id))
            ReleaseMapTextures(*material);
}

namespace {

// Cal3D (0.11) frees a core animation's list of tracks but not the tracks in it, nor their keyframes: every model
// that went left its animations' tracks behind. They go here, just before the model that holds the animations.
void FreeCoreAnimationTracks(CalCoreModel& model)
{
    for (int id = 0; id < model.getCoreAnimationCount(); ++id) {
        CalCoreAnimation* animation = model.getCoreAnimation(id);
        if (!animation)
            continue;
        std::list<CalCoreTrack*>& tracks = animation->getListCoreTrack();
        for (CalCoreTrack* track : tracks) {
            track->destroy();
            delete track;
        }
        // Emptied so that the animation is not left with pointers to deleted tracks.
        tracks.clear();
    }
}

} // namespace

void CoreModelDeleter::operator()(CalCoreModel* model) const
{
    if (!model)
        return;
    // The releases come before the delete because they read the model's materials and animations,
    // and lighter faces are kept under its address, which a later model could take over.
    ReleaseMapTextures(*model);
    ReleaseSharedFaces(*model);
    ReleaseLighterFaces(*model);
    ReleaseClosedForms(*model);
    FreeCoreAnimationTracks(*model);
    delete model;
}

} // namespace qvt::figures

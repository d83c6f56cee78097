#include "figures/MapTexture.h"

#include "figures/CalCoreModelLoader.h"
#include "foundation/GLContext.h"

#include <cal3d/coremodel.h>
#include <cal3d/corematerial.h>

#include <GL/gl.h>

namespace qvt::figures {

unsigned int MapTexture::Resolve()
{
    if (pending && gl::HasCurrentContext()) {
        pending = false;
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
        if (map > 0 && alphaMap)
            *alphaMap = texture->file;
        material.setMapUserData(map, texture.release());
    }
}

MapTexture* GetMapTexture(CalCoreMaterial& material, int map)
{
    if (map < 0 || map >= material.getMapCount())
        return nullptr;
    return static_cast<MapTexture*>(material.getMapUserData(map));
}

void ReleaseMapTextures(CalCoreMaterial& material)
{
    const bool context = gl::HasCurrentContext();
    for (int map = 0; map < material.getMapCount(); ++map) {
        auto* texture = static_cast<MapTexture*>(material.getMapUserData(map));
        if (!texture)
            continue;
        if (texture->name != 0 && context)
            glDeleteTextures(1, &texture->name);
        delete texture;
        material.setMapUserData(map, nullptr);
    }
}

void ReleaseMapTextures(CalCoreModel& model)
{
    for (int id = 0; id < model.getCoreMaterialCount(); ++id)
        if (CalCoreMaterial* material = model.getCoreMaterial(id))
            ReleaseMapTextures(*material);
}

void CoreModelDeleter::operator()(CalCoreModel* model) const
{
    if (!model)
        return;
    ReleaseMapTextures(*model);
    delete model;
}

} // namespace qvt::figures

// The look helpers the figures' drawing shares (figures/FigureLook.h), and the multitexture entry points.

#include "figures/FigureLook.h"

#include "figures/CallyModel.h"
#include "figures/MapTexture.h"
#include "foundation/GLContext.h"

#include <cal3d/renderer.h>

#include <wx/log.h>

#include <GL/gl.h>

namespace qvt::figures {

namespace {

// Returns a reference to one program-wide pointer, so SetMultitexture and HaveMultitexture can
// both store into it.
CallyModel::ActiveTextureFn& ActiveTexture()
{
    static CallyModel::ActiveTextureFn function = nullptr;
    return function;
}

// GL keeps a separate unit selection for client arrays: this entry point directs
// glTexCoordPointer, the other one glEnable and glBindTexture.
CallyModel::ActiveTextureFn& ClientActiveTexture()
{
    static CallyModel::ActiveTextureFn function = nullptr;
    return function;
}

// Looks up only pointers that are still null, so those given to SetMultitexture are kept and a
// failed lookup is tried again on the next call.
bool HaveMultitexture()
{
    if (!ActiveTexture())
        ActiveTexture() = reinterpret_cast<CallyModel::ActiveTextureFn>(gl::GetProcAddress("glActiveTextureARB"));
    if (!ClientActiveTexture())
        ClientActiveTexture() =
            reinterpret_cast<CallyModel::ActiveTextureFn>(gl::GetProcAddress("glClientActiveTextureARB"));
    return ActiveTexture() && ClientActiveTexture();
}

// The texture name of a map of the submesh's material, made when it is pending.
unsigned int MapName(CalRenderer& renderer, int map)
{
    // Resolve may have to make the texture, so a GL context must be current.
    auto* texture = static_cast<MapTexture*>(renderer.getMapUserData(map));
    return texture ? texture->Resolve() : 0;
}

// Leaves this unit selected on return; DisableTextures later goes back to unit 0.
void EnableUnit(unsigned int unit, unsigned int texture, const float* coordinates)
{
    ActiveTexture()(unit);
    ClientActiveTexture()(unit);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
}

void DisableUnit(unsigned int unit)
{
    ActiveTexture()(unit);
    ClientActiveTexture()(unit);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

} // namespace

// A null pointer passed here makes HaveMultitexture look that entry point up again.
void CallyModel::SetMultitexture(ActiveTextureFn active, ActiveTextureFn clientActive)
{
    ActiveTexture() = active;
    ClientActiveTexture() = clientActive;
}

// Bytes become fractions of 255, so 255 gives 1.0 and 51 gives 0.2.
void ApplyColours(const Look& look, bool lighting)
{
    float ambient[4], diffuse[4], specular[4];
    for (int i = 0; i < 4; ++i) {
        ambient[i] = look.ambient[static_cast<std::size_t>(i)] / 255.0f;
        diffuse[i] = look.diffuse[static_cast<std::size_t>(i)] / 255.0f;
        specular[i] = look.specular[static_cast<std::size_t>(i)] / 255.0f;
    }
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 64.0f);
    // Without lighting GL ignores the material and draws with the current colour, so the diffuse
    // colour and its alpha go there.
    if (!lighting)
        glColor4fv(diffuse);
}

Look LookOf(CalRenderer& renderer, bool textured)
{
    Look look;
    renderer.getAmbientColor(look.ambient.data());
    renderer.getDiffuseColor(look.diffuse.data());
    renderer.getSpecularColor(look.specular.data());
    // Counting no maps for an untextured part also keeps its pending textures from being made.
    const int maps = textured ? renderer.getMapCount() : 0;
    // With two maps but no multitexture the part falls back to its colour map alone, and the alpha
    // map is ignored.
    const bool two = maps >= 2 && HaveMultitexture();
    if (maps == 1 || (maps >= 2 && !two)) {
        look.units = 1;
        look.colour = MapName(renderer, 0);
        if (look.colour == 0)
            wxLogError("CallyModel::renderMesh texture0 does not exist");
    } else if (two) {
        look.units = 2;
        look.colour = MapName(renderer, 0);
        look.alpha = MapName(renderer, 1);
        if (look.colour == 0)
            wxLogError("CallyModel::renderMesh alpha texture0 does not exist");
        if (look.alpha == 0)
            wxLogError("CallyModel::renderMesh alpha texture1 does not exist");
    }
    return look;
}

// A missing texture is skipped but units stays as it was. The single-texture branch selects no
// unit and so relies on unit 0 being the selected one.
void EnableTextures(const Look& look, const void* coordinates)
{
    if (look.units == 1 && look.colour != 0) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, look.colour);
        glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    } else if (look.units == 2) {
        if (look.colour != 0)
            EnableUnit(GL_TEXTURE0, look.colour, static_cast<const float*>(coordinates));
        if (look.alpha != 0)
            EnableUnit(GL_TEXTURE1, look.alpha, static_cast<const float*>(coordinates));
    }
}

void DisableTextures(const Look& look)
{
    if (look.units == 2) {
        // Unit 1 goes first so that unit 0 is left selected, as the single-texture branch of
        // EnableTextures expects. Disabling a unit that was never enabled does no harm.
        DisableUnit(GL_TEXTURE1);
        DisableUnit(GL_TEXTURE0);
    } else if (look.units == 1) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }
}

void Culling::Set(bool culled)
{
    // Compares with the last state set through this object, not with GL, so culling has to be off
    // when the object is made. The destructor's call then costs nothing if culling is already off.
    if (culled == m_on)
        return;
    if (culled) {
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    m_on = culled;
}

} // namespace qvt::figures

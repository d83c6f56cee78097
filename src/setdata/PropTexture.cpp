/*
 * Manages a prop face's image settings and the GL texture name behind them. Bind and Unbind
 * bracket the drawing of a face and do nothing when the face or the global switch is off. JSON
 * holds just path and enabled flag, while the archive also holds the scale; neither stores the
 * image or texture.
 */
#include "setdata/PropTexture.h"

#include "foundation/GLContext.h"
#include "foundation/GlobalSettings.h"
#include "foundation/wxStringBoostSerialization.h"
#include "setdata/PropArchive.h"

#include <GL/gl.h>
#include <wx/log.h>

PropGLTexture::PropGLTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    m_name = name;
}

PropGLTexture::~PropGLTexture()
{
    // Without a current context the name cannot be deleted here; it goes with its context.
    if (m_name != 0 && qvt::gl::HasCurrentContext()) {
        const GLuint name = m_name;
        glDeleteTextures(1, &name);
    }
}

void PropTexture::Reset()
{
    wxLogDebug("glDeleteTextures%d %d, filename: %s", 10, GetTextureName(), path);
    wxLogDebug("%s", path);
    path.clear();
    image = wxImage();
    scale.Set(1.0f, 1.0f);
    enabled = false;
    // Drops only this face's share; the GL name survives while another copy of the face holds it.
    texture.reset();
}

bool PropTexture::ShowsTexture() const
{
    return enabled && GlobalSettings::GetInstance()->GetPropTexturesEnabled();
}

void PropTexture::Bind() const
{
    if (!ShowsTexture())
        return;
    // The groups saved here cover what the next three calls change: colour, the texture enable
    // flag and the binding.
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GetTextureName());
}

void PropTexture::Unbind() const
{
    // Repeats Bind's test, so the enabled flag and the global switch must not change between the
    // two calls, or the attribute stack loses its balance.
    if (!ShowsTexture())
        return;
    glPopAttrib();
}

void PropTexture::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    if (!path.empty()) {
        const std::string utf8 = path.utf8_string();
        rapidjson::Value text(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()), allocator);
        object.AddMember("path", text, allocator);
    }
    if (enabled)
        object.AddMember("enabled", true, allocator);
}

// A missing or wrongly typed member leaves its field as it was. Since false is never written, a
// face meant to end up disabled must start disabled.
void PropTexture::ImportJsonRapid(const rapidjson::Value& object)
{
    if (!object.IsObject())
        return;
    const auto pathMember = object.FindMember("path");
    if (pathMember != object.MemberEnd() && pathMember->value.IsString())
        path = wxString::FromUTF8(pathMember->value.GetString(), pathMember->value.GetStringLength());
    const auto enabledMember = object.FindMember("enabled");
    if (enabledMember != object.MemberEnd() && enabledMember->value.IsBool())
        enabled = enabledMember->value.GetBool();
}

template <class Archive>
void PropTexture::save(Archive& ar, const unsigned int /*version*/) const
{
    // Holds the place of an int in the archive layout; dropping it would shift everything read
    // after it.
    const int unused = 0;
    ar << path;
    ar << scale;
    ar << enabled;
    ar << unused;
}

template <class Archive>
void PropTexture::load(Archive& ar, const unsigned int /*version*/)
{
    int unused = 0;
    ar >> path;
    ar >> scale;
    ar >> enabled;
    ar >> unused;
}

// The template bodies are in this source file, so other files can link to them only for the
// archive types instantiated here.
template void PropTexture::save(boost::archive::text_oarchive&, const unsigned int) const;
template void PropTexture::load(qvt::TextIArchive&, const unsigned int);

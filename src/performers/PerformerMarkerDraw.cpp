// The marker's GL texture (its alpha channel alone) and the display list that draws it.

#include "performers/PerformerMarker.h"

#include "foundation/GLContext.h"
#include "foundation/GLTexture.h"
#include "foundation/ImageAlpha.h"

#include <wx/log.h>

#include <GL/gl.h>

namespace {

void LogListError(GLenum error)
{
    const char* text = error == GL_INVALID_OPERATION ? "GL_INVALID_OPERATION"
                       : error == GL_INVALID_VALUE   ? "GL_INVALID_VALUE"
                                                     : "Unknown Error";
    wxLogError("PerformerMarker::CreateTexture error creating list: %i : %s", static_cast<int>(error), text);
}

// GL objects can be made only with a context, and not while a display list is being compiled (the field's grid
// list writes its numbering with markers): then the first draw outside a compilation makes them.
bool CanBuildNow()
{
    if (!qvt::gl::HasCurrentContext())
        return false;
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    return compiling == 0;
}

} // namespace

bool PerformerMarker::CreateTexture(wxImage& target, const wxString& path, unsigned int& textureName,
                                    unsigned int& list)
{
    wxLogDebug("PerformerMarker::CreateTexture %s", path);
    bool loaded = false;
    {
        wxLogNull quiet;  // the failure is reported below in the program's own words
        loaded = target.LoadFile(path, wxBITMAP_TYPE_ANY, 0);
    }
    if (!loaded) {
        wxLogError("PerformerMarker::CreateTexture UNABLE TO LOAD Performer Marker %s", path);
        return false;
    }
    if (!target.IsOk())
        return false;
    return prv_TakeShape(target, textureName, list);
}

bool PerformerMarker::prv_TakeShape(wxImage& target, unsigned int& textureName, unsigned int& list)
{
    qvt::EnsureShapeAlpha(target);
    m_width = target.GetWidth();
    m_height = target.GetHeight();
    const unsigned char* alpha = target.GetAlpha();
    m_pendingAlpha.assign(alpha, alpha + static_cast<std::size_t>(m_width) * m_height);
    if (!CanBuildNow())
        return true;  // the first draw builds texture and list
    return prv_BuildGL(textureName, list);
}

bool PerformerMarker::prv_BuildGL(unsigned int& textureName, unsigned int& list)
{
    glGetError();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint generated = 0;
    glGenTextures(1, &generated);
    wxLogDebug("glGenTextures %d", static_cast<int>(generated));
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        wxLogError("PerformerMarker::CreateTexture error creating texture: %i : %s", static_cast<int>(error),
                   error == GL_INVALID_VALUE ? "GL_INVALID_VALUE" : "Unknown error");
        wxLogDebug("glDeleteTextures%d %d", 9, static_cast<int>(generated));
        glDeleteTextures(1, &generated);
        return false;
    }
    textureName = generated;
    qvt::gl::SetUpTexture(generated, qvt::gl::TextureWrap::Repeat, qvt::gl::TextureFilter::Linear);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, m_width, m_height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, m_pendingAlpha.data());
    if ((error = glGetError()) != GL_NO_ERROR) {
        LogListError(error);
        return false;
    }
    const float hx = HalfExtent(m_width), hy = HalfExtent(m_height);
    list = glGenLists(1);
    if ((error = glGetError()) != GL_NO_ERROR || list == 0) {
        LogListError(error);
        return false;
    }
    glNewList(list, GL_COMPILE);
    if ((error = glGetError()) != GL_NO_ERROR) {
        LogListError(error);
        return false;
    }
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, generated);
    qvt::gl::DrawTexturedQuad(hx, hy);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glEndList();
    m_pendingAlpha.clear();
    m_pendingAlpha.shrink_to_fit();
    return true;
}

void PerformerMarker::CallList()
{
    // A marker made without a context gets its texture now; one that fails is reported once, not every frame.
    if (displayList == 0 && !m_pendingAlpha.empty() && CanBuildNow() && !prv_BuildGL(texture, displayList))
        m_pendingAlpha.clear();
    if (displayList != 0)
        glCallList(displayList);
}

#include "foundation/TexturePaths.h"

#include <wx/filename.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace qvt::misc {

namespace {

const wxString kNone = "NONE";

bool PassesUnchanged(const wxString& path, const wxString& reference)
{
    return path.empty() || path == kNone || reference.empty();
}

// The folder of the reference file, normalised, with its volume and a trailing separator.
wxString ReferenceFolder(const wxString& reference, int flags)
{
    wxFileName file(reference);
    file.Normalize(flags);
    return file.GetPathWithSep(wxPATH_NATIVE);
}

} // namespace

wxString MakeRelativePath(const wxString& path, const wxString& reference)
{
    // A path that is relative already (a bare name kept from a path refused on load) names no place of its own:
    // resolving it would take the program's working folder for the drill's.
    if (PassesUnchanged(path, reference) || IsRelativePath(path))
        return path;
    const int flags = wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE |
                      wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT;
    wxFileName file(path);
    file.Normalize(flags);
    const wxString absolute = file.GetFullPath();
    if (!file.MakeRelativeTo(ReferenceFolder(reference, flags)))
        return absolute;
    return file.GetFullPath();
}

wxString MakeAbsolutePath(const wxString& path, const wxString& reference)
{
    if (PassesUnchanged(path, reference) || !IsRelativePath(path))
        return path;
    const int flags = wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE;
    wxFileName file(path);
    file.Normalize(flags, ReferenceFolder(reference, flags));
    return file.GetFullPath();
}

bool IsRelativePath(const wxString& path)
{
    return path.empty() || !wxFileName(path).IsAbsolute();
}

void BillboardSphericalBegin(const VECTOR3& camera, const VECTOR3& object)
{
    // The conversion to degrees uses 3.14 as the quads have always been turned.
    constexpr double kToDegrees = 180.0 / 3.14;
    glPushMatrix();
    const VECTOR3 look(0.0f, 0.0f, 1.0f);

    VECTOR3 projected(camera.x - object.x, 0.0f, camera.z - object.z);
    NormalizeVector(projected);
    const float k = look.x * projected.x + look.y * projected.y + look.z * projected.z;
    if (k > -0.9999f && k < 0.9999f) {
        const VECTOR3 axis(look.y * projected.z - look.z * projected.y, look.z * projected.x - look.x * projected.z,
                           look.x * projected.y - look.y * projected.x);
        glRotatef(static_cast<float>(std::acos(k) * kToDegrees), axis.x, axis.y, axis.z);
    }

    VECTOR3 toCamera = camera - object;
    NormalizeVector(toCamera);
    const float k2 = projected.x * toCamera.x + projected.y * toCamera.y + projected.z * toCamera.z;
    if (k2 > -0.9999f && k2 < 0.9999f) {
        const float turn = static_cast<float>(std::acos(k2) * kToDegrees);
        if (toCamera.y < 0.0f)
            glRotatef(turn, 1.0f, 0.0f, 0.0f);
        else
            glRotatef(turn, -1.0f, 0.0f, 0.0f);
    }
}

void NormalizeVector(VECTOR3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f) {
        v.Set(1.0f, 1.0f, 1.0f);
        return;
    }
    v /= length;
}

} // namespace qvt::misc

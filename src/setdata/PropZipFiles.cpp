/*
 * Puts the image files behind the faces of props into an open zip and rewrites the face paths to
 * their names there. Paths are changed first, and the files are then added from the collected
 * former paths; a multi-part prop sends its parts through the same steps with one shared record of
 * written names.
 */
#include "setdata/PropZipFiles.h"

#include "setdata/Prop.h"
#include "setdata/PropMulti.h"

#include <wx/filename.h>

#include <algorithm>
#include <vector>

namespace qvt::misc {

void AddPropTexturesToArchive(Prop& prop, wxZipOutputStream& zip, WrittenNames& written)
{
    std::vector<wxString> sources;
    for (int face = PROP_FACE_FRONT; face < PROP_FACE_COUNT; ++face) {
        PropTexture& texture = prop.GetFace(face);
        if (texture.path.empty() || !wxFileName::FileExists(texture.path))
            continue;
        // Kept because the next line overwrites the path, and the file must still be read from its
        // former place.
        const wxString former = texture.path;
        texture.path = "Props" + wxString(wxFileName::GetPathSeparator()) + wxFileName(former).GetFullName();
        if (std::find(sources.begin(), sources.end(), former) == sources.end())
            sources.push_back(former);
    }
    for (const wxString& source : sources)
        AddFileToArchive(zip, source, "Props" + wxString(wxFileName::GetPathSeparator()) + wxFileName(source).GetFullName(),
                         written);
}

int AddPropMultiTexturesToArchive(PropMulti& prop, wxZipOutputStream& zip, WrittenNames& written)
{
    for (int part = 0; part < prop.GetNumberOfParts(); ++part)
        if (auto* single = dynamic_cast<Prop*>(prop.GetProp(part)))
            AddPropTexturesToArchive(*single, zip, written);
    return prop.GetNumberOfParts();
}

} // namespace qvt::misc

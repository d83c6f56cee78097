#include "figures/EquipmentFolder.h"

#include "platform/FileRefusals.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace qvt::figures {

std::vector<wxString> ListPackages(const wxString& folder, const wxString& extension)
{
    std::vector<wxString> files;
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return files;
    wxString name;
    for (bool more = dir.GetFirst(&name, "*." + extension, wxDIR_FILES); more; more = dir.GetNext(&name)) {
        const wxFileName file(folder, name);
        if (file.GetExt() == extension)  // the pattern matches "DRUM" too on some systems
            files.push_back(file.GetFullPath());
    }
    std::sort(files.begin(), files.end());  // the same order on every system and every run
    return files;
}

void TellRefusedPackage(const wxString& path, const wxString& loadError)
{
    platform::TellRefusedFile(path, loadError.empty() ? wxString(_("its description is damaged")) : loadError);
}

}  // namespace qvt::figures

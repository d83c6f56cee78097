#include "drillfile/TempDrillFile.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace qvt::drillfile {

namespace {
constexpr int kMaxAttempts = 1000;
}

wxString TempDrillFileName(const wxDateTime& moment, int attempt)
{
    wxString name = "QuorvantJSON_" + moment.Format("%Y%m%d_%H%M%S") + "_" +
                    wxString::Format("%lld", static_cast<long long>(moment.GetTicks()));
    if (attempt >= 0)
        name += wxString::Format("_%d", attempt);
    return name + ".json";
}

bool CreateTempDrillFile(const wxDateTime& moment, wxFile& file, wxString& path, const wxString& folder)
{
    const wxString directory = folder.empty() ? wxFileName::GetTempDir() : folder;
    wxLogNull quiet;  // a taken name is expected
    for (int attempt = -1; attempt < kMaxAttempts; ++attempt) {
        const wxString candidate = wxFileName(directory, TempDrillFileName(moment, attempt)).GetFullPath();
        if (wxFileName::Exists(candidate, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
            continue;
        // Create without overwrite opens with O_EXCL: it fails when anything appeared under the name meanwhile.
        if (file.Create(candidate, false, wxS_IRUSR | wxS_IWUSR)) {
            path = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace qvt::drillfile

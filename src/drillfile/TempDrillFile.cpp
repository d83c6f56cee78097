#include "drillfile/TempDrillFile.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvt::drillfile {

namespace {

constexpr int kMaxAttempts = 1000;

wxString TempFolder(const wxString& folder)
{
    return folder.empty() ? wxFileName::GetTempDir() : folder;
}

// Takes the writer's lock on the file just created. False when a removal of strays took the file away before
// the lock was taken (it locked the file first and found nobody writing it).
bool LockNewFile(const wxFile& file)
{
    struct stat status {};
    return flock(file.fd(), LOCK_EX) == 0 && fstat(file.fd(), &status) == 0 && status.st_nlink > 0;
}

// Whether the path is the user's own regular file that no process holds, and was removed.
bool RemoveIfStray(const wxString& path)
{
    const int fd = open(path.fn_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat held {};
    struct stat named {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && lstat(path.fn_str(), &named) == 0 &&
        S_ISREG(held.st_mode) && held.st_uid == geteuid() && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
        removed = unlink(path.fn_str()) == 0;
    close(fd);  // releases the lock
    return removed;
}

}  // namespace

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
    const wxString directory = TempFolder(folder);
    wxLogNull quiet;  // a taken name is expected
    for (int attempt = -1; attempt < kMaxAttempts; ++attempt) {
        const wxString candidate = wxFileName(directory, TempDrillFileName(moment, attempt)).GetFullPath();
        if (wxFileName::Exists(candidate, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
            continue;
        // Create without overwrite opens with O_EXCL: it fails when anything appeared under the name meanwhile.
        if (!file.Create(candidate, false, wxS_IRUSR | wxS_IWUSR))
            continue;
        if (LockNewFile(file)) {
            path = candidate;
            return true;
        }
        file.Close();
    }
    return false;
}

int RemoveStrayTempDrillFiles(const wxString& folder)
{
    const wxString directory = TempFolder(folder);
    wxLogNull quiet;  // a folder that cannot be listed has nothing to remove
    wxDir listing(directory);
    if (!listing.IsOpened())
        return 0;
    int removed = 0;
    wxString name;
    for (bool more = listing.GetFirst(&name, "QuorvantJSON_*.json", wxDIR_FILES | wxDIR_HIDDEN); more;
         more = listing.GetNext(&name))
        removed += RemoveIfStray(wxFileName(directory, name).GetFullPath()) ? 1 : 0;
    return removed;
}

}  // namespace qvt::drillfile

/*
 * Gathers the parts of a show archive in an open zip stream. Files that already exist on disk go
 * in directly, while content that must first be written out gets a path from StagingPath, is
 * written there by the caller, and is then added and deleted by AddStaged. The staging folder is
 * made at the first request and goes away with the writer.
 */
#include "drillfile/ShowArchive.h"

#include "foundation/Misc.h"

#include <boost/filesystem.hpp>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qvt::drillfile {

namespace {

// A new folder of the user's alone (mode 700) in parent, named after prefix; empty when none can be made.
wxString MakePrivateFolder(const wxString& parent, const wxString& prefix)
{
    wxFileName::Mkdir(parent, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::string pattern = std::string(wxFileName(parent, prefix + ".XXXXXX").GetFullPath().fn_str());
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp replaces the X characters in place, so it needs a writable copy ending in a null;
    // the folder's name is then read back from the same buffer.
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        return wxString();
    return wxString(name.data(), *wxConvFileName);
}

}  // namespace

wxString ShowEntryName(const wxString& folder, const wxString& fileName)
{
    return folder + "/" + fileName;
}

wxString PackageEntryName(const wxString& path, const wxString& folder)
{
    wxFileName file(path);
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    // MakeRelativeTo can also succeed for a file outside the documents folder by climbing with
    // "..", so such a path is turned down. With the documents in /d, /d/Flags/a/x.flag stays
    // Flags/a/x.flag, while /e/x.flag becomes folder/x.flag.
    wxFileName relative = file;
    if (relative.MakeRelativeTo(qvt::misc::GetQvtDocumentsDir(false)) &&
        !relative.GetFullPath(wxPATH_UNIX).StartsWith(".."))
        return relative.GetFullPath(wxPATH_UNIX);
    return ShowEntryName(folder, file.GetFullName());
}

ShowArchiveWriter::ShowArchiveWriter(wxZipOutputStream& zip) : m_zip(zip) {}

ShowArchiveWriter::~ShowArchiveWriter()
{
    if (m_staging.empty())
        return;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    boost::system::error_code ignored;
    boost::filesystem::remove_all(std::string(m_staging.fn_str()), ignored);
}

bool ShowArchiveWriter::AddFile(const wxString& source, const wxString& entryName)
{
    return qvt::misc::AddFileToArchive(m_zip, source, entryName, m_written);
}

wxString ShowArchiveWriter::StagingPath(const wxString& fileName)
{
    // The user data folder first (the staging of the files other builds exchange), the system's temporary folder
    // when that cannot take one.
    if (m_staging.empty())
        m_staging = MakePrivateFolder(qvt::misc::GetUserDataDir(false), "TEMPSS");
    if (m_staging.empty())
        m_staging = MakePrivateFolder(wxFileName::GetTempDir(), "TEMPSS");
    if (m_staging.empty()) {
        wxLogError("DialogExport::MakeTempDir: no staging folder can be made");
        return wxString();
    }
    return wxFileName(m_staging, fileName).GetFullPath();
}

bool ShowArchiveWriter::AddStaged(const wxString& stagedPath, const wxString& entryName)
{
    const bool added = AddFile(stagedPath, entryName);
    // The staged copy goes whether or not it was added, which frees its name for the next file.
    wxRemoveFile(stagedPath);
    return added;
}

bool ShowArchiveWriter::IsOk() const
{
    return m_zip.IsOk();
}

}  // namespace qvt::drillfile

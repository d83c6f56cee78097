/*
 * Keeps the recent drills, the log file names and the run flags, and reads and writes them as a
 * versioned archive. The recent list is stored oldest first while callers count from the newest,
 * so the lookups mirror the index or walk backwards. Log files are handled in two separate ways:
 * GetLogFilePath renames files so that the current log is number 1, while GetNextLogFilePath
 * leaves the files alone and steps the stored index.
 */
#include "foundation/AdministrationSettings.h"

#include "foundation/Misc.h"
#include "foundation/wxStringBoostSerialization.h"

#include "foundation/BoostArchive.h"
#include "foundation/PointerListArchive.h"
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/vector.hpp>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>

// ---- RecentFileEntry ---------------------------------------------------------------------------------------

namespace {

// Far more than the program keeps: a longer list in a file is damage, not history.
constexpr std::size_t kMostRecentFiles = 10000;

}  // namespace

template <class Archive>
void RecentFileEntry::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << path;
    // An invalid date is written as empty text, so the entry always has two items and load can
    // read them in step.
    const wxString time = lastOpened.IsValid() ? lastOpened.FormatISOCombined('T') : wxString();
    ar << time;
}

template <class Archive>
void RecentFileEntry::load(Archive& ar, const unsigned int /*version*/)
{
    ar >> path;
    wxString time;
    ar >> time;
    // Reset first, so that an entry with empty or unreadable time text ends up with an invalid
    // date and not with an earlier one.
    lastOpened = wxDateTime();
    if (time.empty())
        return;
    wxDateTime parsed;
    if (parsed.ParseDateTime(time))
        lastOpened = parsed;
}

// The templates are defined in this source file, so the archive types in use must be instantiated
// here; another archive type needs its own line or it will not link.
template void RecentFileEntry::save(boost::archive::text_oarchive&, const unsigned int) const;
template void RecentFileEntry::load(qvt::TextIArchive&, const unsigned int);

// ---- Recent files ------------------------------------------------------------------------------------------

void AdministrationSettings::SetLastOpenedDrill(const wxString& path)
{
    if (path == qvt::misc::GetAutoSavePath()) {
        wxLogInfo("AdministrationSettings::SetLastOpenedDrill: Attempting to set autoSave");
        return;
    }
    // Erasing the old entry and appending a new one moves the drill to the newest place: A, B, C
    // with A opened again becomes B, C, A. The comparison is of exact text, so two spellings of
    // one path remain two entries.
    const auto same = std::find_if(m_recentFiles.begin(), m_recentFiles.end(),
                                   [&path](const RecentFileEntry& entry) { return entry.path == path; });
    if (same != m_recentFiles.end())
        m_recentFiles.erase(same);

    m_recentFiles.push_back(RecentFileEntry{path, wxDateTime::Now()});
    // A loop, because load accepts lists longer than ten: with 12 loaded entries and a new path
    // the size is 13, and the three oldest go.
    while (m_recentFiles.size() > kMaxRecentFiles)
        m_recentFiles.erase(m_recentFiles.begin());
}

void AdministrationSettings::RemoveRecentFile(const wxString& path)
{
    m_recentFiles.erase(std::remove_if(m_recentFiles.begin(), m_recentFiles.end(),
                                       [&path](const RecentFileEntry& entry) { return entry.path == path; }),
                        m_recentFiles.end());
}

wxString AdministrationSettings::GetRecentFilePath(unsigned int index) const
{
    if (index >= m_recentFiles.size())
        return wxString();
    // With three entries, index 0 reads position 2 and index 2 reads position 0. The range check
    // above keeps this unsigned subtraction from wrapping.
    return m_recentFiles[m_recentFiles.size() - 1 - index].path;
}

wxDateTime AdministrationSettings::GetRecentFileDate(unsigned int index) const
{
    if (index >= m_recentFiles.size())
        return wxDateTime();
    return m_recentFiles[m_recentFiles.size() - 1 - index].lastOpened;
}

wxFileName AdministrationSettings::GetRecentFileName(unsigned int index) const
{
    if (index >= m_recentFiles.size())
        return wxFileName();
    return wxFileName(GetRecentFilePath(index));
}

wxString AdministrationSettings::GetLatestExistingRecentFile() const
{
    for (auto it = m_recentFiles.rbegin(); it != m_recentFiles.rend(); ++it)
        if (!it->path.empty() && wxFileExists(it->path))
            return it->path;
    return wxString();
}

// Skipped entries close up, so a position in the result need not match the index that
// GetRecentFilePath takes: if the newest file is missing and skipped, result 0 is entry 1.
wxArrayString AdministrationSettings::GetRecentFiles(bool skipMissing) const
{
    wxArrayString paths;
    for (auto it = m_recentFiles.rbegin(); it != m_recentFiles.rend(); ++it) {
        if (it->path.empty())
            continue;
        if (skipMissing && !wxFileExists(it->path))
            continue;
        paths.Add(wxFileName(it->path).GetFullPath());
    }
    return paths;
}

// ---- Log files ---------------------------------------------------------------------------------------------

wxString AdministrationSettings::MakeLogFileName(int16_t number)
{
    return wxString::Format("QuorvantLog_%d.log", static_cast<int>(number));
}

wxString AdministrationSettings::LogFilePath(int16_t number)
{
    return qvt::misc::GetQvtDocumentsDir(true) + MakeLogFileName(number);
}

void AdministrationSettings::AdvanceLogIndex()
{
    const int next = m_logIndex + 1;
    // From 4 the next value is 5, which wraps to 1; a larger index read from an archive wraps to 1
    // as well.
    m_logIndex = next > kLogFileCount ? 1 : static_cast<int16_t>(next);
}

wxString AdministrationSettings::GetLogFileName(bool advance)
{
    if (advance)
        AdvanceLogIndex();
    return MakeLogFileName(m_logIndex);
}

wxString AdministrationSettings::GetLogFilePath(bool rotate)
{
    if (rotate) {
        wxString target = LogFilePath(kLogFileCount);
        // Runs from the highest number down, so each log moves into a place already vacated.
        // Counting upwards would carry log 1 over all the others into log 4. Overwriting is
        // allowed because log 4 may still exist.
        for (int16_t n = kLogFileCount - 1; n >= 1; --n) {
            const wxString source = LogFilePath(n);
            // A failed rename is logged by the toolkit; the older logs still move on.
            if (wxFileExists(source))
                wxRenameFile(source, target, true);
            // The target moves on even when the source is missing: with only logs 1 and 3 present,
            // 3 becomes 4 and 1 becomes 2.
            target = source;
        }
    }
    return LogFilePath(1);
}

wxString AdministrationSettings::GetNextLogFilePath()
{
    return qvt::misc::GetQvtDocumentsDir(true) + GetLogFileName(true);
}

wxString AdministrationSettings::GetPreviousRunLogFilePath() const
{
    // Only forms the path; the file need not exist, and it is the previous run's log only once
    // GetLogFilePath has rotated.
    return LogFilePath(2);
}

// ---- Archive form ------------------------------------------------------------------------------------------
// Class version 4; items by the version that added them:
//   0       sendLogs, askToSendLogs
//   1       cleanShutdown, logIndex (16-bit)
//   2       operativeStatus
//   3 only  a vector of path texts (entries without a time)
//   4       recentFiles, a vector of RecentFileEntry
// Versions 0 to 2 carry no recent files; the list stays as it was.

template <class Archive>
void AdministrationSettings::save(Archive& ar, const unsigned int /*version*/) const
{
    // The order must match load item by item, as the text archive carries no field names. A new
    // item goes at the end, with a higher class version and a version test in load.
    ar << m_sendLogs << m_askToSendLogs;
    ar << m_cleanShutdown << m_logIndex;
    ar << m_operativeStatus;
    ar << m_recentFiles;
}

// The version is the one stored in the archive. Items that an older archive lacks are not read, so
// those members keep the values they had.
template <class Archive>
void AdministrationSettings::load(Archive& ar, const unsigned int version)
{
    ar >> m_sendLogs >> m_askToSendLogs;
    if (version >= 1)
        ar >> m_cleanShutdown >> m_logIndex;
    if (version >= 2)
        ar >> m_operativeStatus;
    // Tested for equality because version 4 replaced the list of paths instead of adding to it;
    // reading both would put the archive out of step.
    if (version == 3) {
        std::vector<wxString> paths;
        qvt::LoadBoundedList(ar, paths, kMostRecentFiles);
        m_recentFiles.clear();
        for (const wxString& path : paths)
            m_recentFiles.push_back(RecentFileEntry{path, wxDateTime()});
    } else if (version >= 4) {
        // The limit here is 10000, not ten, so GetRecentFileCount can exceed ten until
        // SetLastOpenedDrill next trims the list.
        qvt::LoadBoundedList(ar, m_recentFiles, kMostRecentFiles);
    }
}

template void AdministrationSettings::save(boost::archive::text_oarchive&, const unsigned int) const;
template void AdministrationSettings::load(qvt::TextIArchive&, const unsigned int);

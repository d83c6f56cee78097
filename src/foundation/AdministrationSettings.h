#pragma once
// The settings that concern running the program rather than the drill: the recently opened drills, the numbered
// log files, whether the last run ended cleanly, log sending and the operative flag. Owned by GlobalSettings
// and saved only with it.

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// A drill in the recent-files list and the local time at which it was recorded (invalid when unknown).
struct RecentFileEntry {
    wxString path;
    wxDateTime lastOpened;

private:
    friend class boost::serialization::access;
    // Class version 0: path, then the time as ISO text ("2024-03-01T18:05:09"), empty when invalid.
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

class AdministrationSettings {
public:
    static constexpr unsigned int kMaxRecentFiles = 10;
    static constexpr int16_t kLogFileCount = 4;

    AdministrationSettings() = default;

    // ---- Recent files: index 0 is the newest -----------------------------------------------------------
    // Records a drill as the newest entry; an earlier entry of exactly the same path is dropped, the oldest
    // goes beyond ten, and the autosave file is never recorded.
    void SetLastOpenedDrill(const wxString& path);
    void ClearRecentFiles() { m_recentFiles.clear(); }
    // Drops every entry of exactly that path.
    void RemoveRecentFile(const wxString& path);
    // Empty when index is out of range.
    wxString GetRecentFilePath(unsigned int index) const;
    // Invalid when index is out of range.
    wxDateTime GetRecentFileDate(unsigned int index) const;
    // Empty when index is out of range.
    wxFileName GetRecentFileName(unsigned int index) const;
    // The newest recorded path that names an existing file; empty when none does.
    wxString GetLatestExistingRecentFile() const;
    // The paths from the newest on, without empty ones (and without missing files when skipMissing).
    wxArrayString GetRecentFiles(bool skipMissing) const;
    static unsigned int GetMaxRecentFiles() { return kMaxRecentFiles; }
    unsigned int GetRecentFileCount() const { return static_cast<unsigned int>(m_recentFiles.size()); }

    // ---- Log files "QuorvantLog_<n>.log", n = 1..4, in the product documents folder ---------------------
    static wxString MakeLogFileName(int16_t number);
    int16_t GetLogIndex() const { return m_logIndex; }
    // 1 -> 2 -> 3 -> 4 -> 1.
    void AdvanceLogIndex();
    // The file name of the stored index, after advancing it when advance is set.
    wxString GetLogFileName(bool advance);
    // The path of log 1. With rotate, 3 replaces 4, then 2 replaces 3, then 1 replaces 2 first, so log 1 is
    // free for the new run.
    wxString GetLogFilePath(bool rotate);
    // Advances the stored index and answers the path of that log.
    wxString GetNextLogFilePath();
    // The log of the previous run after this run's rotation (log 2): the one to send after an unclean end.
    wxString GetPreviousRunLogFilePath() const;

    // ---- Flags --------------------------------------------------------------------------------------------
    bool GetCleanShutdown() const { return m_cleanShutdown; }
    void SetCleanShutdown(bool clean) { m_cleanShutdown = clean; }
    bool GetSendLogs() const { return m_sendLogs; }
    void SetSendLogs(bool send) { m_sendLogs = send; }
    bool GetAskToSendLogs() const { return m_askToSendLogs; }
    void SetAskToSendLogs(bool ask) { m_askToSendLogs = ask; }
    bool GetOperativeStatus() const { return m_operativeStatus; }
    void SetOperativeStatus(bool operative) { m_operativeStatus = operative; }
    // The names the Options tool and the application shell use.
    bool GetOperative() const { return GetOperativeStatus(); }
    void SetOperative(bool operative) { SetOperativeStatus(operative); }

private:
    static wxString LogFilePath(int16_t number);

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    bool m_cleanShutdown = true;
    bool m_sendLogs = false;
    bool m_askToSendLogs = true;
    int16_t m_logIndex = 1;
    bool m_operativeStatus = false;
    // Oldest first, newest last.
    std::vector<RecentFileEntry> m_recentFiles;
};

BOOST_CLASS_VERSION(RecentFileEntry, 0)
BOOST_CLASS_TRACKING(RecentFileEntry, boost::serialization::track_never)
BOOST_CLASS_VERSION(AdministrationSettings, 4)
BOOST_CLASS_TRACKING(AdministrationSettings, boost::serialization::track_never)

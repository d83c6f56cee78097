/*
 * Checks stored settings as they behave in memory, on disk and in archived form. The recent-file
 * tests record paths and read them back by position, newest first; the log tests step a log number
 * from 1 to 4 and shift real log files; the last test loads hand-written archive text of several
 * versions and writes one back. Each test builds its own settings object, but the rotation test
 * uses files in the documents folder, so it clears them before each case and at the end.
 */
#include "foundation/AdministrationSettings.h"

#include "foundation/BoostArchive.h"
#include "foundation/Misc.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/ffile.h>

#include <sstream>
#include <string>

using qvt::test::LogCapture;
using qvt::test::TempDir;

namespace {

wxString LogPath(int number)
{
    return qvt::misc::GetQvtDocumentsDir(true) + wxString::Format("QuorvantLog_%d.log", number);
}

void WriteText(const wxString& path, const wxString& text)
{
    // Mode "w" empties an existing file first, and the file closes on return, so a later read sees
    // the whole text.
    wxFFile file(path, "w");
    file.Write(text);
}

// The content of a file, or "(none)" when it does not exist.
wxString ReadText(const wxString& path)
{
    // The marker keeps a missing log apart from an empty one, which would read as "".
    if (!wxFileExists(path))
        return "(none)";
    wxString text;
    wxFFile(path).ReadAll(&text);
    return text;
}

// Puts a Boost text archive header before the record; 22 is the length of the signature that
// follows it (13 + 2 + 7). The body opens with the class's own header, whose second number is the
// version: "0 3 ..." loads as version 3.
AdministrationSettings LoadRecord(const std::string& body)
{
    std::stringstream stream("22 serialization::archive 20 " + body);
    AdministrationSettings settings;
    qvt::TextIArchive in(stream);
    in >> settings;
    return settings;
}

}  // namespace

TEST(AdministrationSettingsTest, RecentFilesKeepTheTenNewestWithoutRepeats)
{
    AdministrationSettings admin;
    EXPECT_EQ(admin.GetRecentFilePath(0), "");
    // Eleven paths go into a list that holds ten, so the oldest, 1.drl, drops out: index 0 is
    // 11.drl and index 9 is 2.drl.
    for (int i = 1; i <= 11; ++i)
        admin.SetLastOpenedDrill(wxString::Format("/shows/%d.drl", i));

    EXPECT_EQ(admin.GetRecentFileCount(), 10u);
    EXPECT_EQ(admin.GetRecentFilePath(0), "/shows/11.drl");
    EXPECT_EQ(admin.GetRecentFilePath(9), "/shows/2.drl");
    EXPECT_EQ(admin.GetRecentFilePath(10), "");
    EXPECT_FALSE(admin.GetRecentFileDate(10).IsValid());
    EXPECT_FALSE(admin.GetRecentFileName(10).IsOk());
    EXPECT_TRUE(admin.GetRecentFileDate(0).IsValid());
    EXPECT_EQ(admin.GetRecentFileName(0).GetFullName(), "11.drl");

    // Recording a listed path again moves it to the front instead of adding it twice.
    const wxDateTime firstTime = admin.GetRecentFileDate(5);
    admin.SetLastOpenedDrill("/shows/6.drl");
    EXPECT_EQ(admin.GetRecentFileCount(), 10u);
    EXPECT_EQ(admin.GetRecentFilePath(0), "/shows/6.drl");
    EXPECT_EQ(admin.GetRecentFilePath(1), "/shows/11.drl");
    // Index 5 held 6.drl (11 - 5), so firstTime is the earlier time of this same entry. Equality
    // passes because both calls may fall within one clock tick.
    EXPECT_GE(admin.GetRecentFileDate(0), firstTime);
    EXPECT_EQ(admin.GetRecentFiles(false).Index("/shows/6.drl"), 0);
    EXPECT_EQ(admin.GetRecentFiles(false).size(), 10u);

    // Paths compare exactly: a different case or spelling is another entry.
    admin.ClearRecentFiles();
    admin.SetLastOpenedDrill("/shows/Fall.drl");
    admin.SetLastOpenedDrill("/shows/fall.drl");
    admin.SetLastOpenedDrill("/shows/./fall.drl");
    EXPECT_EQ(admin.GetRecentFileCount(), 3u);
}

TEST(AdministrationSettingsTest, TheAutosaveFileIsNeverListed)
{
    AdministrationSettings admin;
    admin.SetLastOpenedDrill("/shows/a.drl");
    // The capture has to exist before the call: the refusal shows only as an info message and an
    // unchanged list.
    LogCapture log;
    admin.SetLastOpenedDrill(qvt::misc::GetAutoSavePath());
    EXPECT_EQ(admin.GetRecentFileCount(), 1u);
    EXPECT_EQ(admin.GetRecentFilePath(0), "/shows/a.drl");
    EXPECT_TRUE(log.Contains("AdministrationSettings::SetLastOpenedDrill: Attempting to set autoSave", wxLOG_Info));
}

TEST(AdministrationSettingsTest, ExistingRecentFilesNewestFirst)
{
    TempDir dir;
    const wxString a = dir.File("a.drl"), missing = dir.File("missing.drl"), c = dir.File("c.drl");
    WriteText(a, "a");
    WriteText(c, "c");

    AdministrationSettings admin;
    EXPECT_EQ(admin.GetLatestExistingRecentFile(), "");
    admin.SetLastOpenedDrill(a);
    admin.SetLastOpenedDrill(c);
    // An empty path is not recorded, while a path to a missing file is: four calls leave three
    // entries.
    admin.SetLastOpenedDrill("");
    admin.SetLastOpenedDrill(missing);

    EXPECT_EQ(admin.GetLatestExistingRecentFile(), c);
    const wxArrayString all = admin.GetRecentFiles(false);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], missing);
    EXPECT_EQ(all[1], c);
    EXPECT_EQ(all[2], a);
    const wxArrayString existing = admin.GetRecentFiles(true);
    ASSERT_EQ(existing.size(), 2u);
    EXPECT_EQ(existing[0], c);
    EXPECT_EQ(existing[1], a);
}

TEST(AdministrationSettingsTest, RotationShiftsTheLogsAndFreesLogOne)
{
    struct Case {
        const char* present;  // numbers of the logs that exist before, each holding its number as text
        const char* after[4]; // content of logs 1..4 afterwards
    };
    // Each of logs 1 to 3 that exists moves up one number and replaces what was there. With "124"
    // there is no 3 to move, so log 4 keeps its text; with "1234" the old log 4 is lost to log 3.
    const Case cases[] = {
        {"124", {"(none)", "1", "2", "4"}},
        {"1234", {"(none)", "1", "2", "3"}},
        {"3", {"(none)", "(none)", "(none)", "3"}},
        {"", {"(none)", "(none)", "(none)", "(none)"}},
    };
    AdministrationSettings admin;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present);
        for (int n = 1; n <= 4; ++n)
            wxRemoveFile(LogPath(n));
        for (const char* p = c.present; *p; ++p)
            WriteText(LogPath(*p - '0'), wxString(*p));

        // Without rotation nothing moves.
        EXPECT_EQ(admin.GetLogFilePath(false), LogPath(1));
        if (*c.present == '1') {
            EXPECT_EQ(ReadText(LogPath(1)), "1");
        }

        EXPECT_EQ(admin.GetLogFilePath(true), LogPath(1));
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(ReadText(LogPath(n)), c.after[n - 1]) << "log " << n;
    }
    for (int n = 1; n <= 4; ++n)
        wxRemoveFile(LogPath(n));
}

TEST(AdministrationSettingsTest, LogIndexRunsOneToFour)
{
    AdministrationSettings admin;
    EXPECT_EQ(admin.GetLogIndex(), 1);
    EXPECT_EQ(admin.GetLogFileName(false), "QuorvantLog_1.log");
    // The third step wraps from 4 to 1 once 4 is reached, and the last leaves the index at 2,
    // where the checks below start.
    const int expected[] = {2, 3, 4, 1, 2};
    for (int next : expected) {
        admin.AdvanceLogIndex();
        EXPECT_EQ(admin.GetLogIndex(), next);
    }
    // From 2: the next log is 3, by path and by stored index.
    EXPECT_EQ(admin.GetNextLogFilePath(), LogPath(3));
    // Fetching the next path also moved the stored index from 2 to 3, so these checks depend on
    // their order.
    EXPECT_EQ(admin.GetLogIndex(), 3);
    EXPECT_EQ(admin.GetLogFileName(true), "QuorvantLog_4.log");
    EXPECT_EQ(AdministrationSettings::MakeLogFileName(12), "QuorvantLog_12.log");
    EXPECT_EQ(admin.GetPreviousRunLogFilePath(), LogPath(2));
}

TEST(AdministrationSettingsTest, ArchiveFormsOfEveryVersion)
{
    // Version 4: entries with a valid time, a missing one and one that does not parse.
    AdministrationSettings admin = LoadRecord(
        "0 4 1 0 0 3 1 0 0 3 0 0 0 0 0 6 /a.drl 19 2024-03-01T18:05:09 6 /b.drl 0  6 /c.drl 7 garbage");
    // After "0 4" the values come in the order of these five checks: 1, 0, 0, then log index 3,
    // then status 1.
    EXPECT_TRUE(admin.GetSendLogs());
    EXPECT_FALSE(admin.GetAskToSendLogs());
    EXPECT_FALSE(admin.GetCleanShutdown());
    EXPECT_EQ(admin.GetLogIndex(), 3);
    EXPECT_TRUE(admin.GetOperativeStatus());
    ASSERT_EQ(admin.GetRecentFileCount(), 3u);
    // Entries are stored oldest first, so /a.drl, the first in the text, gets the highest index.
    EXPECT_EQ(admin.GetRecentFilePath(2), "/a.drl");
    EXPECT_EQ(admin.GetRecentFileDate(2), wxDateTime(1, wxDateTime::Mar, 2024, 18, 5, 9));
    EXPECT_FALSE(admin.GetRecentFileDate(1).IsValid());
    EXPECT_FALSE(admin.GetRecentFileDate(0).IsValid());

    // Written back: the newest version, the time in ISO form, an invalid time as empty text.
    std::stringstream stream;
    {
        // The inner scope ends the archive before the text is compared, so that its closing
        // newline is already in the stream.
        qvt::TextOArchive ar(stream);
        ar << admin;
    }
    // A string is written as its length, a space and its text, so an empty time shows as "0"
    // followed by two spaces.
    EXPECT_EQ(stream.str(), "22 serialization::archive 20 0 4 1 0 0 3 1 0 0 3 0 0 0 0 0 6 /a.drl 19 "
                            "2024-03-01T18:05:09 6 /b.drl 0  6 /c.drl 0 \n");
    AdministrationSettings again;
    qvt::TextIArchive in(stream);
    in >> again;
    EXPECT_EQ(again.GetRecentFileDate(2), admin.GetRecentFileDate(2));
    EXPECT_EQ(again.GetRecentFilePath(0), "/c.drl");

    // Version 3: paths only, in the stored order, without times.
    admin = LoadRecord("0 3 0 1 1 2 0 0 0 2 0 0 0 1 A 1 B");
    ASSERT_EQ(admin.GetRecentFileCount(), 2u);
    EXPECT_EQ(admin.GetRecentFilePath(0), "B");
    EXPECT_EQ(admin.GetRecentFilePath(1), "A");
    EXPECT_FALSE(admin.GetRecentFileDate(0).IsValid());
    EXPECT_EQ(admin.GetLogIndex(), 2);

    // Versions 0 to 2 hold no list; the flags of later versions keep their defaults.
    admin = LoadRecord("0 0 1 0");
    EXPECT_TRUE(admin.GetSendLogs());
    EXPECT_FALSE(admin.GetAskToSendLogs());
    EXPECT_TRUE(admin.GetCleanShutdown());
    EXPECT_EQ(admin.GetLogIndex(), 1);
    EXPECT_EQ(admin.GetRecentFileCount(), 0u);
    // Where version 0 held two values, this record holds five: the last three are the shutdown
    // flag 0, log index 4 and status 1.
    admin = LoadRecord("0 2 0 1 0 4 1");
    EXPECT_FALSE(admin.GetCleanShutdown());
    EXPECT_EQ(admin.GetLogIndex(), 4);
    EXPECT_TRUE(admin.GetOperativeStatus());
}

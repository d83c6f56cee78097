/*
 * Checks the run's log file: its header lines, their time stamps and level prefixes, level
 * filtering, repeat counting and a file that cannot be opened. A test calls Install to put the log
 * on a file in a temporary folder, logs through the global wxLog functions, then uses ReadLog to
 * get the text back. wxLog's target and settings are shared by the whole process, so TearDown must
 * undo them for later tests.
 */
#include "app/QuorvantLog.h"

#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>

namespace {

// Installs the program's log on a file of a temporary folder and puts the test's log target back afterwards.
class QuorvantLogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        wxLog::FlushActive();
        // SetActiveTarget returns the target it replaces, so the delete frees the installed one
        // while m_file is still alive. After a failed install there is nothing to free.
        if (m_installed)
            delete wxLog::SetActiveTarget(m_previous);
        wxLog::SetRepetitionCounting(false);
        wxLog::SetTimestamp("%X");
    }

    bool Install(const wxString& path)
    {
        m_file.Open(path);
        // Must be read before InitLogging, which replaces the active target.
        m_previous = wxLog::GetActiveTarget();
        m_installed = qvt::app::InitLogging(m_file, "2.2.00");
        return m_installed;
    }

    wxString ReadLog()
    {
        // Two buffers are emptied in order, first wxLog's pending output, then the file stream;
        // otherwise the read below could miss the last lines.
        wxLog::FlushActive();
        m_file.Stream().flush();
        wxString text;
        wxFFile(m_file.GetPath()).ReadAll(&text);
        return text;
    }

    // Declared before m_file, so the folder object is destroyed after it.
    qvt::test::TempDir m_dir;
    qvt::app::RunLogFile m_file;
    wxLog* m_previous = nullptr;
    bool m_installed = false;
};

TEST_F(QuorvantLogTest, HeaderIsWrittenWithTimeStampsAndLevelPrefixes)
{
    ASSERT_TRUE(Install(m_dir.File("QuorvantLog_1.log")));
    const wxString text = ReadLog();

    // Trim changes its string in place, hence the copy. A final newline left in could give an
    // empty last entry, which the stamp check would reject.
    wxArrayString lines = wxSplit(wxString(text).Trim(), '\n');
    ASSERT_GE(lines.size(), 10u);
    EXPECT_TRUE(lines[0].Contains("Quorvant")) << lines[0];
    EXPECT_TRUE(text.Contains("] Starting Quorvant Logging...\n")) << text;
    EXPECT_TRUE(text.Contains("] Quorvant Version: 2.2.00\n"));
    EXPECT_TRUE(text.Contains("] Warning: Quorvant Warning Test.\n"));
    EXPECT_TRUE(text.Contains("] Error: Quorvant Error Test.\n"));
    EXPECT_TRUE(text.Contains("] Quorvant Log Status Test.\n"));
    EXPECT_FALSE(text.Contains("Quorvant Log Debug Test.")) << "debug lines are dropped at the Info level";

    // "[2024-03-01 18:05:09] " then the message: nothing between the stamp and a status line's text.
    wxRegEx stamp("^\\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\] [^ ]");
    for (const wxString& line : lines)
        EXPECT_TRUE(stamp.Matches(line)) << line;
}

TEST_F(QuorvantLogTest, DebugLinesReachTheFileWhenTheLevelLetsThemThrough)
{
    ASSERT_TRUE(Install(m_dir.File("log.log")));
    wxLog::SetLogLevel(wxLOG_Debug);
    wxLogDebug("Quorvant::Test: a debug line");
    // TearDown does not reset the level, so it is put back here.
    wxLog::SetLogLevel(wxLOG_Info);
    const wxString text = ReadLog();
    EXPECT_TRUE(text.Contains("] Debug: Quorvant::Test: a debug line\n")) << text;
}

TEST_F(QuorvantLogTest, RepeatedMessagesAreCounted)
{
    ASSERT_TRUE(Install(m_dir.File("log.log")));
    wxLogStatus("Auto Saving...");
    wxLogStatus("Auto Saving...");
    // A different message ends the run of repeats: the second "Auto Saving..." is only counted,
    // and its "repeated once" line comes out before this text.
    wxLogStatus("Auto Save Revoked");
    const wxString text = ReadLog();
    const size_t first = text.find("Auto Saving...");
    ASSERT_NE(first, wxString::npos);
    EXPECT_EQ(text.find("Auto Saving...", first + 1), wxString::npos) << text;
    const size_t repeated = text.find("The previous message repeated once.");
    ASSERT_NE(repeated, wxString::npos) << text;
    EXPECT_LT(repeated, text.find("Auto Save Revoked"));
    EXPECT_TRUE(text.Contains("Auto Save Revoked"));
}

TEST_F(QuorvantLogTest, AnUnusableFileLeavesTheLogTargetAsItWas)
{
    qvt::test::LogCapture capture;
    const wxLog* before = wxLog::GetActiveTarget();
    EXPECT_FALSE(Install(m_dir.File("missing-folder/QuorvantLog_1.log")));
    EXPECT_EQ(wxLog::GetActiveTarget(), before);
    EXPECT_TRUE(capture.Contains("creating log outputfile stream failed.", wxLOG_Warning));
}

}  // namespace

// The one save routine: the target replaced whole or not at all, its mode kept, no temporary left behind, and
// failures reported rather than fatal.

#include "foundation/AtomicSave.h"

#include "setdata/WriteFailureSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qvt::test::TempDir;

std::string ReadAll(const std::string& path)
{
    // A missing file reads as "", just like an empty one, so the checks in these tests compare
    // against text that is not empty.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. A
    // failed stat leaves the zeroed struct, so the mode reads as 0.
    return info.st_mode & 07777;
}

// Everything in the folder but the named files.
std::vector<std::string> OthersIn(const TempDir& dir, const std::vector<std::string>& known)
{
    // Names with a leading dot are listed too, which matters because the save's temporaries are
    // named that way.
    std::vector<std::string> others;
    for (const auto& entry : boost::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end())
            others.push_back(name);
    }
    return others;
}

TEST(AtomicSaveTest, EachWriterReplacesTheTargetWhole)
{
    TempDir dir;
    const std::string target = dir.File("drill.drl");
    WriteAll(target, "old content");

    EXPECT_TRUE(qvt::SaveBytesAtomically(target, "bytes"));
    EXPECT_EQ(ReadAll(target), "bytes");
    EXPECT_TRUE(qvt::SaveFileAtomically(target, [](std::ostream& out) { return bool(out << "std " << 42); }));
    EXPECT_EQ(ReadAll(target), "std 42");
    // This text is shorter than the one before, so writing in place would leave "wxd 42" instead
    // of "wx".
    EXPECT_TRUE(qvt::SaveStreamAtomically(target, [](wxOutputStream& out) { return out.WriteAll("wx", 2); }));
    EXPECT_EQ(ReadAll(target), "wx");
    EXPECT_TRUE(OthersIn(dir, {"drill.drl"}).empty());
}

TEST(AtomicSaveTest, AFailedWriterLeavesTheOldFileAndNoTemporary)
{
    TempDir dir;
    const std::string target = dir.File("forms.frm");
    WriteAll(target, "the old forms");

    // Both writers put out "half" before failing, so there is partial content to discard. The
    // exception must come back as a false result with a message, not escape.
    const std::vector<std::pair<const char*, qvt::FileContentWriter>> failures = {
        {"answers false", [](std::ostream& out) { out << "half"; return false; }},
        {"throws", [](std::ostream& out) -> bool { out << "half"; throw std::runtime_error("archive broke"); }},
    };
    for (const auto& [name, writer] : failures) {
        SCOPED_TRACE(name);
        wxString error;
        EXPECT_FALSE(qvt::SaveFileAtomically(target, writer, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadAll(target), "the old forms");
        EXPECT_TRUE(OthersIn(dir, {"forms.frm"}).empty());
    }

    wxString error;
    // Without the folder no temporary can be created, so this fails at an earlier step than the
    // writers above and with another message.
    EXPECT_FALSE(qvt::SaveBytesAtomically(dir.File("no-such-folder/x.cnv"), "x", &error));
    EXPECT_TRUE(error.Contains("cannot create")) << error;
}

TEST(AtomicSaveTest, AFullDiskIsAReportedFailure)
{
    TempDir dir;
    const std::string target = dir.File("settings.cfg");
    WriteAll(target, "kept");
    bool saved = true;
    wxString error;
    {
        // The limit lives only in this scope, so the checks run after it is gone. saved starts as
        // true, so only an answer of false from the save passes.
        const qvt::test::FileSizeLimit limit(16);
        saved = qvt::SaveBytesAtomically(target, std::string(100000, 'x'), &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.Contains("cannot write")) << error;
    EXPECT_EQ(ReadAll(target), "kept");
    EXPECT_TRUE(OthersIn(dir, {"settings.cfg"}).empty());
}

TEST(AtomicSaveTest, TheTargetKeepsItsModeAndANewFileFollowsTheUmask)
{
    TempDir dir;
    for (const mode_t mode : {mode_t(0644), mode_t(0600), mode_t(0640), mode_t(0664)}) {
        const std::string target = dir.File("canvas.cnv");
        WriteAll(target, "x");
        // chmod sets the bits exactly, whatever the umask. A save that merely created a new file
        // under a umask of 022 would turn 0664 into 0644.
        chmod(target.c_str(), mode);
        ASSERT_TRUE(qvt::SaveBytesAtomically(target, "y"));
        EXPECT_EQ(ModeOf(target), mode) << std::oct << mode;
    }
    // A new file starts from 0666, and 0666 without the bits of 027 is 0640. The umask belongs to
    // the whole process, so it is put back right after the save.
    const mode_t previous = umask(027);
    EXPECT_TRUE(qvt::SaveBytesAtomically(dir.File("new.cnv"), "y"));
    umask(previous);
    EXPECT_EQ(ModeOf(dir.File("new.cnv")), mode_t(0640));
}

TEST(AtomicSaveTest, ALinkIsWrittenThrough)
{
    TempDir dir;
    const std::string real = dir.File("real.prp");
    const std::string link = dir.File("link.prp");
    WriteAll(real, "old");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    EXPECT_TRUE(qvt::SaveBytesAtomically(link, "new"));
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it. Renaming a temporary onto the
    // link's own path would leave a regular file here.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadAll(real), "new");
}

TEST(AtomicSaveTest, TheNextSaveRemovesWhatADeadWriterLeft)
{
    TempDir dir;
    const std::string target = dir.File("show.Qvt");
    WriteAll(target, "old");
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    // Until it is reaped, an ended child still holds its process number, so the wait is needed
    // before that number can stand for a dead writer.
    waitpid(dead, nullptr, 0);
    const std::string stray = dir.File(".show.Qvt.qvtsave-" + std::to_string(dead) + "-abcdefgh");
    const std::string living = dir.File(".show.Qvt.qvtsave-1-abcdefgh");  // a process that is still there
    const std::string other = dir.File(".other.Qvt.qvtsave-" + std::to_string(dead) + "-abcdefgh");
    for (const std::string& path : {stray, living, other})
        WriteAll(path, "half");

    // Of the three files only one counts: the second carries process 1, which is running, and the
    // third belongs to another target's name.
    EXPECT_EQ(qvt::FindStraySaveFiles(target).size(), 1u);
    EXPECT_TRUE(qvt::SaveBytesAtomically(target, "new"));
    EXPECT_FALSE(boost::filesystem::exists(stray));
    EXPECT_TRUE(boost::filesystem::exists(living));
    EXPECT_TRUE(boost::filesystem::exists(other)) << "only the strays of this target are its business";
    EXPECT_TRUE(qvt::FindStraySaveFiles(target).empty());
}

}  // namespace

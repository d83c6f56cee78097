/*
 * Checks which paths a guard accepts and what it puts in place of those it refuses. A guard is
 * built from a reference file, whose folder is allowed beside the program's content folders; paths
 * are judged after dots and links are resolved, so the tests lay out real folders and symbolic
 * links. Refusals are also checked in the captured log. The reference file current for a scope is
 * tested separately, through nested scopes.
 */
#include "foundation/Misc.h"
#include "foundation/FilePathGuard.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

// Creates the folders that the links and relative names below depend on: Props in the documents
// folder and images in a temporary folder that stands for a document's own.
class FilePathGuardTest : public ::testing::Test {
protected:
    FilePathGuardTest() : m_product(qvt::misc::GetQvtDocumentsDir(false).ToStdString())
    {
        boost::filesystem::create_directories(m_product + "/Props");
        boost::filesystem::create_directories(m_dir.Path() + "/images");
    }

    std::string m_product;
    qvt::test::TempDir m_dir;
};

TEST_F(FilePathGuardTest, AllowsOnlyTheContentFoldersAndTheFilesFolder)
{
    const std::string escapeLink = m_product + "/Props/escape";
    // A link left by an interrupted run would make create_directory_symlink() throw. remove()
    // deletes the link itself, not its target, and accepts a missing one.
    boost::filesystem::remove(escapeLink);
    boost::filesystem::create_directory_symlink("/etc", escapeLink);

    // The guard takes the temporary folder from this name; show.drlx itself is never created.
    const qvt::FilePathGuard guard(m_dir.File("show.drlx"));
    const struct {
        std::string path;
        bool allowed;
    } cases[] = {
        {m_product + "/Props/logo.png", true},
        {m_product + "/Drills/../Music/song.mp3", true},
        {m_dir.File("images/front.png"), true},
        {"images/front.png", true},   // relative to the file being read
        {"front.png", true},
        {"../front.png", false},
        {m_product + "/../secret.png", false},
        {m_product + "x/logo.png", false},  // a sibling whose name starts the same
        {"/etc/passwd", false},
        {escapeLink + "/passwd", false},
        {"C:\\Users\\pat\\logo.png", false},
        {"\\\\server\\share\\logo.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.allowed, guard.IsAllowed(c.path));
    }

    // Without a reference file only the content folders count, and relative names start there.
    const qvt::FilePathGuard contentOnly{wxString()};
    // The same path was allowed above, where the reference file lay in that folder.
    EXPECT_FALSE(contentOnly.IsAllowed(m_dir.File("images/front.png")));
    EXPECT_TRUE(contentOnly.IsAllowed("Props/logo.png"));
    EXPECT_EQ(wxString(m_product + "/Props/logo.png"), contentOnly.Resolve("Props/logo.png"));
    // The link lies in the documents folder, outside the temporary one, so the test has to delete
    // it itself.
    boost::filesystem::remove(escapeLink);
}

TEST_F(FilePathGuardTest, RefusedNamesKeepTheirFileNameAndAreLogged)
{
    const qvt::FilePathGuard guard(m_dir.File("show.Qvt"));
    qvt::test::LogCapture log;
    EXPECT_EQ("passwd", guard.RestrictFile("/etc/passwd", "Reader::Read"));
    EXPECT_TRUE(log.Contains("Reader::Read - refused the path '/etc/passwd'", wxLOG_Warning));
    // Backslashes separate folders here too, so only logo.png is left of the Windows path.
    EXPECT_EQ("logo.png", guard.RestrictFile("C:\\Art\\logo.png", "Reader::Read"));
    // A refused folder has no file name worth keeping, so the reference file's folder is returned
    // instead.
    EXPECT_EQ(wxString(m_dir.Path()), guard.RestrictFolder("/usr", "Reader::Read"));
    EXPECT_EQ("x.drl", qvt::FilePathGuard::RestrictBareName("..\\..\\x.drl", "Reader::Read"));
    // Nothing usable remains of "..", so the result is empty.
    EXPECT_EQ("", qvt::FilePathGuard::RestrictBareName("..", "Reader::Read"));

    // Drops the warnings of the refusals above, so that the last check covers just the names that
    // pass. An empty name and "NONE" come back unchanged, while an allowed relative name comes
    // back as a full path without its "./".
    log.Clear();
    EXPECT_EQ("", guard.RestrictFile("", "Reader::Read"));
    EXPECT_EQ("NONE", guard.RestrictFile("NONE", "Reader::Read"));
    EXPECT_EQ(wxString(m_dir.File("images/a.png")), guard.RestrictFile("images/./a.png", "Reader::Read"));
    EXPECT_EQ("plain.drl", qvt::FilePathGuard::RestrictBareName("plain.drl", "Reader::Read"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FilePathGuardTest, ReferenceFileIsPerScope)
{
    const wxString drill = "/home/pat/Documents/Quorvant/Drills/show.drlx";
    EXPECT_EQ("", qvt::FilePathGuard::CurrentReferenceFile());
    {
        qvt::FilePathGuard::Scope outer(drill);
        {
            // The inner scope hides the outer name, and its end brings that name back rather than
            // an empty one.
            qvt::FilePathGuard::Scope inner("/other.prp");
            EXPECT_EQ("/other.prp", qvt::FilePathGuard::CurrentReferenceFile());
        }
        EXPECT_EQ(drill, qvt::FilePathGuard::CurrentReferenceFile());
    }
    EXPECT_EQ("", qvt::FilePathGuard::CurrentReferenceFile());
}

}  // namespace

// A document's own folder counts after "..", "." and links are resolved, and not a sibling sharing its name's start.
TEST_F(FilePathGuardTest, DocumentFolderResolvesDotsAndLinks)
{
    const std::string root = m_dir.File("drills");
    boost::filesystem::create_directories(root + "/images");
    boost::filesystem::create_directories(m_dir.File("private"));
    // By its text the link lies inside the drills folder, but it leads to the sibling folder
    // private, so a check of the spelling alone would let it through.
    boost::filesystem::create_directory_symlink(m_dir.File("private"), root + "/link");
    const qvt::FilePathGuard guard(root + "/show.cnv");

    EXPECT_TRUE(guard.IsAllowed(root + "/images/floor.png"));
    EXPECT_TRUE(guard.IsAllowed(root + "/./floor.png"));
    EXPECT_FALSE(guard.IsAllowed(root + "/../private/floor.png"));
    EXPECT_FALSE(guard.IsAllowed(root + "/link/floor.png"));   // a link that leaves
    EXPECT_FALSE(guard.IsAllowed(root + "-other/floor.png"));  // a name sharing the prefix
}

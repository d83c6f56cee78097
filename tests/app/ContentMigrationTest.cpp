/*
 * Checks CopyContentFolders against temporary folders: files are laid out in two sources, the copy
 * runs into an empty user folder, and the results are read back as text. The fixture's tests share
 * that layout, and a second run continues from what the first left behind. The last test copies
 * from the program's real resource folder instead.
 */
#include "app/ContentMigration.h"

#include "foundation/ResourcePaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <string>

namespace {

using qvt::app::CopyContentFolders;

void WriteFile(const std::string& path, const std::string& text)
{
    // Opening a file for writing does not create its parent folders, so the whole chain is made
    // first; folders that already exist are no error.
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0777, wxPATH_MKDIR_FULL);
    wxFFile file(path, "w");
    file.Write(text);
}

// A marker text stands for an absent file, so absence differs from an empty file, which gives "".
// A folder of that name also counts as missing.
std::string ReadFile(const std::string& path)
{
    wxString text;
    if (!wxFileExists(path) || !wxFFile(path).ReadAll(&text))
        return "<missing>";
    return text.ToStdString();
}

// A resource folder with stock content, an old copy, and the user's documents folder.
class ContentMigrationTest : public ::testing::Test {
protected:
    ContentMigrationTest()
    {
        WriteFile(m_resources.File("Drills/Demo.drl"), "stock drill");
        WriteFile(m_resources.File("Uniforms/Band/Band.uni"), "stock uniform");
        WriteFile(m_resources.File("Flags/Silk.flag"), "stock flag");
        WriteFile(m_resources.File("Canvases/.hidden"), "hidden");
        wxFileName::Mkdir(m_resources.File("Music"), 0777, wxPATH_MKDIR_FULL);
        WriteFile(m_oldCopy.File("Drills/Mine.drl"), "old user drill");
        // The same relative path as in the resource folder but with other text, so the result
        // shows which source won.
        WriteFile(m_oldCopy.File("Drills/Demo.drl"), "old demo");
    }

    void Run()
    {
        wxArrayString sources;
        sources.Add(m_resources.Path());
        sources.Add(m_oldCopy.Path());
        // A source that does not exist must not disturb the copy from the others.
        sources.Add(m_resources.File("not-there"));
        CopyContentFolders(sources, m_user.Path());
    }

    std::string User(const std::string& relative) const { return ReadFile(m_user.File(relative)); }

    qvt::test::TempDir m_resources;
    qvt::test::TempDir m_oldCopy;
    qvt::test::TempDir m_user;
};

TEST_F(ContentMigrationTest, FirstRunMakesEveryFolderAndCopiesFromBothSourcesInOrder)
{
    Run();
    // Drums, Forms, Props and PerformerMarkers are in neither source, so they must be created
    // empty.
    for (const char* name : {"Canvases", "Drills", "Drums", "Flags", "Forms", "Music", "Props", "Uniforms",
                             "PerformerMarkers"})
        EXPECT_TRUE(wxDirExists(m_user.File(name))) << name;
    EXPECT_EQ(User("Drills/Demo.drl"), "stock drill") << "the resource folder is the first source";
    EXPECT_EQ(User("Drills/Mine.drl"), "old user drill");
    EXPECT_EQ(User("Uniforms/Band/Band.uni"), "stock uniform") << "subfolders are kept";
    EXPECT_EQ(User("Canvases/.hidden"), "hidden");
    EXPECT_EQ(ReadFile(m_oldCopy.File("Drills/Mine.drl")), "old user drill") << "sources are never moved";
}

TEST_F(ContentMigrationTest, LaterRunsTopUpOnlyUniformsFlagsAndDrumsAndNeverOverwrite)
{
    Run();
    WriteFile(m_user.File("Uniforms/Band/Band.uni"), "user's own uniform");
    wxRemoveFile(m_user.File("Flags/Silk.flag"));
    wxRemoveFile(m_user.File("Drills/Demo.drl"));
    // The first run left Forms empty, so this shows that an existing folder counts even with
    // nothing in it.
    WriteFile(m_resources.File("Forms/New.frm"), "new stock form");

    Run();
    EXPECT_EQ(User("Uniforms/Band/Band.uni"), "user's own uniform") << "a user's file is never replaced";
    EXPECT_EQ(User("Flags/Silk.flag"), "stock flag") << "a deleted stock flag comes back";
    EXPECT_EQ(User("Drills/Demo.drl"), "<missing>") << "the Drills folder existed, so it is not refilled";
    EXPECT_EQ(User("Forms/New.frm"), "<missing>");
}

TEST_F(ContentMigrationTest, AFolderInTheWayOfAFileIsLeftAlone)
{
    // This also creates Flags before the first run; Flags is topped up even when it exists, so the
    // copy still meets this name.
    wxFileName::Mkdir(m_user.File("Flags/Silk.flag"), 0777, wxPATH_MKDIR_FULL);
    Run();
    EXPECT_TRUE(wxDirExists(m_user.File("Flags/Silk.flag")));
}

}  // namespace

namespace {

// The program's own stock uniforms (written by the figure kit into the resource folder) reach the user's
// "Uniforms" folder on the first run, each figure's in a folder of its name.
TEST(StockContentTest, TheFiguresStockUniformsAreInstalledOnTheFirstRun)
{
    qvt::test::TempDir user;
    wxArrayString sources;
    sources.Add(qvt::ResourcePaths::GetDir());
    CopyContentFolders(sources, user.Path());
    for (const char* file : {"Uniforms/James/Quorvant.uni", "Uniforms/James/Quorvant/Jacket_material.xrf",
                             "Uniforms/Sally/Quorvant.uni", "Uniforms/Sally/Quorvant/Skirt_material.xrf"}) {
        const std::string installed = ReadFile(user.File(file));
        // Needed beside the comparison below: a file absent on both sides would read "<missing>"
        // twice and compare equal.
        EXPECT_NE(installed, "<missing>") << file;
        EXPECT_EQ(installed, ReadFile(std::string(qvt::ResourcePaths::GetPath(file).utf8_str()))) << file;
    }
}

} // namespace

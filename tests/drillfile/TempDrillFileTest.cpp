// The temporary file of a JSON drill save: the next free name, created exclusively, and held until the save
// removes it.

#include "drillfile/TempDrillFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <fstream>
#include <unistd.h>

namespace {

using qvt::drillfile::CreateTempDrillFile;
using qvt::drillfile::RemoveStrayTempDrillFiles;
using qvt::drillfile::TempDrillFileName;

TEST(TempDrillFileTest, TakenNamesAndPlantedLinksAreSkipped)
{
    qvt::test::TempDir dir;
    const wxDateTime moment(5, wxDateTime::Mar, 2026, 14, 7, 9);
    const wxString first = TempDrillFileName(moment, -1);
    EXPECT_TRUE(first.StartsWith("QuorvantJSON_20260305_140709_"));
    EXPECT_TRUE(first.EndsWith(".json"));
    EXPECT_TRUE(TempDrillFileName(moment, 0).EndsWith("_0.json"));

    // The plain name holds a file left behind; the _0 name a link someone planted towards a file of theirs.
    std::ofstream(dir.File(first.ToStdString())) << "left";
    const std::string victim = dir.File("victim.txt");
    std::ofstream(victim) << "keep";
    ASSERT_EQ(symlink(victim.c_str(), dir.File(TempDrillFileName(moment, 0).ToStdString()).c_str()), 0);

    wxFile file;
    wxString path;
    ASSERT_TRUE(CreateTempDrillFile(moment, file, path, dir.Path()));
    EXPECT_EQ(wxFileName(path).GetFullName(), TempDrillFileName(moment, 1));
    file.Write("new", 3);
    file.Close();
    std::ifstream in(victim);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
    EXPECT_FALSE(CreateTempDrillFile(moment, file, path, dir.File("no-such-folder")));
}

TEST(TempDrillFileTest, OnlyTemporariesThatNoSaveHoldsAreRemoved)
{
    qvt::test::TempDir dir;
    const wxDateTime moment(5, wxDateTime::Mar, 2026, 14, 7, 9);
    wxFile held;
    wxString heldPath;
    ASSERT_TRUE(CreateTempDrillFile(moment, held, heldPath, dir.Path()));
    // What a killed save leaves: the file, held by nobody. Beside it a file of another name, and a link under a
    // temporary's name towards it.
    const std::string stray = dir.File(TempDrillFileName(moment, 5).ToStdString());
    std::ofstream(stray) << "left";
    const std::string other = dir.File("notes.json");
    std::ofstream(other) << "keep";
    const std::string link = dir.File(TempDrillFileName(moment, 6).ToStdString());
    ASSERT_EQ(symlink(other.c_str(), link.c_str()), 0);

    EXPECT_EQ(RemoveStrayTempDrillFiles(dir.Path()), 1);
    EXPECT_TRUE(wxFileExists(heldPath));
    EXPECT_FALSE(wxFileExists(stray));
    EXPECT_TRUE(wxFileExists(other));
    EXPECT_TRUE(wxFileName::Exists(link, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW));

    // Once its save has ended without removing it, the held one is a stray too.
    held.Close();
    EXPECT_EQ(RemoveStrayTempDrillFiles(dir.Path()), 1);
    EXPECT_FALSE(wxFileExists(heldPath));
    EXPECT_EQ(RemoveStrayTempDrillFiles(dir.File("no-such-folder")), 0);
}

}  // namespace

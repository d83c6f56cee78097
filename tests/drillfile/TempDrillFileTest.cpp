// The temporary file of a JSON drill save: the next free name, created exclusively.

#include "drillfile/TempDrillFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <fstream>
#include <unistd.h>

namespace {

using qvt::drillfile::CreateTempDrillFile;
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

}  // namespace

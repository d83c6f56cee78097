// Where the program finds its bitmaps and data.

#include "foundation/ResourcePaths.h"
#include "support/ScopedResources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <boost/filesystem.hpp>

namespace {

using qvt::ResourcePaths;

// Nothing here creates "sub", so the ".." has to be resolved in the path's text, and GetDir gives
// the plain folder.
TEST(ResourcePathsTest, TheEnvironmentVariableWinsAndPathsJoinUnderIt)
{
    qvt::test::TempDir dir;
    qvt::test::ScopedResources resources(dir.Path() + "/sub/..");
    EXPECT_EQ(ResourcePaths::GetDir(), wxString(dir.Path()));
    EXPECT_EQ(ResourcePaths::GetPath("bitmaps/Dots/Dot_3.png"), wxString(dir.Path() + "/bitmaps/Dots/Dot_3.png"));
}

TEST(ResourcePathsTest, CandidatesRunFromTheProgramFolderToTheInstalledShareFolder)
{
    qvt::test::TempDir dir;
    const std::string root = dir.Path();
    // The candidates come from the program's path alone; no file exists at it. They start at its
    // own folder, go on to the parent, then to the share folder under that parent.
    const std::vector<wxString> candidates = ResourcePaths::GetInstalledCandidates(root + "/prefix/bin/quorvant");
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_EQ(candidates[0], wxString(root + "/prefix/bin"));
    EXPECT_EQ(candidates[1], wxString(root + "/prefix"));
    EXPECT_EQ(candidates[2], wxString(root + "/prefix/share/quorvant"));

    // Only folders that hold "bitmaps" count; the first of them wins.
    EXPECT_EQ(ResourcePaths::FindFirstWithBitmaps(candidates), wxString());
    // The later candidate gets its folder first. In the opposite order the parent would win both
    // times, and the share folder would never be seen to be found.
    boost::filesystem::create_directories(root + "/prefix/share/quorvant/bitmaps");
    EXPECT_EQ(ResourcePaths::FindFirstWithBitmaps(candidates), candidates[2]);
    boost::filesystem::create_directories(root + "/prefix/bitmaps");
    EXPECT_EQ(ResourcePaths::FindFirstWithBitmaps(candidates), candidates[1]);
}

// Unlike the tests above, this one depends on real artwork being on disk, and a missing
// Quorvant.png reports the folder that was searched.
TEST(ResourcePathsTest, TheTestsFindTheArtworkTheBuildDrew)
{
    qvt::test::ScopedResources resources("");
    EXPECT_TRUE(wxFileName::FileExists(ResourcePaths::GetPath("bitmaps/Quorvant.png")))
        << ResourcePaths::GetDir();
    EXPECT_TRUE(wxFileName::FileExists(ResourcePaths::GetPath("bitmaps/Equipment/Equipment.cfg")));
}

} // namespace

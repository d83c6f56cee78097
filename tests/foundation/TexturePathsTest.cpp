// Paths kept relative to a drill file, and the containment check used for paths read from documents.

#include "foundation/TexturePaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>


namespace {

TEST(TexturePathsTest, RelativeAndAbsoluteAreInverse)
{
    qvt::test::TempDir dir;
    const wxString drill = dir.File("drills/show.drlx");
    const wxString music = dir.File("music/song.mp3");

    const wxString relative = qvt::misc::MakeRelativePath(music, drill);
    EXPECT_EQ(relative, wxString("..") + wxFileName::GetPathSeparator() + "music" + wxFileName::GetPathSeparator() +
                            "song.mp3");
    EXPECT_TRUE(qvt::misc::IsRelativePath(relative));
    EXPECT_EQ(qvt::misc::MakeAbsolutePath(relative, drill), music);
    EXPECT_EQ(qvt::misc::MakeRelativePath(dir.File("drills/images/floor.png"), drill),
              wxString("images") + wxFileName::GetPathSeparator() + "floor.png");
}

TEST(TexturePathsTest, NoneEmptyRelativeAbsoluteAndReferencelessPathsPassThrough)
{
    const wxString drill = "/shows/a/show.drlx";
    // A relative path (a bare name kept from a refused one) stays as it is: made absolute it would name the
    // program's working folder.
    for (const wxString& path : {wxString(), wxString("NONE"), wxString("opener.wav"), wxString("music/opener.wav")})
        EXPECT_EQ(qvt::misc::MakeRelativePath(path, drill), path);
    for (const wxString& path : {wxString(), wxString("NONE")})
        EXPECT_EQ(qvt::misc::MakeAbsolutePath(path, drill), path);
    EXPECT_EQ(qvt::misc::MakeAbsolutePath("/images/floor.png", drill), "/images/floor.png");
    EXPECT_EQ(qvt::misc::MakeAbsolutePath("images/floor.png", ""), "images/floor.png");
    EXPECT_EQ(qvt::misc::MakeRelativePath("/images/floor.png", ""), "/images/floor.png");
    EXPECT_EQ(qvt::misc::MakeAbsolutePath("../b/./floor.png", drill), "/shows/b/floor.png");
    EXPECT_TRUE(qvt::misc::IsRelativePath(""));
    EXPECT_FALSE(qvt::misc::IsRelativePath("/x"));
}

TEST(TexturePathsTest, NormalizeVectorMakesUnitLengthOrOnes)
{
    VECTOR3 v(3.0f, 0.0f, 4.0f);
    qvt::misc::NormalizeVector(v);
    EXPECT_EQ(v, VECTOR3(0.6f, 0.0f, 0.8f));
    VECTOR3 zero;
    qvt::misc::NormalizeVector(zero);
    EXPECT_EQ(zero, VECTOR3(1.0f, 1.0f, 1.0f));
}

} // namespace

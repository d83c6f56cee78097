// The uniform files as the editor writes them, byte for byte against files made from their layout, and read back
// by the figures' own reader: the grammar both readers accept, and the numbered file names of Save As.

#include "figures/ModelGroup.h"
#include "figures/UniformFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qvt::figures;

std::string Fixture(const std::string& name)
{
    return qvt::test::ReadBytes(std::string(QUORVANT_TEST_FIXTURES) + "/uniforms/" + name);
}

TEST(UniformFileTest, TheUniformAndMaterialFilesAreWrittenAsTheirLayoutGivesThem)
{
    UniformFileText numbered{"James", "Test(1)", "Test", "Drill Writer", "Banner.jpg", "Preview.jpg",
                             {"Shako_mesh.xmf", "Sash_mesh.xmf"},
                             {{"Jacket", 100}, {"Pants", 4000}, {"Shako", 200}, {"Sash", 202}}};
    EXPECT_EQ(FormatUniformFile(numbered), Fixture("Test(1).uni"));
    UniformFileText plain{"Sally", "Plain", "Plain Guard", "", "Banner.jpg", "", {}, {{"Top", 100}}};
    EXPECT_EQ(FormatUniformFile(plain), Fixture("Plain.uni"));

    MaterialData material;
    material.ambient = material.specular = {255, 255, 255, 255};
    material.diffuse = {200, 16, 32, 255};
    material.shininess = 5.0f;
    material.maps = {"Jacket.png", "JacketAlpha.tga"};
    EXPECT_EQ(FormatMaterialFile(material), Fixture("Jacket_material.xrf"));
    // The material reader takes what the writer wrote.
    MaterialData read;
    wxString why;
    ASSERT_TRUE(ParseMaterial(FormatMaterialFile(material), false, read, why)) << why;
    EXPECT_EQ(read.maps, material.maps);
    EXPECT_EQ(read.diffuse.green, 16);
    material.shininess = 0.35f;
    EXPECT_NE(FormatMaterialFile(material).find("<SHININESS>0.35</SHININESS>"), std::string::npos);

    EXPECT_EQ(MapFileName("Jacket", "/home/u/Basics/Jacket/stripes.PNG", false), "Jacket.PNG");
    EXPECT_EQ(MapFileName("Jacket", "/x/Star_Default.tga", true), "JacketAlpha.tga");
}

TEST(UniformFileTest, TheProfileReaderTakesTheGrammarOfTheFile)
{
    qvt::test::TempDir dir;
    boost::filesystem::create_directories(dir.File("M"));
    qvt::test::WriteBytes(dir.File("M/Jacket_material.xrf"), Fixture("Jacket_material.xrf"));
    const ModelGroup figure("James");
    struct Case {
        const char* text;
        bool read;
        const char* name;
        std::size_t regions;
    };
    const Case cases[] = {
        {"Directory = M/\r\nName = Band\r\n100\t=\tJacket_material.xrf\r\n#", true, "Band", 1},
        {"  # indented comment\nDirectory=M/\n\n   \nName=Band  \n100 = Jacket_material.xrf\n", true, "Band  ", 1},
        // The last line without a line end is not read, as the writer's closing "#" is not.
        {"Directory = M/\nName = Band", true, "", 0},
        // A region whose material is missing, or whose key is no number, is skipped.
        {"Directory = M/\nName = Band\n100 = Gone.xrf\nSash = Gone.xrf\n", true, "Band", 0},
        {"Directory = M/\nName Band\n", false, "", 0},
        {"Directory = M/\nName\t\n", false, "", 0},
    };
    for (const Case& test : cases) {
        qvt::test::WriteBytes(dir.File("u.uni"), test.text);
        const auto profile = figure.LoadUniformProfile(wxString::FromUTF8(dir.File("u.uni").c_str()));
        ASSERT_EQ(profile != nullptr, test.read) << test.text;
        if (!profile)
            continue;
        EXPECT_EQ(profile->GetName(), test.name) << test.text;
        EXPECT_EQ(profile->GetRegions().size(), test.regions) << test.text;
    }

    // What the writer writes reads back whole.
    UniformFileText text{"James", "M", "Test", "Me", "Banner.jpg", "Preview.jpg", {"Shako_mesh.xmf"}, {{"Jacket", 100}}};
    qvt::test::WriteBytes(dir.File("u.uni"), FormatUniformFile(text));
    const auto profile = figure.LoadUniformProfile(wxString::FromUTF8(dir.File("u.uni").c_str()));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->GetName(), "Test");
    EXPECT_EQ(profile->GetCreator(), "Me");
    EXPECT_EQ(profile->GetDirectory(), "M/");
    EXPECT_EQ(profile->GetLogo(), "Banner.jpg");
    EXPECT_EQ(profile->GetPreview(), "Preview.jpg");
    EXPECT_EQ(profile->GetRegion(100).GetMaterialFile(), "Jacket_material.xrf");
    EXPECT_EQ(profile->GetRegion(100).GetColourMapFile().GetFullName(), "Jacket.png");
    EXPECT_EQ(profile->GetRegion(100).GetAlphaMapFile().GetFullName(), "JacketAlpha.tga");
}

TEST(UniformFileTest, SaveAsTakesTheFirstFreeNumberAndNamesStayInTheirFolder)
{
    qvt::test::TempDir dir;
    const wxString folder = wxString::FromUTF8(dir.Path().c_str());
    EXPECT_EQ(FreeUniformFileName(folder, "Test"), "Test.uni");
    qvt::test::WriteBytes(dir.File("Test.uni"), "");
    EXPECT_EQ(FreeUniformFileName(folder, "Test"), "Test(1).uni");
    qvt::test::WriteBytes(dir.File("Test(1).uni"), "");
    boost::filesystem::create_directories(dir.File("Test(2).uni"));  // a folder takes the name as well
    EXPECT_EQ(FreeUniformFileName(folder, "Test"), "Test(3).uni");
    EXPECT_EQ(FreeUniformFileName(folder, "  "), "  .uni");  // only an empty name is refused, by the panel

    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "/"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    EXPECT_TRUE(IsPlainFileName("Test (1)"));
    EXPECT_TRUE(IsPlainFolderName("Test/"));
    EXPECT_FALSE(IsPlainFolderName("../"));
    EXPECT_FALSE(IsPlainFolderName("a/b/"));
}

}  // namespace

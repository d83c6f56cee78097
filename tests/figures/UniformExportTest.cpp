// Exporting a uniform packs only files of its own folder under plain entry names, and never writes through a
// symbolic link: a uniform file from elsewhere may name any file on the disk in its Directory, Logo and materials.

#include "figures/Uniform.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestLog.h"
#include "support/ZipEntries.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

namespace fs = boost::filesystem;

// The names of a zip's entries, one a line, once `unzip -t` found it whole.
std::string ZipEntries(const std::string& zip)
{
    if (std::system(("unzip -tq '" + zip + "' > /dev/null 2>&1").c_str()) != 0)
        return "(not a whole zip)";
    std::string names;
    for (const auto& [name, content] : qvt::test::ReadZipFile(zip))
        names += name + "\n";
    return names;
}

class UniformExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(Folder() + "Stock");
        qvt::test::WriteBytes(dir.File("secret.txt"), "not for export");
        for (const char* file : {"Stock.uni", "Stock/Jacket_material.xrf", "Stock/Jacket.png", "Stock/Logo.png"})
            qvt::test::WriteBytes(Folder() + file, file);
        uniform.SetFolder(wxString::FromUTF8(Folder().c_str()));
        uniform.SetFileName("Stock.uni");
        uniform.SetDirectory("Stock/");
        uniform.SetName("Stock");
        uniform.SetLogo("Logo.png");
        uniform.SetRegionMaterial(100, "Jacket_material.xrf", 1, true);
        uniform.GetRegion(100).SetColourMapFile(wxFileName(wxString::FromUTF8((Folder() + "Stock/Jacket.png").c_str())));
    }
    std::string Folder() const { return dir.File("Uniforms/James/"); }

    qvt::test::TempDir dir;
    Uniform uniform;
};

TEST_F(UniformExportTest, OnlyTheUniformsOwnFilesArePackedUnderPlainNames)
{
    const std::string target = dir.File("Stock.zip");
    ASSERT_TRUE(uniform.ExportUniform(wxString::FromUTF8(target.c_str()), "James"));
    EXPECT_EQ(ZipEntries(target), "Uniforms/James/Stock.uni\nUniforms/James/Stock/Logo.png\n"
                                  "Uniforms/James/Stock/Jacket_material.xrf\nUniforms/James/Stock/Jacket.png\n");

    // Names that leave the folder, and a link inside it to a file outside, are left out; the rest is packed.
    fs::create_symlink(dir.File("secret.txt"), Folder() + "Stock/Preview.png");
    uniform.SetLogo("../../../../secret.txt");
    uniform.SetPreview("Preview.png");
    uniform.SetRegionMaterial(101, "../../../secret.txt", 2, true);
    uniform.GetRegion(100).SetAlphaMapFile(wxFileName(wxString::FromUTF8(dir.File("secret.txt").c_str())));
    qvt::test::LogCapture log;
    ASSERT_TRUE(uniform.ExportUniform(wxString::FromUTF8(target.c_str()), "James"));
    EXPECT_EQ(ZipEntries(target),
              "Uniforms/James/Stock.uni\nUniforms/James/Stock/Jacket_material.xrf\nUniforms/James/Stock/Jacket.png\n");
    EXPECT_TRUE(log.Contains("secret.txt' doesn't exist", wxLOG_Error));

    // A Directory that leaves the folder: nothing is exported.
    for (const char* directory : {"../../../", "/etc/", "Stock/../../"}) {
        uniform.SetDirectory(directory);
        const std::string escaped = dir.File("escaped.zip");
        EXPECT_FALSE(uniform.ExportUniform(wxString::FromUTF8(escaped.c_str()), "James")) << directory;
        EXPECT_FALSE(fs::exists(escaped)) << directory;
    }
}

TEST_F(UniformExportTest, AnExportNeverWritesThroughASymbolicLink)
{
    const std::string elsewhere = dir.File("elsewhere.txt");
    qvt::test::WriteBytes(elsewhere, "keep me");
    const std::string link = dir.File("Stock.zip");
    fs::create_symlink(elsewhere, link);
    EXPECT_FALSE(uniform.ExportUniform(wxString::FromUTF8(link.c_str()), "James"));
    EXPECT_EQ(qvt::test::ReadBytes(elsewhere), "keep me");
    EXPECT_TRUE(fs::is_symlink(link));
}

}  // namespace

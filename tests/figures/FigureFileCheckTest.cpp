// What the figures read from files a user or a damaged install can put in place: uniform materials read by the
// program's own reader (small damaged fixtures in tests/fixtures/uniforms), the kit's skeletons, meshes and
// animations checked before Cal3D sees them (the real kit with one file damaged: the figure falls back to
// markers), a damaged material in a user's uniform (the figure loads, the file is told), and a pipe in a uniform
// folder (never opened).

#include "figures/MaterialFile.h"
#include "figures/ModelControl.h"
#include "figures/ModelGroup.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "platform/FileRefusals.h"
#include "support/DeepXml.h"
#include "support/FileBytes.h"
#include "support/ScopedResources.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

namespace fs = boost::filesystem;

std::string Fixture(const std::string& name)
{
    return std::string(QUORVANT_TEST_FIXTURES) + "/uniforms/" + name;
}

// Runs each fixture through ReadMaterialFile and compares both the result and the reason, then
// builds a Cal3D material from a good one, and finally hands ParseMaterial a deeply nested text
// held in memory.
TEST(MaterialFileTest, DamagedMaterialsAreRefusedWithTheirReasonAndGoodOnesBuild)
{
    const struct {
        const char* file;
        const char* reason;  // empty: read
    } cases[] = {
        {"header-only.xrf", "it holds no material"},
        {"no-map-count.xrf", "its number of maps is not a number from 0 to 16"},
        {"fewer-maps.xrf", "it names 2 maps but holds 1"},
        {"map-outside.xrf", "its map \"../../../../etc/passwd\" lies outside the material's folder"},
        {"cut-short.xrf", "it is no well-formed XML"},
        {"name-without-end.crf", "it is cut short"},
        {"huge-map-count.crf", "its number of maps is not a number from 0 to 16"},
        {"good.xrf", ""},
        {"good.crf", ""},
        {"no-version.xrf", ""},  // as the drum and flag materials are written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Declared inside the loop, so neither values nor a reason from the file before can make
        // the next case pass.
        qvt::figures::MaterialData material;
        wxString why;
        // An empty reason marks a file that has to be read: for "good.crf" the right side is true,
        // for "cut-short.xrf" it is false, and the reader's result must equal it.
        EXPECT_EQ(qvt::figures::ReadMaterialFile(Fixture(c.file), material, why), *c.reason == '\0');
        // Only the beginning is compared, so a refusal may go on with details after the listed
        // words. For the readable files the prefix is empty and this check holds whatever the text
        // is.
        EXPECT_TRUE(why.StartsWith(c.reason)) << why;
    }
    qvt::figures::MaterialData material;
    wxString why;
    ASSERT_TRUE(qvt::figures::ReadMaterialFile(Fixture("good.xrf"), material, why));
    // The order counts: the map at index 1 here is the one getMapFilename(1) must return from the
    // built material below.
    EXPECT_EQ(material.maps, (std::vector<std::string>{"Cloth.tga", "Cloth_alpha.tga"}));
    EXPECT_EQ(material.diffuse.blue, 108);
    CalCoreMaterialPtr built = qvt::figures::BuildCoreMaterial(material, "good.xrf");
    EXPECT_EQ(built->getMapCount(), 2);
    EXPECT_EQ(built->getMapFilename(1), "Cloth_alpha.tga");
    EXPECT_FLOAT_EQ(built->getShininess(), 0.25f);

    // Nested a hundred thousand deep: refused by its depth, before any tree is built.
    EXPECT_FALSE(qvt::figures::ParseMaterial(qvt::test::DeepXml("MATERIAL"), false, material, why));
    // Compared whole, unlike the table's reasons, so a refusal for some other cause, such as
    // malformed XML, does not pass for the depth limit.
    EXPECT_EQ(why, "it is nested deeper than 256 levels");
}

// A resource folder like the build's with one file of the kit replaced.
class DamagedKit {
public:
    // Mirrors the resource folder with symbolic links and makes real folders only along the path
    // to the damaged file. The relative path must be one folder and a file, as
    // "Male01/Top_mesh.xmf": "data" is then linked without "Male01", and "Male01" without
    // "Top_mesh.xmf". With a deeper path the outer folder would itself become a link into the real
    // kit.
    DamagedKit(const std::string& relative, const std::string& bytes)
    {
        const fs::path kit(std::string(qvt::ResourcePaths::GetDir().utf8_str()));
        const fs::path root(m_dir.Path());
        for (fs::directory_iterator it(kit), end; it != end; ++it)
            if (it->path().filename() != "data")
                fs::create_symlink(it->path(), root / it->path().filename());
        const fs::path damaged = fs::path("data") / relative;
        LinkAllBut(kit / "data", root / "data", damaged.parent_path().filename().string());
        LinkAllBut(kit / damaged.parent_path(), root / damaged.parent_path(), damaged.filename().string());
        // The file's name was left without a link above, so this creates a new file in the
        // temporary folder; writing through a link would change the real kit.
        qvt::test::WriteBytes((root / damaged).string(), bytes);
        // Comes last, once the tree is complete and the real kit's folder has been read from
        // ResourcePaths.
        m_resources = std::make_unique<qvt::test::ScopedResources>(m_dir.Path());
    }

private:
    static void LinkAllBut(const fs::path& from, const fs::path& to, const std::string& kept)
    {
        // Creates missing parents too and accepts a folder that is already there, so "data" from
        // the first call does not disturb the second.
        fs::create_directories(to);
        for (fs::directory_iterator it(from), end; it != end; ++it)
            if (it->path().filename() != kept)
                fs::create_symlink(it->path(), to / it->path().filename());
    }

    qvt::test::TempDir m_dir;
    // Declared after m_dir and therefore destroyed before it, so the resources are not left
    // pointing at a folder whose owner is gone.
    std::unique_ptr<qvt::test::ScopedResources> m_resources;
};

std::string KitFile(const std::string& relative)
{
    return qvt::test::ReadBytes(std::string(qvt::ResourcePaths::GetPath("data/" + relative).utf8_str()));
}

// Changes only the first occurrence. If the text is not found, the expectation fails with the text
// named and the input comes back unchanged, because replace at npos would throw.
std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

TEST(FigureKitCheckTest, ADamagedKitFileIsRefusedBeforeCal3DAndTheFigureFallsBackToMarkers)
{
    // The intact files are read before the loop, while no DamagedKit is in place; each case then
    // changes its own copy.
    const std::string skeleton = KitFile("Male01/Top_skeleton.xsf");
    const std::string mesh = KitFile("Male01/Top_mesh.xmf");
    const std::string stand = KitFile("Male01/Stand_animation.xaf");
    const std::string lower = KitFile("Male01/Bottom_mesh.xmf");
    const struct {
        const char* file;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"Male01/Top_skeleton.xsf", Replaced(skeleton, " MAGIC=\"XSF\"", ""), "its header is no XSF header"},
        {"Male01/Top_skeleton.xsf", Replaced(skeleton, "<PARENTID>0</PARENTID>", "<PARENTID>99</PARENTID>"),
         "a bone's PARENTID names no other bone"},
        {"Male01/Top_skeleton.xsf", Replaced(skeleton, "<CHILDID>1</CHILDID>", "<CHILDID>7000</CHILDID>"),
         "a bone's CHILDID names no bone"},
        {"Male01/Top_skeleton.xsf", Replaced(skeleton, " NAME=\"pelvis\"", ""), "it lacks BONE NAME"},
        {"Male01/Top_skeleton.xsf", skeleton.substr(0, skeleton.find("</TRANSLATION>")), "it is no well-formed XML"},
        {"Male01/Top_mesh.xmf", Replaced(mesh, "<INFLUENCE ID=\"0\">", "<INFLUENCE ID=\"500\">"),
         "its INFLUENCE ID is not a number from 0 to"},
        {"Male01/Top_mesh.xmf", Replaced(mesh, " NUMFACES=\"352\"", ""), "it lacks SUBMESH NUMFACES"},
        {"Male01/Top_mesh.xmf", Replaced(mesh, "VERTEXID=\"0 1 16\"", "VERTEXID=\"0 1 99999\""),
         "its FACE VERTEXID does not hold 3 numbers from 0 to 264"},
        {"Male01/Top_mesh.xmf", Replaced(mesh, "<NORM>0.9981 0 0.0624</NORM>", ""), "it lacks NORM"},
        {"Male01/Stand_animation.xaf", Replaced(stand, "BONEID=\"1\"", "BONEID=\"77\""),
         "its TRACK BONEID is not a number from 0 to 15"},
        {"Male01/Stand_animation.xaf", Replaced(stand, " DURATION=\"1\"", " DURATION=\"0\""),
         "its DURATION is not a time above 0"},
        {"Male01/Bottom_mesh.xmf", Replaced(lower, "<MESH ", "<MESH MAGIC=\"XSF\" "), "it is no XMF file"},
    };
    for (const auto& c : cases) {
        // Several cases damage the same file, so the trace carries the reason as well.
        SCOPED_TRACE(std::string(c.file) + ": " + c.reason);
        // Has to exist before the control that loads from it, and being declared first it also
        // outlives that control.
        DamagedKit kit(c.file, c.bytes);
        ModelControl control;
        // Capturing starts after the control is constructed, so the messages expected below have
        // to come from the GetModelGroup call.
        qvt::test::LogCapture log;
        EXPECT_EQ(control.GetModelGroup("James"), nullptr);
        EXPECT_TRUE(log.Contains(std::string(c.file) + "\" is refused: " + c.reason, wxLOG_Error));
        EXPECT_TRUE(log.Contains("the figure 'James' did not load", wxLOG_Error));
        EXPECT_TRUE(control.GetModelGroup("Sally"));  // the other figure, and the markers, still draw
    }
}

class UserUniformTest : public ::testing::Test {
protected:
    static wxString Folder(const wxString& figure) { return qvt::misc::GetUniformsDir(true) + figure + "/"; }
};

TEST_F(UserUniformTest, ADamagedMaterialInTheUsersUniformIsToldAndTheFigureWearsTheRest)
{
    // The stock uniform as the user's folder holds it, with its jacket's material only a header.
    const wxString stock = qvt::ResourcePaths::GetPath("Uniforms/James/");
    wxFileName::Mkdir(Folder("James") + "Quorvant", 0777, wxPATH_MKDIR_FULL);
    for (const char* file : {"Quorvant.uni", "Quorvant/Jacket_material.xrf", "Quorvant/Pants_material.xrf"})
        qvt::test::WriteBytes(std::string((Folder("James") + file).utf8_str()),
                              qvt::test::ReadBytes(std::string((stock + file).utf8_str())));
    const wxString jacket = Folder("James") + "Quorvant/Jacket_material.xrf";
    // Overwrites the sound copy the loop has just made, so the jacket's material is the only
    // damaged file in the folder.
    qvt::test::WriteBytes(std::string(jacket.utf8_str()), qvt::test::ReadBytes(Fixture("header-only.xrf")));

    ModelControl control;
    ModelGroup* james = control.GetModelGroup("James");
    ASSERT_TRUE(james);
    const Uniform* uniform = james->GetUniformByName("Quorvant");
    ASSERT_TRUE(uniform);
    const int pants = uniform->GetRegionMaterialId(4000);
    // A valid id here shows that the refused jacket did not stop the remaining materials from
    // loading.
    EXPECT_GE(pants, 0);
    // Comparing the whole list also proves that the jacket is reported just once and that no other
    // file is refused.
    EXPECT_EQ(qvt::platform::QueuedRefusals(), std::vector<wxString>{jacket + ": it holds no material"});
}

TEST_F(UserUniformTest, APipeInTheUniformFolderIsNeverOpened)
{
    wxFileName::Mkdir(Folder("James"), 0777, wxPATH_MKDIR_FULL);
    const std::string pipe = std::string((Folder("James") + "Waiting.uni").utf8_str());
    // Opening a pipe for reading normally blocks until a writer opens it, and none ever does here,
    // so code that opened it would hang the test instead of failing an expectation.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    qvt::test::LogCapture log;
    ModelGroup figure("James");  // lists the folder's profiles: returns, no writer is waited for
    EXPECT_EQ(figure.GetUniformProfile("Waiting"), nullptr);
    EXPECT_TRUE(log.Contains("uniform Waiting.uni doesn't exist", wxLOG_Warning));
    // The second way in: the path is given directly, past the folder listing, and must be turned
    // down without waiting as well.
    EXPECT_EQ(figure.LoadUniform(wxString::FromUTF8(pipe.c_str())), nullptr);
}

}  // namespace

// Flags: the profile document's rules, package round trips (unzip, a fresh flag reading it back), saves that fail
// without a picture and keep the previous package, damaged packages (cut, a picture that is none, a material
// ending on its MAP) refused with nothing left on the figure "Sally", entry order, and the cloth's scale.

#include "figures/EquipmentPackage.h"
#include "figures/Flag.h"
#include "figures/MapTexture.h"
#include "figures/ModelControl.h"
#include "figures/EquipmentTestSupport.h"
#include "foundation/ZipPackage.h"
#include "support/DeepXml.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <cal3d/coremodel.h>

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

namespace {


using qvt::test::MaterialsIn;
using qvt::test::PackageEntries;
using qvt::test::Rezip;
using qvt::test::Solid;

TEST(FlagProfileTest, OverlayEditableAndScaleRules)
{
    // The rows also fix the defaults: without the tags there is no overlay, the flag is editable
    // and the scale is 1. "0" and "false" switch off, but "False" with a capital does not. A scale
    // that is no number or is negative falls back to 1, and the tag is found at a deeper level
    // too.
    const struct {
        const char* document;
        bool overlay, editable;
        float scaleX;
    } cases[] = {
        {"<FLAG NAME=\"F\"><COLOUR_OVERLAY>0</COLOUR_OVERLAY><EDITABLE>false</EDITABLE></FLAG>", false, false, 1.0f},
        {"<FLAG NAME=\"F\"><COLOUR_OVERLAY>false</COLOUR_OVERLAY><EDITABLE>0</EDITABLE></FLAG>", false, false, 1.0f},
        {"<FLAG NAME=\"F\"><COLOUR_OVERLAY>True</COLOUR_OVERLAY><EDITABLE>False</EDITABLE></FLAG>", true, true, 1.0f},
        {"<FLAG NAME=\"F\"><SCALEX>2.5</SCALEX></FLAG>", false, true, 2.5f},
        {"<FLAG NAME=\"F\"><SCALEX>wide</SCALEX></FLAG>", false, true, 1.0f},
        {"<FLAG NAME=\"F\"><SCALEX>-3</SCALEX></FLAG>", false, true, 1.0f},
        {"<FLAG NAME=\"F\"><DEEP><SCALEX>0.5</SCALEX></DEEP></FLAG>", false, true, 0.5f},
    };
    for (const auto& c : cases) {
        wxXmlDocument document;
        ASSERT_TRUE(qvt::figures::ReadXmlDocument(c.document, document));
        // A fresh flag for each row, so that a value read from an earlier document cannot pass for
        // a default.
        Flag flag;
        ASSERT_TRUE(flag.ParseXmlDocumentFlag(document)) << c.document;
        EXPECT_EQ(flag.GetName(), "F");
        EXPECT_EQ(flag.IsColourOverlay(), c.overlay) << c.document;
        EXPECT_EQ(flag.IsEditable(), c.editable) << c.document;
        EXPECT_FLOAT_EQ(flag.GetScaleX(), c.scaleX) << c.document;
        EXPECT_TRUE(flag.IsProfileLoaded());
    }
    wxXmlDocument other;
    // The NAME is the same as in the rows above, so it is the root element that gets the document
    // refused.
    ASSERT_TRUE(qvt::figures::ReadXmlDocument("<DRUMSET NAME=\"F\"/>", other));
    Flag flag;
    EXPECT_FALSE(flag.ParseXmlDocumentFlag(other));
    EXPECT_FALSE(flag.IsProfileLoaded());

    flag.SetScale(0.0f, -1.0f);
    EXPECT_FLOAT_EQ(flag.GetScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(flag.GetScaleY(), 1.0f);
    flag.SetTexture(Solid(300, 100, 1, 2, 3));
    EXPECT_EQ(flag.GetTexture().GetSize(), wxSize(512, 512));
    // The cloth is always 512 x 512: a scale of 2 shows the top-left quarter of the picture enlarged.
    wxImage quarters = Solid(64, 64, 255, 0, 0);
    // The right half, columns 32 to 63, turns blue. At scale 2 the picture becomes 1024 wide, 16
    // pixels for each column, so pixel 500 comes from column 31, the last red one.
    quarters.SetRGB(wxRect(32, 0, 32, 64), 0, 0, 255);
    const wxImage cloth = Flag::ClothTexture(quarters, 2.0f, 2.0f, wxIMAGE_QUALITY_NORMAL);
    EXPECT_EQ(cloth.GetSize(), wxSize(512, 512));
    EXPECT_EQ(cloth.GetRed(500, 500), 255);
    // Neither scale gives a usable size: 512 x 1e9 does not fit an int and 512 x 1e-9 comes to no
    // pixel at all. The cloth must keep its size all the same.
    EXPECT_EQ(Flag::ClothTexture(quarters, 1e9f, 1e-9f, wxIMAGE_QUALITY_NORMAL).GetSize(), wxSize(512, 512));
    // NaN compares false with everything, so a test such as "not above zero" written as scale <= 0
    // would let it through.
    EXPECT_EQ(Flag::ClothTexture(quarters, std::numeric_limits<float>::quiet_NaN(), -1e30f, wxIMAGE_QUALITY_NORMAL)
                  .GetSize(),
              wxSize(512, 512));
}

// wxImage's own Scale and Resize make the expected picture, and the cloth must equal it byte for
// byte, padding included.
TEST(FlagProfileTest, TheClothIsCutOrPaddedAsTheToolkitsResizeWouldDoIt)
{
    // A picture that uses the first colours the padding would take, so that the search must step past them.
    wxImage picture = Solid(40, 30, 1, 0, 0);
    picture.SetRGB(wxRect(0, 0, 10, 30), 2, 0, 0);
    picture.SetRGB(wxRect(10, 0, 10, 30), 254, 0, 0);
    picture.SetRGB(wxRect(20, 0, 10, 30), 0, 1, 0);
    // Only the upper half of the last strip becomes red 3; the lower half keeps red 1. Reds 1, 2
    // and 3 are thus all in use, and a search counting up from red 1 finds 4 as the first free
    // colour.
    picture.SetRGB(wxRect(30, 0, 10, 15), 3, 0, 0);
    const struct {
        float x, y;
    } scales[] = {{1.0f, 1.0f}, {2.0f, 1.5f}, {0.5f, 0.5f}, {0.7f, 1.3f}, {1.6f, 0.25f}};
    // The scales cover each mix of cutting and padding: 1 x 1 fits exactly, 2 x 1.5 gives 1024 x
    // 768 and is cut both ways, 0.5 x 0.5 is padded both ways, 0.7 x 1.3 gives 358 x 665, and 1.6
    // x 0.25 gives 819 x 128.
    for (const auto& scale : scales) {
        wxImage expected = picture.Scale(static_cast<int>(512.0 * scale.x), static_cast<int>(512.0 * scale.y),
                                         wxIMAGE_QUALITY_NORMAL);
        // With the picture at (0, 0), whatever is cut or padded lies at the right and the bottom.
        expected.Resize(wxSize(512, 512), wxPoint(0, 0));
        const wxImage cloth = Flag::ClothTexture(picture, scale.x, scale.y, wxIMAGE_QUALITY_NORMAL);
        // Has to stop the test on a wrong size, because the comparison below reads 512 x 512 x 3
        // bytes from both pictures.
        ASSERT_EQ(cloth.GetSize(), wxSize(512, 512));
        EXPECT_EQ(std::memcmp(cloth.GetData(), expected.GetData(), 512 * 512 * 3), 0) << scale.x << " x " << scale.y;
    }
    // A masked picture is padded with its mask colour.
    wxImage masked = Solid(8, 8, 9, 9, 9);
    masked.SetMaskColour(40, 50, 60);
    const wxImage cloth = Flag::ClothTexture(masked, 0.5f, 0.5f, wxIMAGE_QUALITY_NORMAL);
    // At scale 0.5 the picture covers only the top-left 256 x 256, so the last pixel is padding.
    EXPECT_EQ(wxColour(cloth.GetRed(511, 511), cloth.GetGreen(511, 511), cloth.GetBlue(511, 511)), wxColour(40, 50, 60));
}

class FlagPackageTest : public ::testing::Test {
protected:
    // Fills in all that a save needs, with values the tests look for again after loading. A test
    // for a failing save starts from here and spoils one thing, so that nothing else can be the
    // cause.
    static void Dress(Flag& flag, const wxString& name)
    {
        flag.SetName(name);
        flag.SetCreator("Guard captain");
        flag.SetTexture(Solid(128, 64, 240, 120, 0));
        flag.SetScale(2.0f, 0.5f);
        flag.SetShape(Solid(256, 256, 255, 255, 255));
        flag.SetBanner(Solid(512, 256, 20, 20, 20));
        flag.SetColour(wxColour(10, 200, 30));
        flag.SetColourOverlay(true);
        flag.SetOpacity(200);
        flag.SetPoleColour(wxColour(90, 80, 70));
    }

    std::string Saved(const wxString& name)
    {
        Flag flag;
        Dress(flag, name);
        const std::string path = m_dir.File(std::string(name.utf8_str()) + ".flag");
        // An EXPECT, because GoogleTest's ASSERT macros work only in functions that return
        // nothing. A failed save is reported, and the path is still returned.
        EXPECT_TRUE(flag.SaveFlag(wxFileName(path))) << flag.GetLoadError();
        return path;
    }

    CalCoreModel* Sally() { return qvt::figures::FigureUpperBody("Sally", true); }

    qvt::test::TempDir m_dir;
    // GoogleTest builds the fixture anew for each test, so each one starts with its own figures
    // and its own temporary folder.
    ModelControl m_figures;
};

TEST_F(FlagPackageTest, APackageReadsBackWholeInAFreshFlag)
{
    const std::string path = Saved("Silk");
    // unzip -t tests the archive without unpacking it and exits with 0 when it is whole. The test
    // needs that program on the machine; the quotes keep the path one word for the shell.
    EXPECT_EQ(std::system(("unzip -tqq '" + path + "' > /dev/null").c_str()), 0);
    std::vector<wxString> names;
    for (const qvt::ZipPackageEntry& entry : PackageEntries(path))
        names.push_back(entry.name);
    // The order is part of the format: the textures find their place on the maps of Flag.xrf, so
    // the material has to come before them.
    EXPECT_EQ(names, (std::vector<wxString>{"Flag.flg", "Flag.xrf", "Pole.xrf", "Texture.png", "Shape.png",
                                            "Banner.png"}));
    const std::string material = PackageEntries(path)[1].bytes;
    // The colour and the opacity travel together: 10 200 30 is the colour, and the fourth number,
    // 200, the opacity.
    EXPECT_NE(material.find("<DIFFUSE>10 200 30 200</DIFFUSE>"), std::string::npos) << material;
    EXPECT_NE(material.find("<MAP_ALPHA>Shape.png</MAP_ALPHA>"), std::string::npos);

    ASSERT_TRUE(Sally());
    // Sally has materials of her own, so the tests compare with this count instead of a fixed
    // number.
    const int before = MaterialsIn(Sally());
    Flag flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName(path), true)) << flag.GetLoadError();
    EXPECT_TRUE(flag.IsLoaded());
    EXPECT_EQ(flag.GetName(), "Silk");
    EXPECT_EQ(flag.GetCreator(), "Guard captain");
    EXPECT_FLOAT_EQ(flag.GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(flag.GetScaleY(), 0.5f);
    EXPECT_TRUE(flag.IsColourOverlay());
    EXPECT_EQ(flag.GetColour(), wxColour(10, 200, 30));
    EXPECT_EQ(flag.GetOpacity(), 200);
    EXPECT_EQ(flag.GetPoleColour(), wxColour(90, 80, 70));
    EXPECT_EQ(flag.GetTexture().GetSize(), wxSize(512, 512));
    EXPECT_EQ(flag.GetTexture().GetGreen(3, 3), 120);
    EXPECT_EQ(flag.GetShape().GetSize(), wxSize(256, 256));
    EXPECT_EQ(flag.GetBanner().GetSize(), wxSize(512, 256));
    EXPECT_TRUE(flag.IsEditable());
    // The flag and its pole are in Sally's upper body; the cloth's two maps carry their textures.
    EXPECT_EQ(MaterialsIn(Sally()), before + 2);
    EXPECT_EQ(Sally()->getCoreMaterial(flag.GetFlagMaterialId()), flag.GetFlagCoreMaterial());
    ASSERT_GE(flag.GetPoleMaterialId(), 0);
    EXPECT_EQ(flag.GetPoleCoreMaterial()->getDiffuseColor().red, 90);
    // Asserted before map 1 is asked for. Map 0 is the cloth's texture and map 1 its shape.
    ASSERT_EQ(flag.GetFlagCoreMaterial()->getMapCount(), 2);
    EXPECT_TRUE(qvt::figures::GetMapTexture(*flag.GetFlagCoreMaterial(), 0));
    EXPECT_TRUE(qvt::figures::GetMapTexture(*flag.GetFlagCoreMaterial(), 1));

    // Loaded again, it gives back its former materials first.
    ASSERT_TRUE(flag.LoadFlag(wxFileName(path), false));
    // Still two more than at the start; a second load that kept the first one's materials would
    // make it four.
    EXPECT_EQ(MaterialsIn(Sally()), before + 2);
    ASSERT_TRUE(flag.UnloadFlag());
    EXPECT_EQ(MaterialsIn(Sally()), before);
    // The first unload gave everything back, so a second one has nothing to do and says so by
    // returning false.
    EXPECT_FALSE(flag.UnloadFlag());
    EXPECT_FALSE(flag.IsProfileLoaded());

    // Without the overlay, the colour comes back white.
    Flag plain;
    Dress(plain, "Plain");
    plain.SetColourOverlay(false);
    ASSERT_TRUE(plain.SaveFlag(wxFileName(m_dir.File("plain.flag"))));
    Flag read;
    ASSERT_TRUE(read.LoadProfile(wxFileName(m_dir.File("plain.flag"))));
    // LoadProfile reads the description only and does not count as loading the flag; LoadFlag does
    // that next.
    EXPECT_FALSE(read.IsLoaded());
    ASSERT_TRUE(read.LoadFlag(wxFileName(m_dir.File("plain.flag")), false));
    EXPECT_EQ(read.GetColour(), wxColour(255, 255, 255));
    EXPECT_EQ(read.GetOpacity(), 200);
    // Loaded with false, the flag keeps no texture picture, whereas the load with true above could
    // hand it out.
    EXPECT_FALSE(read.GetTexture().IsOk());
    read.UnloadFlag();
}

TEST_F(FlagPackageTest, SavesNeedEveryPictureAndKeepThePreviousPackage)
{
    const std::string path = Saved("Keep");
    const std::string before = qvt::test::ReadBytes(path);
    Flag shapeless;
    Dress(shapeless, "Keep");
    shapeless.SetShape(wxImage());
    EXPECT_FALSE(shapeless.SaveFlag(wxFileName(path)));
    EXPECT_NE(shapeless.GetLoadError().Find("Shape.png"), wxNOT_FOUND) << shapeless.GetLoadError();
    // A refused save leaves the file at its path as it was, byte for byte, and below it leaves no
    // new file where none was.
    EXPECT_EQ(qvt::test::ReadBytes(path), before);
    EXPECT_FALSE(shapeless.SaveFlag(wxFileName(m_dir.File("new.flag"))));
    EXPECT_FALSE(wxFileName::Exists(m_dir.File("new.flag")));

    Flag escaping;
    // The flag is complete but for its name, which would lead out of the flags folder if it were
    // used as a file name.
    Dress(escaping, "a/../../b");
    EXPECT_FALSE(escaping.SaveFlagToFlagsFolder());
}

TEST_F(FlagPackageTest, DamagedPackagesAreRefusedAndSallyKeepsNothing)
{
    const std::string path = Saved("Whole");
    const std::string whole = qvt::test::ReadBytes(path);
    const std::vector<qvt::ZipPackageEntry> entries = PackageEntries(path);
    ASSERT_TRUE(Sally());
    const int before = MaterialsIn(Sally());

    std::map<std::string, std::string> damaged;
    // The cuts reach from two bytes off the end, which already breaks the zip's closing record,
    // down to 40 bytes, little more than the first entry's header of 30 bytes and its name of 8.
    for (size_t cut : {whole.size() - 2, whole.size() / 3, size_t(40)})
        damaged["cut at " + std::to_string(cut)] = whole.substr(0, cut);
    std::vector<qvt::ZipPackageEntry> changed = entries;
    // Entry 3 is Texture.png, which follows both materials, so the load fails when there is
    // already something to take back.
    changed[3].bytes = "no picture";
    damaged["a texture that is no picture"] = Rezip(changed);
    changed = entries;
    changed[1].bytes = "<MATERIAL><AMBIENT>1 2 3 4</AMBIENT><MAP>Texture.png</MAP></MATERIAL>";
    damaged["a material ending on its MAP"] = Rezip(changed);

    for (const auto& [what, bytes] : damaged) {
        const std::string file = m_dir.File("damaged.flag");
        qvt::test::WriteBytes(file, bytes);
        Flag flag;
        EXPECT_FALSE(flag.LoadFlag(wxFileName(file), true)) << what;
        EXPECT_FALSE(flag.GetLoadError().empty()) << what;
        EXPECT_FALSE(flag.IsLoaded()) << what;
        EXPECT_EQ(MaterialsIn(Sally()), before) << what;
    }

    // XML nested a hundred thousand deep is refused by its depth before any tree is built or walked: the document
    // counts as one that does not parse, and Sally keeps nothing of it.
    for (const std::size_t entry : {std::size_t(0), std::size_t(1)}) {  // the profile, the material
        changed = entries;
        changed[entry].bytes = qvt::test::DeepXml(entry == 0 ? "FLAG" : "MATERIAL");
        const std::string file = m_dir.File("deep.flag");
        qvt::test::WriteBytes(file, Rezip(changed));
        Flag flag;
        // Whether this load succeeds is left open. What counts is that after unloading Sally has
        // as many materials as before.
        flag.LoadFlag(wxFileName(file), true);
        flag.UnloadFlag();
        EXPECT_EQ(MaterialsIn(Sally()), before) << entry;
    }

    // A texture before the flag's material has no map to hang on; "Alpha.png" is read as the shape.
    changed = entries;
    // Texture.png now comes before Flag.xrf, while the shape at entry 4 still follows it. So map 0
    // stays without a texture and map 1 gets one.
    std::swap(changed[1], changed[3]);
    changed[4].name = "Alpha.png";
    const std::string early = m_dir.File("early.flag");
    qvt::test::WriteBytes(early, Rezip(changed));
    Flag flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName(early), true));
    EXPECT_FALSE(qvt::figures::GetMapTexture(*flag.GetFlagCoreMaterial(), 0));
    EXPECT_TRUE(qvt::figures::GetMapTexture(*flag.GetFlagCoreMaterial(), 1));
    EXPECT_TRUE(flag.GetShape().IsOk());
    flag.UnloadFlag();
    EXPECT_EQ(MaterialsIn(Sally()), before);

    // A package without "Flag.flg": read, but no profile.
    changed = entries;
    changed.erase(changed.begin());
    qvt::test::WriteBytes(early, Rezip(changed));
    Flag nameless;
    // True says only that the package could be read. Whether it held a profile has to be asked
    // with IsProfileLoaded.
    EXPECT_TRUE(nameless.LoadProfile(wxFileName(early)));
    EXPECT_FALSE(nameless.IsProfileLoaded());
}

}  // namespace

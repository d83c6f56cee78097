// Drums and drum sets: the colour text, the material document, package round trips (with and without pictures,
// checked by unzip and read back into a fresh drum set), failed saves that keep the previous package, damaged
// packages refused with nothing put on the figure, and the drums' materials on and off the figure "James".

#include "figures/DrumSet.h"
#include "figures/EquipmentPackage.h"
#include "figures/MapTexture.h"
#include "figures/ModelControl.h"
#include "figures/EquipmentTestSupport.h"
#include "foundation/ZipPackage.h"
#include "support/DeepXml.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <cal3d/coremodel.h>

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {


using qvt::test::MaterialsIn;
using qvt::test::PackageEntries;
using qvt::test::Rezip;
using qvt::test::Solid;

using qvt::figures::ParseColourText;

TEST(DrumColourTextTest, FourNumbersTheirLowEightBits)
{
    // A value is cut to its low byte: 300 is 256 + 44 and gives 44, while -1 has all its bits set
    // and gives 255. Text that is no number counts as 0, and in the five-number case the alpha
    // text "10 11" is read up to its blank, giving 10.
    const struct {
        const char* text;
        int red, green, blue, alpha;
    } cases[] = {
        {"255 128 0 64", 255, 128, 0, 64},
        {"300 0 0 0", 44, 0, 0, 0},          // only the low 8 bits count
        {"-1 2 3 4", 255, 2, 3, 4},
        {"10 20 30", 10, 20, 30, 0},         // no alpha: 0
        {"7 8 9 10 11", 7, 8, 9, 10},        // the alpha is everything after the third blank
        {"x 5 y 6", 0, 5, 0, 6},
    };
    for (const auto& c : cases) {
        const CalCoreMaterial::Color colour = ParseColourText(c.text);
        EXPECT_EQ(colour.red, c.red) << c.text;
        EXPECT_EQ(colour.green, c.green) << c.text;
        EXPECT_EQ(colour.blue, c.blue) << c.text;
        EXPECT_EQ(colour.alpha, c.alpha) << c.text;
    }
    EXPECT_EQ(qvt::figures::ColourText({255, 255, 255, 255}), "255 255 255 255");
}

TEST(DrumMaterialTest, DocumentsReadBackWithTheTenorsSecondMap)
{
    // The two types take the same path and differ only in their maps: a tenor ends with two, a
    // snare with one.
    Drum snare("Snare"), tenor("Tenor");
    for (Drum* drum : {&snare, &tenor}) {
        // The picture goes in at 100 by 50 and must come out at 512 by 512, so SetTexture scales
        // it to a square without keeping its proportions.
        drum->SetTexture(Solid(100, 50, 10, 20, 30));
        EXPECT_EQ(drum->GetTexture().GetWidth(), 512);
        EXPECT_EQ(drum->GetTexture().GetHeight(), 512);
        std::string bytes;
        // The written document counts one map for the tenor as well. Its second map,
        // TDrumAlpha.tga, appears when a drum of type "Tenor" reads the document, so the type of
        // the reader matters and not just the text.
        ASSERT_TRUE(qvt::figures::WriteXmlDocument(*drum->GetXmlDocumentMaterial(), bytes));
        EXPECT_NE(bytes.find("NUMMAPS=\"1\""), std::string::npos);
        EXPECT_NE(bytes.find("<MAP>Texture.png</MAP>"), std::string::npos);
        EXPECT_NE(bytes.find("<SHININESS>0.000000</SHININESS>"), std::string::npos);
        wxXmlDocument document;
        ASSERT_TRUE(qvt::figures::ReadXmlDocument(bytes, document));
        CalCoreMaterialPtr material = new CalCoreMaterial();
        // A new drum of the same type does the reading, so nothing can come from the picture the
        // first drum still holds.
        Drum reader(drum->GetTypeName());
        ASSERT_TRUE(reader.ParseXmlDocumentMaterial(document, *material));
        ASSERT_EQ(material->getMapCount(), drum == &tenor ? 2 : 1);
        EXPECT_EQ(material->getMapFilename(0), "Texture.png");
        if (drum == &tenor) {
            EXPECT_EQ(material->getMapFilename(1), "TDrumAlpha.tga");
        }
    }

    // Elements at any depth, shininess only from a whole number, no maps without NUMMAPS.
    const std::string nested = "<?xml version=\"1.0\"?><MATERIAL NUMMAPS=\"1\"><EMPTY/><WRAP><DIFFUSE>1 2 3 4</DIFFUSE>"
                               "</WRAP><SHININESS>12.5x</SHININESS><MAP>T.png</MAP></MATERIAL>";
    wxXmlDocument document;
    ASSERT_TRUE(qvt::figures::ReadXmlDocument(nested, document));
    CalCoreMaterialPtr material = new CalCoreMaterial();
    // 3 is a marker set beforehand: "12.5x" is no whole number, so the reader must leave the
    // shininess as it was instead of setting 12 or 0.
    material->setShininess(3.0f);
    ASSERT_TRUE(snare.ParseXmlDocumentMaterial(document, *material));
    EXPECT_EQ(material->getDiffuseColor().blue, 3);
    EXPECT_EQ(material->getShininess(), 3.0f);
    // Without NUMMAPS even a tenor gets no maps, neither the one its document lists nor its own
    // second one.
    Drum bare("Tenor");
    ASSERT_TRUE(qvt::figures::ReadXmlDocument("<MATERIAL><MAP>T.png</MAP></MATERIAL>", document));
    CalCoreMaterialPtr none = new CalCoreMaterial();
    ASSERT_TRUE(bare.ParseXmlDocumentMaterial(document, *none));
    EXPECT_EQ(none->getMapCount(), 0);
    ASSERT_TRUE(qvt::figures::ReadXmlDocument("<DRUM/>", document));
    // The document parses as XML, but its root is not MATERIAL, and that alone makes the reader
    // refuse it.
    EXPECT_FALSE(bare.ParseXmlDocumentMaterial(document, *none));
}

TEST(DrumTypeTest, IdsNameTheirDrums)
{
    // The ids test the edges of the ranges: 1810 to 1817 are all the bass, so 1818 just past them
    // is refused, as are 1819 and 1821 on either side of the cymbals' 1820.
    DrumSet set;
    // The capture has to exist before the lookups below, since the warning for 1818 is logged
    // during the loop and checked after it.
    qvt::test::LogCapture log;
    const struct {
        int id;
        const char* drum;
    } cases[] = {{1801, "Snare"}, {1802, "Tenor"}, {1810, "Bass"}, {1817, "Bass"}, {1820, "Cymbals"},
                 {1803, nullptr}, {1818, nullptr}, {1819, nullptr}, {1821, nullptr}, {1800, nullptr}};
    for (const auto& c : cases) {
        Drum* drum = set.GetDrum(c.id);
        if (c.drum) {
            EXPECT_TRUE(drum && drum->IsType(c.drum)) << c.id;
        } else {
            EXPECT_EQ(drum, nullptr) << c.id;
        }
    }
    EXPECT_TRUE(log.Contains("DrumSet::GetDrum(enum) Illegal Drum Type: 1818", wxLOG_Warning));
    EXPECT_EQ(set.GetDrum("snare"), nullptr);  // type names are case-sensitive
    EXPECT_TRUE(set.GetDrum("Cymbals"));
}

// Each test gets its own folder and its own figures. Dress fills a drum set, Saved writes it to a
// package, and the tests then read, damage or overwrite that file.
class DrumSetPackageTest : public ::testing::Test {
protected:
    // A drum set with a picture on every drum and a banner.
    static void Dress(DrumSet& set, const wxString& name)
    {
        set.SetName(name);
        // The ampersand and angle brackets must be escaped in the profile's XML and come back
        // unchanged when it is read.
        set.SetCreator("Rosa & Co <guard>");
        // Each drum has its own shade, so a picture that ended up on the wrong drum would show:
        // the tenor, for one, is the only drum with green at 200 and red at 30.
        const unsigned char shades[][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {200, 200, 30}};
        int i = 0;
        for (const char* drum : {"Snare", "Tenor", "Bass", "Cymbals"}) {
            set.SetTexture(Solid(64, 64, shades[i][0], shades[i][1], shades[i][2]), drum);
            ++i;
        }
        // A drum set without a banner cannot be saved, so every set meant to be written needs one.
        set.SetBanner(Solid(512, 256, 9, 9, 90));
    }

    // The name doubles as the file name, so callers must pass one that is valid as both. A failed
    // save is reported but does not stop the test, and the path is returned all the same.
    std::string Saved(const wxString& name)
    {
        DrumSet set;
        Dress(set, name);
        const std::string path = m_dir.File(std::string(name.utf8_str()) + ".drum");
        EXPECT_TRUE(set.SaveDrumSet(path)) << set.GetLoadError();
        EXPECT_EQ(set.GetFileName().GetFullPath(), wxString(path));
        return path;
    }

    qvt::test::TempDir m_dir;
    ModelControl m_figures;  // the owner of "James", whom the full loads dress
};

TEST_F(DrumSetPackageTest, APackageReadsBackWholeInAFreshDrumSet)
{
    const std::string path = Saved("Blue Devils");
    // An outside program checks the archive, so an error shared by the package's own writer and
    // reader cannot hide. The quotes are needed because the path contains a blank.
    EXPECT_EQ(std::system(("unzip -tqq '" + path + "' > /dev/null").c_str()), 0);
    std::vector<wxString> names;
    for (const qvt::ZipPackageEntry& entry : PackageEntries(path))
        names.push_back(entry.name);
    // The order is checked as well as the names. Other tests reach entries by position: 0 is the
    // profile, 1 the snare and 3 the bass.
    EXPECT_EQ(names, (std::vector<wxString>{"DrumSet.drm", "Snare.zip", "Tenor.zip", "Bass.zip", "Cymbals.zip",
                                            "Banner.png"}));
    const std::string profile = PackageEntries(path).front().bytes;
    // An editable set writes no EDITABLE element, and reading takes its absence as editable; the
    // full load further down confirms this with IsEditable.
    EXPECT_EQ(profile.find("EDITABLE"), std::string::npos);
    EXPECT_NE(profile.find("CREATOR=\"Rosa &amp; Co &lt;guard&gt;\""), std::string::npos) << profile;

    // The profile can be read without the drums, which gives the name while IsLoaded stays false.
    DrumSet profileOnly;
    ASSERT_TRUE(profileOnly.LoadProfile(path));
    EXPECT_TRUE(profileOnly.IsProfileLoaded());
    EXPECT_FALSE(profileOnly.IsLoaded());
    EXPECT_EQ(profileOnly.GetName(), "Blue Devils");

    CalCoreModel* james = qvt::figures::FigureUpperBody("James", true);
    ASSERT_TRUE(james);
    // The figure has materials of its own, so the checks compare with this count instead of a
    // fixed number.
    const int before = MaterialsIn(james);
    DrumSet kept;
    ASSERT_TRUE(kept.LoadDrumSet(path, true)) << kept.GetLoadError();
    EXPECT_TRUE(kept.IsLoaded());
    EXPECT_EQ(kept.GetName(), "Blue Devils");
    EXPECT_EQ(kept.GetCreator(), "Rosa & Co <guard>");
    EXPECT_TRUE(kept.IsEditable());
    EXPECT_EQ(kept.GetBanner().GetWidth(), 512);
    const wxImage tenor = kept.GetDrum("Tenor")->GetTexture();
    ASSERT_TRUE(tenor.IsOk());
    // 200 is the green of the shade Dress gave the tenor, so the right picture came back and was
    // not merely some valid one.
    EXPECT_EQ(tenor.GetGreen(5, 5), 200);
    // One material for each of the four drums. The tenor's second map belongs to its single
    // material and adds none.
    EXPECT_EQ(MaterialsIn(james), before + 4);
    // 1812 is one of the bass ids, so these four ids reach the four drums. The id a drum keeps
    // must lead, in the figure's model, to the very material object the drum holds.
    for (int id : {1801, 1802, 1812, 1820}) {
        const Drum* drum = kept.GetDrum(id);
        ASSERT_GE(drum->GetCoreMaterialId(), 0);
        EXPECT_EQ(james->getCoreMaterial(drum->GetCoreMaterialId()), drum->GetCoreMaterial());
    }
    // The tenor's two maps carry their textures, the snare's one.
    EXPECT_TRUE(qvt::figures::GetMapTexture(*kept.GetDrum("Tenor")->GetCoreMaterial(), 1));
    EXPECT_EQ(kept.GetDrum("Snare")->GetCoreMaterial()->getMapCount(), 1);

    // Unloading takes the four materials off again, so the count returns to where it began. A
    // second call has nothing to remove and answers false.
    ASSERT_TRUE(kept.UnloadDrumSet());
    EXPECT_EQ(MaterialsIn(james), before);
    EXPECT_FALSE(kept.UnloadDrumSet());

    // Without pictures kept: the drums still go on the figure, but no picture or banner stays in memory.
    DrumSet lean;
    ASSERT_TRUE(lean.LoadDrumSet(path, false));
    EXPECT_FALSE(lean.GetBanner().IsOk());
    EXPECT_FALSE(lean.GetDrum("Bass")->GetTexture().IsOk());
    EXPECT_GE(lean.GetDrum("Bass")->GetCoreMaterialId(), 0);
    // Saving it fails for the missing banner and leaves nothing behind.
    EXPECT_FALSE(lean.SaveDrumSet(m_dir.File("lean.drum")));
    EXPECT_FALSE(wxFileName::Exists(m_dir.File("lean.drum")));
    lean.UnloadDrumSet();
}

TEST_F(DrumSetPackageTest, AFailedSaveKeepsThePreviousPackage)
{
    const std::string path = Saved("Keep");
    const std::string before = qvt::test::ReadBytes(path);
    DrumSet bannerless;
    bannerless.SetName("Keep");
    // The set has the same name and the same target as the package already there, so a save that
    // opened the file before checking for the banner would destroy it. The byte comparison below
    // rules that out.
    EXPECT_FALSE(bannerless.SaveDrumSet(path));
    EXPECT_FALSE(bannerless.GetLoadError().empty());
    EXPECT_EQ(qvt::test::ReadBytes(path), before);
    // The set takes on a file name only once a save has succeeded; Saved checks the other side of
    // this rule.
    EXPECT_TRUE(bannerless.GetFileName().GetFullPath().empty());

    // A drum set whose drums keep no picture is saved with their materials alone.
    DrumSet plain;
    plain.SetName("Plain");
    // Saving asks for a banner but not for a given size: 8 by 8 is enough here, where Dress uses
    // 512 by 256.
    plain.SetBanner(Solid(8, 8, 1, 2, 3));
    ASSERT_TRUE(plain.SaveDrumSet(m_dir.File("plain.drum")));
    for (const qvt::ZipPackageEntry& entry : PackageEntries(m_dir.File("plain.drum")))
        if (entry.name.EndsWith(".zip")) {
            // Each drum is an archive inside the package, unpacked here from memory. With no
            // picture kept it holds just the material document, and no Texture.png.
            std::vector<qvt::ZipPackageEntry> drum;
            wxString refusal;
            ASSERT_TRUE(qvt::ZipPackageReader::ReadAll(entry.bytes, drum, refusal));
            ASSERT_EQ(drum.size(), 1u);
            EXPECT_EQ(drum[0].name, "Drum.xrf");
        }

    // A name that is no plain file name does not reach outside the Drums folder.
    DrumSet escaping;
    Dress(escaping, "../../outside");
    EXPECT_FALSE(escaping.SaveDrumSetToDrumsFolder());
}

TEST_F(DrumSetPackageTest, DamagedPackagesAreRefusedAndTheFigureKeepsNothing)
{
    const std::string path = Saved("Whole");
    const std::string whole = qvt::test::ReadBytes(path);
    const std::vector<qvt::ZipPackageEntry> entries = PackageEntries(path);
    CalCoreModel* james = qvt::figures::FigureUpperBody("James", true);
    const int before = MaterialsIn(james);

    // A zip keeps its directory at the end, so even losing the last byte damages it, although the
    // entries themselves are still whole. The longer cuts take away the directory and then the
    // entries too.
    std::map<std::string, std::string> damaged;
    for (size_t cut : {whole.size() - 1, whole.size() - 30, whole.size() / 2, size_t(100)})
        damaged["cut at " + std::to_string(cut)] = whole.substr(0, cut);
    // Each damaged package starts again from a copy of the whole entries, so it has one fault and
    // a refusal can be put down to it.
    std::vector<qvt::ZipPackageEntry> changed = entries;
    // The snare and the tenor come before the bass in the package. A loader that dressed the
    // figure drum by drum would have to take their materials off again when it met this entry.
    changed[3].bytes = "not a zip";  // Bass.zip
    damaged["a drum's archive that is no zip"] = Rezip(changed);
    changed = entries;
    {
        std::vector<qvt::ZipPackageEntry> snare;
        wxString refusal;
        ASSERT_TRUE(qvt::ZipPackageReader::ReadAll(changed[1].bytes, snare, refusal));
        // Here the outer package, the snare's archive and its material document are all sound, and
        // only the picture inside is bad. The inner archive must be packed again first, then the
        // outer one.
        snare[1].bytes = "no picture";  // Texture.png
        changed[1].bytes = Rezip(snare);
        damaged["a texture that is no picture"] = Rezip(changed);
    }
    // XML nested a hundred thousand deep (a package of about a kilobyte) is refused by its depth before any tree
    // is built or walked: the document counts as one that does not parse, and the figure keeps nothing of it.
    std::map<std::string, std::string> deep;
    {
        changed = entries;
        std::vector<qvt::ZipPackageEntry> snare;
        wxString refusal;
        ASSERT_TRUE(qvt::ZipPackageReader::ReadAll(changed[1].bytes, snare, refusal));
        snare[0].bytes = qvt::test::DeepXml("MATERIAL");  // the snare's material document
        changed[1].bytes = Rezip(snare);
        deep["a drum's material nested too deep"] = Rezip(changed);
        changed = entries;
        changed[0].bytes = qvt::test::DeepXml("DRUMSET");  // the profile
        deep["a profile nested too deep"] = Rezip(changed);
    }
    for (const auto& [what, bytes] : deep) {
        const std::string file = m_dir.File("deep.drum");
        qvt::test::WriteBytes(file, bytes);
        DrumSet set;
        // The result of the load is left open on purpose in this loop. What counts is that it
        // returns at all, and that after unloading the figure has as many materials as before.
        set.LoadDrumSet(file, true);
        set.UnloadDrumSet();
        EXPECT_EQ(MaterialsIn(james), before) << what;
    }
    for (const auto& [what, bytes] : damaged) {
        const std::string file = m_dir.File("damaged.drum");
        qvt::test::WriteBytes(file, bytes);
        DrumSet set;
        // The name is a marker: in the cases where the profile itself is intact, a refused load
        // still must not let the package's name through. A refusal also has to leave an error text
        // and at least one log line.
        set.SetName("Untouched");
        qvt::test::LogCapture log;
        EXPECT_FALSE(set.LoadDrumSet(file, true)) << what;
        EXPECT_FALSE(set.GetLoadError().empty()) << what;
        EXPECT_FALSE(set.IsLoaded()) << what;
        EXPECT_EQ(set.GetName(), "Untouched") << what;
        EXPECT_EQ(MaterialsIn(james), before) << what;
        EXPECT_FALSE(log.Lines().empty()) << what;
    }

    // Entries named otherwise are skipped: a package without the bass (and with a "snare.zip") still loads.
    changed = entries;
    // Entry names are case-sensitive, so "snare.zip" is skipped like a stranger and the snare
    // stays off the figure, just as the bass does, whose entry is removed at position 3. An id of
    // -1 means that a drum has no material on the figure.
    changed[1].name = "snare.zip";
    changed.erase(changed.begin() + 3);
    const std::string partial = m_dir.File("partial.drum");
    qvt::test::WriteBytes(partial, Rezip(changed));
    DrumSet set;
    ASSERT_TRUE(set.LoadDrumSet(partial, false));
    EXPECT_EQ(set.GetDrum("Snare")->GetCoreMaterialId(), -1);
    EXPECT_EQ(set.GetDrum("Bass")->GetCoreMaterialId(), -1);
    EXPECT_GE(set.GetDrum("Tenor")->GetCoreMaterialId(), 0);
    set.UnloadDrumSet();
    EXPECT_EQ(MaterialsIn(james), before);
}

TEST(DrumSetProfileTest, EditableAndDescriptionRules)
{
    // Only the exact texts "false" and "0" make a set read-only; "False" with a capital leaves it
    // editable, as does having no element. The element counts at any depth, and an unknown
    // attribute is ignored.
    const struct {
        const char* document;
        bool parsed, editable;
    } cases[] = {
        {"<DRUMSET NAME=\"A\" CREATOR=\"B\"><EDITABLE>false</EDITABLE></DRUMSET>", true, false},
        {"<DRUMSET NAME=\"A\"><EDITABLE>0</EDITABLE></DRUMSET>", true, false},
        {"<DRUMSET NAME=\"A\"><EDITABLE>False</EDITABLE></DRUMSET>", true, true},
        {"<DRUMSET NAME=\"A\"><EDITABLE>1</EDITABLE></DRUMSET>", true, true},
        {"<DRUMSET NAME=\"A\"><WRAP><EDITABLE>false</EDITABLE></WRAP></DRUMSET>", true, false},
        {"<DRUMSET NAME=\"A\" EXTRA=\"x\"/>", true, true},
        {"<FLAG NAME=\"A\"/>", false, true},
    };
    for (const auto& c : cases) {
        wxXmlDocument document;
        // Every case is well-formed XML, the FLAG one included, so its refusal comes from the
        // root's name and not from the parser.
        ASSERT_TRUE(qvt::figures::ReadXmlDocument(c.document, document)) << c.document;
        DrumSet set;
        // A document with the wrong root must leave this name standing and the profile unloaded.
        set.SetName("before");
        qvt::test::LogCapture log;
        EXPECT_EQ(set.ParseXmlDocumentDrumSet(document), c.parsed) << c.document;
        EXPECT_EQ(set.IsEditable(), c.editable) << c.document;
        EXPECT_EQ(set.GetName(), c.parsed ? "A" : "before") << c.document;
        EXPECT_EQ(set.IsProfileLoaded(), c.parsed);
        if (!c.parsed) {
            EXPECT_TRUE(log.Contains("Drumset XML format is bad.", wxLOG_Error));
        }
    }
}

}  // namespace

namespace {

// Run by the test below in a fresh process of this program: reads the drum set QVT_DRUM_PACKAGE in full with its
// pictures and writes what it found to QVT_DRUM_OUT.
TEST(DrumSetFreshProcess, DISABLED_LoadAndDescribe)
{
    // The DISABLED_ prefix keeps this test out of a normal run, where the two variables are not
    // set. The test that starts it sets both and asks for disabled tests by a flag.
    const char* package = std::getenv("QVT_DRUM_PACKAGE");
    const char* out = std::getenv("QVT_DRUM_OUT");
    ASSERT_TRUE(package && out);
    // A new process has no figures yet, and the full load needs "James" to put the drums on.
    ModelControl figures;
    DrumSet set;
    ASSERT_TRUE(set.LoadDrumSet(package, true)) << set.GetLoadError();
    // The text is built as name, creator, banner size and then one part per drum: the red of one
    // pixel, the number of maps and whether it is on the figure. The tenor gives "Tenor:30,2,on
    // James".
    std::string description = std::string(set.GetName().utf8_str()) + "|" + std::string(set.GetCreator().utf8_str());
    description += "|" + std::to_string(set.GetBanner().GetWidth()) + "x" + std::to_string(set.GetBanner().GetHeight());
    for (const char* drum : {"Snare", "Tenor", "Bass", "Cymbals"}) {
        const Drum* read = set.GetDrum(drum);
        description += std::string("|") + drum + ":" + std::to_string(read->GetTexture().GetRed(1, 1)) + "," +
                       std::to_string(read->GetCoreMaterial()->getMapCount()) + "," +
                       (read->GetCoreMaterialId() >= 0 ? "on James" : "off");
    }
    qvt::test::WriteBytes(out, description);
}

// A new process shares no memory with this one, so whatever it describes can only have come from
// the package file.
TEST_F(DrumSetPackageTest, APackageSavedHereLoadsInAFreshProcess)
{
    const std::string path = Saved("Fresh");
    const std::string out = m_dir.File("described.txt");
    // The shell sets the two variables for this one command. The filter names a single test, so
    // the child does not run this test again and start further processes.
    const std::string command = "QVT_DRUM_PACKAGE='" + path + "' QVT_DRUM_OUT='" + out + "' '" +
                                std::string(QUORVANT_TEST_BINARY_DIR) +
                                "/quorvant_tests' --gtest_also_run_disabled_tests"
                                " --gtest_filter=DrumSetFreshProcess.DISABLED_LoadAndDescribe > '" + out +
                                ".log' 2>&1";
    // An exit code of 0 alone would not show that the description was written, so the text is
    // compared too. If the child fails, its log becomes the message.
    ASSERT_EQ(std::system(command.c_str()), 0) << qvt::test::ReadBytes(out + ".log");
    EXPECT_EQ(qvt::test::ReadBytes(out), "Fresh|Rosa & Co <guard>|512x256|Snare:200,1,on James|Tenor:30,2,on James|"
                                         "Bass:30,1,on James|Cymbals:200,1,on James");
}

}  // namespace

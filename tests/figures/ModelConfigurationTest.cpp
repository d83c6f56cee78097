// The model configuration files: their parser, and the loader reading them into Cal3D core models (the kit's
// marker stands in for any model; no GL context, so no textures are made).

#include "figures/CalCoreModelLoader.h"
#include "figures/MapTexture.h"
#include "figures/ModelConfiguration.h"
#include "foundation/GLContext.h"
#include "foundation/ResourcePaths.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <cal3d/coremesh.h>
#include <cal3d/coremodel.h>
#include <cal3d/coresubmesh.h>
#include <cal3d/corematerial.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using qvt::figures::CalCoreModelLoader;
using qvt::figures::ModelConfiguration;
using Key = ModelConfiguration::Key;
using Fault = ModelConfiguration::Fault;

// Parses from memory, so the parser's tests need no file on disk.
ModelConfiguration ParseConfiguration(const std::string& text)
{
    std::istringstream in(text);
    return ModelConfiguration::Parse(in);
}

void WriteConfigurationFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps line ends and raw bytes as given, which the texture test relies on too.
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

std::string KitFile(const std::string& relative)
{
    return std::string(qvt::ResourcePaths::GetPath(wxString::FromUTF8(relative.c_str())).utf8_str());
}

TEST(ModelConfigurationTest, LinesReadAlikeWithAnyLineEndAndCommentsKeepTheirNumbers)
{
    const std::string lf = "# a model\n  # indented comment\n\n \t \nscale = 2\npath = folder/\n"
                           "skeleton = a.xsf\nmesh\t=\tbody mesh.xmf  \nanimation = walk.xaf\nmaterial = skin.xrf\n";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The third text ends without a line feed and has a seventh entry, which is why the count
    // below is "at least six".
    for (const std::string& text : {lf, crlf, lf + "mesh = last.xmf"}) {
        const ModelConfiguration c = ParseConfiguration(text);
        ASSERT_EQ(c.fault, Fault::None);
        ASSERT_GE(c.entries.size(), 6u);
        EXPECT_EQ(c.entries[0].key, Key::Scale);
        EXPECT_EQ(c.entries[0].line, 5);  // blank and comment lines count
        EXPECT_EQ(c.entries[1].value, "folder/");
        EXPECT_EQ(c.entries[3].key, Key::Mesh);
        // With "\r\n" line ends the value must be the same, so the carriage return is dropped
        // while the blanks before it stay.
        EXPECT_EQ(c.entries[3].value, "body mesh.xmf  ");  // blanks inside and after belong to the value
        EXPECT_EQ(c.entries[5].key, Key::Material);
    }
    // A last line without a line feed is read.
    EXPECT_EQ(ParseConfiguration(lf + "mesh = last.xmf").entries.back().value, "last.xmf");
    EXPECT_EQ(ParseConfiguration(lf + "mesh = last.xmf").entries.back().line, 11);
}

TEST(ModelConfigurationTest, BadKeysAndMissingEqualsFailTheFileAtTheirLine)
{
    const struct {
        const char* text;
        Fault fault;
        int line;
    } cases[] = {
        {"skeleton = a.xsf\n# note\nmesh: body.xmf\n", Fault::MissingEquals, 3},
        {"skeleton = a.xsf\n\nMesh = body.xmf\n", Fault::UnknownKey, 3},  // keys are case-sensitive
        {"textures = t.png\n", Fault::UnknownKey, 1},
        {"skeleton a.xsf\n", Fault::MissingEquals, 1},
        {"  \r\nskeleton = a.xsf\r\nscale\r\n", Fault::MissingEquals, 3},
    };
    for (const auto& c : cases) {
        const ModelConfiguration parsed = ParseConfiguration(c.text);
        EXPECT_EQ(parsed.fault, c.fault) << c.text;
        EXPECT_EQ(parsed.faultLine, c.line) << c.text;
    }
}

TEST(ModelConfigurationTest, TheLastScaleCountsAndTextThatIsNoNumberIsZero)
{
    EXPECT_DOUBLE_EQ(ParseConfiguration("mesh = a\n").Scale(), 1.0);
    // 0.5 is the last value alone; multiplying the two lines would give 1.
    EXPECT_DOUBLE_EQ(ParseConfiguration("scale = 2\nmesh = a\nscale = 0.5\n").Scale(), 0.5);
    // Text that is no number does not fall back to the default of 1, so a model with such a line
    // gets a scale of 0.
    EXPECT_DOUBLE_EQ(ParseConfiguration("scale = big\n").Scale(), 0.0);
}

class ModelLoaderTest : public ::testing::Test {
protected:
    // The marker's skeleton, mesh and material copied into folders a/ and b/ of a temporary folder.
    void SetUp() override
    {
        for (const char* folder : {"a", "b"}) {
            const std::string dir = m_dir.File(folder);
            boost::filesystem::create_directories(dir);
            for (const char* file : {"LowPolyMarker.xsf", "LowPolyMarker_mesh.xmf", "LowPolyMarker_material.xrf"})
                boost::filesystem::copy_file(KitFile(std::string("data/Marker/") + file), dir + "/" + file);
        }
    }

    // Each call overwrites the same model.cfg and uses a new loader, so nothing carries over
    // between two loads in one test. The messages the tests look for contain this file name.
    qvt::figures::CoreModelPtr Load(const std::string& text)
    {
        WriteConfigurationFile(m_dir.File("model.cfg"), text);
        return CalCoreModelLoader().LoadCalCoreModel(m_dir.File("model.cfg"));
    }

    // Gives the largest z in the mesh's first submesh, as a measure of the model's height. The
    // search starts at 0, so a mesh lying wholly below that would give 0.
    static float TopOf(CalCoreModel& model, int mesh)
    {
        float top = 0.0f;
        CalCoreSubmesh* sub = model.getCoreMesh(mesh)->getCoreSubmesh(0);
        for (const auto& vertex : sub->getVectorVertex())
            top = std::max(top, vertex.position.z);
        return top;
    }

    qvt::test::TempDir m_dir;
};

TEST_F(ModelLoaderTest, EachFileLineUsesThePathInForceAndNamesItsMeshAsWritten)
{
    // The closing slash is needed, as the expectations below build full names by simply putting
    // the prefix in front of the file name.
    const std::string a = m_dir.File("a") + "/", b = m_dir.File("b") + "/";
    // The second mesh exists only in folder b, so it can load only if the later path line is in
    // force by then.
    boost::filesystem::copy_file(b + "LowPolyMarker_mesh.xmf", b + "Second_mesh.xmf");
    // Before the first path line a file has no prefix; then each line takes the prefix in force.
    qvt::figures::CoreModelPtr model = Load("skeleton = " + a + "LowPolyMarker.xsf\npath = " + a +
                                            "\nmesh = LowPolyMarker_mesh.xmf\npath = " + b +
                                            "\nmaterial = LowPolyMarker_material.xrf\nmesh = Second_mesh.xmf\n");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getCoreMeshCount(), 2);
    // Callers look meshes up by this name, so moving the files to another folder and changing the
    // path line does not break them.
    EXPECT_EQ(model->getCoreMeshId("LowPolyMarker_mesh.xmf"), 0);  // the name as written, without the prefix
    EXPECT_EQ(model->getCoreMeshId("Second_mesh.xmf"), 1);
    EXPECT_EQ(model->getCoreMeshId(a + "LowPolyMarker_mesh.xmf"), -1);
    // Nor can a file be found under the wrong prefix.
    EXPECT_FALSE(Load("path = " + b + "\nskeleton = LowPolyMarker.xsf\nmesh = " + a + "LowPolyMarker_mesh.xmf\n"));
    ASSERT_EQ(model->getCoreMaterialCount(), 1);
    // Materials learn the last prefix; a map-less material gets no texture records.
    EXPECT_EQ(model->getCoreMaterial(0)->getFilename(), b);
}

TEST_F(ModelLoaderTest, TheLastScaleIsAppliedAfterEverythingIsLoaded)
{
    const std::string a = m_dir.File("a") + "/";
    // The same model without a scale line gives the height to compare with.
    qvt::figures::CoreModelPtr plain = Load("path = " + a + "\nskeleton = LowPolyMarker.xsf\nmesh = LowPolyMarker_mesh.xmf\n");
    qvt::figures::CoreModelPtr scaled = Load("scale = 2\npath = " + a + "\nskeleton = LowPolyMarker.xsf\n"
                                             "mesh = LowPolyMarker_mesh.xmf\nscale = 0.5\n");
    ASSERT_TRUE(plain && scaled);
    // The scaled model has 2 on its first line and 0.5 on its last. Using both would give 2 x 0.5
    // = 1 and leave the height unchanged, so half the height shows that the last one alone was
    // used.
    EXPECT_NEAR(TopOf(*scaled, 0), TopOf(*plain, 0) * 0.5f, 1e-3f);
}

TEST_F(ModelLoaderTest, FailuresLoadNothingAndSayWhy)
{
    const std::string a = m_dir.File("a") + "/";
    // The level belongs to the rule: a line without "=" is logged as a warning with its line
    // number, an unknown key or a missing part file as an error.
    const struct {
        std::string text;
        std::string message;
        wxLogLevel level;
    } cases[] = {
        {"path = " + a + "\nskeleton = LowPolyMarker.xsf\nmesh: LowPolyMarker_mesh.xmf\n", "model.cfg, (3): Invalid syntax",
         wxLOG_Warning},
        {"path = " + a + "\nskin = LowPolyMarker.xsf\n",
         "CalCoreModelLoader::LoadCalCoreModel Invalid syntax in file", wxLOG_Error},
        // A file Cal3D would be given is checked first, and its refusal names it.
        {"path = " + a + "\nskeleton = missing.xsf\n", "missing.xsf\" is refused: does not exist.", wxLOG_Error},
        {"path = " + a + "\nskeleton = LowPolyMarker.xsf\nmesh = missing.xmf\n",
         "missing.xmf\" is refused: does not exist.", wxLOG_Error},
        {"path = " + a + "\nskeleton = LowPolyMarker.xsf\nanimation = missing.xaf\n",
         "missing.xaf\" is refused: does not exist.", wxLOG_Error},
        {"path = " + a + "\nskeleton = LowPolyMarker.xsf\nmaterial = missing.xrf\n",
         "the material file \"" + a + "missing.xrf\" is refused: does not exist.", wxLOG_Error},
        {"path = " + a + "\nmesh = LowPolyMarker_mesh.xmf\n", "", wxLOG_Error},  // no skeleton
    };
    for (const auto& c : cases) {
        // A new capture for each row, so that a message from an earlier row cannot satisfy a later
        // one.
        qvt::test::LogCapture log;
        EXPECT_FALSE(Load(c.text)) << c.text;
        EXPECT_TRUE(log.Contains(c.message, c.level)) << c.text;
    }
    qvt::test::LogCapture log;
    // A configuration that cannot be opened is only a warning, unlike a missing file named inside
    // one.
    EXPECT_FALSE(CalCoreModelLoader().LoadCalCoreModel(m_dir.File("none.cfg")));
    EXPECT_TRUE(log.Contains("Failed to open model configuration file '", wxLOG_Warning));
}

TEST_F(ModelLoaderTest, RawTexturesAreCheckedAgainstTheFileBeforeMemoryIsTaken)
{
    // Writes a raw texture: width, height and depth as 32-bit numbers, lowest byte first, then the
    // pixel bytes. The three numbers take 12 bytes, so "ok.raw" is 12 + 24 = 36 bytes long.
    auto raw = [&](const std::string& name, int w, int h, int d, std::size_t pixels) {
        std::string bytes;
        for (int v : {w, h, d})
            for (int i = 0; i < 4; ++i)
                bytes += static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
        bytes += std::string(pixels, '\x7f');
        WriteConfigurationFile(m_dir.File(name), bytes);
        return m_dir.File(name);
    };
    using Result = CalCoreModelLoader::RawResult;
    // The size must be width x height x depth: 4 x 2 x 3 = 24 passes, 23 bytes are too few, and
    // surplus bytes are accepted. In "huge.raw" the product is 2^34, which 32-bit arithmetic would
    // wrap to 0 and so let pass. "deep.raw" has all its 20 bytes and is refused for its depth of
    // 5.
    const struct {
        std::string file;
        Result result;
    } cases[] = {
        {raw("ok.raw", 4, 2, 3, 24), Result::Ok},
        {raw("extra.raw", 2, 2, 4, 40), Result::Ok},
        {raw("short.raw", 4, 2, 3, 23), Result::Damaged},
        {raw("huge.raw", 65536, 65536, 4, 16), Result::Damaged},    // asks for 16 GB of a 28-byte file
        {raw("negative.raw", -4, 2, 3, 24), Result::Damaged},
        {raw("deep.raw", 2, 2, 5, 20), Result::Damaged},
        {raw("flat.raw", 2, 2, 0, 0), Result::Damaged},
        {m_dir.File("missing.raw"), Result::Missing},
    };
    for (const auto& c : cases) {
        CalCoreModelLoader::RawImage image;
        EXPECT_EQ(CalCoreModelLoader::ReadRawTexture(c.file, image), c.result) << c.file;
        // A refused file must leave the image without pixels, so a caller cannot go on with
        // half-read data.
        if (c.result != Result::Ok) {
            EXPECT_TRUE(image.pixels.empty()) << c.file;
        }
    }
    CalCoreModelLoader::RawImage image;
    ASSERT_EQ(CalCoreModelLoader::ReadRawTexture(m_dir.File("ok.raw"), image), Result::Ok);
    // The 12 bytes in front of the pixels are not part of them.
    EXPECT_EQ(image.pixels.size(), 24u);
    // Without a GL context no texture is made, and nothing fails.
    EXPECT_EQ(CalCoreModelLoader::LoadTexture(m_dir.File("ok.raw")), 0u);
}

TEST_F(ModelLoaderTest, MapsCarryTheirTextureRecordsUntilTheModelGoes)
{
    // A material with two maps whose picture files are not in the folder. The model loads all the
    // same, since loading only records where the pictures would be.
    WriteConfigurationFile(m_dir.File("a/two.xrf"), "<HEADER MAGIC=\"XRF\" VERSION=\"1100\" />\n<MATERIAL NUMMAPS=\"2\">\n"
                                   "<AMBIENT>1 2 3 255</AMBIENT>\n<DIFFUSE>4 5 6 255</DIFFUSE>\n"
                                   "<SPECULAR>0 0 0 255</SPECULAR>\n<SHININESS>0</SHININESS>\n"
                                   "<MAP>colour.tga</MAP>\n<MAP>shape.png</MAP>\n</MATERIAL>\n");
    const std::string a = m_dir.File("a") + "/";
    qvt::figures::CoreModelPtr model = Load("path = " + a + "\nskeleton = LowPolyMarker.xsf\nmaterial = two.xrf\n");
    ASSERT_TRUE(model);
    CalCoreMaterial& material = *model->getCoreMaterial(0);
    qvt::figures::MapTexture* colour = qvt::figures::GetMapTexture(material, 0);
    qvt::figures::MapTexture* alpha = qvt::figures::GetMapTexture(material, 1);
    ASSERT_TRUE(colour && alpha);
    // The record holds the prefix in force and the name together, so the picture can be found
    // later without the configuration.
    EXPECT_EQ(colour->file, a + "colour.tga");
    EXPECT_FALSE(colour->alpha);
    // The second map is the one marked as alpha; the first carries the colour.
    EXPECT_TRUE(alpha->alpha);
    // Made at the first draw with a GL context (the file is missing: that draw finds no texture).
    EXPECT_EQ(colour->Resolve(), 0u);
    // A record may still be pending after Resolve only when no GL context is current; with one,
    // the attempt is over even though no texture was found.
    EXPECT_FALSE(colour->pending && qvt::gl::HasCurrentContext());
    // Cal3D keeps a map's user data as a bare pointer and does not free it, so the records have to
    // be released while the model still exists.
    qvt::figures::ReleaseMapTextures(*model);
    EXPECT_EQ(material.getMapUserData(0), nullptr);
}

} // namespace

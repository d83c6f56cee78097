// Uniform packages: exported in the order other systems read them, each file once, and unpacked again below the
// documents folder; the overwrite question; packages that try to leave the folder or to overwhelm the reader are
// refused whole, with nothing written.

#include "figures/ModelGroup.h"
#include "figures/UniformFile.h"
#include "figures/UniformPackage.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/ZipEntries.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = boost::filesystem;
using namespace qvt::figures;

// The paths here are UTF-8 bytes in std::string while the figures code takes wxString; converting
// explicitly from UTF-8 keeps a name such as "Tröje" the same in any locale.
wxString Wx(const std::string& path)
{
    return wxString::FromUTF8(path.c_str());
}

// Each entry of the zip's central directory: its name as stored and its general-purpose flags.
std::vector<std::pair<std::string, unsigned>> CentralEntries(const std::string& bytes)
{
    std::vector<std::pair<std::string, unsigned>> entries;
    // Reads a 16-bit little-endian number. The bytes go through unsigned char first, since a plain
    // char may be signed and a byte of 0x80 or more would spread its sign over the upper bits. The
    // bytes 00 08 give 0x0800.
    const auto word = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    // A central record has 46 fixed bytes, with the flags at offset 8 and the name's length at 28,
    // and the name follows them. The bound keeps the fixed part inside the data before it is read,
    // and the search resumes behind it.
    for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos && at + 46 <= bytes.size();
         at = bytes.find("PK\x01\x02", at + 46))
        entries.emplace_back(bytes.substr(at + 46, word(at + 28)), word(at + 8));
    return entries;
}

// Packs a small uniform from source and unpacks it into target. The two folders are separate and
// target starts empty, so whatever turns up there was put there by an import or by the test
// itself.
class UniformPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = source.File("Uniforms/James/");
        fs::create_directories(folder + "Test");
        // The material files written below must follow these region names: "Jacket" is looked up
        // as Jacket_material.xrf in the folder Test.
        UniformFileText text{"James", "Test", "Test", "Me", "Banner.jpg", "Preview.jpg", {},
                             {{"Jacket", 100}, {"Pants", 4000}}};
        qvt::test::WriteBytes(folder + "Test.uni", FormatUniformFile(text));
        MaterialData jacket;
        jacket.maps = {"Jacket.png", "JacketAlpha.tga"};
        qvt::test::WriteBytes(folder + "Test/Jacket_material.xrf", FormatMaterialFile(jacket));
        MaterialData pants;
        pants.maps = {"Jacket.png"};  // shares the jacket's image
        qvt::test::WriteBytes(folder + "Test/Pants_material.xrf", FormatMaterialFile(pants));
        for (const char* image : {"Banner.jpg", "Preview.jpg", "Jacket.png", "JacketAlpha.tga"})
            qvt::test::WriteBytes(folder + "Test/" + image, std::string("image ") + image);
        // Loaded after all the files are written, because the reader skips a region whose material
        // is missing and the package would then lack its files.
        uniform = ModelGroup("James").LoadUniformProfile(Wx(folder + "Test.uni"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        ASSERT_TRUE(uniform);
    }

    // Unpacks into target and gives the same answer to every overwrite question. The count goes
    // through the caller's pointer, which the lambda copies, so it adds up in the caller's
    // variable.
    UniformImport Import(const std::string& package, OverwriteAnswer answer, int* asked = nullptr)
    {
        UniformImportPrompts prompts;
        prompts.askOverwrite = [=](const wxString&) {
            if (asked)
                ++*asked;
            return answer;
        };
        return ImportUniformPackage(Wx(package), Wx(target.Path()), prompts);
    }

    qvt::test::TempDir source, target;
    std::unique_ptr<Uniform> uniform;
};

TEST_F(UniformPackageTest, APackageHoldsEachFileOnceInItsOrderAndUnpacksBelowTheDocumentsFolder)
{
    const std::string package = source.File("Test.uniform");
    ASSERT_TRUE(uniform->ExportUniform(Wx(package), "James"));
    // The uniform file comes first, then logo and preview, then each region's material followed by
    // its maps. Eight references make seven entries, as Jacket.png is named by both materials.
    EXPECT_EQ(qvt::test::UnzipNames(package),
              "Uniforms/James/Test.uni\nUniforms/James/Test/Banner.jpg\nUniforms/James/Test/Preview.jpg\n"
              "Uniforms/James/Test/Jacket_material.xrf\nUniforms/James/Test/Jacket.png\n"
              "Uniforms/James/Test/JacketAlpha.tga\nUniforms/James/Test/Pants_material.xrf\n");

    int asked = 0;
    // With No as the answer, a single question would stop the import, so success also shows that
    // an empty folder raises none.
    UniformImport imported = Import(package, OverwriteAnswer::No, &asked);
    ASSERT_TRUE(imported.ok) << imported.refusal;
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(imported.written.size(), 7u);
    EXPECT_EQ(imported.uniformFile, Wx(target.File("Uniforms/James/Test.uni")));
    for (const char* file : {"Test.uni", "Test/Jacket_material.xrf", "Test/JacketAlpha.tga"})
        EXPECT_EQ(qvt::test::ReadBytes(target.File(std::string("Uniforms/James/") + file)),
                  qvt::test::ReadBytes(source.File(std::string("Uniforms/James/") + file)))
          << file;

    // Existing files: No (and a question closed without an answer) stop at the first and keep it as it is; Yes
    // replaces it and every further one without asking again.
    const std::string first = target.File("Uniforms/James/Test.uni");
    // All seven files now exist from the first import. Test.uni is the package's first entry, so
    // it is the first conflict, and its changed content tells a kept file from a replaced one.
    qvt::test::WriteBytes(first, "mine");
    for (OverwriteAnswer stop : {OverwriteAnswer::No, OverwriteAnswer::Closed}) {
        asked = 0;
        imported = Import(package, stop, &asked);
        EXPECT_FALSE(imported.ok);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(imported.written.empty());
        EXPECT_EQ(qvt::test::ReadBytes(first), "mine");
    }
    asked = 0;
    imported = Import(package, OverwriteAnswer::Yes, &asked);
    EXPECT_TRUE(imported.ok);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(imported.written.size(), 7u);
    EXPECT_NE(qvt::test::ReadBytes(first), "mine");
}

TEST_F(UniformPackageTest, NamesBeyondAsciiAreStoredAsUtf8WithTheirFlagAndUnpackUnchanged)
{
    const std::string folder = source.File("Uniforms/James/");
    // The bytes are spelled out so that the name does not depend on the source file's encoding.
    // The second escape ends at "j", which is no hexadecimal digit.
    const std::string name = "Tr\xC3\xB6je";  // "Tröje"
    fs::create_directories(folder + name);
    UniformFileText text{"James", Wx(name), Wx(name), "", "Banner.jpg", "", {}, {{"Jacket", 100}}};
    qvt::test::WriteBytes(folder + name + ".uni", FormatUniformFile(text));
    MaterialData jacket;
    jacket.maps = {"Jacket.png"};
    qvt::test::WriteBytes(folder + name + "/Jacket_material.xrf", FormatMaterialFile(jacket));
    for (const char* image : {"Banner.jpg", "Jacket.png"})
        qvt::test::WriteBytes(folder + name + "/" + image, image);
    const std::unique_ptr<Uniform> troeje = ModelGroup("James").LoadUniformProfile(Wx(folder + name + ".uni"));
    ASSERT_TRUE(troeje);

    const std::string package = source.File("troeje.uniform");
    ASSERT_TRUE(troeje->ExportUniform(Wx(package), "James"));
    const auto entries = CentralEntries(qvt::test::ReadBytes(package));
    // The uniform file, the banner, one material and its map; the empty preview adds no entry.
    ASSERT_EQ(entries.size(), 4u);
    for (const auto& [stored, flags] : entries) {
        // rfind from position 0 is a test for a prefix. Both the uniform file and its folder begin
        // with the name, so one prefix fits all four entries.
        EXPECT_EQ(stored.rfind("Uniforms/James/" + name, 0), 0u) << stored;
        EXPECT_TRUE(flags & 0x0800) << stored << ": no UTF-8 flag";
    }
    EXPECT_TRUE(qvt::test::UnzipFindsWhole(package));

    const UniformImport imported = Import(package, OverwriteAnswer::No);
    ASSERT_TRUE(imported.ok) << imported.refusal;
    EXPECT_EQ(imported.uniformFile, Wx(target.File("Uniforms/James/" + name + ".uni")));
    EXPECT_EQ(qvt::test::ReadBytes(target.File("Uniforms/James/" + name + "/Jacket.png")), "Jacket.png");
}

TEST_F(UniformPackageTest, AHostilePackageIsRefusedWholeAndWritesNothing)
{
    const std::string script = std::string(QUORVANT_TEST_FIXTURES) + "/uniforms/hostile_package.py";
    struct Case {
        const char* kind;
        const char* refusal;
    };
    // Each row pairs a kind the script can build with a part of the expected message, so a package
    // refused for some other reason fails its row.
    const Case cases[] = {
        {"traversal", "outside the documents folder"}, {"absolute", "outside the documents folder"},
        {"backslash", "outside the documents folder"}, {"symlink", "as a link"},
        {"many", "more than 1000 files"},              {"claimed", "Big.png"},
    };
    for (const Case& test : cases) {
        const std::string package = source.File(std::string(test.kind) + ".uniform");
        // Asserted, so that a script that could not run is not mistaken for a refused package.
        ASSERT_EQ(std::system(("python3 '" + script + "' " + test.kind + " '" + package + "'").c_str()), 0);
        // Yes is the answer, so a refusal cannot come from the overwrite question.
        const UniformImport imported = Import(package, OverwriteAnswer::Yes);
        EXPECT_FALSE(imported.ok) << test.kind;
        EXPECT_NE(imported.refusal.find(test.refusal), wxString::npos) << test.kind << ": " << imported.refusal;
        // The rows share target, so a file left by one row would fail the later ones as well.
        EXPECT_TRUE(fs::is_empty(target.Path())) << test.kind;
    }
    // This path lies outside target, where the check for an empty folder cannot see it.
    EXPECT_FALSE(fs::exists("/tmp/quorvant-escaped.txt"));

    // A package cut short is refused the same way.
    const std::string package = source.File("Test.uniform");
    ASSERT_TRUE(uniform->ExportUniform(Wx(package), "James"));
    std::string bytes = qvt::test::ReadBytes(package);
    // A zip keeps its directory of entries at the end, so the first half lacks at least the
    // closing record that leads to it.
    qvt::test::WriteBytes(package, bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(Import(package, OverwriteAnswer::Yes).ok);
    EXPECT_TRUE(fs::is_empty(target.Path()));
}

}  // namespace

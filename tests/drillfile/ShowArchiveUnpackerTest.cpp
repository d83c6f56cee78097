// Unpacking show archives: what lands where, what is asked before a file is replaced, and the archives that are
// refused whole with nothing written, inside or outside the documents folder.

#include "drillfile/ShowArchiveUnpacker.h"
#include "platform/Prompt.h"
#include "support/FileBytes.h"
#include "support/RawZip.h"
#include "support/TempDir.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

namespace fs = boost::filesystem;
using qvt::drillfile::ShowArchiveUnpacker;
using qvt::test::RawZipEntry;

constexpr std::uint32_t kUnixMode = 16;  // the Unix mode stands in the high half of the attributes

// Gives each test a temporary root with an empty documents folder three levels down, and a
// scripted prompt that supplies the answers. A test prepares files or an archive, calls Unpack or
// UnpackFile, and then compares the result, the refusal text and the files on disk. Because the
// folder lies at home/Documents/Quorvant, an entry that climbed one, two or three steps would
// still land inside root, where Tree lists it.
class ShowArchiveUnpackerTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(Documents()); }

    std::string Documents() const { return root.File("home/Documents/Quorvant"); }
    std::string InDocuments(const std::string& relative) const { return Documents() + "/" + relative; }

    // Builds the zip from the entries and writes it to show.Quorvant in root, over the one an
    // earlier call left there. claimedEntries is the count the end record states, so a test can
    // make it disagree with the entries really present.
    ShowArchiveUnpacker::Result Unpack(const std::vector<RawZipEntry>& entries,
                                       std::optional<std::uint16_t> claimedEntries = std::nullopt)
    {
        qvt::test::WriteBytes(root.File("show.Quorvant"), qvt::test::BuildRawZip(entries, claimedEntries));
        return UnpackFile(root.File("show.Quorvant"));
    }
    // Makes a new question and a new unpacker for each archive. A Yes To All given for one archive
    // must not answer for the next, and GetRefusal and GetDrill then speak of the last archive
    // only. The unpacker is a member so that tests can ask it after the call; it is null until the
    // first one.
    ShowArchiveUnpacker::Result UnpackFile(const std::string& path)
    {
        OverwriteQuestion question = OverwriteQuestion::OfShowImport();
        unpacker = std::make_unique<ShowArchiveUnpacker>(wxString::FromUTF8(Documents().c_str()), question);
        return unpacker->Unpack(wxString::FromUTF8(path.c_str()));
    }

    // Every file and folder below root but the archive itself, relative to root.
    std::vector<std::string> Tree() const
    {
        std::vector<std::string> found;
        for (fs::recursive_directory_iterator it(root.Path()), end; it != end; ++it)
            if (it->path().filename() != "show.Quorvant")
                found.push_back(fs::relative(it->path(), root.Path()).generic_string());
        // Directory iteration has no fixed order, so the names are sorted before a test compares
        // them with a literal list.
        std::sort(found.begin(), found.end());
        return found;
    }

    // The order of these members matters: installed is built from prompt, so prompt must come
    // first, and destruction in reverse takes installed away while prompt still exists. root goes
    // last, after the unpacker.
    qvt::test::TempDir root;
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt installed{prompt};
    std::unique_ptr<ShowArchiveUnpacker> unpacker;
};

// Each archive breaks one rule and must be refused before the first write. Where an honest drill
// stands first in the list, an unpacker that checked entries only as it reached them would already
// have written Drills/show.drl, and the comparison of the tree would fail.
TEST_F(ShowArchiveUnpackerTest, HostileArchivesAreRefusedWholeWithNothingWritten)
{
    // This path lies beside home but still below root, so a file planted there by the absolute
    // name or through the link would show up in Tree.
    const std::string outside = root.File("evil.txt");
    const RawZipEntry honest{"Drills/show.drl", "drill"};
    auto entry = [](const std::string& name) { return RawZipEntry{name, "planted"}; };
    RawZipEntry locked{"Music/song.wav", "sealed"};
    locked.encrypted = true;
    RawZipEntry bzip2{"Music/song.wav", "BZh9"};
    bzip2.method = 12;
    // A zip's end record counts entries in 16 bits, so 100,000 entries wrap to 100,000 - 65,536 =
    // 34,464, the number the first of the count cases expects in the message. A count of 0xFFFF
    // instead sends the reader to the 64-bit count, and there the limit of 10,000 parts applies.
    std::vector<RawZipEntry> many;
    for (int i = 0; i < 100000; ++i)
        many.push_back({"Props/" + std::to_string(i) + ".png", ""});
    // claimed goes to Unpack as the stated entry count, and says is a piece of the refusal text.
    // Matching the text shows that the archive was refused for the intended reason and not for
    // some other defect.
    struct Case {
        const char* name;
        std::vector<RawZipEntry> entries;
        std::optional<std::uint16_t> claimed;
        const char* says;
    };
    // The claimed sizes are far above the few bytes really stored, so they have to be judged from
    // the directory before any data is unpacked. 1536 << 20 bytes is 1.5 GB and breaks the limit
    // for one part. 900 << 20 stays below that limit, but three such parts make 2,700 MB, reported
    // as 2.6 GB, and break the limit for the whole. 0xFFFFFFF0 is 16 bytes short of 4 GB and below
    // 0xFFFFFFFF, which in a zip stands for a 64-bit size.
    const std::vector<Case> cases = {
        {"a step up", {honest, entry("../evil.txt")}, {}, "outside the Quorvant folder"},
        {"a step up from inside", {honest, entry("Drills/../../evil.txt")}, {}, "outside the Quorvant folder"},
        {"a step up with Windows separators", {honest, entry("Drills\\..\\..\\evil.txt")}, {},
         "outside the Quorvant folder"},
        {"an absolute name", {honest, entry(outside)}, {}, "outside the Quorvant folder"},
        {"a drive", {honest, entry("C:/evil.txt")}, {}, "outside the Quorvant folder"},
        {"a drive with Windows separators", {honest, entry("c:\\evil.txt")}, {}, "outside the Quorvant folder"},
        {"a share", {honest, entry("\\\\server\\share\\evil.txt")}, {}, "outside the Quorvant folder"},
        {"a symbolic link", {honest, {"Music/song.wav", outside, false, 3, 0120777u << kUnixMode}}, {},
         "is a link"},
        {"a pipe", {honest, {"Music/song.wav", "", false, 3, 0010644u << kUnixMode}}, {}, "no ordinary file"},
        {"a device", {honest, {"Music/song.wav", "", false, 3, 0020644u << kUnixMode}}, {}, "no ordinary file"},
        {"a part locked with a password", {honest, locked}, {}, "locked with a password"},
        {"a part packed with bzip2", {honest, bzip2}, {}, "packed in a way Quorvant does not read"},
        {"100,000 entries (the count wraps)", many, {}, "34464 parts"},
        {"100,000 entries (the 64-bit count)", many, 0xFFFF, "at most 10000 parts"},
        {"an end record that undercounts", many, 100, "damaged"},
        {"4 GB claimed", {honest, {"Music/song.wav", "tiny", false, 0, 0, 0xFFFFFFF0u}}, {}, "4.0 GB"},
        {"1.5 GB claimed by one part", {honest, {"Music/song.wav", "tiny", false, 0, 0, 1536u << 20}}, {},
         "more than the 1.0 GB that Quorvant reads from one part"},
        {"three times 900 MB", {{"Music/a.wav", "a", false, 0, 0, 900u << 20}, {"Music/b.wav", "b", false, 0, 0, 900u << 20},
          {"Music/c.wav", "c", false, 0, 0, 900u << 20}}, {}, "2.6 GB"},
        {"a name that is no UTF-8", {honest, {"Drills/\xff\xfe.drl", "x", true}}, {}, "cannot be read"},
        {"a name that is only dots", {honest, entry("./.")}, {}, "names no file"},
    };
    // The cases share one documents folder that is not emptied between them, so a file written by
    // one case also fails the cases after it. Look at the first failing trace.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Unpack(c.entries, c.claimed), ShowArchiveUnpacker::Result::Refused);
        EXPECT_TRUE(unpacker->GetRefusal().Contains(c.says)) << unpacker->GetRefusal();
        EXPECT_TRUE(unpacker->GetRefusal().Contains("Nothing of it was unpacked.")) << unpacker->GetRefusal();
        EXPECT_EQ(Tree(), (std::vector<std::string>{"home", "home/Documents", "home/Documents/Quorvant"}));
        EXPECT_TRUE(unpacker->GetDrill().empty());
    }
    // A refusal comes before any question about replacing files, so the user is not asked about an
    // archive that will not be unpacked.
    EXPECT_TRUE(prompt.Questions().empty());
}

TEST_F(ShowArchiveUnpackerTest, EntriesLandBelowTheDocumentsFolderWithTheirNamesDecodedAndNoStoredPermissions)
{
    // The names cover what has to be normalised: a leading "./", a doubled slash, backslashes as
    // separators, and a trailing slash that makes a folder even when no file lies in it. The byte
    // \xe9 without the flag and the bytes \xc3\xa9 with it must both become the same accented
    // letter on disk.
    ASSERT_EQ(Unpack({{"Drills/", "", false, 3, 040777u << kUnixMode},
                      {"Drills/Caf\xe9.drl", "cp1252", false, 0, 0},
                      {"Drills/Caf\xc3\xa9 2.drl", "utf-8", true},
                      {"./Canvases//field.cnv", "canvas", false, 3, 0104777u << kUnixMode},
                      {"Props\\Deep\\stage.png", "png"},
                      {"Flags/", ""},
                      {"Music/Extra/", ""}}),
              ShowArchiveUnpacker::Result::Unpacked);
    EXPECT_EQ(qvt::test::ReadBytes(InDocuments("Drills/Caf\xc3\xa9.drl")), "cp1252") << "Windows-1252 without the flag";
    EXPECT_EQ(qvt::test::ReadBytes(InDocuments("Drills/Caf\xc3\xa9 2.drl")), "utf-8");
    EXPECT_EQ(qvt::test::ReadBytes(InDocuments("Canvases/field.cnv")), "canvas");
    EXPECT_EQ(qvt::test::ReadBytes(InDocuments("Props/Deep/stage.png")), "png");
    EXPECT_TRUE(fs::is_directory(InDocuments("Flags")));
    EXPECT_TRUE(fs::is_directory(InDocuments("Music/Extra")));
    EXPECT_EQ(unpacker->GetDrill(), wxString::FromUTF8(InDocuments("Drills/Caf\xc3\xa9.drl").c_str()))
        << "the first drill in archive order";
    struct stat status {};
    ASSERT_EQ(stat(InDocuments("Canvases/field.cnv").c_str(), &status), 0);
    // The mask covers the set-id and sticky bits and the three execute bits. Had the stored
    // 0104777 been applied, the result would be 04111 instead of 0.
    EXPECT_EQ(status.st_mode & 07111, 0u) << "no set-user-id, no execution: the stored mode is ignored";
    // umask can only be read by setting it, so it is set to 0 and put back at once, before
    // anything else creates a file. With a mask of 022 the folder is expected to be 0755, although
    // the archive stores 0777.
    const mode_t mask = umask(0);
    umask(mask);
    ASSERT_EQ(stat(InDocuments("Drills").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0777 & ~mask) << "the folder as the user makes folders";
    EXPECT_TRUE(prompt.Questions().empty());
}

// Each existing file is asked about in archive order until a Yes To All settles the rest. Closing
// the question keeps that one file and the next is still asked about, and keeping files does not
// change the result from Unpacked.
TEST_F(ShowArchiveUnpackerTest, TheOverwriteAnswersDecideEachExistingFile)
{
    const std::vector<RawZipEntry> entries = {{"Drills/a.drl", "new a"}, {"Drills/b.drl", "new b"},
                                              {"Music/c.wav", "new c"}};
    struct Case {
        const char* name;
        std::vector<int> answers;
        std::vector<std::string> contents;  // a, b, c afterwards
        size_t asked;
    };
    const Case cases[] = {
        {"Yes, No, Yes", {wxID_YES, wxID_NO, wxID_YES}, {"new a", "old b", "new c"}, 3},
        {"No to all three", {wxID_NO, wxID_NO, wxID_NO}, {"old a", "old b", "old c"}, 3},
        {"Yes To All at once", {wxID_YESTOALL}, {"new a", "new b", "new c"}, 1},
        {"No, then Yes To All", {wxID_NO, wxID_YESTOALL}, {"old a", "new b", "new c"}, 2},
        {"the question closed each time", {wxID_CANCEL, wxID_CANCEL, wxID_CANCEL}, {"old a", "old b", "old c"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(InDocuments("Drills"));
        fs::create_directories(InDocuments("Music"));
        // The earlier case may have replaced these files, so all three get their old content
        // again. The letter is the fifth character from the end: "Drills/a.drl" has 12 characters,
        // and index 7 is "a". This works only while the extensions have three letters.
        for (const char* file : {"Drills/a.drl", "Drills/b.drl", "Music/c.wav"})
            qvt::test::WriteBytes(InDocuments(file), "old " + std::string(1, file[std::string(file).size() - 5]));
        // A prompt of its own for each case starts the count of questions at zero and leaves no
        // answer over for the next case.
        qvt::platform::ScriptedPrompt answers;
        qvt::platform::ScopedPrompt scoped(answers);
        for (int answer : c.answers)
            answers.AnswerOverwrite(answer);
        EXPECT_EQ(Unpack(entries), ShowArchiveUnpacker::Result::Unpacked);
        EXPECT_EQ(answers.Questions().size(), c.asked);
        EXPECT_EQ((std::vector<std::string>{qvt::test::ReadBytes(InDocuments("Drills/a.drl")),
                                            qvt::test::ReadBytes(InDocuments("Drills/b.drl")),
                                            qvt::test::ReadBytes(InDocuments("Music/c.wav"))}),
                  c.contents);
        // GetDrill names a drill only if one was written. In "No, then Yes To All" a.drl is kept
        // and b.drl replaced, so it is not empty; where both are kept it is, even if c.wav was
        // replaced.
        EXPECT_EQ(unpacker->GetDrill().empty(), c.contents[0] == "old a" && c.contents[1] == "old b")
            << "a drill kept as it was is not the one opened";
    }
}

// A .uniform entry is itself a zip, checked by its own rules: its entries must stay below
// Uniforms. A bad package is refused whole, while the outer archive goes on and still returns
// Unpacked, so a caller has to read GetRefusal after a success too.
TEST_F(ShowArchiveUnpackerTest, UniformPackagesUnpackIntoTheUniformFoldersAndAreBoundedAlike)
{
    const std::string package = qvt::test::BuildRawZip(
        {{"Uniforms/James/Red.uni", "uniform"}, {"Uniforms/James/Red/Jacket_material.xrf", "material"}});
    // The first entry is acceptable and the second is not, so the missing Blue.uni shows that the
    // package is checked to its end before anything is written.
    const std::string hostile = qvt::test::BuildRawZip(
        {{"Uniforms/James/Blue.uni", "uniform"}, {"Drills/planted.drl", "not a uniform's"}});
    const std::string climbing = qvt::test::BuildRawZip({{"Uniforms/../../../evil.txt", "planted"}});
    ASSERT_EQ(Unpack({{"Uniforms/James/Red.uniform", package},
                      {"Uniforms/James/Blue.uniform", hostile},
                      {"Uniforms/Sally/Up.uniform", climbing},
                      {"Uniforms/James/Kept.UNIFORM", package},
                      {"Drills/show.drl", "drill"}}),
              ShowArchiveUnpacker::Result::Unpacked);
    EXPECT_EQ(qvt::test::ReadBytes(InDocuments("Uniforms/James/Red/Jacket_material.xrf")), "material");
    EXPECT_EQ(qvt::test::ReadBytes(InDocuments("Uniforms/James/Red.uni")), "uniform");
    EXPECT_FALSE(fs::exists(InDocuments("Uniforms/James/Red.uniform"))) << "a package is unpacked, not kept";
    EXPECT_FALSE(fs::exists(InDocuments("Uniforms/James/Blue.uni"))) << "a refused package writes nothing";
    EXPECT_FALSE(fs::exists(InDocuments("Drills/planted.drl")));
    EXPECT_FALSE(fs::exists(root.File("evil.txt")));
    EXPECT_EQ(qvt::test::ReadBytes(InDocuments("Uniforms/James/Kept.UNIFORM")), package) << "the extension is exact";
    EXPECT_EQ(qvt::test::ReadBytes(InDocuments("Drills/show.drl")), "drill") << "the unpacking goes on";
    // The refusal text gathers the refused packages: the later Up.uniform does not displace
    // Blue.uniform.
    EXPECT_TRUE(unpacker->GetRefusal().Contains("Blue.uniform")) << unpacker->GetRefusal();
    EXPECT_TRUE(unpacker->GetRefusal().Contains("outside the folder \"Uniforms\"")) << unpacker->GetRefusal();
    EXPECT_TRUE(unpacker->GetRefusal().Contains("Up.uniform")) << unpacker->GetRefusal();
}

// A wrong checksum only shows while the data is being read, after the checks of the whole archive
// have passed. The unpacking therefore stops midway: earlier entries stay, later ones are not
// written, and the existing file survives even though the user agreed to replace it.
TEST_F(ShowArchiveUnpackerTest, AnEntryThatCannotBeReadStopsTheUnpackingAndLeavesNoPartOfItself)
{
    fs::create_directories(InDocuments("Music"));
    qvt::test::WriteBytes(InDocuments("Music/song.wav"), "the user's own");
    prompt.AnswerOverwrite(wxID_YESTOALL);
    RawZipEntry damaged{"Music/song.wav", "damaged"};
    damaged.badChecksum = true;
    EXPECT_EQ(Unpack({{"Drills/show.drl", "drill"}, damaged, {"Props/after.png", "after"}}),
              ShowArchiveUnpacker::Result::EntryUnreadable);
    EXPECT_EQ(qvt::test::ReadBytes(InDocuments("Drills/show.drl")), "drill") << "what came before stays";
    EXPECT_EQ(qvt::test::ReadBytes(InDocuments("Music/song.wav")), "the user's own");
    EXPECT_FALSE(fs::exists(InDocuments("Props/after.png")));
    EXPECT_TRUE(unpacker->GetRefusal().Contains("Music/song.wav")) << unpacker->GetRefusal();
    EXPECT_FALSE(unpacker->GetDrill().empty()) << "the drill written before is still opened";
    for (const fs::directory_entry& file : fs::directory_iterator(InDocuments("Music")))
        EXPECT_EQ(file.path().filename(), "song.wav") << "no temporary left";

    // A file that cannot be opened gives NotOpened, while one that opens but is no zip gives
    // Refused with a message.
    EXPECT_EQ(UnpackFile(root.File("missing.Quorvant")), ShowArchiveUnpacker::Result::NotOpened);
    qvt::test::WriteBytes(root.File("words.Quorvant"), "not a zip at all");
    EXPECT_EQ(UnpackFile(root.File("words.Quorvant")), ShowArchiveUnpacker::Result::Refused);
    EXPECT_TRUE(unpacker->GetRefusal().Contains("damaged")) << unpacker->GetRefusal();
}

}  // namespace

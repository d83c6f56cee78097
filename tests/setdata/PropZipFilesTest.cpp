// Files and prop face images gathered into a zip being written, each entry name once; the archives are checked
// with unzip.

#include "foundation/ArchiveFiles.h"
#include "setdata/Prop.h"
#include "setdata/PropZipFiles.h"
#include "setdata/PropMulti.h"
#include "setdata/WriteFailureSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// Hands the command to the shell and collects what it prints. Stderr is merged in, so a warning
// from unzip would also show up in the exact comparisons made with "unzip -p". The exit status is
// dropped, and a pipe that can't be opened gives an empty string.
std::string ShellOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// GoogleTest builds a new fixture for each test, so the folder and the set of written names start
// afresh and no test sees names taken by another.
class PropZipFilesTest : public ::testing::Test {
protected:
    std::string Image(const std::string& folder, const std::string& name, const std::string& bytes)
    {
        boost::filesystem::create_directories(m_dir.File(folder));
        const std::string path = m_dir.File(folder + "/" + name);
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Writes what `fill` adds into a new zip and answers the archive's listing.
    std::string Zip(const std::function<void(wxZipOutputStream&)>& fill)
    {
        const std::string path = m_dir.File("export.zip");
        {
            // The inner block ends both streams before unzip reads the archive. The zip stream
            // goes first and writes its central directory through the file stream, which must
            // still be open then.
            wxFFileOutputStream file(path);
            wxZipOutputStream zip(file);
            fill(zip);
        }
        EXPECT_NE(ShellOutput("unzip -t '" + path + "'").find("No errors detected"), std::string::npos);
        return ShellOutput("unzip -l '" + path + "'");
    }

    qvt::test::TempDir m_dir;
    qvt::misc::WrittenNames written;
};

// Counts plain substring hits, stepping one character past each, so overlapping hits count too and
// a longer name containing the text would be included.
int Occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(PropZipFilesTest, EachNameIsWrittenOnceAndAReadOnlyFileGoesInToo)
{
    // Same file name but different bytes, so the content read back at the end tells which of the
    // two went in.
    const std::string a = Image("a", "flag.png", "first"), b = Image("b", "flag.png", "other");
    const std::string locked = Image("a", "locked.png", "read only");
    ::chmod(locked.c_str(), 0444);
    // Apart from `again`, each flag starts at the opposite of what is expected, so a result that
    // is never assigned fails the test.
    bool first = false, again = false, missing = true, readOnly = false;
    const std::string listing = Zip([&](wxZipOutputStream& zip) {
        first = qvt::misc::AddFileToArchive(zip, a, "Props/flag.png", written);
        again = qvt::misc::AddFileToArchive(zip, b, "Props/flag.png", written);
        missing = qvt::misc::AddFileToArchive(zip, m_dir.File("gone.png"), "Props/gone.png", written);
        readOnly = qvt::misc::AddFileToArchive(zip, locked, "Props/locked.png", written);
    });
    EXPECT_TRUE(first);
    EXPECT_FALSE(again);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(Occurrences(listing, "Props/flag.png"), 1);
    EXPECT_EQ(Occurrences(listing, "Props/locked.png"), 1);
    EXPECT_EQ(Occurrences(listing, "gone.png"), 0);
    EXPECT_EQ(written.count("Props/gone.png"), 1u);  // its name is taken all the same
    EXPECT_EQ(ShellOutput("unzip -p '" + m_dir.File("export.zip") + "' Props/flag.png"), "first");
}

// On a full disk the entry that does not fit fails, and every one after it: the toolkit's zip stream forgets the
// failure once the next entry begins and trips over its own half-closed entry (an assertion, a dialog in the
// program) unless nothing more is put in.
TEST_F(PropZipFilesTest, AnEntryThatDoesNotFitFailsAndSoDoesEveryEntryAfterIt)
{
    // Pictures that do not compress, each larger than the disk takes.
    std::string noise;
    std::uint32_t state = 12345;
    for (int i = 0; i < 6000; ++i) {
        // A fixed seed and wrapping 32-bit arithmetic give the same bytes on every run. The byte
        // is taken from bits 16 to 23 because the low bits of such a generator repeat quickly and
        // would compress.
        state = state * 1103515245u + 12345u;
        noise += static_cast<char>(state >> 16);
    }
    std::vector<std::string> pictures;
    // The pictures must be written before the size limit is set: it holds for the whole process,
    // and each picture has 6001 bytes against a limit of 4096.
    for (int i = 0; i < 5; ++i)
        pictures.push_back(Image("n", std::to_string(i) + ".png", std::to_string(i) + noise));
    // Static, so that the handler can count without a capture; a lambda with captures would not
    // convert to the plain function pointer wanted here. It is reset because it outlives a
    // repeated run.
    static int asserts = 0;
    asserts = 0;
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; });
    std::vector<bool> added;
    bool closed = true;
    {
        // Declared first and so destroyed last: the limit still holds while the destructors of the
        // zip and file streams run.
        qvt::test::FileSizeLimit full(4096);
        wxFFileOutputStream file(m_dir.File("full.zip"));
        wxZipOutputStream zip(file);
        for (const std::string& picture : pictures)
            added.push_back(qvt::misc::AddFileToArchive(zip, picture, "Props/" + wxFileName(picture).GetFullName(),
                                                        written));
        // Closed by hand because the destructor could not report the result.
        closed = zip.Close();
    }
    wxSetAssertHandler(previous);
    EXPECT_EQ(asserts, 0);
    // Which entry fails first is left open. True, false, false, false, false passes, while a true
    // after the first false does not. Without the assertion a run with no failure would pass the
    // count, since the range would be empty.
    const auto failed = std::find(added.begin(), added.end(), false);
    ASSERT_NE(failed, added.end()) << "the disk took everything";
    EXPECT_EQ(std::count(failed, added.end(), true), 0) << "an entry after the one that failed went in";
    EXPECT_FALSE(closed);
}

TEST_F(PropZipFilesTest, PropFacesPointAtTheirEntriesAndSharedImagesGoInOnce)
{
    const std::string shared = Image("a", "banner.png", "banner");
    const std::string twin = Image("b", "banner.png", "the other banner");
    Prop one;
    one.GetFace(PROP_FACE_FRONT).path = shared;
    one.GetFace(PROP_FACE_BACK).path = shared;
    one.GetFace(PROP_FACE_TOP).path = m_dir.File("missing.png");
    auto part = std::make_unique<Prop>();
    part->GetFace(PROP_FACE_LEFT).path = twin;
    PropMulti multi;
    // The part is moved into `multi`, so its face is read back through GetProp(0) further down.
    multi.AddPart(std::move(part), 0.0f, VECTOR3());
    multi.AddPart(std::make_unique<Prop>(), 0.0f, VECTOR3());
    multi.AddPart(std::make_unique<Prop>(), 0.0f, VECTOR3());
    int parts = 0;
    const std::string listing = Zip([&](wxZipOutputStream& zip) {
        // The single prop goes first, so its banner takes the entry name. The part's different
        // banner is then not written, yet its face is still pointed at that entry.
        qvt::misc::AddPropTexturesToArchive(one, zip, written);
        parts = qvt::misc::AddPropMultiTexturesToArchive(multi, zip, written);
    });
    // The result counts parts, not images written: two parts were given no image and the third
    // one's entry name was already taken.
    EXPECT_EQ(parts, 3);
    // The path kept in a face uses the platform's separator, while the name looked up in the
    // archive is spelled with a forward slash.
    const wxString entry = "Props" + wxString(wxFileName::GetPathSeparator()) + "banner.png";
    EXPECT_EQ(one.GetFace(PROP_FACE_FRONT).path, entry);
    EXPECT_EQ(one.GetFace(PROP_FACE_BACK).path, entry);
    EXPECT_EQ(one.GetFace(PROP_FACE_TOP).path, m_dir.File("missing.png"));  // a missing image keeps its path
    EXPECT_EQ(static_cast<Prop*>(multi.GetProp(0))->GetFace(PROP_FACE_LEFT).path, entry);
    EXPECT_EQ(Occurrences(listing, "Props/banner.png"), 1);
    EXPECT_EQ(ShellOutput("unzip -p '" + m_dir.File("export.zip") + "' Props/banner.png"), "banner");  // the first met
}

} // namespace

// What a show archive's writer gives its entries: packages' names, UTF-8 names with the zip's flag, and a staging
// folder of the user's alone that goes with the writer.

#include "drillfile/ShowArchive.h"
#include "foundation/Misc.h"
#include "foundation/ZipDirectory.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/ZipEntries.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

namespace fs = boost::filesystem;

// A package below the documents folder keeps its path from there, whatever content folder is
// passed: the drum stays in Drums/Corps although "Flags" is given. One from elsewhere gets the
// content folder and its bare file name. The third path begins with the documents folder but
// climbs out of it, so the dots must be resolved before the two are compared; otherwise they would
// end up in the entry name.
TEST(ShowArchiveWriterTest, PackagesTravelBelowTheDocumentsFolderOrInTheirContentFolder)
{
    const wxString documents = qvt::misc::GetQvtDocumentsDir(false);
    const struct {
        wxString path;
        const char* entry;
    } cases[] = {
        {documents + "/Flags/Silk.flag", "Flags/Silk.flag"},
        {documents + "/Drums/Corps/Blue.drum", "Drums/Corps/Blue.drum"},
        {documents + "/Flags/../../elsewhere/Silk.flag", "Flags/Silk.flag"},
        {"/mnt/shared/flags/Silk.flag", "Flags/Silk.flag"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qvt::drillfile::PackageEntryName(c.path, "Flags"), c.entry) << c.path;
}

TEST(ShowArchiveWriterTest, NamesAreWrittenInUtf8WithTheFlagAndStagingGoesWithTheWriter)
{
    qvt::test::TempDir dir;
    qvt::test::WriteBytes(dir.File("song.wav"), "music");
    const std::string archive = dir.File("names.Quorvant");
    // Declared outside the block so that the path can still be checked once the writer is
    // destroyed.
    wxString staging;
    {
        wxFFileOutputStream file(archive, "wb");
        wxZipOutputStream zip(file);
        qvt::drillfile::ShowArchiveWriter writer(zip);
        EXPECT_TRUE(writer.AddFile(dir.File("song.wav"), wxString::FromUTF8("Music/Caf\xc3\xa9 \xe2\x99\xab.wav")));
        EXPECT_TRUE(writer.AddFile(dir.File("song.wav"), "Music/plain.wav"));
        EXPECT_FALSE(writer.AddFile(dir.File("song.wav"), "Music/plain.wav")) << "each name once";
        staging = wxFileName(writer.StagingPath("show.Qvt")).GetPath();
        struct stat status {};
        ASSERT_EQ(stat(staging.fn_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_TRUE(staging.StartsWith(qvt::misc::GetUserDataDir(false)));
        qvt::test::WriteBytes(writer.StagingPath("show.Qvt").ToStdString(), "production");
        EXPECT_TRUE(writer.AddStaged(writer.StagingPath("show.Qvt"), "Drills/show.Qvt"));
        // Closing writes the zip's central directory, without which the archive could not be read
        // back below.
        EXPECT_TRUE(zip.Close());
    }
    EXPECT_FALSE(wxDirExists(staging)) << "the staging folder goes with the writer";
    EXPECT_TRUE(qvt::test::UnzipFindsWhole(archive));

    wxFFileInputStream in(archive, "rb");
    qvt::ZipDirectory directory;
    ASSERT_TRUE(directory.Read(in, 10, 1 << 20));
    // Four additions were tried and one was refused as a duplicate, so three entries remain and
    // the staged production has index 2.
    ASSERT_EQ(directory.GetEntries().size(), 3u);
    EXPECT_EQ(directory.GetEntries()[0].name, wxString::FromUTF8("Music/Caf\xc3\xa9 \xe2\x99\xab.wav"));
    EXPECT_NE(directory.GetEntries()[0].flags & 0x0800, 0) << "the UTF-8 flag";
    // Comparing the stored bytes as well shows that the name itself is UTF-8, not just that the
    // flag is set.
    EXPECT_EQ(directory.GetEntries()[0].rawName, "Music/Caf\xc3\xa9 \xe2\x99\xab.wav");
    EXPECT_EQ(directory.GetEntries()[2].name, "Drills/show.Qvt");
}

}  // namespace

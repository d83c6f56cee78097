// The small packages read and written whole: a round trip checked by unzip, and every way a package may be
// damaged (cut anywhere, a flipped byte, sizes its headers overstate) refused with a reason.

#include "foundation/ZipPackage.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>
#include <vector>

namespace {

std::string Package(const std::vector<std::pair<wxString, std::string>>& entries)
{
    qvt::ZipPackageWriter writer;
    for (const auto& [name, bytes] : entries)
        EXPECT_TRUE(writer.Add(name, bytes));
    std::string bytes;
    EXPECT_TRUE(writer.Finish(bytes));
    return bytes;
}

std::string Text(size_t size, char seed)
{
    std::string text(size, seed);
    for (size_t i = 0; i < size; i += 7)
        text[i] = static_cast<char>('a' + (i / 7) % 26);
    return text;
}

TEST(ZipPackageTest, EntriesComeBackInTheirOrderAndUnzipFindsNoError)
{
    const std::string bytes = Package({{"One.xml", Text(3000, 'x')}, {"Two.png", Text(10, 'y')}, {"Empty", ""}});
    qvt::test::TempDir dir;
    const std::string path = dir.File("package.zip");
    qvt::test::WriteBytes(path, bytes);
    EXPECT_EQ(std::system(("unzip -tqq '" + path + "' > /dev/null").c_str()), 0);

    std::vector<qvt::ZipPackageEntry> entries;
    wxString refusal;
    ASSERT_TRUE(qvt::ReadZipPackageFile(path, entries, refusal)) << refusal;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "One.xml");
    EXPECT_EQ(entries[0].bytes, Text(3000, 'x'));
    EXPECT_EQ(entries[1].name, "Two.png");
    EXPECT_EQ(entries[2].name, "Empty");
    EXPECT_TRUE(entries[2].bytes.empty());

    // Neither a missing file nor a pipe (whose read would wait for a writer for good) is opened.
    ASSERT_EQ(mkfifo(dir.File("pipe.zip").c_str(), 0600), 0);
    for (const char* name : {"missing.zip", "pipe.zip"}) {
        bool opened = true;
        EXPECT_FALSE(qvt::ReadZipPackageFile(dir.File(name), entries, refusal, &opened)) << name;
        EXPECT_FALSE(opened) << name;
    }
}

TEST(ZipPackageTest, APackageCutShortAnywhereIsRefused)
{
    const std::string bytes = Package({{"A.xml", Text(2000, 'a')}, {"B.png", Text(500, 'b')}});
    for (size_t cut = 0; cut < bytes.size(); cut += cut < 64 ? 1 : 13) {
        std::vector<qvt::ZipPackageEntry> entries;
        wxString refusal;
        EXPECT_FALSE(qvt::ZipPackageReader::ReadAll(bytes.substr(0, cut), entries, refusal)) << "cut at " << cut;
        EXPECT_FALSE(refusal.empty()) << "cut at " << cut;
        EXPECT_TRUE(entries.empty());
    }
}

TEST(ZipPackageTest, DamagedDataAndOverstatedSizesAreRefused)
{
    const std::string whole = Package({{"A.xml", Text(4000, 'a')}});
    // A byte of the deflated data changed: the entry's checksum no longer holds (or the data no longer inflates).
    std::string flipped = whole;
    flipped[60] = static_cast<char>(flipped[60] ^ 0x5a);
    std::vector<qvt::ZipPackageEntry> entries;
    wxString refusal;
    EXPECT_FALSE(qvt::ZipPackageReader::ReadAll(flipped, entries, refusal));
    EXPECT_FALSE(refusal.empty());

    // Both headers claim two gigabytes for the entry.
    std::string huge = whole;
    const size_t central = huge.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    for (size_t at : {size_t(22), central + 24})
        for (size_t i = 0; i < 4; ++i)
            huge[at + i] = i == 3 ? '\x7f' : '\xff';
    EXPECT_FALSE(qvt::ZipPackageReader::ReadAll(huge, entries, refusal));
    EXPECT_NE(refusal.Find("A.xml"), wxNOT_FOUND) << refusal;

    // Not a zip at all.
    EXPECT_FALSE(qvt::ZipPackageReader::ReadAll(std::string(300, 'q'), entries, refusal));
    EXPECT_FALSE(refusal.empty());
}

}  // namespace

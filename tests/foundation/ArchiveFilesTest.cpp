// Files copied into a zip being written open again through the program's own zip readers: a file that deflates
// beyond the ratio they take is stored, any other deflated.

#include "foundation/ArchiveFiles.h"
#include "foundation/ZipEntryGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

// A show's music as a click track is mostly silence: a 2 MB file of it deflated below a thousandth, which the show
// archive's reader refused as a zip bomb ("would unpack from 22.3 KB to 2.5 MB"), so a show exported with it did
// not import again.
TEST(ArchiveFilesTest, WhatIsWrittenOpensAgainThroughTheProgramsReaders)
{
    std::mt19937 random(7);
    const auto letters = [&random](size_t size) {
        std::string text(size, 'a');
        for (char& c : text)
            c = static_cast<char>('a' + random() % 26);
        return text;
    };
    std::string clicks(3 << 20, '\0');
    for (size_t i = 0; i < clicks.size(); i += 22050)
        clicks[i] = '\x7f';
    const struct {
        const char* name;
        std::string bytes;
        int method;
    } cases[] = {
        {"a click track: stored", clicks, wxZIP_METHOD_STORE},
        {"text that deflates to about half: deflated", letters(2 << 20), wxZIP_METHOD_DEFLATE},
        {"silence within the size the readers take at any ratio: deflated", std::string(1 << 20, '\0'),
         wxZIP_METHOD_DEFLATE},
    };
    qvt::test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = dir.File("source.bin");
        std::ofstream(source, std::ios::binary) << c.bytes;
        const std::string archive = dir.File("show.zip");
        {
            wxFFileOutputStream file(archive);
            wxZipOutputStream zip(file);
            qvt::misc::WrittenNames written;
            ASSERT_TRUE(qvt::misc::AddFileToArchive(zip, source, "Music/track.wav", written));
            ASSERT_TRUE(zip.Close());
        }
        wxFFileInputStream file(archive);
        wxZipInputStream zip(file);
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->GetMethod(), c.method);
        EXPECT_EQ(qvt::ZipEntryGuard::CheckDeclaredSizes(*entry), "");
        qvt::ZipEntryGuard guarded(zip, *entry);
        wxMemoryOutputStream out;
        guarded.Read(out);
        EXPECT_EQ(guarded.GetRefusal(), "");
        std::string back(static_cast<size_t>(out.GetSize()), '\0');
        out.CopyTo(back.data(), back.size());
        EXPECT_TRUE(back == c.bytes) << "the entry reads back whole";
    }
}

}  // namespace

/*
 * Pins down how a wxString is laid out in a Boost text archive and how it reads back. The writing
 * tests compare the bytes after the archive's own header, while the reading tests feed back
 * written or handcrafted archives, including undecodable and cut-off ones.
 */
#include "foundation/BoostArchive.h"
#include "foundation/wxStringBoostSerialization.h"
#include "support/TestLog.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string ArchiveBody(const std::string& archive)
{
    const std::string header = "22 serialization::archive 20 ";
    // A mismatch here is only recorded, so the substr below still runs and throws
    // std::out_of_range if the archive is shorter than the header.
    EXPECT_EQ(archive.rfind(header, 0), 0u) << archive;
    return archive.substr(header.size());
}

} // namespace

TEST(wxStringBoostSerializationTest, FirstTextCarriesTheClassHeaderOnly)
{
    // The inner scope destroys the archive before the stream is read, because its destructor
    // writes the closing newline expected below.
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        const wxString a("abc"), b("abc"), empty;
        ar << a << b << empty;
    }
    EXPECT_EQ(ArchiveBody(stream.str()), "0 0 3 abc 3 abc 0 \n");
}

TEST(wxStringBoostSerializationTest, TextsRoundTripByteForByte)
{
    // Spaces, digits and newlines survive because each text is stored behind its length, not split
    // at blanks.
    const wxString texts[] = {"", "12 34", "two\nlines", " leading and trailing ", wxString::FromUTF8("Café ½ €")};
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        for (const wxString& t : texts)
            ar << t;
    }
    qvt::TextIArchive in(stream);
    for (const wxString& expected : texts) {
        // The old content shows that reading replaces it, even with the empty text.
        wxString read("junk");
        in >> read;
        EXPECT_EQ(read, expected);
    }
}

TEST(wxStringBoostSerializationTest, AccentedTextIsStoredInWindows1252)
{
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        const wxString text = wxString::FromUTF8("Café");
        ar << text;
    }
    // The length counts stored bytes: é is the single byte E9, giving 4, where UTF-8 would give 5.
    EXPECT_EQ(ArchiveBody(stream.str()), std::string("0 0 4 Caf\xE9\n"));
}

TEST(wxStringBoostSerializationTest, TextOutsideTheCodePageIsWrittenEmptyKeptInMemoryAndLogged)
{
    qvt::test::LogCapture log;
    std::stringstream stream;
    const wxString text = wxString::FromUTF8("Drill 中");
    {
        qvt::TextOArchive ar(stream);
        ar << text;
    }
    EXPECT_EQ(ArchiveBody(stream.str()), "0 0 0 \n");
    EXPECT_EQ(text, wxString::FromUTF8("Drill 中"));
    EXPECT_TRUE(log.Contains("Windows-1252", wxLOG_Warning));
}

TEST(wxStringBoostSerializationTest, UndecodableBytesReadAsEmptyText)
{
    // 0x81 has no character in Windows-1252.
    std::stringstream stream(std::string("22 serialization::archive 20 0 0 2 a\x81 3 xyz"));
    qvt::TextIArchive in(stream);
    wxString first, second;
    in >> first >> second;
    EXPECT_EQ(first, "");
    // The bad text's two bytes are still consumed, so the next length, 3, is found in place.
    EXPECT_EQ(second, "xyz");
}

TEST(wxStringBoostSerializationTest, TruncatedStreamRaisesTheArchiveError)
{
    std::stringstream stream(std::string("22 serialization::archive 20 0 0 10 abc"));
    qvt::TextIArchive in(stream);
    wxString text;
    // Ten characters are promised but three remain; the error may surface only at the second read,
    // so both stand inside the check.
    EXPECT_THROW({ in >> text; in >> text; }, boost::archive::archive_exception);
}

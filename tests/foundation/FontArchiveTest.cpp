/*
 * Checks how fonts pass through a Boost text archive, both as exact text and as a round trip. The
 * writing tests put fonts into a string stream and let the archive go out of scope before they
 * compare the text after the common header or read the same stream back. A font is stored as its
 * description, a string with a byte count, so the later tests also feed in an empty description
 * and ones from other systems, and check what the receiving font keeps of its own.
 */
#include "foundation/BoostArchive.h"
#include "foundation/wxStringBoostSerialization.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// Only faces from fonts-dejavu-core and fonts-liberation are assumed to be installed.

namespace {

// The length of the signature, its 22 characters, and the library version 20; the bodies compared
// below start after this.
const std::string kHeader = "22 serialization::archive 20 ";

std::string Body(const std::string& archive)
{
    // A non-fatal check, because ASSERT macros cannot be used in a function that returns a value.
    // An archive shorter than the header makes substr throw.
    EXPECT_EQ(archive.rfind(kHeader, 0), 0u) << archive;
    return archive.substr(kHeader.size());
}

// A description as the string body stores it: byte count, one space, the bytes.
std::string Stored(const std::string& description)
{
    return std::to_string(description.size()) + " " + description;
}

TEST(FontArchiveTest, FirstFontCarriesBothClassHeaders)
{
    const wxFont sans(wxFontInfo(12).FaceName("DejaVu Sans"));
    const wxFont serif(wxFontInfo(9).FaceName("DejaVu Serif").Bold());
    {
        std::stringstream stream;
        {
            // The inner scope ends the archive before the stream is read, so the text is complete,
            // with its closing newline.
            qvt::TextOArchive ar(stream);
            ar << sans << serif;
        }
        // The two pairs of zeros are the class headers of the font and of its string; the second
        // font brings none. 14 and 19 are the byte lengths of the two descriptions.
        EXPECT_EQ(Body(stream.str()), "0 0 0 0 14 DejaVu Sans 12 19 DejaVu Serif Bold 9\n");
    }
    {
        // After a text the string's header has been written already; the font brings its own.
        std::stringstream stream;
        {
            qvt::TextOArchive ar(stream);
            const wxString text("abc");
            ar << text << sans;
        }
        EXPECT_EQ(Body(stream.str()), "0 0 3 abc 0 0 14 DejaVu Sans 12\n");
    }
}

TEST(FontArchiveTest, FontsRoundTrip)
{
    const wxFont fonts[] = {
        wxFont(wxFontInfo(12).FaceName("DejaVu Sans")),
        wxFont(wxFontInfo(9).FaceName("Liberation Serif").Italic().Bold()),
        wxFont(wxFontInfo(48).FaceName("DejaVu Sans Mono").Underlined()),
    };
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        for (const wxFont& font : fonts)
            ar << font;
    }
    qvt::TextIArchive in(stream);
    for (const wxFont& original : fonts) {
        wxFont read;
        in >> read;
        SCOPED_TRACE(original.GetNativeFontInfoDesc().utf8_string());
        ASSERT_TRUE(read.IsOk());
        EXPECT_EQ(read.GetFaceName(), original.GetFaceName());
        EXPECT_EQ(read.GetPointSize(), original.GetPointSize());
        EXPECT_EQ(read.GetNumericWeight(), original.GetNumericWeight());
        EXPECT_EQ(read.GetStyle(), original.GetStyle());
        EXPECT_EQ(read.GetUnderlined(), original.GetUnderlined());
    }
}

TEST(FontArchiveTest, InvalidFontIsStoredEmptyAndReadsAs22Points)
{
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        const wxFont invalid;
        ar << invalid;
    }
    // Both class headers, then the length 0 with its space and no bytes.
    EXPECT_EQ(Body(stream.str()), "0 0 0 0 0 \n");

    qvt::TextIArchive in(stream);
    wxFont font(wxFontInfo(10).FaceName("DejaVu Serif"));
    in >> font;
    ASSERT_TRUE(font.IsOk());
    // The receiving font keeps its face, but its 10 points give way to the fallback's 22.
    EXPECT_EQ(font.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(font.GetPointSize(), 22);
}

TEST(FontArchiveTest, FontsFromOtherSystemsLoadAsUsableFonts)
{
    // As written by the Windows and macOS builds: LOGFONT fields, and the font descriptor as a property list
    // (several lines; the reader takes exactly the stored byte count).
    const std::string windows = "0;-16;0;0;0;700;0;0;0;0;3;2;1;34;Arial";
    const std::string mac = "2;<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<plist version=\"1.0\">\n<dict>\n"
                            "\t<key>NSFontNameAttribute</key>\n\t<string>DejaVu Sans Mono</string>\n"
                            "\t<key>NSFontSizeAttribute</key>\n\t<real>13</real>\n"
                            "</dict>\n</plist>\n";
    // The class headers stand only before the first description, as in an archive of two fonts.
    std::stringstream stream(kHeader + "0 0 0 0 " + Stored(windows) + " " + Stored(mac) + "\n");
    qvt::TextIArchive in(stream);

    // Valid beforehand, to show that its face survives while the size 16 comes from the second
    // field, -16.
    wxFont fromWindows(wxFontInfo(10).FaceName("Liberation Sans"));
    wxFont fromMac;
    in >> fromWindows >> fromMac;

    ASSERT_TRUE(fromWindows.IsOk());
    EXPECT_EQ(fromWindows.GetFaceName(), "Liberation Sans");
    EXPECT_EQ(fromWindows.GetPointSize(), 16);
    ASSERT_TRUE(fromMac.IsOk());
    EXPECT_EQ(fromMac.GetFaceName(), "DejaVu Sans Mono");
    EXPECT_EQ(fromMac.GetPointSize(), 13);
}

} // namespace

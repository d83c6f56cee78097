/*
 * Pins down how a font is restored from a description string and how it is written to and read
 * from JSON. A description is first tried as a native one, which replaces the whole font;
 * otherwise a fallback reader picks out a size, and from a property list also a face, and logs a
 * warning. The JSON tests go through two helpers, one turning a font into text and one parsing
 * text into a font. Most tests start from a font with known values, so that a member left alone
 * can be told from one that was set, and capture the log to check which path was taken.
 */
#include "foundation/FontData.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <string>

// Only faces from fonts-dejavu-core and fonts-liberation are assumed to be installed.

namespace {

// The weight is set afterwards as a number, where 400 is normal and 700 is bold, so that values
// such as 300 can be tested too.
wxFont MakeFont(const char* face, int points, wxFontStyle style = wxFONTSTYLE_NORMAL, int weight = 400)
{
    wxFont font(wxFontInfo(points).FaceName(face).Style(style));
    font.SetNumericWeight(weight);
    return font;
}

// UTF-8 bytes compare directly with the plain string literals of the tables and print readably
// when a check fails.
std::string Face(const wxFont& font)
{
    return font.GetFaceName().utf8_string();
}

// ---------------------------------------------------------------------------------------------------------------
// Descriptions

struct DescriptionCase {
    const char* description;
    // The size expected after loading; 22 is the default when the description gives no usable one.
    int points;
};

// Descriptions written by other systems: the face stays as it was, the size comes from the fallback reader.
const DescriptionCase kForeignDescriptions[] = {
    {"", 22},
    {"Arial;12", 12},
    {"12;Arial", 22},
    {"Helvetica-14", 14},
    {"Arial-Bold-12", 22},
    {"Arial;-5", 5},
    {"Arial;12.5", 125},
    {"Arial;10.000000", 22},
    {"Arial;0", 22},
    {"Arial;1", 1},
    {"Arial;200", 200},
    {"Arial;201", 22},
    {"Arial;99999999999", 22},
    // Windows LOGFONT fields, without and with the leading point size of newer builds.
    {"0;-16;0;0;0;400;0;0;0;0;3;2;1;34;Arial", 16},
    {"1;12.000000;-16;0;0;0;700;0;0;0;0;3;2;1;34;Times New Roman", 22},
    // Older macOS builds: version, size, family, style, weight, underline, face, encoding.
    {"0;13;70;90;90;0;Lucida Grande;0", 13},
};

// The expected sizes follow one pattern: the second field counts, both ';' and '-' separate
// fields, and a dot is dropped. "Arial-Bold-12" thus offers "Bold" and gets 22, "0;-16;..." gives
// 16, and "12.5" becomes 125. Sizes from 1 to 200 are accepted, while 0 and 201 lead to the
// default.
TEST(FontDataTest, ForeignDescriptionsKeepTheFaceAndGetTheFallbackSize)
{
    for (const DescriptionCase& c : kForeignDescriptions) {
        SCOPED_TRACE(c.description);
        qvt::test::LogCapture log;
        // No row expects 10 points, so a size that was never set would show up.
        wxFont font = MakeFont("DejaVu Serif", 10);
        SetStringFontData(c.description, font);
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(font.GetPointSize(), c.points);
        EXPECT_EQ(Face(font), "DejaVu Serif");
        // The warning is expected for rows with a readable size as well, since it reports that the
        // native reading failed, not that the size was missing.
        EXPECT_TRUE(log.Contains("SetStringFontData - Loading Font failed! Possible incompatability with another OS. "
                                 "Setting font to default.",
                                 wxLOG_Warning));
    }
}

// Two different warnings lead to the same default: text that does not convert to a number, and a
// number out of range. "10.000000" belongs to the second kind, because without its dot it reads as
// 10000000, whereas the eleven digits of 99999999999 are reported as not convertible.
TEST(FontDataTest, FallbackWarnsAboutTheSizeItCouldNotUse)
{
    const struct {
        const char* description;
        const char* warning;
    } cases[] = {
        {"", "ParseStringFontData could not convert size to long from '', using default 22"},
        {"12;Arial", "ParseStringFontData could not convert size to long from 'Arial', using default 22"},
        {"Arial;99999999999", "could not convert size to long from '99999999999', using default 22"},
        {"Arial;0", "ParseStringFontData - Invalid size 0, using default 22"},
        {"Arial;10.000000", "ParseStringFontData - Invalid size 10000000, using default 22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        qvt::test::LogCapture log;
        wxFont font = MakeFont("DejaVu Serif", 10);
        SetStringFontData(c.description, font);
        EXPECT_TRUE(log.Contains(c.warning, wxLOG_Warning));
    }
}

// A native description replaces face, size, weight and style together, so nothing of the 10-point
// DejaVu Serif may remain. "Sans" is a generic name and is expected back as written, not as the
// installed face it stands for.
TEST(FontDataTest, NativeDescriptionsAreTakenWhole)
{
    const struct {
        const char* description;
        const char* face;
        int points;
        int weight;
        wxFontStyle style;
    } cases[] = {
        {"DejaVu Sans Bold 12", "DejaVu Sans", 12, 700, wxFONTSTYLE_NORMAL},
        {"Liberation Serif Italic 9", "Liberation Serif", 9, 400, wxFONTSTYLE_ITALIC},
        {"Sans Bold 12", "Sans", 12, 700, wxFONTSTYLE_NORMAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        qvt::test::LogCapture log;
        wxFont font = MakeFont("DejaVu Serif", 10);
        SetStringFontData(c.description, font);
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(Face(font), c.face);
        EXPECT_EQ(font.GetPointSize(), c.points);
        EXPECT_EQ(font.GetNumericWeight(), c.weight);
        EXPECT_EQ(font.GetStyle(), c.style);
        EXPECT_TRUE(log.Contains("SetStringFontData - loading wxFont - setting font info was okay.", wxLOG_Status));
        // Success and fallback exclude each other: the status line alone would not show that the
        // fallback stayed out.
        EXPECT_FALSE(log.Contains("Loading Font failed"));
    }
}

TEST(FontDataTest, DescriptionsMakeAnInvalidFontUsable)
{
    for (const char* description : {"", "Arial;12", "Helvetica-14", "DejaVu Sans 12"}) {
        SCOPED_TRACE(description);
        wxFont font;
        SetStringFontData(description, font);
        ASSERT_TRUE(font.IsOk());
        // The lowest size the four descriptions give: 22, 12, 14 and 12 points.
        EXPECT_GE(font.GetPointSize(), 12);
    }
}

// Wraps key and value lines in a complete property list. The entries are inserted as they are, so
// the caller supplies finished markup with its line ends. The wrapper holds numbers of its own,
// such as version="1.0", which a search for the size must not pick up when a size key is present.
std::string MacPlist(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

// The first row names two different faces and expects the family attribute to win over the name
// attribute. Rows without a face entry keep DejaVu Serif from the starting font. A fraction loses
// its dot here too, so 12.5 is read as 125.
TEST(FontDataTest, PropertyListsGiveSizeAndFace)
{
    const struct {
        // Owned text, because MacPlist returns a temporary; a char pointer into it would dangle
        // once the table is built.
        std::string description;
        int points;
        const char* face;
    } cases[] = {
        {MacPlist("<key>NSFontFamilyAttribute</key><string>DejaVu Sans Mono</string>\n"
                  "<key>NSFontNameAttribute</key><string>DejaVu Serif</string>\n"
                  "<key>NSFontSizeAttribute</key><real>13</real>\n"),
         13, "DejaVu Sans Mono"},
        // A real value anywhere after the size key wins over the integer next to it.
        {MacPlist("<key>NSFontSizeAttribute</key><integer>14</integer>\n"
                  "<key>NSFontNameAttribute</key><string>Liberation Sans</string>\n"
                  "<key>NSKern</key><real>9</real>\n"),
         9, "Liberation Sans"},
        {MacPlist("<key>NSFontSizeAttribute</key><integer>14</integer>\n"), 14, "DejaVu Serif"},
        {MacPlist("<key>NSFontSizeAttribute</key><real>12.5</real>\n"), 125, "DejaVu Serif"},
        // Without a size key the whole text is searched: here the first number of the version attribute.
        {"<plist version=\"1.0\"><dict><key>NSFontNameAttribute</key><string>DejaVu Sans</string></dict></plist>", 1,
         "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        wxFont font = MakeFont("DejaVu Serif", 10);
        SetStringFontData(c.description, font);
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(font.GetPointSize(), c.points);
        EXPECT_EQ(Face(font), c.face);
    }
}

// A face that is not installed does not stop the size from being applied; only the face is
// replaced.
TEST(FontDataTest, PropertyListWithAMissingFaceFallsBackToTheDefaultFamily)
{
    qvt::test::LogCapture log;
    wxFont font = MakeFont("DejaVu Serif", 10);
    SetStringFontData(MacPlist("<key>NSFontNameAttribute</key><string>Helvetica Neue</string>\n"
                               "<key>NSFontSizeAttribute</key><real>18</real>\n"),
                      font);
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), 18);
    // Which face the default family resolves to depends on the system, so the test only rules out
    // the starting face and the requested one.
    EXPECT_NE(Face(font), "DejaVu Serif");
    EXPECT_NE(Face(font), "Helvetica Neue");
    EXPECT_TRUE(log.Contains("ParseStringFontData - Invalid font name 'Helvetica Neue', using default font family",
                             wxLOG_Warning));
}

// ---------------------------------------------------------------------------------------------------------------
// JSON

std::string EmitToString(const wxFont& font)
{
    // Serves only for its allocator, which provides the memory of the object's members. It is
    // declared before the object and so outlives it.
    rapidjson::Document document;
    rapidjson::Value object(rapidjson::kObjectType);
    EmitFontToJsonRapid(font, object, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    object.Accept(writer);
    // The return value copies the text before the buffer that owns it is destroyed.
    return buffer.GetString();
}

void ImportFromString(const std::string& json, wxFont& font)
{
    rapidjson::Document document;
    // The text is not checked for valid UTF-8 while parsing, so the table row with the bytes FF FE
    // gets as far as the importer.
    document.Parse(json.c_str(), json.size());
    // A failure leaves only this helper; the calling test goes on with the font unchanged.
    ASSERT_FALSE(document.HasParseError()) << json;
    ImportFontFromJsonRapid(document, font);
}

// Comparing the whole text fixes the order of the members and shows that size and weight are
// written as integers. The family is written by its name: Swiss for the sans face, Teletype for
// the monospaced one and Roman for the serif one.
TEST(FontDataTest, JsonMembersAreWrittenInOrder)
{
    EXPECT_EQ(EmitToString(MakeFont("DejaVu Sans", 12)),
              R"({"faceName":"DejaVu Sans","family":"Swiss","size":12,"style":"normal","weight":400})");
    EXPECT_EQ(EmitToString(MakeFont("DejaVu Sans Mono", 9, wxFONTSTYLE_ITALIC, 700)),
              R"({"faceName":"DejaVu Sans Mono","family":"Teletype","size":9,"style":"italic","weight":700})");
    EXPECT_EQ(EmitToString(MakeFont("Liberation Serif", 30, wxFONTSTYLE_SLANT, 300)),
              R"({"faceName":"Liberation Serif","family":"Roman","size":30,"style":"slant","weight":300})");
}

// An invalid font adds no members at all, so the object stays empty and only the warning tells
// why.
TEST(FontDataTest, JsonOfAnInvalidFontIsEmpty)
{
    qvt::test::LogCapture log;
    EXPECT_EQ(EmitToString(wxFont()), "{}");
    EXPECT_TRUE(log.Contains("EmitFontToJsonRapid - Font is not valid, skipping export", wxLOG_Warning));
}

TEST(FontDataTest, JsonRoundTripIntoAFreshFont)
{
    const wxFont fonts[] = {
        MakeFont("DejaVu Serif", 14, wxFONTSTYLE_ITALIC, 700),
        MakeFont("Liberation Mono", 8),
        MakeFont("DejaVu Sans", 72, wxFONTSTYLE_SLANT, 300),
    };
    for (const wxFont& original : fonts) {
        const std::string json = EmitToString(original);
        SCOPED_TRACE(json);
        // Starts out invalid, so the values compared below can only have come from the JSON.
        wxFont read;
        ImportFromString(json, read);
        ASSERT_TRUE(read.IsOk());
        EXPECT_EQ(read.GetFaceName(), original.GetFaceName());
        EXPECT_EQ(read.GetPointSize(), original.GetPointSize());
        EXPECT_EQ(read.GetStyle(), original.GetStyle());
        EXPECT_EQ(read.GetNumericWeight(), original.GetNumericWeight());
    }
}

TEST(FontDataTest, JsonFaceNamesAreUtf8)
{
    // wxGTK makes a font of any face name; the setter, unlike the constructor, checks that it is installed.
    const wxString face = wxString::FromUTF8("Caf\xC3\xA9 Gr\xC3\xBCn");
    const std::string json = EmitToString(wxFont(wxFontInfo(12).FaceName(face)));
    EXPECT_NE(json.find("\"faceName\":\"Caf\xC3\xA9 Gr\xC3\xBCn\""), std::string::npos) << json;

    qvt::test::LogCapture log;
    wxFont font = MakeFont("DejaVu Serif", 10);
    ImportFromString(json, font);
    // The face is not installed, so the import warns, and the name must appear in the message with
    // its accented letters intact.
    EXPECT_TRUE(log.Contains("ImportFontFromJsonRapid - Invalid faceName 'Caf\xC3\xA9 Gr\xC3\xBCn', will fall back "
                             "to family",
                             wxLOG_Warning));
}

TEST(FontDataTest, JsonMembersReadIntoAValidFont)
{
    struct Case {
        const char* json;
        const char* face;
        int points;
        wxFontStyle style;
        int weight;
        // Part of the expected warning; null means that no warning or error may be logged at all.
        const char* warning;
    };
    // Every row starts from DejaVu Serif, 10 points, italic, weight 700.
    const Case cases[] = {
        {"{}", "DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 700, nullptr},
        {R"({"family":"Modern"})", "DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 700, nullptr},
        {R"({"faceName":"Liberation Sans","family":"Modern"})", "Liberation Sans", 10, wxFONTSTYLE_ITALIC, 700,
         nullptr},
        {R"({"faceName":"No Such Face","family":"Modern","size":16,"style":"normal","weight":300})", "Monospace", 16,
         wxFONTSTYLE_NORMAL, 300, "ImportFontFromJsonRapid - Invalid faceName 'No Such Face', will fall back to family"},
        // Invalid UTF-8 reads as the empty face, and family names are case-sensitive: "swiss" is roman.
        {"{\"faceName\":\"\xFF\xFE\",\"family\":\"swiss\",\"size\":11,\"style\":\"italic\",\"weight\":600}", "Serif",
         11, wxFONTSTYLE_ITALIC, 600, "Invalid faceName ''"},
        {R"({"size":12.9})", "DejaVu Serif", 12, wxFONTSTYLE_ITALIC, 700, nullptr},
        {R"({"size":"12"})", "DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 700, nullptr},
        {R"({"size":0})", "DejaVu Serif", 1, wxFONTSTYLE_ITALIC, 700, "Size 0 out of range, using 1"},
        {R"({"size":1e12})", "DejaVu Serif", 1000, wxFONTSTYLE_ITALIC, 700, "out of range, using 1000"},
        {R"({"style":"Italic"})", "DejaVu Serif", 10, wxFONTSTYLE_NORMAL, 700, nullptr},
        {R"({"style":"slant"})", "DejaVu Serif", 10, wxFONTSTYLE_SLANT, 700, nullptr},
        {R"({"style":3})", "DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 700, nullptr},
        {R"({"weight":0})", "DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 400,
         "ImportFontFromJsonRapid - Invalid numeric weight: 0, using default"},
        {R"({"weight":-5.7})", "DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 400, "Invalid numeric weight: -5, using default"},
        {R"({"weight":300.9})", "DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 300, nullptr},
        {R"({"weight":"bold"})", "DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 700, nullptr},
        {R"({"weight":1e30})", "DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 1000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        qvt::test::LogCapture log;
        wxFont font = MakeFont("DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 700);
        ImportFromString(c.json, font);
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(Face(font), c.face);
        EXPECT_EQ(font.GetPointSize(), c.points);
        EXPECT_EQ(font.GetStyle(), c.style);
        EXPECT_EQ(font.GetNumericWeight(), c.weight);
        // A lower level number is more severe in wxLog, so "at most wxLOG_Warning" covers warnings
        // and errors while status messages may pass.
        if (c.warning)
            EXPECT_TRUE(log.Contains(c.warning, wxLOG_Warning));
        else
            EXPECT_FALSE(std::any_of(log.Lines().begin(), log.Lines().end(),
                                     [](const qvt::test::LogLine& l) { return l.level <= wxLOG_Warning; }));
    }
}

} // namespace

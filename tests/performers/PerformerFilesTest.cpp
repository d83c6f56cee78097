// The performer's file forms: a small drill of performers standing on a line form written to the archive and to
// JSON and read back into fresh performers, forms and groups; the JSON reader's fallbacks.

#include "forms/FormLine.h"
#include "forms/FormTestSupport.h"
#include "foundation/BoostArchive.h"
#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "setdata/PerformerSetData.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using qvt::test::DotNames;
using qvt::test::MakeLine;
using qvt::test::PerformerRosterForForms;

namespace {

const std::vector<std::string> kNumbers{"1", "2", "3"};

// Three performers over two sets, dropped on a line of set 1, the second also moved in set 2, and a group.
struct Drill {
    explicit Drill(PerformerRosterForForms& roster)
    {
        for (const std::string& number : kNumbers)
            roster.Add(number, 2);
        line = MakeLine({1, 1}, {3, 1}, 3);
        line->GetDropRange({1, 1, 0}, 3);
        auto dropped = roster.Group(kNumbers);
        line->InsertGroup(dropped.get());
        roster.byName["2"]->SetPosition(VECTOR3(5, 6, 0), 2, 0);
        roster.byName["3"]->SetColour(wxColour(10, 20, 30));
        roster.byName["3"]->SetDisplayName(wxString::FromUTF8("Zoë Park"));
        group = std::make_unique<PerformerGroup>("Trumpets");
        group->AddMember(roster.byName["3"]);
        group->AddMember(roster.byName["1"]);
    }
    std::shared_ptr<FormLine> line;
    std::unique_ptr<PerformerGroup> group;
};

std::string JsonText(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

void ExpectSameDrill(PerformerRosterForForms& read, PerformerRosterForForms& written, const Form& readLine,
                     const Form& line)
{
    for (const std::string& number : kNumbers) {
        SCOPED_TRACE(number);
        Performer& a = *read.byName.at(number);
        Performer& b = *written.byName.at(number);
        ASSERT_EQ(a.GetNumberOfSets(), b.GetNumberOfSets());
        for (int set = 1; set <= b.GetNumberOfSets(); ++set) {
            EXPECT_EQ(a.GetPosition(set, 0), b.GetPosition(set, 0)) << "set " << set;
            const MotionControl& pa = *a.GetSetData(set)->GetMotionControl();
            const MotionControl& pb = *b.GetSetData(set)->GetMotionControl();
            EXPECT_EQ(pa.GetNumberOfMOs(), pb.GetNumberOfMOs());
            EXPECT_EQ(pa.GetTotalCounts(), pb.GetTotalCounts());
            EXPECT_EQ(pa.GetStartPointOfSubset(0), pb.GetStartPointOfSubset(0));
            std::string fa, fb;
            EXPECT_EQ(a.GetFormName(fa, set, 0), b.GetFormName(fb, set, 0));
        }
        EXPECT_EQ(a.GetColourValue(), b.GetColourValue());
        EXPECT_EQ(a.GetColour(), b.GetColour());
        EXPECT_EQ(a.GetGroupNames(), b.GetGroupNames());
        EXPECT_EQ(a.GetMarker(), b.GetMarker());
        EXPECT_EQ(a.GetDisplayName(), b.GetDisplayName());
        EXPECT_TRUE(a.IsOnForm(readLine.GetName()));
    }
    EXPECT_EQ(DotNames(readLine), DotNames(line));
    for (int i = 0; i < line.GetDotCount(); ++i)
        EXPECT_EQ(readLine.GetDot(i)->GetPosition(), line.GetDot(i)->GetPosition());
}

} // namespace

TEST(PerformerFilesTest, DrillRoundTripsThroughTheArchive)
{
    std::string text;
    PerformerRosterForForms written;
    Drill drill(written);
    {
        std::ostringstream out;
        {
            qvt::TextOArchive ar(out);
            for (const std::string& number : kNumbers) {
                const Performer& performer = *written.byName[number];
                ar << performer;
            }
            drill.line->SaveThisForm(ar, 0);
            const PerformerGroup& group = *drill.group;
            ar << group;
            const int members = group.GetNumberOfMembers();
            ar << members;
            for (int i = 0; i < members; ++i) {
                const std::string number = group.GetMemberAt(i)->GetName();
                ar << number;
            }
        }
        text = out.str();
    }

    PerformerRosterForForms read;
    std::istringstream in(text);
    qvt::TextIArchive ar(in);
    for (const std::string& number : kNumbers) {
        auto performer = std::make_shared<Performer>();
        ar >> *performer;
        EXPECT_EQ(performer->GetName(), number);
        read.byName[performer->GetName()] = performer;
    }
    std::shared_ptr<Form> line = Form::LoadThisForm(ar, 0);
    PerformerGroup group;
    ar >> group;
    int members = 0;
    ar >> members;
    for (int i = 0; i < members; ++i) {
        std::string number;
        ar >> number;
        group.AddMember(read.byName.at(number));
    }
    ExpectSameDrill(read, written, *line, *drill.line);
    EXPECT_EQ(group.GetName(), "Trumpets");
    ASSERT_EQ(group.GetNumberOfMembers(), 2);
    EXPECT_EQ(group.GetMemberAt(0)->GetName(), "3");
    EXPECT_EQ(read.byName["3"]->GetGroupNames(), std::vector<std::string>{"Trumpets"});
}

TEST(PerformerFilesTest, DrillRoundTripsThroughJson)
{
    PerformerRosterForForms written;
    Drill drill(written);
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    rapidjson::Value performers(rapidjson::kArrayType);
    rapidjson::Value positionData(rapidjson::kArrayType);
    for (const std::string& number : kNumbers) {
        rapidjson::Value performer(rapidjson::kObjectType);
        rapidjson::Value position(rapidjson::kObjectType);
        written.byName[number]->EmitJsonRapid(performer, allocator);
        written.byName[number]->EmitPositionDataJsonRapid(position, allocator);
        performers.PushBack(performer, allocator);
        positionData.PushBack(position, allocator);
    }
    rapidjson::Value form(rapidjson::kObjectType);
    drill.line->EmitJsonRapid(form, allocator);
    document.AddMember("performers", performers, allocator);
    document.AddMember("positionData", positionData, allocator);
    document.AddMember("form", form, allocator);
    const std::string text = JsonText(document);
    EXPECT_NE(text.find(R"("color":[0.0392156)"), std::string::npos) << text;

    // The text is JSON to another parser too.
    const std::string path = ::testing::TempDir() + "performer_files_drill.json";
    {
        std::ofstream file(path);
        file << text;
    }
    EXPECT_EQ(std::system(("python3 -m json.tool " + path + " > /dev/null").c_str()), 0);

    rapidjson::Document parsed;
    parsed.Parse(text.c_str());
    ASSERT_FALSE(parsed.HasParseError());
    PerformerRosterForForms read;
    for (rapidjson::SizeType i = 0; i < parsed["performers"].Size(); ++i) {
        auto performer = std::make_shared<Performer>();
        performer->ImportJsonRapid(parsed["performers"][i], parsed["positionData"][i]);
        read.byName[performer->GetName()] = performer;
    }
    std::shared_ptr<Form> line = Form::ImportThisFormRapid(parsed["form"]);
    ASSERT_NE(line, nullptr);
    ExpectSameDrill(read, written, *line, *drill.line);

    // Writing what was read gives the same text.
    rapidjson::Document again(rapidjson::kObjectType);
    rapidjson::Value performer(rapidjson::kObjectType);
    read.byName["3"]->EmitJsonRapid(performer, again.GetAllocator());
    EXPECT_EQ(JsonText(performer), JsonText(parsed["performers"][2]));
}

TEST(PerformerFilesTest, JsonReaderFallbacks)
{
    struct Case {
        const char* json;
        int ability;
        wxColour colour;
        const char* marker;
        bool visible;
        bool prop;
    };
    const Case cases[] = {
        {R"({"relativeAbility":7.9,"color":[1,0.5,0,1],"marker":"X3"})", 7, wxColour(255, 127, 0, 255), "X3.png",
         true, false},
        {R"({"color":[1,0.5,0],"visible":"no"})", 5, wxColour(0, 0, 0, 255), "X3.png", true, false},
        {R"({"visible":false,"type":"prop"})", 5, wxColour(0, 0, 0, 255), "X3.png", false, true},
        // Numbers beyond what the ability and a colour component hold (a damaged file).
        {R"({"relativeAbility":1e300,"color":[4294967296,-2,1.5,1e300]})", 5, wxColour(255, 0, 255, 255), "X3.png",
         true, false},
        {R"({"relativeAbility":-40000.5,"color":[-1e300,0.5,-0.5,0]})", 5, wxColour(0, 127, 0, 0), "X3.png", true,
         false},
        {R"({"relativeAbility":32767.5})", 32767, wxColour(0, 0, 0, 255), "X3.png", true, false},
    };
    PerformerRosterForForms roster;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        rapidjson::Document performer;
        performer.Parse(c.json);
        rapidjson::Document position;
        position.Parse(R"({"sets":[{"moves":[]}]})");
        Performer read;
        read.ImportJsonRapid(performer, position);
        EXPECT_EQ(read.GetRelativeAbility(), c.ability);
        EXPECT_EQ(read.GetColour(), c.colour);
        EXPECT_EQ(read.GetMarker(), c.marker);
        EXPECT_EQ(read.IsVisible(), c.visible);
        EXPECT_EQ(read.IsProp(), c.prop);
        EXPECT_EQ(read.GetBaseUniform(), "Quorvant");
    }

    // A colour's alpha read from JSON is written back.
    rapidjson::Document performer;
    performer.Parse(R"({"color":[1,0.5,0,0.5]})");
    rapidjson::Document position;
    position.Parse(R"({"sets":[{"moves":[]}]})");
    Performer read;
    read.ImportJsonRapid(performer, position);
    EXPECT_EQ(read.GetColour().Alpha(), 127);
    rapidjson::Value written(rapidjson::kObjectType);
    read.EmitJsonRapid(written, performer.GetAllocator());
    EXPECT_NEAR(written["color"][3].GetDouble(), 127.0 / 255.0, 1e-6);
}

// A tag is UTF-8 in memory, as the performer editor writes it and every view and dot sheet shows it. The JSON drill
// holds it as it is; the archive in Windows-1252, as its other texts and the drills of other builds. The JSON writer
// took the UTF-8 bytes for Windows-1252 ones, so "Á1" (whose second byte 0x81 has no Windows-1252 character) was
// written empty and reopened without its tag, and "É3" went out as "Ã‰3"; the JSON reader turned the file's "É3"
// into Windows-1252, which no view could show. The archive kept the UTF-8 bytes, which other builds read as "Ã‰3".
TEST(PerformerFilesTest, TagsAreUtf8InJsonAndWindows1252InTheArchive)
{
    struct Case {
        const char* tag;       // UTF-8
        const char* archived;  // the tag's text in the archive: its byte count and Windows-1252 bytes
        const char* reopened;  // from the archive
    };
    const Case cases[] = {
        {"T1", "2 T1", "T1"},
        {"\xC3\x81" "1", "2 \xC1" "1", "\xC3\x81" "1"},  // Á1
        {"\xC3\x89" "3", "2 \xC9" "3", "\xC3\x89" "3"},  // É3
        // Beyond the code page: the archive writes it empty, as every text of the archive; JSON keeps it.
        {"\xE9\x92\xA2" "1", "0 ", ""},                  // 钢1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Performer written;
        written.SetTag(c.tag);

        rapidjson::Document document(rapidjson::kObjectType);
        rapidjson::Value object(rapidjson::kObjectType);
        written.EmitJsonRapid(object, document.GetAllocator());
        ASSERT_TRUE(object["tag"].IsString());
        EXPECT_EQ(std::string(object["tag"].GetString()), c.tag);
        rapidjson::Document position;
        position.Parse(R"({"sets":[{"moves":[]}]})");
        Performer fromJson;
        fromJson.ImportJsonRapid(object, position);
        EXPECT_EQ(fromJson.GetTag(), c.tag);

        std::ostringstream out;
        {
            qvt::TextOArchive ar(out);
            const Performer& saving = written;
            ar << saving;
        }
        EXPECT_NE(out.str().find(c.archived), std::string::npos) << out.str();
        std::istringstream in(out.str());
        qvt::TextIArchive ar(in);
        Performer fromArchive;
        ar >> fromArchive;
        EXPECT_EQ(fromArchive.GetTag(), c.reopened);
    }
}

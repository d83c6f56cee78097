// Forms in both file forms: the base record and the line's members through the archive factory and JSON,
// older base versions, and the factories' refusals.

#include "forms/FormLine.h"
#include "forms/FormTestSupport.h"
#include "foundation/BoostArchive.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <sstream>

using qvt::test::DotNames;
using qvt::test::LogCapture;
using qvt::test::MakeLine;
using qvt::test::Occupy;
using qvt::test::PerformerRosterForForms;

namespace {

// The inner scope destroys the archive before the text is read, so whatever it writes on closing
// is included.
std::string Save(const Form& form)
{
    std::ostringstream out;
    {
        qvt::TextOArchive ar(out);
        form.SaveThisForm(ar, 0);
    }
    return out.str();
}

// Goes through the factory, which picks the type from the code in the text, so callers cast the
// result to the type they expect. An unknown code throws out of here.
std::shared_ptr<Form> Load(const std::string& text)
{
    std::istringstream in(text);
    qvt::TextIArchive ar(in);
    return Form::LoadThisForm(ar, 0);
}

// The form adds its members to an object that already exists, using that document's allocator, so
// the values live as long as the document.
std::string Json(const Form& form)
{
    rapidjson::Document document(rapidjson::kObjectType);
    form.EmitJsonRapid(document, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

std::shared_ptr<Form> FromJson(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    return Form::ImportThisFormRapid(document);
}

// A line with every member away from its defaults and performers on two dots.
std::shared_ptr<FormLine> SampleLine()
{
    // The points are 3 apart with three gaps between four dots, so dots stand at x 1, 2, 3 and 4.
    // That is interval 1 / 0.1875 = 5.333, the value seen in the stored record of the
    // older-version test.
    auto line = MakeLine({1, 2}, {4, 2}, 4, "Form 2 Set 1 Subset 0");
    // Only three names are given for four dots; the last dot stays empty, as does the second.
    Occupy(*line, {"A", "", "B"});
    line->SetLock(FORM_LOCK_LENGTH, true);
    line->SetLabelSide(false);
    line->SetLabelAlternate(false);
    line->SetRotationAngle(30.0f);
    // Lays the dots out once more after the settings have changed, so that what is saved matches
    // them.
    line->FindDots();
    return line;
}

void ExpectSameLine(const FormLine& read, const FormLine& line)
{
    EXPECT_EQ(read.GetName(), line.GetName());
    EXPECT_EQ(read.GetPoint(0), line.GetPoint(0));
    EXPECT_EQ(read.GetPoint(1), line.GetPoint(1));
    EXPECT_EQ(read.GetNumberOfDots(), line.GetNumberOfDots());
    EXPECT_FLOAT_EQ(read.GetInterval(), line.GetInterval());
    EXPECT_EQ(read.IsLengthLocked(), line.IsLengthLocked());
    EXPECT_EQ(read.IsNumDotsLocked(), line.IsNumDotsLocked());
    EXPECT_EQ(read.IsIntervalLocked(), line.IsIntervalLocked());
    EXPECT_TRUE(read.IsComplete());
    EXPECT_EQ(read.GetLabelSide(), line.GetLabelSide());
    EXPECT_NEAR(read.GetWidgetRotate().GetAngle(), line.GetWidgetRotate().GetAngle(), 1e-6);
    EXPECT_EQ(DotNames(read), DotNames(line));
    for (int i = 0; i < line.GetDotCount(); ++i) {
        EXPECT_EQ(read.GetDot(i)->GetPosition(), line.GetDot(i)->GetPosition());
        // A dot read from a file must be tied to a form again; equal names and positions alone
        // would not show that.
        EXPECT_NE(read.GetDot(i)->GetParentForm(), nullptr);
    }
}

} // namespace

TEST(FormFilesTest, LineRoundTripsThroughTheArchive)
{
    // Declared first and so destroyed last, after the lines whose dots name its performers.
    PerformerRosterForForms roster;
    roster.Add("A");
    roster.Add("B");
    auto line = SampleLine();
    const std::string text = Save(*line);
    // 26 is the length of the archive heading searched for, so the type code must come straight
    // after it, where the factory reads it to choose the type.
    EXPECT_EQ(text.find("501"), text.find("serialization::archive 20 ") + 26) << text;
    LogCapture log;
    auto read = std::dynamic_pointer_cast<FormLine>(Load(text));
    ASSERT_NE(read, nullptr);
    ExpectSameLine(*read, *line);
    EXPECT_TRUE(log.Contains("FormLine::load", wxLOG_Status));
    EXPECT_TRUE(log.Contains("Form::LoadThisForm type: Line", wxLOG_Status));
    // Writing what was read gives the same bytes.
    EXPECT_EQ(Save(*read), text);
}

TEST(FormFilesTest, OlderBaseRecordsKeepTheLaterMembersAtTheirDefaults)
{
    // A line written with the base record at class version 1: the dots, the type and the name only.
    const std::string text =
        "22 serialization::archive 20 501 0 0 2 0 0 1.000000000e+00 2.000000000e+00 4.000000000e+00 "
        "2.000000000e+00 5.333333492e+00 4 1 0 1 1 0 1 0 0 4 0 4 0 0 1 A 5 0 0 1.000000000e+00 2.000000000e+00 "
        "0.000000000e+00 4 0  5 2.000000000e+00 2.000000000e+00 0.000000000e+00 4 1 B 5 3.000000000e+00 "
        "2.000000000e+00 0.000000000e+00 4 0  5 4.000000000e+00 2.000000000e+00 0.000000000e+00 501 0 0 21 "
        "Form 2 Set 1 Subset 0\n";
    // In the record above, the four dots carry the names A, empty, B and empty, which is why dot 2
    // is the one checked by name.
    LogCapture log;
    auto read = std::dynamic_pointer_cast<FormLine>(Load(text));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), "Form 2 Set 1 Subset 0");
    // The record holds none of these, so they are the values a new line starts with. Changing such
    // a default also changes how old files open.
    EXPECT_TRUE(read->GetLabelSide());
    EXPECT_FALSE(read->GetLabelAlternate());
    EXPECT_TRUE(read->GetNotifyPerformerOnDelete());
    EXPECT_EQ(read->GetWidgetRotate().GetAngle(), 0.0);
    ASSERT_EQ(read->GetDotCount(), 4);
    EXPECT_EQ(read->GetDot(2)->GetStoredName(), "B");
}

TEST(FormFilesTest, UnknownTypeCodeStopsTheLoadWithAnError)
{
    LogCapture log;
    // The text stops after the code and two zeros, so the refusal must come before any member of a
    // form is read. It is an exception, not a null result, and the error is logged on the way out.
    EXPECT_THROW(Load("22 serialization::archive 20 777 0 0\n"), boost::archive::archive_exception);
    EXPECT_TRUE(log.Contains("Form::LoadThisForm: THIS SHOULD NOT HAPPEN", wxLOG_Error));
}

TEST(FormFilesTest, LineRoundTripsThroughJson)
{
    PerformerRosterForForms roster;
    roster.Add("A");
    roster.Add("B");
    auto line = SampleLine();
    const std::string text = Json(*line);
    // Fixes the spelling, order and nesting of the members as well as their values. Locking the
    // length left the interval locked and the count free.
    EXPECT_NE(text.find(R"("id":"Form 2 Set 1 Subset 0","labelPosition":"side2","rotationAngle":30.0,)"
                        R"("quorvant":{"notifyPerformerOnDelete":true,"numDotsIsLocked":false,)"
                        R"("intervalIsLocked":true,"lengthIsLocked":true},"dots":[{"performerId":"A",)"
                        R"("position":[1.0,2.0,0.0]})"),
              std::string::npos)
        << text;
    // The search string ends before the interval's value, so the check does not depend on how
    // 5.333 is printed.
    EXPECT_NE(text.find(R"("type":"line","points":[[1.0,2.0],[4.0,2.0]],"interval":)"), std::string::npos) << text;
    auto read = std::dynamic_pointer_cast<FormLine>(FromJson(text));
    ASSERT_NE(read, nullptr);
    ExpectSameLine(*read, *line);
    EXPECT_EQ(Json(*read), text);
}

TEST(FormFilesTest, JsonBaseMembers)
{
    // One document and what the line must hold after reading it; members left out of the document
    // are expected at their defaults.
    struct Case {
        const char* json;
        bool side, alternate;
        int dots;
        double angle;
    };
    // The rows cover an angle written as an integer, an empty dots array, and a dots array with a
    // bare number and a one-value position in it. None of them makes the read fail.
    const Case cases[] = {
        {R"({"type":"line","labelPosition":"none","rotationAngle":45})", true, false, 1, 45.0},
        {R"({"type":"line","labelPosition":"side2","rotationAngle":45.0})", false, false, 1, 45.0},
        // "alternate" keeps the side a new form has: side 1.
        {R"({"type":"line","labelPosition":"alternate","dots":[]})", true, true, 1, 0.0},
        {R"({"type":"line","dots":[{"performerId":""},3,{"performerId":"","position":[1]}]})", true, false, 1,
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::shared_ptr<Form> form = FromJson(c.json);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetLabelSide(), c.side);
        EXPECT_EQ(form->GetLabelAlternate(), c.alternate);
        // Even an empty or malformed dots array leaves one dot, so a form read without points
        // still has something to show.
        EXPECT_EQ(form->GetDotCount(), c.dots);
        EXPECT_DOUBLE_EQ(form->GetWidgetRotate().GetAngle(), c.angle);
        // A line without points is not complete.
        EXPECT_FALSE(std::static_pointer_cast<FormLine>(form)->IsComplete());
    }
}

TEST(FormFilesTest, RegisteringACodeAgainHidesTheEarlierTypeUntilItGoes)
{
    Form::TypeEntry entry;
    entry.code = FORM_TYPE_LINE;
    entry.logName = "Other";
    entry.jsonType = "line";
    entry.create = [] { return std::make_shared<FormLine>(); };
    // The code is already taken by the built-in line; the newer entry is put in front of it and
    // does not replace it.
    Form::RegisterType(entry);
    {
        LogCapture log;
        FromJson(R"({"type":"line"})");
        EXPECT_FALSE(log.Contains("FormLine::load"));
    }
    // Takes away only the newer entry. The registry is shared by the whole process, so leaving it
    // in place would change how lines are read in later tests.
    Form::UnregisterType(FORM_TYPE_LINE);
    LogCapture log;
    auto read = Load(Save(*MakeLine({0, 0}, {1, 0}, 2)));
    EXPECT_NE(std::dynamic_pointer_cast<FormLine>(read), nullptr);
    EXPECT_TRUE(log.Contains("Form::LoadThisForm type: Line", wxLOG_Status));
}

// Counts that a damaged or hostile file states are held to what a form can have, in both file forms, before
// any dot is made.
TEST(FormFilesTest, DotCountsFromFilesAreBounded)
{
    // Three ways to reach a bad count: stated far too large, stated negative, and not stated but
    // derived. In the last, 1e30 / (1e-30 × 0.1875) is about 5e60, beyond both int and float, so
    // the limit has to act before the quotient becomes an integer.
    const char* documents[] = {
        R"({"type":"line","points":[[0,0],[8,0]],"numDots":2000000000})",
        R"({"type":"line","points":[[0,0],[8,0]],"numDots":-5})",
        R"({"type":"line","points":[[0,0],[1e30,0]],"interval":1e-30})",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        auto read = FromJson(document);
        ASSERT_NE(read, nullptr);
        EXPECT_LE(read->GetDotCount(), Form::kMostDots);
    }

    // The setters must keep the same limit without a file being involved.
    auto huge = std::make_shared<FormLine>();
    huge->SetPoint(VECTOR2(0, 0), 0);
    huge->SetPoint(VECTOR2(8, 0), 1);
    huge->SetComplete(true);
    huge->SetNumberOfDots(2000000000);
    EXPECT_LE(huge->GetDotCount(), Form::kMostDots);
    // 8 field units at this interval would ask for about 4e31 dots.
    huge->SetInterval(1e-30f);
    EXPECT_LE(huge->GetDotCount(), Form::kMostDots);
}

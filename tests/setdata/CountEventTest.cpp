/*
 * Checks the eight kinds of count event through their common base: creation, assignment, equality,
 * and the JSON and archive forms. The assignment and round-trip tests run over a list with one
 * event of each kind and compare results by dynamic type, base members and JSON text. Tests that
 * turn an equipment change into JSON or back first install a fake texture table, because that kind
 * holds an id but is written by name. The archive tests save a list of base pointers or load
 * hand-written text, and the caller deletes the loaded events.
 */
#include "foundation/BoostArchive.h"
#include "foundation/FieldServices.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEAnimation.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "support/TestLog.h"
#include "support/JsonText.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/vector.hpp>
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/debug.h>

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The JSON text of an object holding the one event: every member a kind writes, in order.
std::string EventJson(const CountEvent& event)
{
    return qvt::test::EmitJsonText(event);
}

rapidjson::Document Parse(const char* text)
{
    return qvt::test::ParseJson(text);
}

// Everything an event holds: its dynamic kind, base members and its own members (through its JSON form, which
// carries all of them but the propagate flag for some kinds).
void ExpectSameEvent(const CountEvent& expected, const CountEvent& actual)
{
    // On a reference to a polymorphic class typeid gives the dynamic class, so two classes that
    // report the same code would still be told apart.
    EXPECT_EQ(typeid(expected), typeid(actual));
    EXPECT_EQ(expected.GetType(), actual.GetType());
    EXPECT_EQ(expected.GetDelay(), actual.GetDelay());
    EXPECT_EQ(expected.GetPropagate(), actual.GetPropagate());
    EXPECT_EQ(EventJson(expected), EventJson(actual));
}

// One event of every kind with values other than the defaults.
std::vector<std::unique_ptr<CountEvent>> OneOfEachKind()
{
    // The fractions used here, such as 0.125 and 30.5, are exact in binary, so they can be
    // compared with plain equality after a trip through text.
    std::vector<std::unique_ptr<CountEvent>> events;
    events.emplace_back(new CEAngleUpperBody(30.5f, FACING_DOT_REVERSE, 1.0f));
    events.emplace_back(new CEAngleLowerBody(-45.0f, 0.25f));
    events.emplace_back(new CEEquipmentChange(7, 2.0f));
    // The accented letter checks that names survive as UTF-8. The delay comes first in this
    // constructor, unlike in those of the other kinds.
    events.emplace_back(new CEAnimation(1.5f, wxString::FromUTF8("Wave é"), 0.75f, false));
    events.emplace_back(new CEInstrumentPose(POSE_POP, 0.5f, "horn up", false));
    events.emplace_back(new CEMarchingTechnique(MARCH_BICYCLE));
    events.emplace_back(new CEUniformChange("Red Coat", 3.0f));
    events.emplace_back(new CEEquipmentTexture("Snare Line", EQ_TYPE_DRUMSET, 0.125f));
    // Positions 5 and 6 are the marching technique and the uniform change, built above without a
    // propagate argument. Keep the indexes in step if the list is reordered.
    events[5]->SetPropagate(false);
    events[6]->SetPropagate(false);
    return events;
}

// A table with a single texture: id 7 is "Flag A". Other ids read as "None" and other names as id
// 0, which lets the tests tell a lookup that found something from one that did not.
class FakeEquipmentTextures : public qvt::FieldServices {
public:
    int GetEquipmentTextureId(const wxString& name) const override { return name == "Flag A" ? 7 : 0; }
    wxString GetEquipmentTextureName(int id) const override { return id == 7 ? "Flag A" : "None"; }
};

// Installs the fake texture table for one test.
class ScopedEquipmentTextures {
public:
    ScopedEquipmentTextures() : m_previous(qvt::SetFieldServices(&m_fake)) {}
    // Puts back the former services before m_fake is destroyed, since members outlive the
    // destructor's body.
    ~ScopedEquipmentTextures() { qvt::SetFieldServices(m_previous); }

private:
    // Must stay declared before m_previous: members are built in this order, and the initializer
    // of m_previous hands out the address of m_fake.
    FakeEquipmentTextures m_fake;
    qvt::FieldServices* m_previous;
};

std::string SaveEvents(const std::vector<CountEvent*>& events)
{
    std::stringstream stream;
    {
        // The archive is closed by the inner scope before the text is taken, because a Boost
        // archive may still write when it is destroyed.
        qvt::TextOArchive ar(stream);
        ar << events;
    }
    return stream.str();
}

// The loaded events are allocated by the archive and owned by the caller, which passes them to
// DeleteEvents.
std::vector<CountEvent*> LoadEvents(const std::string& text)
{
    std::stringstream stream(text);
    qvt::TextIArchive ar(stream);
    std::vector<CountEvent*> events;
    ar >> events;
    return events;
}

void DeleteEvents(std::vector<CountEvent*>& events)
{
    for (CountEvent* event : events)
        delete event;
    events.clear();
}

// The assert handler is a plain function, so it counts in a global. It simply returns, which lets
// the code after the assertion run on and the test inspect the outcome.
int g_assertions = 0;
void CountAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++g_assertions;
}

} // namespace

TEST(CountEventTest, EveryKindIsMadeByCodeAndByNameWithItsDefaults)
{
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {{1700, "angleUpperBody"}, {1701, "angleLowerBody"},    {1702, "equipmentChange"},
                          {1704, "animationEvent"}, {1705, "equipmentPose"},     {1706, "marchingTechnique"},
                          {1707, "uniformChange"},  {1708, "equipmentTexture"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CountEvent> byCode(CountEvent::CreateDefaultEvent(c.code));
        std::unique_ptr<CountEvent> byName(CountControl::CreateCountEvent(c.name));
        // Stops here on a null result, since the checks below dereference both pointers.
        ASSERT_TRUE(byCode && byName);
        EXPECT_EQ(byCode->GetType(), c.code);
        EXPECT_EQ(byCode->GetTypeName(), c.name);
        EXPECT_EQ(CountEvent::GetCountEventType(c.name), c.code);
        EXPECT_EQ(byCode->GetDelay(), 0.0f);
        EXPECT_TRUE(byCode->GetPropagate());
        ExpectSameEvent(*byCode, *byName);
    }

    // The factory returns a base pointer; release passes its ownership to the typed one. The cast
    // relies on 1704 being the animation's code, as checked in the loop above.
    std::unique_ptr<CEAnimation> animation(static_cast<CEAnimation*>(CountEvent::CreateDefaultEvent(1704).release()));
    EXPECT_EQ(animation->GetFadeInTime(), 0.5f);
    EXPECT_TRUE(animation->GetAnimationName().empty());
    EXPECT_EQ(CEInstrumentPose().GetPoseType(), POSE_ATTENTION);
    EXPECT_EQ(CEMarchingTechnique().GetStyle(), MARCH_STRAIGHT_LEG);
    std::unique_ptr<CEEquipmentTexture> texture(
        static_cast<CEEquipmentTexture*>(CountControl::CreateCountEvent("equipmentTexture").release()));
    EXPECT_TRUE(texture->GetName().empty());
    EXPECT_EQ(texture->GetEqType(), EQ_TYPE_FLAG);
    EXPECT_EQ(CEAngleUpperBody().GetFacingType(), FACING_NONE);
}

TEST(CountEventTest, UnknownTypeNamesAndCodesGiveNoEvent)
{
    qvt::test::LogCapture log;
    // The lookup is case-sensitive: "uniformChange" is a known name, while this spelling gives 0
    // and logs an error.
    EXPECT_EQ(CountEvent::GetCountEventType("UniformChange"), 0);
    EXPECT_TRUE(log.Contains("type Defaulted in GetCountEventType(wxString type=UniformChange) ", wxLOG_Error));
    EXPECT_EQ(CountControl::CreateCountEvent("bogus"), nullptr);
    EXPECT_TRUE(log.Contains("type Defaulted in CreateCountEvent(wxString type=bogus) ", wxLOG_Error));
    // 1703 is a facing code; no kind has it.
    for (int code : {0, 1699, 1703, 1709})
        EXPECT_EQ(CountEvent::CreateDefaultEvent(code), nullptr) << code;
}

TEST(CountEventTest, AssignmentCopiesTheKindsMembersAndKeepsTheType)
{
    for (const auto& source : OneOfEachKind()) {
        SCOPED_TRACE(std::string(source->GetTypeName().utf8_str()));
        // The target starts as the default of the same kind, because assignment between different
        // kinds changes nothing. It works on base references, so the kind's own members are copied
        // only if the call reaches the derived class.
        std::unique_ptr<CountEvent> target(CountEvent::CreateDefaultEvent(source->GetType()));
        *target = *source;
        ExpectSameEvent(*source, *target);

        std::unique_ptr<CountEvent> clone(source->Clone());
        ExpectSameEvent(*source, *clone);
    }
}

TEST(CountEventTest, AssigningAnotherKindChangesNothing)
{
    const wxAssertHandler_t previous = wxSetAssertHandler(CountAssertion);
    // The counter is global and keeps its value between runs, so it is cleared here.
    g_assertions = 0;
    CEAngleLowerBody lower(10.0f, 1.0f);
    CEAngleUpperBody upper(90.0f, FACING_SIDE1, 2.0f);
    // Propagate, delay and angle all differ from those of lower, so a partial copy of any of them
    // would be seen.
    upper.SetPropagate(false);
    CountEvent& asBase = lower;
    asBase = upper;
    // Restored before the expectations, so that an assertion raised by later code reaches the
    // usual handler.
    wxSetAssertHandler(previous);

    EXPECT_EQ(lower.GetType(), CE_TYPE_ANGLE_LOWER_BODY);
    EXPECT_EQ(lower.GetAngle(), 10.0f);
    EXPECT_EQ(lower.GetDelay(), 1.0f);
    EXPECT_TRUE(lower.GetPropagate());
#if wxDEBUG_LEVEL
    // Assertions are compiled out when the debug level is 0, and then there is nothing to count.
    EXPECT_EQ(g_assertions, 1);
#endif
}

TEST(CountEventTest, EqualityComparesBaseMembersOnlyExceptTheNamedEqualities)
{
    // The virtual equality ignores each kind's own members.
    EXPECT_TRUE(CEAngleLowerBody(10.0f, 1.0f) == CEAngleLowerBody(20.0f, 1.0f));
    EXPECT_FALSE(CEAngleLowerBody(10.0f, 1.0f) == CEAngleLowerBody(10.0f, 2.0f));
    // Binding to a const reference keeps the temporary alive to the end of the test. Both events
    // hold the same default delay and propagate flag, so only their type makes them unequal.
    const CountEvent& lower = CEAngleLowerBody();
    const CountEvent& upper = CEAngleUpperBody();
    EXPECT_FALSE(lower == upper);

    // Uniform changes, poses and animations compare their own members too, through their own types.
    CEUniformChange uniform("Blue", 0.0f);
    std::unique_ptr<CEUniformChange> clone(static_cast<CEUniformChange*>(uniform.Clone().release()));
    EXPECT_FALSE(*clone != uniform);
    clone->SetUniform("Gold");
    EXPECT_TRUE(*clone != uniform);
    // The same pair that just compared as different is equal through the base type, because the
    // uniform's name is not looked at there. The static type of the operands decides the answer.
    EXPECT_TRUE(static_cast<const CountEvent&>(*clone) == uniform);

    EXPECT_TRUE(CEInstrumentPose(POSE_PLAYING, 0, "a") != CEInstrumentPose(POSE_PLAYING, 0, "b"));
    EXPECT_TRUE(CEInstrumentPose(POSE_PLAYING, 0, "a") != CEInstrumentPose(POSE_POP, 0, "a"));
    EXPECT_TRUE(CEAnimation(0, "spin", 0.5f) != CEAnimation(0, "spin", 0.6f));
    EXPECT_TRUE(CEAnimation(0, "spin", 0.5f) == CEAnimation(0, "spin", 0.5f));
}

TEST(CountEventTest, JsonFormOfEveryKind)
{
    ScopedEquipmentTextures textures;
    struct Case {
        std::unique_ptr<CountEvent> event;
        const char* json;
    };
    // A delay of 0 is left out, and a delay of 1.0 is written. In these cases only animations and
    // poses carry the propagate flag. Codes without a text, such as facing 99, style 5 or
    // equipment type 4, are written as an empty string, but the unknown pose 1799 becomes
    // "other3". Equipment id 3 has no entry in the fake table and so reads "None".
    Case cases[] = {
        {std::make_unique<CEAngleLowerBody>(45.0f, 0.0f), R"({"angleLowerBody":{"angle":45.0}})"},
        {std::make_unique<CEAngleUpperBody>(30.0f, FACING_DOT, 0.0f),
         R"({"angleUpperBody":{"facingType":"faceDot","angle":30.0}})"},
        {std::make_unique<CEAngleUpperBody>(0.0f, 99, 1.0f),
         R"({"angleUpperBody":{"delay":1.0,"facingType":"","angle":0.0}})"},
        {std::make_unique<CEEquipmentChange>(7, 0.0f), R"({"equipmentChange":{"equipment":"Flag A"}})"},
        {std::make_unique<CEEquipmentChange>(3, 0.0f), R"({"equipmentChange":{"equipment":"None"}})"},
        {std::make_unique<CEAnimation>(2.0f, "wave", 0.25f, true),
         R"({"animationEvent":{"propagate":true,"delay":2.0,"animationName":"wave","fadeInTime":0.25}})"},
        {std::make_unique<CEInstrumentPose>(POSE_PLAYING, 0.0f, "", false),
         R"({"equipmentPose":{"propagate":false,"poseType":"playing","animationName":""}})"},
        {std::make_unique<CEInstrumentPose>(1799, 0.0f, "x", true),
         R"({"equipmentPose":{"propagate":true,"poseType":"other3","animationName":"x"}})"},
        {std::make_unique<CEMarchingTechnique>(MARCH_CRAB), R"({"marchingTechnique":{"style":"crab"}})"},
        {std::make_unique<CEMarchingTechnique>(5), R"({"marchingTechnique":{"style":""}})"},
        {std::make_unique<CEUniformChange>("Red Coat", 0.5f), R"({"uniformChange":{"delay":0.5,"uniform":"Red Coat"}})"},
        {std::make_unique<CEEquipmentTexture>("Snare", EQ_TYPE_DRUMSET, 0.0f),
         R"({"equipmentTexture":{"eqType":"drumset","name":"Snare"}})"},
        {std::make_unique<CEEquipmentTexture>("Odd", 4, 0.0f), R"({"equipmentTexture":{"eqType":"","name":"Odd"}})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventJson(*c.event), c.json);
}

TEST(CountEventTest, EveryKindRoundTripsThroughJson)
{
    // The equipment change needs the table in both directions: id 7 is written as "Flag A", and
    // that name is read back as 7.
    ScopedEquipmentTextures textures;
    for (const auto& source : OneOfEachKind()) {
        SCOPED_TRACE(std::string(source->GetTypeName().utf8_str()));
        rapidjson::Document doc(rapidjson::kObjectType);
        source->EmitJsonRapid(doc, doc.GetAllocator());
        // Reading into a default event shows up any member that the JSON failed to carry, since
        // the source's values differ from the defaults.
        std::unique_ptr<CountEvent> read(CountEvent::CreateDefaultEvent(source->GetType()));
        // The kinds that do not write their propagate flag read back the default (on).
        read->SetPropagate(source->GetPropagate());
        read->ImportJsonRapid(doc);
        ExpectSameEvent(*source, *read);
    }
}

TEST(CountEventTest, JsonReadingKeepsWhatIsMissingOrMistyped)
{
    ScopedEquipmentTextures textures;
    {
        // A pose object without a pose text becomes the named-animation pose.
        CEInstrumentPose pose(POSE_PLAYING, 0.0f, "old");
        pose.ImportJsonRapid(Parse(R"({"equipmentPose":{"animationName":"twirl"}})"));
        EXPECT_EQ(pose.GetPoseType(), POSE_OTHER3);
        EXPECT_EQ(pose.GetAnimationName(), "twirl");
    }
    {
        CEMarchingTechnique march(MARCH_CRAB);
        // This misspelt text is accepted on reading as the straight-leg style, yet writing uses
        // the correct spelling. "Crab" with a capital is not matched and leaves the style as it
        // was.
        march.ImportJsonRapid(Parse(R"({"marchingTechnique":{"style":"sraightLeg"}})"));
        EXPECT_EQ(march.GetStyle(), MARCH_STRAIGHT_LEG);
        EXPECT_EQ(EventJson(march), R"({"marchingTechnique":{"style":"straightLeg"}})");
        march.ImportJsonRapid(Parse(R"({"marchingTechnique":{"style":"Crab"}})"));
        EXPECT_EQ(march.GetStyle(), MARCH_STRAIGHT_LEG);
    }
    {
        CEAngleUpperBody upper(10.0f, FACING_SIDE2, 0.0f);
        // The facing text is not matched, so the old facing stays, while the angle beside it is
        // still taken: each member is read on its own. The integer 7 is accepted for a float.
        upper.ImportJsonRapid(Parse(R"({"angleUpperBody":{"facingType":"Side1","angle":7}})"));
        EXPECT_EQ(upper.GetFacingType(), FACING_SIDE2);
        EXPECT_EQ(upper.GetAngle(), 7.0f);
    }
    {
        // Another event's member is not this event's.
        CEAngleLowerBody lower(10.0f, 1.0f);
        lower.ImportJsonRapid(Parse(R"({"angleUpperBody":{"angle":80},"angleLowerBody":5})"));
        EXPECT_EQ(lower.GetAngle(), 10.0f);
        // Values of the wrong JSON type are not converted: the string "90", the string "2" and the
        // number 0 leave angle 10, delay 1 and propagate on.
        lower.ImportJsonRapid(Parse(R"({"angleLowerBody":{"angle":"90","delay":"2","propagate":0}})"));
        EXPECT_EQ(lower.GetAngle(), 10.0f);
        EXPECT_EQ(lower.GetDelay(), 1.0f);
        EXPECT_TRUE(lower.GetPropagate());
        lower.ImportJsonRapid(Parse(R"({"angleLowerBody":{"angle":12.5,"delay":3,"propagate":false}})"));
        EXPECT_EQ(lower.GetAngle(), 12.5f);
        EXPECT_EQ(lower.GetDelay(), 3.0f);
        EXPECT_FALSE(lower.GetPropagate());
    }
    {
        CEEquipmentTexture texture("Snare", EQ_TYPE_DRUMSET, 0.0f);
        // An unknown equipment type falls back to the flag, unlike an unknown style or facing,
        // which keeps the old value. The missing name stays "Snare".
        texture.ImportJsonRapid(Parse(R"({"equipmentTexture":{"eqType":"banner"}})"));
        EXPECT_EQ(texture.GetEqType(), EQ_TYPE_FLAG);
        EXPECT_EQ(texture.GetName(), "Snare");
    }
    {
        CEEquipmentChange change(3, 0.0f);
        change.ImportJsonRapid(Parse(R"({"equipmentChange":{"equipment":"Flag A"}})"));
        EXPECT_EQ(change.GetEquipmentId(), 7);
        // A name that the table does not know is not ignored: the lookup's 0 replaces the 7 read
        // before.
        change.ImportJsonRapid(Parse(R"({"equipmentChange":{"equipment":"Unknown"}})"));
        EXPECT_EQ(change.GetEquipmentId(), 0);
    }
}

TEST(CountEventTest, EveryKindRoundTripsThroughAnArchiveUnderItsClassName)
{
    auto events = OneOfEachKind();
    std::vector<CountEvent*> pointers;
    for (const auto& event : events)
        pointers.push_back(event.get());
    // Saved through base pointers, so the archive must name each class. A text archive writes a
    // string as its length and then its characters, hence "11 CEAnimation". Renaming a class in
    // the archive would leave existing files unreadable.
    const std::string text = SaveEvents(pointers);
    for (const char* name : {"16 CEAngleUpperBody", "16 CEAngleLowerBody", "17 CEEquipmentChange", "11 CEAnimation",
                             "16 CEInstrumentPose", "19 CEMarchingTechnique", "15 CEUniformChange",
                             "18 CEEquipmentTexture"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    std::vector<CountEvent*> read = LoadEvents(text);
    // Keeps the loop below from indexing past the end of the source list.
    ASSERT_EQ(read.size(), events.size());
    for (size_t i = 0; i < read.size(); ++i)
        ExpectSameEvent(*events[i], *read[i]);
    DeleteEvents(read);
}

TEST(CountEventTest, InstrumentPoseOfOlderClassVersionsLoads)
{
    // Hand-made archives of one pose in a pointer list. Version 0 kept a float after the pose that is the delay
    // unless the base (of a later version) brings its own; version 1 kept neither that float nor the name.
    struct Case {
        const char* archive;
        int pose;
        float delay;
        bool propagate;
    };
    // The number before the line break is the pose's class version, and the one just before 1705
    // is the base's. In the first case base version 0 stores only the type, so the delay is the
    // 1.5 after pose 1711. In the second, base version 2 brings 2.5 and a propagate flag of 0, and
    // its 2.5 wins over the 1.5. In the third, base version 1 brings the delay 3 but no flag, so
    // propagate stays on.
    const Case cases[] = {
        {"22 serialization::archive 20 0 0 1 0 1 16 CEInstrumentPose 1 0\n0 1711 1.5 0 0 1705", 1711, 1.5f, true},
        {"22 serialization::archive 20 0 0 1 0 1 16 CEInstrumentPose 1 0\n0 1711 1.5 0 2 1705 2.5 0", 1711, 2.5f,
         false},
        {"22 serialization::archive 20 0 0 1 0 1 16 CEInstrumentPose 1 1\n0 1712 0 1 1705 3", 1712, 3.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        std::vector<CountEvent*> read = LoadEvents(c.archive);
        ASSERT_EQ(read.size(), 1u);
        // The cast checks that the class name in the text produced a real pose and not just an
        // event with its code.
        auto* pose = dynamic_cast<CEInstrumentPose*>(read[0]);
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->GetPoseType(), c.pose);
        EXPECT_EQ(pose->GetDelay(), c.delay);
        EXPECT_EQ(pose->GetPropagate(), c.propagate);
        EXPECT_TRUE(pose->GetAnimationName().empty());
        DeleteEvents(read);
    }
}

TEST(CountEventTest, NewerClassVersionsAreRefused)
{
    // The versions that are too new are the pose's own 3, then the base's 3 under a pose of
    // version 2, then the lower-body angle's 1. A base class must be refused just as a kind is.
    const char* archives[] = {
        "22 serialization::archive 20 0 0 1 0 1 16 CEInstrumentPose 1 3\n0 1711 4 spin 0 2 1705 1.5 0",
        "22 serialization::archive 20 0 0 1 0 1 16 CEInstrumentPose 1 2\n0 1711 4 spin 0 3 1705 1.5 0",
        "22 serialization::archive 20 0 0 1 0 1 16 CEAngleLowerBody 1 1\n0 4.5 0 2 1701 0 1",
    };
    for (const char* archive : archives) {
        // Caught by hand because the exception's code matters too: damaged text also throws an
        // archive_exception, but with another code.
        try {
            std::vector<CountEvent*> read = LoadEvents(archive);
            DeleteEvents(read);
            ADD_FAILURE() << "loaded " << archive;
        } catch (const boost::archive::archive_exception& e) {
            EXPECT_EQ(e.code, boost::archive::archive_exception::unsupported_class_version) << archive;
        }
    }
}

TEST(CountEventTest, AStoredTypeThatDisagreesWithTheKindIsNotTakenOver)
{
    qvt::test::LogCapture log;
    // A lower-body angle whose base claims the upper-body code.
    std::vector<CountEvent*> read =
        LoadEvents("22 serialization::archive 20 0 0 1 0 1 16 CEAngleLowerBody 1 0\n0 4.5 0 2 1700 0 1");
    ASSERT_EQ(read.size(), 1u);
    // The type follows from the class that was loaded, so the stored 1700 is dropped with a
    // warning. Taking it over would mislead code that casts an event by its type code.
    EXPECT_EQ(read[0]->GetType(), CE_TYPE_ANGLE_LOWER_BODY);
    EXPECT_TRUE(log.Contains("does not match", wxLOG_Warning));
    DeleteEvents(read);
}

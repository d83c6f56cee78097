/*
 * Checks the map from counts to events that a CountControl keeps: finding, adding, replacing and
 * removing events, copying between controls, and the JSON and archive forms. The helpers at the
 * top turn a control into plain values, a list of counts, a list of event types or a text, so that
 * most checks compare whole states. A new control begins with one empty entry at count 0, which is
 * why a 0 turns up in many expected lists. The last tests follow that entry by its address:
 * controls share one object for it until one of them asks to write to it, and a control left with
 * nothing else shares it again.
 */
#include "foundation/BoostArchive.h"
#include "foundation/SetMemory.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "support/JsonText.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ControlJson(const CountControl& control)
{
    return qvt::test::EmitJsonText(control);
}

// Lists the counts that have an entry, in the order of the map; the tests expect them ascending
// whatever order they were added in.
std::vector<int> Counts(const CountControl& control)
{
    std::vector<int> counts;
    for (const auto& entry : control.GetCountObjects()) {
        // The key and the count stored in the object must agree, also after an entry was shifted.
        // EXPECT is used because ASSERT can't return from a function that gives back a value.
        EXPECT_EQ(entry.first, entry.second->GetCount());
        counts.push_back(entry.first);
    }
    return counts;
}

// Lists the event types in the order the entry holds them: 1700 is the upper-body angle, 1701 the
// lower-body angle, 1702 equipment, 1706 marching technique and 1707 uniform. A count without an
// entry and an entry without events both give an empty list.
std::vector<int> TypesAt(const CountControl& control, short count)
{
    std::vector<int> types;
    if (const CountObject* object = control.GetCountObject(count))
        for (const CountEvent::Ptr& event : object->GetEvents())
            types.push_back(event->GetType());
    return types;
}

std::string Save(const CountControl& control)
{
    // The archive closes before the stream is read, so that whatever it writes on closing is in
    // the text too.
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        ar << control;
    }
    return stream.str();
}

void Load(const std::string& text, CountControl& control)
{
    // An archive exception passes through to the caller, and the tests of damaged texts catch it
    // there.
    std::stringstream stream(text);
    qvt::TextIArchive ar(stream);
    ar >> control;
}

// A tally that records which groups the current performer was added to.
class FakeTally : public PerformanceEventTallySink {
public:
    explicit FakeTally(bool hasCurrent) : m_hasCurrent(hasCurrent) {}
    bool HasCurrentPerformer() const override { return m_hasCurrent; }
    void AddCurrentPerformerToGroup(const wxString& name) override { groups.insert(name.ToStdString()); }
    // Kept sorted, so it can be compared with a literal set whatever order the groups come in.
    std::set<std::string> groups;

private:
    bool m_hasCurrent;
};

} // namespace

TEST(CountControlTest, ANewControlHoldsOneEmptyEntryAtCountZeroAndWritesNoJson)
{
    CountControl control;
    EXPECT_EQ(Counts(control), std::vector<int>{0});
    EXPECT_FALSE(control.GetCountObject(0)->HasEvents());
    // Entries without events are left out of the JSON, so the start at count 0 doesn't show.
    EXPECT_EQ(ControlJson(control), "[]");
    EXPECT_EQ(control.GetLastCount(), 0);
    control.ClearAll();
    // With no entry left the last count is -1, which tells an empty control from one whose only
    // entry is at 0.
    EXPECT_EQ(control.GetLastCount(), -1);
    EXPECT_EQ(control.GetCountObjectAtOrBefore(5), nullptr);
}

TEST(CountControlTest, AtOrBeforeLookupsReadOnlyTheOneEntryFound)
{
    CountControl control;
    control.AddEvent(0, std::make_unique<CEAngleUpperBody>(15.0f));
    control.AddEvent(0, std::make_unique<CEAngleLowerBody>(5.0f));
    control.SetEquipmentChange(0, 3);
    control.AddEvent(8, std::make_unique<CEAngleUpperBody>(30.0f));
    control.AddEvent(8, std::make_unique<CEMarchingTechnique>(MARCH_CRAB));

    struct Case {
        short count;
        float upper, lower;
        int equipment;
        bool hasUpperEvent;
    };
    // At 8 and after, the entry at 8 holds no lower-body or equipment event, so those read 0 even though
    // count 0 has them.
    const Case cases[] = {{0, 15, 5, 3, true}, {5, 15, 5, 3, true}, {8, 30, 0, 0, true}, {12, 30, 0, 0, true}};
    // A lookup picks the nearest entry at or before the count and reads only that one. Count 5
    // falls back to the entry at 0 and gives 15, 5 and 3; count 12 falls back to 8 and gives 30, 0
    // and 0, without going on to 0 for the missing kinds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(control.GetUpperBodyAngle(c.count), c.upper);
        EXPECT_EQ(control.GetLowerBodyAngle(c.count), c.lower);
        EXPECT_EQ(control.GetEquipment(c.count), c.equipment);
        EXPECT_EQ(control.GetEvent(c.count, CE_TYPE_ANGLE_UPPER_BODY) != nullptr, c.hasUpperEvent);
    }
    EXPECT_EQ(control.GetEvent(10, CE_TYPE_ANGLE_LOWER_BODY), nullptr);

    // Entries only at 4 and 8: nothing at or before 2.
    CountControl later;
    // The start has to go first: the empty entry at 0 would otherwise be the one found for count
    // 2.
    later.RemoveCount(0);
    later.AddEvent(4, std::make_unique<CEAngleUpperBody>(45.0f));
    later.AddEvent(8, std::make_unique<CEAngleUpperBody>(60.0f));
    EXPECT_EQ(later.GetUpperBodyAngle(2), 0.0f);
    EXPECT_EQ(later.GetCountObjectAtOrBefore(2), nullptr);
    EXPECT_EQ(later.GetCountObjectAtOrBefore(7)->GetCount(), 4);
    EXPECT_EQ(later.GetCountObjectAtOrBefore(100)->GetCount(), 8);
    // A count before the first entry, negative ones included, reads as angle 0.
    EXPECT_EQ(later.GetUpperBodyAngle(-3), 0.0f);
}

TEST(CountControlTest, EarlierAndLaterEventsOfAType)
{
    CountControl control;
    control.AddEvent(0, std::make_unique<CEUniformChange>("A"));
    control.AddEvent(4, std::make_unique<CEAngleLowerBody>(10.0f));
    control.AddEvent(8, std::make_unique<CEUniformChange>("B"));

    // Starts at a value that no search here can give, so a result left unwritten would show.
    short found = -5;
    // A limit of -1 searches from the end. Other limits are exclusive: from 8 the event at 8 is
    // passed over and 0 is found, while from 9 it is found.
    EXPECT_TRUE(control.FindPreviousEvent(CE_TYPE_UNIFORM_CHANGE, -1, found));
    EXPECT_EQ(found, 8);
    EXPECT_TRUE(control.FindPreviousEvent(CE_TYPE_UNIFORM_CHANGE, 8, found));
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(control.FindPreviousEvent(CE_TYPE_UNIFORM_CHANGE, 9, found));
    EXPECT_EQ(found, 8);
    EXPECT_FALSE(control.FindPreviousEvent(CE_TYPE_UNIFORM_CHANGE, 0, found));
    EXPECT_FALSE(control.FindPreviousEvent(CE_TYPE_ANGLE_UPPER_BODY, -1, found));

    // Strictly after: an event at the count asked for doesn't count, so 8 gives false although a
    // uniform change stands there.
    EXPECT_TRUE(control.HasEventAfter(CE_TYPE_UNIFORM_CHANGE, 4));
    EXPECT_FALSE(control.HasEventAfter(CE_TYPE_UNIFORM_CHANGE, 8));
    EXPECT_FALSE(control.HasEventAfter(CE_TYPE_ANGLE_LOWER_BODY, 4));
    EXPECT_TRUE(control.HasEvent(CE_TYPE_ANGLE_LOWER_BODY, 4));
    // HasEvent looks at the exact count only, unlike the angle lookups, which would fall back from
    // 5 to 4.
    EXPECT_FALSE(control.HasEvent(CE_TYPE_ANGLE_LOWER_BODY, 5));
    EXPECT_EQ(control.GetLastCount(), 8);
}

TEST(CountControlTest, AddingAKindTwiceReplacesItInPlace)
{
    CountControl control;
    control.AddEvent(4, std::make_unique<CEAngleLowerBody>(1.0f));
    control.AddEvent(4, std::make_unique<CEMarchingTechnique>(MARCH_STRAIGHT_LEG));
    control.AddEvent(4, std::make_unique<CEAngleUpperBody>(2.0f));
    control.AddEvent(4, std::make_unique<CEMarchingTechnique>(MARCH_CRAB));
    // The second marching technique takes the place of the first, between the two angles, instead
    // of going to the end; an entry holds one event of a kind.
    EXPECT_EQ(TypesAt(control, 4), (std::vector<int>{1701, 1706, 1700}));
    EXPECT_EQ(static_cast<CEMarchingTechnique*>(control.GetEvent(4, 1706))->GetStyle(), MARCH_CRAB);

    control.SetEquipmentChange(4, 9);
    // The same rule holds for the equipment setter: the second call changes 9 to 11 and adds no
    // fifth event.
    control.SetEquipmentChange(4, 11);
    EXPECT_EQ(TypesAt(control, 4), (std::vector<int>{1701, 1706, 1700, 1702}));
    EXPECT_EQ(control.GetEquipment(4), 11);
}

TEST(CountControlTest, RemovingEventsDropsEntriesLeftEmpty)
{
    CountControl control;
    control.AddEvent(0, std::make_unique<CEAngleLowerBody>(1.0f));
    control.AddEvent(4, std::make_unique<CEAngleLowerBody>(2.0f));
    control.AddEvent(4, std::make_unique<CEAngleUpperBody>(3.0f));
    // Makes an entry with no events, to tell one that was empty all along from one that a removal
    // empties.
    control.GetOrCreateCountObject(6);
    control.AddEvent(8, std::make_unique<CEAngleLowerBody>(4.0f));

    control.RemoveEvent(CE_TYPE_ANGLE_LOWER_BODY, 0);
    // Taking the only event at 0 took the entry with it; the start gets no special treatment.
    EXPECT_EQ(control.GetCountObjectAtOrBefore(0), nullptr);
    control.RemoveEvent(CE_TYPE_ANGLE_LOWER_BODY, 5); // no entry: nothing
    EXPECT_EQ(Counts(control), (std::vector<int>{4, 6, 8}));

    // Entries emptied by the removal go; an entry that was empty before stays.
    control.RemoveEventsOfType(CE_TYPE_ANGLE_LOWER_BODY);
    // The entry at 8 lost its last event and is gone, and 4 stays for its upper-body angle.
    EXPECT_EQ(Counts(control), (std::vector<int>{4, 6}));
    EXPECT_EQ(TypesAt(control, 4), std::vector<int>{1700});

    control.RemoveCount(4);
    EXPECT_EQ(Counts(control), std::vector<int>{6});
}

TEST(CountControlTest, CopyRangeReplacesTheRangeWithTheSourcesEntries)
{
    CountControl source;
    // Added in falling order, and 20 lies outside the range copied below.
    source.AddEvent(20, std::make_unique<CEAngleLowerBody>(20.0f));
    source.AddEvent(12, std::make_unique<CEAngleLowerBody>(12.0f));

    CountControl target;
    target.AddEvent(0, std::make_unique<CEUniformChange>("mine"));
    target.AddEvent(8, std::make_unique<CEAngleLowerBody>(8.0f));
    target.AddEvent(16, std::make_unique<CEAngleLowerBody>(16.0f));
    target.AddEvent(24, std::make_unique<CEAngleLowerBody>(24.0f));

    // Both ends belong to the range: the target's entries at 0, 8 and 16 go, and the source's at 0
    // and 12 come in. The source's 20 and the target's 24 lie outside and are left alone.
    target.CopyRange(0, 16, source);
    EXPECT_EQ(Counts(target), (std::vector<int>{0, 12, 24}));
    // The source's empty start replaced the uniform change, so an empty entry is copied like any
    // other.
    EXPECT_FALSE(target.GetCountObject(0)->HasEvents());
    EXPECT_EQ(target.GetLowerBodyAngle(12), 12.0f);
    EXPECT_EQ(target.GetLowerBodyAngle(24), 24.0f);

    // The copies are the target's own.
    source.RemoveCount(12);
    EXPECT_EQ(target.GetLowerBodyAngle(12), 12.0f);

    // Onto itself it changes nothing.
    target.CopyRange(0, 30, target);
    // Source and target are one object here, so clearing the range before reading it would lose
    // all three entries.
    EXPECT_EQ(Counts(target), (std::vector<int>{0, 12, 24}));
}

TEST(CountControlTest, AppendFromShiftsTheSourcesEntries)
{
    CountControl source;
    source.AddEvent(4, std::make_unique<CEAngleLowerBody>(4.0f));
    source.AddEvent(0, std::make_unique<CEAngleLowerBody>(1.0f));

    CountControl target;
    target.AddEvent(32, std::make_unique<CEUniformChange>("replaced"));
    target.AddEvent(40, std::make_unique<CEUniformChange>("kept"));
    // With an offset of 32 the source's entries at 0 and 4 land on 32 and 36. An entry already
    // there is replaced as a whole, and the one at 40, beyond the last appended count, stays.
    target.AppendFrom(source, 32);
    EXPECT_EQ(Counts(target), (std::vector<int>{0, 32, 36, 40}));
    EXPECT_EQ(TypesAt(target, 32), std::vector<int>{1701});
    EXPECT_EQ(target.GetLowerBodyAngle(36), 4.0f);
    EXPECT_EQ(Counts(source), (std::vector<int>{0, 4}));

    // Appending a control to itself does nothing; otherwise entries would turn up at 100, 132, 136
    // and 140.
    target.AppendFrom(target, 100);
    EXPECT_EQ(Counts(target), (std::vector<int>{0, 32, 36, 40}));
}

TEST(CountControlTest, CopiesAreDeep)
{
    CountControl source;
    source.AddEvent(4, std::make_unique<CEAngleLowerBody>(4.0f));
    CountControl copy(source);
    CountControl assigned;
    assigned.AddEvent(9, std::make_unique<CEAngleLowerBody>(9.0f));
    assigned = source;
    // Changes the event inside the source without replacing it; a copy that shared the event would
    // read 99 as well.
    static_cast<CEAngleLowerBody*>(source.GetEvent(4, 1701))->SetAngle(99.0f);

    for (const CountControl* control : {&copy, &assigned}) {
        // The assigned control had an entry at 9 before; assignment replaces the list and doesn't
        // merge into it.
        EXPECT_EQ(Counts(*control), (std::vector<int>{0, 4}));
        EXPECT_EQ(control->GetLowerBodyAngle(4), 4.0f);
    }
    // Must not clear the list before reading from it, as both sides are the same control.
    assigned = assigned;
    EXPECT_EQ(Counts(assigned), (std::vector<int>{0, 4}));
}

TEST(CountControlTest, JsonFormRoundTripsAndReadingAdds)
{
    CountControl control;
    control.AddEvent(8, std::make_unique<CEAngleLowerBody>(90.0f));
    control.AddEvent(8, std::make_unique<CEUniformChange>("Gold", 1.0f));
    control.AddEvent(2, std::make_unique<CEMarchingTechnique>(MARCH_CRAB));
    const std::string json = ControlJson(control);
    // Counts come out in ascending order although 8 was added first, while the events of one count
    // keep the order they were added in.
    EXPECT_EQ(json, R"([{"count":2,"events":[{"marchingTechnique":{"style":"crab"}}]},)"
                    R"({"count":8,"events":[{"angleLowerBody":{"angle":90.0}},)"
                    R"({"uniformChange":{"delay":1.0,"uniform":"Gold"}}]}])");

    rapidjson::Document doc;
    doc.Parse(json.c_str());
    CountControl read;
    read.ImportJsonRapid(doc);
    EXPECT_EQ(ControlJson(read), json);
    // Reading adds to what is there: 2 and 8 come from the text, and 0 is the start that the new
    // control already had.
    EXPECT_EQ(Counts(read), (std::vector<int>{0, 2, 8}));
}

TEST(CountControlTest, JsonReadingTakesEveryKindNamedAndSkipsWhatDoesNotFit)
{
    rapidjson::Document doc;
    // Only the first element makes an entry. In it 45 replaces 90, while the bare 7 and the
    // uniform change given as a string are skipped. The others fail for a count that is a string,
    // beyond the range of a short or absent, for events that are absent or not an array, or for
    // not being an object.
    doc.Parse(R"([
        {"count": 4, "events": [{"angleLowerBody": {"angle": 90}, "marchingTechnique": {"style": "crab"}},
                                {"angleLowerBody": {"angle": 45}}, 7, {"uniformChange": "Gold"}]},
        {"count": "5", "events": [{"angleLowerBody": {"angle": 1}}]},
        {"count": 70000, "events": [{"angleLowerBody": {"angle": 1}}]},
        {"events": [{"angleLowerBody": {"angle": 1}}]},
        {"count": 6},
        {"count": 7, "events": {"angleLowerBody": {"angle": 1}}},
        "junk"
    ])");
    ASSERT_FALSE(doc.HasParseError());
    CountControl control;
    control.AddEvent(0, std::make_unique<CEUniformChange>("kept"));
    control.ImportJsonRapid(doc);
    EXPECT_EQ(Counts(control), (std::vector<int>{0, 4}));
    // The kinds of one element are added in the reader's order; a later element's kind replaces in place.
    EXPECT_EQ(TypesAt(control, 4), (std::vector<int>{1706, 1701}));
    EXPECT_EQ(control.GetLowerBodyAngle(4), 45.0f);
    EXPECT_EQ(TypesAt(control, 0), std::vector<int>{1707});

    rapidjson::Document notArray;
    notArray.Parse(R"({"count": 4})");
    // A document whose root is not an array is ignored, and what the control held stays.
    control.ImportJsonRapid(notArray);
    EXPECT_EQ(Counts(control), (std::vector<int>{0, 4}));
}

TEST(CountControlTest, ArchiveRoundTripKeepsEntriesAndEvents)
{
    CountControl control;
    control.AddEvent(0, std::make_unique<CEAngleLowerBody>(45.0f));
    control.AddEvent(0, std::make_unique<CEUniformChange>(wxString::FromUTF8("Café"), 2.0f));
    // An empty entry away from 0. The archive keeps it, unlike the JSON, so the counts are
    // compared apart from the JSON below.
    control.GetOrCreateCountObject(3);
    control.AddEvent(8, std::make_unique<CEMarchingTechnique>(MARCH_BICYCLE));
    control.AddEvent(8, std::make_unique<CEAngleLowerBody>(90.0f));
    const std::string text = Save(control);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix. The 1 near its end is the class version, which the tests below set to 0 and 2.
    EXPECT_EQ(text.rfind("22 serialization::archive 20 0 1 ", 0), 0u) << text;

    CountControl read;
    // Has to be gone after loading: an archive replaces the contents, where JSON adds to them.
    read.AddEvent(5, std::make_unique<CEAngleLowerBody>(5.0f));
    Load(text, read);
    EXPECT_EQ(Counts(read), (std::vector<int>{0, 3, 8}));
    EXPECT_EQ(ControlJson(read), ControlJson(control));
    EXPECT_EQ(static_cast<CEUniformChange*>(read.GetEvent(0, 1707))->GetUniform(), wxString::FromUTF8("Café"));
    EXPECT_EQ(TypesAt(read, 8), (std::vector<int>{1706, 1701}));
}

TEST(CountControlTest, ArchiveOfClassVersionZeroHoldsAListOfObjects)
{
    // Version 0: a list of count objects (counts 4, 0, 4); the later object of count 4 takes the entry.
    const std::string text = "22 serialization::archive 20 0 0 0 0 3 0 2 1 0\n"
                             "0 4 0 0 1 0 4 16 CEAngleLowerBody 1 0\n"
                             "1 1.0e+01 0 2 1701 0 1 2\n"
                             "2 0 0 0 2\n"
                             "3 4 1 0 4\n"
                             "4 2.0e+01 1701 0 1";
    CountControl read;
    Load(text, read);
    EXPECT_EQ(Counts(read), (std::vector<int>{0, 4}));
    EXPECT_FALSE(read.GetCountObject(0)->HasEvents());
    // The first object of count 4 carries the angle 10 and the last one 20, so 20 shows that the
    // later one won.
    EXPECT_EQ(read.GetLowerBodyAngle(4), 20.0f);
}

TEST(CountControlTest, ArchiveOfANewerClassVersionIsRefused)
{
    CountControl read;
    try {
        Load("22 serialization::archive 20 0 2 0 0 0 0", read);
        // Without this a load that throws nothing would pass the test unnoticed.
        ADD_FAILURE() << "loaded";
    } catch (const boost::archive::archive_exception& e) {
        EXPECT_EQ(e.code, boost::archive::archive_exception::unsupported_class_version);
    }
}

TEST(CountControlTest, TallyAddsThePerformerOncePerEventType)
{
    CountControl control;
    control.AddEvent(4, std::make_unique<CEAngleLowerBody>(1.0f));
    control.AddEvent(4, std::make_unique<CEUniformChange>("A"));
    control.GetOrCreateCountObject(6);

    FakeTally tally(true);
    // The result tells whether anyone was added: it takes both a current performer and events at
    // exactly this count, and the three calls below each lack one of these.
    EXPECT_TRUE(control.GetPerformanceEventTally(4, tally));
    EXPECT_EQ(tally.groups, (std::set<std::string>{"angleLowerBody", "uniformChange"}));

    FakeTally other(true);
    EXPECT_FALSE(control.GetPerformanceEventTally(6, other)); // entry without events
    EXPECT_FALSE(control.GetPerformanceEventTally(5, other)); // no entry
    FakeTally noPerformer(false);
    EXPECT_FALSE(control.GetPerformanceEventTally(4, noPerformer));
    EXPECT_TRUE(other.groups.empty() && noPerformer.groups.empty());
}

TEST(CountControlTest, ReplayingACountOutsidePlaybackAppliesEveryEventAtOnce)
{
    CountControl control;
    control.AddEvent(4, std::make_unique<CEAngleLowerBody>(30.0f, 2.0f));
    control.AddEvent(4, std::make_unique<CEUniformChange>("Gold", 2.0f));
    CountEventState state;
    control.GetCurrentStatus(3, state, false); // no entry: nothing
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 0.0f);
    // Both events carry a delay of 2 counts. With playback off they take effect at once; the delay
    // is still readable in the state, but no event is left waiting.
    control.GetCurrentStatus(4, state, false);
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 30.0f);
    EXPECT_EQ(state.GetAngleLowerBody()->GetDelay(), 2.0f);
    EXPECT_EQ(state.GetUniformChange()->GetUniform(), "Gold");
    EXPECT_EQ(state.GetPendingDelayedEventCount(), 0);
}

TEST(CountControlTest, ArchiveNamingAnObjectUnderTwoCountsIsRefusedAndOwnsEachObjectOnce)
{
    // Events at counts 4 and 6 in either class version; the damaged forms name an object read before (the event,
    // or the whole count object of count 4) again under count 6, as a damaged drill can.
    const std::string version0 = "22 serialization::archive 20 0 0 0 0 2 0 2 1 0\n"
                                 "0 4 0 0 1 0 4 16 CEAngleLowerBody 1 0\n"
                                 "1 1.0e+01 0 2 1701 0 1 2\n";
    const std::string version1 = "22 serialization::archive 20 0 1 0 0 2 0 0 0 4 3 1 0\n"
                                 "0 4 0 0 1 0 5 16 CEAngleLowerBody 1 0\n"
                                 "1 1.0e+01 0 2 1701 0 1 6 3\n";
    struct Case {
        const char* name;
        std::string text;
        bool whole;
    };
    // The damaged forms end in a reference back instead of a new object: 1 names the event read
    // under count 4, and 0 the count object itself. The two forms marked whole have the same start
    // and a proper second object, which shows that the start alone isn't what gets refused.
    const Case cases[] = {
        {"version 0", version0 + "2 6 1 0 4\n3 2.0e+01 1701 0 1", true},
        {"version 0, one event twice", version0 + "2 6 1 0 4\n1", false},
        {"version 1", version1 + "2 6 1 0 5\n3 2.0e+01 1701 0 1", true},
        {"version 1, one event twice", version1 + "2 6 1 0 5\n1", false},
        {"version 1, one count object twice", version1 + "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountControl read;
        // Tells replaced from kept: count 2 must be missing after a good load and after a refused
        // one.
        read.AddEvent(2, std::make_unique<CEAngleLowerBody>(5.0f));
        if (c.whole) {
            Load(c.text, read);
            EXPECT_EQ(Counts(read), (std::vector<int>{4, 6}));
            EXPECT_EQ(read.GetLowerBodyAngle(6), 20.0f);
            continue;
        }
        // Let through, such a text would leave counts 4 and 6 owning the same event, and both
        // would delete it.
        try {
            Load(c.text, read);
            ADD_FAILURE() << "loaded";
        } catch (const boost::archive::archive_exception& e) {
            EXPECT_EQ(e.code, boost::archive::archive_exception::invalid_class_name);  // an object read twice
        }
        // What was read before the damage is dropped, and the control stays usable; the sanitizer build finds a
        // double delete or a leak here.
        EXPECT_EQ(Counts(read), std::vector<int>{});
        // Uses the very count at which the reading broke off, which must take a new event like any
        // unused one.
        read.AddEvent(6, std::make_unique<CEAngleLowerBody>(30.0f));
        EXPECT_EQ(read.GetLowerBodyAngle(6), 30.0f);
    }
}

TEST(CountControlTest, ArchiveStatingMoreEntriesThanCountsIsRefusedBeforeReadingThem)
{
    // 70,000 absent entries fit in the file but not in a set's counts; billions fit in neither.
    std::string manyAbsent = "22 serialization::archive 20 0 1 0 0 70000 0 0 0";
    // Writes out every absent entry, so the text doesn't simply end too early: 70,000 is more than
    // the 65,536 values a short can tell apart. With 3,000,000,000 and nothing behind it, a reader
    // that made room first would ask for gigabytes.
    for (int i = 0; i < 70000; ++i)
        manyAbsent += " 0 -1";
    for (const std::string& text : {manyAbsent, std::string("22 serialization::archive 20 0 1 0 0 3000000000 0"),
                                    std::string("22 serialization::archive 20 0 0 0 0 3000000000 0")}) {
        CountControl read;
        // The first text is over 350,000 characters long, so a failure prints only its beginning.
        EXPECT_THROW(Load(text, read), boost::archive::archive_exception) << text.substr(0, 60);
        // A refused load leaves no entry at all, not even the start at 0.
        EXPECT_EQ(Counts(read), std::vector<int>{});
    }
}

TEST(CountControlTest, NewControlsShareTheEmptyStartUntilItIsHandedOutForWriting)
{
    // Holds the shared start for the whole test: it goes with the last control that shares it.
    const CountControl keeper;
    CountControl first;
    CountControl second;
    // FindCountObject only reads and leaves the sharing as it is. GetCountObject on a control that
    // can be changed hands out an object for writing, so it first gives the control a start of its
    // own.
    const CountObject* shared = first.FindCountObject(0);
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->IsShared());
    EXPECT_EQ(second.FindCountObject(0), shared);
    // The list is shared too, not just the object in it.
    EXPECT_EQ(&first.GetCountObjects(), &second.GetCountObjects());

    // Written through, the entry is the control's own; the other control and the shared object stay empty.
    CountObject* own = first.GetCountObject(0);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->IsShared());
    own->AddEvent(std::make_unique<CEAngleLowerBody>(30.0f));
    EXPECT_EQ(first.GetLowerBodyAngle(0), 30.0f);
    EXPECT_EQ(second.FindCountObject(0), shared);
    EXPECT_FALSE(shared->HasEvents());
    EXPECT_EQ(second.GetLowerBodyAngle(0), 0.0f);
    EXPECT_EQ(Counts(second), std::vector<int>{0});

    // The entry found at or before a count is handed out for writing as well.
    CountObject* before = second.GetCountObjectAtOrBefore(5);
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(before->IsShared());
    // Both controls have left the shared start by now; keeper alone holds it, so a new control
    // still gets the same object and the pointer stays valid.
    EXPECT_EQ(CountControl().FindCountObject(0), shared);
}

TEST(CountControlTest, EditsLeavingOnlyTheEmptyStartShareItAgain)
{
    const CountControl fresh;
    // The address of the shared list, kept alive by fresh for the whole test, so an equal address
    // later means the same list.
    const CountControl::CountMap* sharedList = &fresh.GetCountObjects();
    struct Case {
        const char* name;
        std::function<void(CountControl&)> edit;
        std::vector<int> counts;
        bool shared;
    };
    const Case cases[] = {
        {"an event added and removed later on",
         [](CountControl& c) {
             c.AddEvent(4, std::make_unique<CEAngleLowerBody>(1.0f));
             // Removing the only event at 4 drops that entry, and what is left equals a new
             // control.
             c.RemoveEvent(CE_TYPE_ANGLE_LOWER_BODY, 4);
         },
         {0}, true},
        {"the events of a kind removed",
         [](CountControl& c) {
             c.AddEvent(4, std::make_unique<CEAngleLowerBody>(1.0f));
             c.RemoveEventsOfType(CE_TYPE_ANGLE_LOWER_BODY);
         },
         {0}, true},
        {"a later count removed",
         [](CountControl& c) {
             c.GetOrCreateCountObject(6);
             c.RemoveCount(6);
         },
         {0}, true},
        {"a new control's range copied", [&](CountControl& c) { c.CopyRange(0, 8, fresh); }, {0}, true},
        {"a new control assigned", [&](CountControl& c) { c = fresh; }, {0}, true},
        {"a new control appended in place", [&](CountControl& c) { c.AppendFrom(fresh, 0); }, {0}, true},
        {"a new control appended later on", [&](CountControl& c) { c.AppendFrom(fresh, 8); }, {0, 8}, false},
        {"an event at the start removed",
         [](CountControl& c) {
             // Here the emptied entry is the start itself. It is dropped like any other, so the
             // control ends with no entries, which is not the same as the empty start.
             c.AddEvent(0, std::make_unique<CEAngleLowerBody>(1.0f));
             c.RemoveEvent(CE_TYPE_ANGLE_LOWER_BODY, 0);
         },
         {}, false},
        {"the start removed", [](CountControl& c) { c.RemoveCount(0); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountControl control;
        // Makes the control leave the shared list and, by the rule of the case "a later count
        // removed", come back to it before the edit under test.
        control.AddEvent(2, std::make_unique<CEUniformChange>("A"));
        control.RemoveCount(2);
        c.edit(control);
        EXPECT_EQ(Counts(control), c.counts);
        // Compares addresses, since a control with an empty start of its own would show the same
        // counts.
        EXPECT_EQ(&control.GetCountObjects() == sharedList, c.shared);
        if (!c.counts.empty()) {
            // A list of the control's own can still hold the shared object: with counts 0 and 8
            // the list is not the shared one, but its entry at 0 is.
            EXPECT_EQ(control.FindCountObject(0) == fresh.FindCountObject(0), c.counts.front() == 0);
        }
    }
}

TEST(CountControlTest, ControlsWrittenTogetherWriteTheSharedStartAsEmptyObjectsOfTheirOwn)
{
    // The archive tells objects apart by their address: written as it is, the one shared object would be written
    // once and referred back to by every later control.
    const auto saveAll = [](const std::vector<CountControl>& controls) {
        std::stringstream stream;
        {
            // One archive takes all the controls, so an object that two of them share could be
            // recognised as already written.
            qvt::TextOArchive ar(stream);
            for (const CountControl& control : controls)
                ar << control;
        }
        return stream.str();
    };
    std::vector<CountControl> shared(3);
    std::vector<CountControl> own(3);
    // Asking for the start for writing gives each of these controls an empty object of its own,
    // the form the shared ones must match in the archive.
    for (CountControl& control : own)
        ASSERT_FALSE(control.GetCountObject(0)->IsShared());
    for (auto* controls : {&shared, &own})
        (*controls)[1].AddEvent(4, std::make_unique<CEAngleLowerBody>(20.0f));
    const std::string text = saveAll(own);
    // The same text from both means a reader can't tell which controls shared their start.
    EXPECT_EQ(saveAll(shared), text);

    // Read back, the empty start is the shared one again.
    std::vector<CountControl> read(3);
    {
        std::stringstream stream(text);
        qvt::TextIArchive ar(stream);
        for (CountControl& control : read)
            ar >> control;
    }
    // Holds for the middle control too: its list also has count 4, but the entry at 0 is the
    // shared object.
    for (const CountControl& control : read)
        EXPECT_TRUE(control.FindCountObject(0)->IsShared());
    EXPECT_EQ(read[1].GetLowerBodyAngle(4), 20.0f);
    EXPECT_EQ(saveAll(read), text);
}

TEST(CountControlTest, TheControlsOfASetShareOneStartInTheSetsMemoryUntilTheLastGoes)
{
    if (!qvt::SetMemory::Enabled())
        GTEST_SKIP() << "this build keeps the general heap alone";
    // A set far above any drill's of the other tests.
    constexpr int kSet = 4080;
    std::vector<std::unique_ptr<CountControl>> controls;
    // Room for all 50 pointers is made before the measurement and outside the scope, so the
    // vector's own memory doesn't enter the figures.
    controls.reserve(50);
    const std::size_t before = qvt::SetMemory::BytesInUse();
    {
        // What is allocated while the scope lives belongs to the memory of this set.
        qvt::SetMemoryScope scope(kSet);
        for (int i = 0; i < 50; ++i)
            controls.push_back(std::make_unique<CountControl>());
    }
    const CountObject* start = controls.front()->FindCountObject(0);
    EXPECT_EQ(qvt::SetMemory::SetOf(start), kSet);
    for (const auto& control : controls)
        EXPECT_EQ(control->FindCountObject(0), start);
    // Made after the scope has ended, this control gets another start: one is shared within a set,
    // not across the whole program.
    EXPECT_NE(CountControl().FindCountObject(0), start);
    // Each control's own block, and the start once (not an object and a list for every control).
    EXPECT_LE(qvt::SetMemory::BytesInUse() - before, 50 * 16 + 128);

    // A control written to lets go of it; the last to go takes the start with it.
    controls.front()->GetCountObject(0);
    controls.front()->ClearAll();
    // The scope is long over, yet the blocks still go back to the set they came from, which brings
    // the figure down to where it began.
    controls.clear();
    EXPECT_EQ(qvt::SetMemory::BytesInUse(), before);
}

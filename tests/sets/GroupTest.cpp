// Groups of both kinds: membership rules, the two-way link with their members, a member's destruction,
// copying, ordering, and the JSON and archive forms of a group.

#include "foundation/BoostArchive.h"
#include "groups/ObjectGroup.h"
#include "groups/PerformerGroup.h"
#include "sets/Group.h"
#include "sets/SetsTestSupport.h"
#include "support/TestLog.h"
#include "support/JsonText.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <sstream>

using qvt::test::FakePerformer;
using qvt::test::LogCapture;
using qvt::test::PerformerRoster;

namespace {

using GroupFactory = std::function<std::unique_ptr<Group>(const std::string&)>;

// Pairs a label for failure messages with a maker that returns the base type, so one test body
// runs on both subclasses through the Group interface.
struct Kind {
    const char* label;
    GroupFactory make;
};

const Kind kKinds[] = {
    {"object", [](const std::string& name) { return std::unique_ptr<Group>(new ObjectGroup(name)); }},
    {"performer", [](const std::string& name) { return std::unique_ptr<Group>(new PerformerGroup(name)); }},
};

// Joins the names without a separator, so "89" means the members 8 and 9. A record whose object
// cannot be reached shows as "?", which tells it apart from a dropped one.
std::string MemberNames(const Group& group)
{
    std::string names;
    for (int i = 0; i < group.GetNumberOfMembers(); ++i)
        names += group.GetMemberAt(i) ? group.GetMemberAt(i)->GetName() : "?";
    return names;
}

std::string ToJson(const rapidjson::Value& value)
{
    return qvt::test::JsonText(value);
}

} // namespace

TEST(GroupTest, MembershipRulesHoldForBothKinds)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.label);
        auto group = kind.make("Brass");
        auto first = std::make_shared<FakePerformer>("12");
        // A different object with the same name: refusal goes by name, not by identity.
        auto twin = std::make_shared<FakePerformer>("12");
        auto other = std::make_shared<FakePerformer>("13");

        EXPECT_FALSE(group->AddMember(nullptr));
        EXPECT_TRUE(group->AddMember(first));
        EXPECT_FALSE(group->AddMember(twin)) << "names are unique within a group";
        EXPECT_TRUE(group->AddMember(other));
        EXPECT_EQ(group->GetMemberAt(0), first);
        EXPECT_EQ(group->GetMemberAt(2), nullptr);
        EXPECT_EQ(group->GetMemberAt(-1), nullptr);
        // A refused member must not have been touched: neither the group's name nor a link may
        // remain with it.
        EXPECT_TRUE(twin->groupNames.empty());
        EXPECT_TRUE(twin->GetGroupsContaining().empty());

        // shouldPop: the name is recorded once and forgotten on removal; the link is kept both ways.
        EXPECT_EQ(first->groupNames, std::vector<std::string>{"Brass"});
        EXPECT_EQ(first->GetGroupsContaining().count(group.get()), 1u);
        EXPECT_TRUE(group->RemoveMember("12"));
        EXPECT_TRUE(first->groupNames.empty());
        EXPECT_TRUE(first->GetGroupsContaining().empty());
        EXPECT_FALSE(group->RemoveMember("12"));
        // After the removal one member is left, at index 0, so index 1 is out of range and is
        // answered with false.
        EXPECT_FALSE(group->RemoveMemberAt(1));

        // Erasing an entry takes the link but leaves the name; with shouldPop cleared nothing is told.
        group->EraseMemberAt(0);
        EXPECT_EQ(other->groupNames, std::vector<std::string>{"Brass"});
        EXPECT_TRUE(other->GetGroupsContaining().empty());
        group->SetShouldPop(false);
        ASSERT_TRUE(group->AddMember(first));
        EXPECT_TRUE(first->groupNames.empty());
        // The performer outlives the group here. Its set holds plain group pointers, so a
        // destructor that did not unlink would leave it with one to freed memory.
        group.reset();
        EXPECT_TRUE(first->GetGroupsContaining().empty()) << "a deleted group leaves no link behind";
    }
}

TEST(GroupTest, DestroyedPerformerIsDroppedOrTakenOverByNamesake)
{
    PerformerRoster roster;
    PerformerGroup brass("Brass");
    PerformerGroup front("Front");
    auto leaving = roster.Add("7");
    auto staying = roster.Add("8");
    for (Group* group : {static_cast<Group*>(&brass), static_cast<Group*>(&front)}) {
        group->AddMember(leaving);
        group->AddMember(staying);
    }

    // This pointer is the last owner, since neither the roster nor the groups keep a performer
    // alive. The reset destroys the performer, and each group it was linked to drops its record.
    leaving.reset();
    EXPECT_EQ(MemberNames(brass), "8");
    EXPECT_EQ(MemberNames(front), "8");

    // A different live performer with the stored name takes the place of one that goes.
    auto first = roster.Add("9");
    brass.AddMember(first);
    front.AddMember(first);
    // The second 9 is put in the roster but not added to either group. When the first one goes,
    // the groups look up the stored name and find this one.
    auto successor = roster.Add("9");
    first.reset();
    EXPECT_EQ(MemberNames(brass), "89");
    EXPECT_EQ(MemberNames(front), "89");
    // The names read "89" whichever object is meant, so the pointer has to be compared to show
    // that the place was really taken over.
    EXPECT_EQ(brass.GetMemberAt(1), successor);
    EXPECT_EQ(successor->GetGroupsContaining().size(), 2u) << "the successor is linked like any member";
    // No other 9 is left now, so this time the record is dropped.
    successor.reset();
    EXPECT_EQ(MemberNames(brass), "8");
}

TEST(GroupTest, RelinkWithoutDropKeepsUnresolvedRecords)
{
    PerformerRoster roster;
    PerformerGroup group("G");
    {
        // Made outside the roster, so a lookup by name cannot find it later.
        auto gone = std::make_shared<FakePerformer>("3");
        group.AddMember(gone);
        // Erasing leaves the group's name recorded with the performer; adding it again must work
        // all the same and end in a single record.
        group.EraseMemberAt(0);
        group.AddMember(gone);
        // Taken out of the link by hand, so its death does not reach the group.
        gone->RemoveGroup(&group);
    }
    // With false, a record that finds no performer is kept. The group still counts one member, but
    // asking for it gives null, so callers must check what GetMemberAt returns.
    group.RelinkMembers(false);
    EXPECT_EQ(group.GetNumberOfMembers(), 1);
    EXPECT_EQ(group.GetMemberAt(0), nullptr);
    EXPECT_TRUE(group.HasMember("3")) << "the stored name still counts";
    // Once the roster knows a performer of that name, relinking attaches it to the waiting record.
    auto back = roster.Add("3");
    group.RelinkMembers(false);
    EXPECT_EQ(group.GetMemberAt(0), back);
    group.RemoveAllMembers();
    auto lost = std::make_shared<FakePerformer>("4");
    group.AddMember(lost);
    lost->RemoveGroup(&group);
    lost.reset();
    // With true, the same kind of unresolved record is removed, which leaves the group empty.
    group.RelinkMembers(true);
    EXPECT_TRUE(group.IsEmpty());
}

TEST(GroupTest, CopyFromReplacesMembersWithoutTellingThemTheName)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.label);
        auto a = std::make_shared<FakePerformer>("1");
        auto b = std::make_shared<FakePerformer>("2");
        auto source = kind.make("Source");
        source->SetLabel("label");
        source->SetTransient(true);
        source->SetColor(VECTOR4(1, 0, 0, 1));
        source->AddMember(a);
        auto target = kind.make("Target");
        target->AddMember(b);

        // Copying a group onto itself must not clear the members before they are read.
        target->CopyFrom(*target);
        EXPECT_EQ(MemberNames(*target), "2");

        // The member b recorded the name Target, so it has to be released under that name,
        // although the group is called Source afterwards. The new member is taken in without being
        // told a name, so it does not record Source twice.
        target->CopyFrom(*source);
        EXPECT_EQ(MemberNames(*target), "1");
        EXPECT_EQ(target->GetName(), "Source");
        EXPECT_EQ(target->GetLabel(), "label");
        EXPECT_TRUE(target->GetShouldPop());
        EXPECT_TRUE(target->GetTransient());
        EXPECT_EQ(target->GetColor(), VECTOR4(1, 0, 0, 1));
        EXPECT_TRUE(b->groupNames.empty()) << "the old member forgot the old name";
        EXPECT_EQ(a->groupNames, std::vector<std::string>{"Source"}) << "only the source's own name";
    }
}

TEST(GroupTest, RotateAndReverseKeepTheCyclicOrder)
{
    struct Case {
        int shift;
        const char* expected;
    };
    // A positive shift moves members from the front to the end: 1 turns ABC into BCA. A negative
    // one goes the other way. The shift wraps at the member count, so with three members 2 equals
    // -1, and 3 and -3 change nothing.
    const Case cases[] = {{-1, "CAB"}, {1, "BCA"}, {2, "CAB"}, {0, "ABC"}, {3, "ABC"}, {-3, "ABC"}};
    for (const Kind& kind : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.label) + " shift " + std::to_string(c.shift));
            auto group = kind.make("G");
            // Groups do not own their members, so without this vector each performer would die at
            // the end of its loop pass and drop out of the group.
            std::vector<std::shared_ptr<FakePerformer>> keep;
            for (const char* name : {"A", "B", "C"}) {
                keep.push_back(std::make_shared<FakePerformer>(name));
                group->AddMember(keep.back());
            }
            group->Rotate(c.shift);
            EXPECT_EQ(MemberNames(*group), c.expected);
            // Works on the order already rotated, so CAB is expected to become BAC, not CBA.
            group->Reverse();
            std::string reversed(c.expected);
            std::reverse(reversed.begin(), reversed.end());
            EXPECT_EQ(MemberNames(*group), reversed);
        }
    }
}

TEST(GroupTest, ObjectGroupGetPerformerAtOutOfRangeLogsAndThrows)
{
    LogCapture log;
    ObjectGroup group("FORMS");
    // Asking an empty group for its last performer is an ordinary case: null, with nothing logged.
    EXPECT_EQ(group.GetLastPerformer<GroupableObject>(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    auto member = std::make_shared<FakePerformer>("5");
    group.AddMember(member);
    EXPECT_EQ(group.GetPerformerAt<FakePerformer>(0), member);
    try {
        // With one member, index 1 is just past the end. An object group logs the error and
        // throws, so its callers need a handler, not a null check.
        group.GetPerformerAt<GroupableObject>(1);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Performer doesn't exist in ObjectGroup");
    }
    EXPECT_TRUE(log.Contains("ObjectGroup::GetPerformerAt loc is out of range", wxLOG_Error));

    PerformerGroup performers("P");
    // The method of the same name on a performer group returns null for a bad index and does not
    // throw. Code moved from one kind of group to the other has to change its error handling.
    EXPECT_EQ(performers.GetPerformerAt<GroupableObject>(-1), nullptr);
    EXPECT_EQ(performers.GetPerformerAt<GroupableObject>(0), nullptr);
}

TEST(GroupTest, PerformerGroupOrderingOperations)
{
    struct Case {
        const char* members;
        std::function<void(PerformerGroup&)> operation;
        const char* expected;
    };
    // Both orderings take every second member from the first on, A C E. The straight one then adds
    // the rest forwards, B D F, and the loop adds them backwards, F D B; with five members that is
    // A C E D B. MoveDown swaps with the next member and MoveUp with the previous one, and at the
    // ends they do nothing.
    const Case cases[] = {
        {"ABCDEF", [](PerformerGroup& g) { g.OrderABStraight(); }, "ACEBDF"},
        {"ABCDEF", [](PerformerGroup& g) { g.OrderABLoop(); }, "ACEFDB"},
        {"ABCDE", [](PerformerGroup& g) { g.OrderABLoop(); }, "ACEDB"},
        {"AB", [](PerformerGroup& g) { g.OrderABStraight(); }, "AB"},
        {"AB", [](PerformerGroup& g) { g.OrderABLoop(); }, "AB"},
        {"ABC", [](PerformerGroup& g) { g.MoveDown(0); }, "BAC"},
        {"ABC", [](PerformerGroup& g) { g.MoveUp(0); }, "ABC"},
        {"ABC", [](PerformerGroup& g) { g.MoveDown(2); }, "ABC"},
        {"ABC", [](PerformerGroup& g) { g.MoveUp(2); }, "ACB"},
        {"ABCD", [](PerformerGroup& g) { g.Rotate(2); }, "CDAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members + std::string(" -> ") + c.expected);
        PerformerGroup group("G");
        std::vector<std::shared_ptr<FakePerformer>> keep;
        // Each letter becomes one member.
        for (const char* p = c.members; *p; ++p) {
            keep.push_back(std::make_shared<FakePerformer>(std::string(1, *p)));
            group.AddMember(keep.back());
        }
        c.operation(group);
        EXPECT_EQ(MemberNames(group), c.expected);
    }
}

TEST(GroupTest, PerformerGroupSortsByCurrentPosition)
{
    PerformerGroup group("G");
    auto high = std::make_shared<FakePerformer>("high", VECTOR3(0, 5, 0));
    auto low = std::make_shared<FakePerformer>("low", VECTOR3(9, -2, 0));
    auto mid = std::make_shared<FakePerformer>("mid", VECTOR3(-4, 1, 0));
    // Not a FakePerformer, so the sort finds no position for it. It is added first, so its last
    // place must come from the sorting.
    auto plain = std::make_shared<GroupableObject>("plain");
    for (const std::shared_ptr<GroupableObject>& member :
         std::vector<std::shared_ptr<GroupableObject>>{plain, high, low, mid})
        group.AddMember(member);
    // Sorts by rising y: low at -2, mid at 1, high at 5.
    group.SortVertical<FakePerformer>();
    EXPECT_EQ(MemberNames(group), "lowmidhighplain") << "a member that is no performer sorts last";
    // Sorts by rising x: mid at -4, high at 0, low at 9.
    group.SortHorizontal<FakePerformer>();
    EXPECT_EQ(MemberNames(group), "midhighlowplain");

    // Performers that hold their current position as a FieldPosition sort the same way.
    struct PlacedPerformer : GroupableObject {
        PlacedPerformer(const std::string& name, float x) : GroupableObject(name) { at.SetPosition(VECTOR3(x, 0, 0)); }
        const FieldPosition& GetCurrentPosition() const { return at; }
        FieldPosition at;
    };
    PerformerGroup placed("P");
    auto right = std::make_shared<PlacedPerformer>("right", 3);
    auto left = std::make_shared<PlacedPerformer>("left", -3);
    placed.AddMember(right);
    placed.AddMember(left);
    // The member at x 3 was added first and must end up behind the one at -3.
    placed.SortHorizontal<PlacedPerformer>();
    EXPECT_EQ(MemberNames(placed), "leftright");
}

TEST(GroupTest, JsonObjectListsLiveMembersAndReadsBackItsValues)
{
    PerformerRoster roster;
    PerformerGroup group("Tr\xE9s");  // Windows-1252 e acute
    group.SetLabel("Trumpets");
    group.SetFullDelete(true);
    group.SetShouldPop(false);
    group.SetColor(VECTOR4(1, 0.5f, 0, 1));
    auto a = roster.Add("4");
    auto b = roster.Add("12");
    group.AddMember(a);
    group.AddMember(b);
    {
        auto gone = std::make_shared<FakePerformer>("99");
        group.AddMember(gone);
        gone->RemoveGroup(&group);  // keep the record after the performer goes
    }

    rapidjson::Document document;
    rapidjson::Value object(rapidjson::kObjectType);
    group.EmitJsonRapid(object, document.GetAllocator());
    // The comparison covers the whole text, so member order counts as well. The name's single byte
    // E9 becomes the two UTF-8 bytes C3 A9. Member 99 has a record but no live object, so it is
    // not listed.
    EXPECT_EQ(ToJson(object),
              "{\"id\":\"Tr\xC3\xA9s\",\"label\":\"Trumpets\",\"quorvant\":{\"fullDelete\":true,\"shouldPop\":false},"
              "\"transient\":false,\"color\":[1.0,0.5,0.0,1.0],\"type\":\"performer\",\"members\":[\"4\",\"12\"]}");

    LogCapture log;
    // The factory returns a raw pointer that the caller owns.
    std::unique_ptr<Group> read(Group::ImportThisGroupRapid(object));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetType(), GROUP_TYPE_PERFORMER);
    // Reading turns the UTF-8 name back into the single-byte form.
    EXPECT_EQ(read->GetName(), "Tr\xE9s");
    EXPECT_EQ(read->GetLabel(), "Trumpets");
    EXPECT_TRUE(read->GetFullDelete());
    EXPECT_FALSE(read->GetShouldPop());
    EXPECT_EQ(read->GetColor(), VECTOR4(1, 0.5f, 0, 1));
    EXPECT_TRUE(read->IsEmpty()) << "members are attached by the owner of the JSON";
    EXPECT_TRUE(log.Contains("Group::ImportThisGroupRapid", wxLOG_Status));
    // The names are read in a separate step, as plain strings in their stored order; finding the
    // performers behind them is left to the caller.
    EXPECT_EQ(Group::ImportMembersRapid(object["members"]), (std::vector<std::string>{"4", "12"}));
}

TEST(GroupTest, JsonFactoryRefusesFormAndUnknownTypes)
{
    struct Case {
        const char* json;
        int type;  // -1: refused
        const char* warning;
    };
    // A missing id does not prevent a group, and a label of the wrong type is passed over. The
    // form type is recognised but refused with its own warning. A type that is not a string is
    // reported as an unknown type with an empty name.
    const Case cases[] = {
        {R"({"type":"object","id":"O","label":7})", GROUP_TYPE_OBJECT, nullptr},
        {R"({"type":"performer"})", GROUP_TYPE_PERFORMER, nullptr},
        {R"({"type":"form","id":"F"})", -1, "Group::ImportThisGroupRapid: Form groups not supported in subsets"},
        {R"({"type":"band","id":"B"})", -1, "Group::ImportThisGroupRapid: Unknown group type 'band'"},
        {R"({"type":5,"id":"B"})", -1, "Group::ImportThisGroupRapid: Unknown group type ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        rapidjson::Document document;
        document.Parse(c.json);
        LogCapture log;
        std::unique_ptr<Group> group(Group::ImportThisGroupRapid(document));
        if (c.type < 0) {
            EXPECT_EQ(group, nullptr);
            EXPECT_TRUE(log.Contains(c.warning, wxLOG_Warning));
        } else {
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->GetType(), c.type);
            EXPECT_EQ(group->GetLabel(), "") << "a mistyped member keeps its value";
        }
    }
    rapidjson::Document notArray;
    // Anything but an array gives an empty list.
    notArray.Parse(R"({"a":1})");
    EXPECT_TRUE(Group::ImportMembersRapid(notArray).empty());
    // Entries that are not strings are skipped, and the others keep their order.
    notArray.Parse(R"(["1", 2, "3"])");
    EXPECT_EQ(Group::ImportMembersRapid(notArray), (std::vector<std::string>{"1", "3"}));
}

TEST(GroupTest, ArchiveRecordRoundTripsAndLegacyRecordLoads)
{
    PerformerGroup group("Drums");
    group.SetLabel("Battery");
    group.SetTransient(true);
    group.SetShouldPop(false);
    // These fractions are exact in binary, so the values survive the text form and can be compared
    // for equality.
    group.SetColor(VECTOR4(0.25f, 0.5f, 0.75f, 1));
    std::ostringstream out;
    {
        // Closed before the string is read, so that the record is complete.
        qvt::TextOArchive ar(out);
        ar << static_cast<const PerformerGroup&>(group);
    }
    PerformerGroup read;
    LogCapture log;
    {
        std::istringstream in(out.str());
        qvt::TextIArchive ar(in);
        ar >> read;
    }
    EXPECT_EQ(read.GetName(), "Drums");
    EXPECT_EQ(read.GetLabel(), "Battery");
    EXPECT_TRUE(read.GetTransient());
    EXPECT_FALSE(read.GetShouldPop());
    EXPECT_FALSE(read.GetFullDelete());
    EXPECT_EQ(read.GetColor(), VECTOR4(0.25f, 0.5f, 0.75f, 1));
    // The loader's numbered progress messages are pinned here, so changing their wording or
    // numbering breaks this test.
    EXPECT_TRUE(log.Contains("1 PerformerGroup::Load"));
    EXPECT_TRUE(log.Contains("        9 PerformerGroup::Load"));

    // An old record: name, label, three flags, colour.
    std::istringstream legacy("22 serialization::archive 20 0 0 5 Pipes 4 Horn 1 0 1 0 0 0 1 0 0.5");
    qvt::TextIArchive ar(legacy);
    GroupData data;
    // Old records are read in two steps: the archive fills a plain data record, then the group
    // takes its values from it, replacing the name it was built with.
    ar >> data;
    ObjectGroup fromLegacy("x");
    fromLegacy.LoadLegacyRecord(data);
    EXPECT_EQ(fromLegacy.GetName(), "Pipes");
    EXPECT_EQ(fromLegacy.GetLabel(), "Horn");
    EXPECT_TRUE(fromLegacy.GetFullDelete());
    EXPECT_FALSE(fromLegacy.GetShouldPop());
    EXPECT_TRUE(fromLegacy.GetTransient());
    EXPECT_EQ(fromLegacy.GetColor(), VECTOR4(0, 1, 0, 0.5f));
}

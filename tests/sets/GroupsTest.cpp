// Group lists: operations by group name, copying and deleting groups, and the JSON array.

#include "groups/ObjectGroup.h"
#include "groups/PerformerGroup.h"
#include "sets/Group.h"
#include "sets/Groups.h"
#include "sets/SetsTestSupport.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

using qvt::test::FakePerformer;
using qvt::test::LogCapture;
using qvt::test::PerformerRoster;

namespace {

// Drives lists of named groups and checks each step from two sides: the groups the list holds, and
// the group names that FakePerformer members record when a group takes them in or lets them go.
// GroupNames joins the list's names in order, so one string comparison shows both which groups
// exist and where they stand. A LogCapture is started midway through a test, just before the calls
// whose messages matter. The JSON test writes one list, adds entries a group list cannot hold, and
// reads the result into a second list.
std::string GroupNames(const Groups& groups)
{
    std::string names;
    // The comma goes in only once there is a name before it, so an empty list gives an empty
    // string.
    for (const Group* group : groups.GetGroups())
        names += (names.empty() ? "" : ",") + group->GetName();
    return names;
}

} // namespace

TEST(GroupsTest, AddOperationsMakeTheKindOfTheOperation)
{
    Groups groups;
    auto a = std::make_shared<FakePerformer>("1");
    auto b = std::make_shared<FakePerformer>("2");

    EXPECT_TRUE(groups.AddPerformerToGroup(a, "Brass"));
    // A second add of the same member is refused, and the count below shows that it makes no
    // second group either.
    EXPECT_FALSE(groups.AddPerformerToGroup(a, "Brass"));
    EXPECT_EQ(groups.GetNumberOfGroups(), 1);
    EXPECT_EQ(groups.GetGroup("Brass")->GetType(), GROUP_TYPE_PERFORMER);
    // FakePerformer drops repeated names itself, so this shows that the member was told, not how
    // often.
    EXPECT_EQ(a->groupNames, std::vector<std::string>{"Brass"});

    EXPECT_TRUE(groups.AddObjectToGroup(b, "Things"));
    EXPECT_EQ(groups.GetGroup("Things")->GetType(), GROUP_TYPE_OBJECT);
    // An existing group decides by its own kind.
    EXPECT_TRUE(groups.AddPerformerToGroup(a, "Things"));
    // Still Brass and Things: the add above went into the existing group instead of making a
    // performer group of the same name.
    EXPECT_EQ(groups.GetNumberOfGroups(), 2);
    EXPECT_EQ(groups.GetNumberInGroup("Things"), 2);
    // An unknown name counts as zero members instead of failing.
    EXPECT_EQ(groups.GetNumberInGroup("none"), 0);

    // The new group is a performer group although its source is an object group.
    EXPECT_TRUE(groups.AddGroupToGroup(groups.GetGroup("Things"), "Copy"));
    EXPECT_EQ(groups.GetGroup("Copy")->GetType(), GROUP_TYPE_PERFORMER);
    EXPECT_EQ(groups.GetNumberInGroup("Copy"), 2);
    // False does not mean that nothing was added: "1" is refused but "2" still goes in, which
    // makes the two members checked next.
    EXPECT_FALSE(groups.AddGroupToGroup(groups.GetGroup("Things"), "Brass")) << "1 is in Brass already";
    EXPECT_EQ(groups.GetNumberInGroup("Brass"), 2);
}

TEST(GroupsTest, CopyGroupReplacesTheNamedGroupWithAPerformerGroupAtTheEnd)
{
    Groups groups;
    auto a = std::make_shared<FakePerformer>("1");
    auto b = std::make_shared<FakePerformer>("2");
    groups.AddObjectToGroup(a, "Source");
    // This pointer is used again after two more groups are added, so a group's address must not
    // change while the list grows.
    Group* source = groups.GetGroup("Source");
    source->SetLabel("S");
    source->SetShouldPop(false);
    source->SetColor(VECTOR4(1, 1, 0, 1));
    groups.AddPerformerToGroup(b, "Old");
    groups.AddPerformerToGroup(b, "Other");

    EXPECT_TRUE(groups.CopyGroup(source, "Old"));
    // Old stood second. It is removed and its replacement appended, so Other moves up one place.
    EXPECT_EQ(GroupNames(groups), "Source,Other,Old");
    Group* copy = groups.GetGroup("Old");
    EXPECT_EQ(copy->GetType(), GROUP_TYPE_PERFORMER);
    // Same pointer: the copied group shares its members with the source.
    EXPECT_EQ(copy->GetMemberAt(0), a);
    EXPECT_EQ(copy->GetLabel(), "S");
    EXPECT_FALSE(copy->GetShouldPop());
    EXPECT_EQ(copy->GetColor(), VECTOR4(1, 1, 0, 1));
    // While copying the new group still had shouldPop set, so the member was told its name.
    EXPECT_EQ(a->groupNames, (std::vector<std::string>{"Source", "Old"}));
    // Removing the first Old group also took its name back from b.
    EXPECT_EQ(b->groupNames, std::vector<std::string>{"Other"});

    EXPECT_FALSE(groups.CopyGroup(nullptr, "Other"));
    EXPECT_EQ(GroupNames(groups), "Source,Old") << "the named group goes even when nothing is copied";

}

TEST(GroupsTest, CopyGroupOntoItsOwnNameKeepsItsMembersAndMovesItLast)
{
    Groups groups;
    auto a = std::make_shared<FakePerformer>("1");
    auto b = std::make_shared<FakePerformer>("2");
    groups.AddPerformerToGroup(a, "Self");
    groups.AddPerformerToGroup(b, "Self");
    groups.AddPerformerToGroup(b, "Other");
    // The source here is the very group that gets replaced, so its members, label and colour must
    // be read before it is deleted. The pointer is not used after the copy; the new group is
    // looked up by name.
    Group* self = groups.GetGroup("Self");
    self->SetLabel("L");
    self->SetColor(VECTOR4(0, 1, 0, 1));

    EXPECT_TRUE(groups.CopyGroup(self, "Self"));
    EXPECT_EQ(GroupNames(groups), "Other,Self");
    Group* copy = groups.GetGroup("Self");
    EXPECT_EQ(copy->GetNumberOfMembers(), 2);
    EXPECT_EQ(copy->GetLabel(), "L");
    EXPECT_TRUE(copy->GetShouldPop());
    EXPECT_EQ(copy->GetColor(), VECTOR4(0, 1, 0, 1));
    EXPECT_EQ(a->groupNames, std::vector<std::string>{"Self"});
    // b began with "Self,Other". Deleting the old group takes "Self" away and the copy adds it
    // again at the end.
    EXPECT_EQ(b->groupNames, (std::vector<std::string>{"Other", "Self"}));
}

TEST(GroupsTest, DeletingAndRemoving)
{
    Groups groups;
    auto a = std::make_shared<FakePerformer>("1");
    auto b = std::make_shared<FakePerformer>("2");
    auto owned = std::make_unique<PerformerGroup>("Twin");
    owned->AddMember(a);
    auto second = std::make_unique<PerformerGroup>("Twin");
    // Taken before the move below, which leaves the unique_ptr empty.
    const Group* kept = second.get();
    groups.AddGroup(std::move(owned));
    groups.AddGroup(std::move(second));
    groups.DeleteGroup("Twin", true);
    ASSERT_EQ(groups.GetNumberOfGroups(), 1);
    EXPECT_EQ(groups.GetGroups()[0], kept) << "only the first of two groups of one name goes";
    EXPECT_TRUE(a->groupNames.empty());
    groups.DeleteGroup("none", false);

    // The second Twin is still in the list and would upset the group count below.
    groups.Clear(false);
    groups.AddPerformerToGroup(a, "G");
    groups.AddPerformerToGroup(b, "G");
    groups.RemoveFromGroup("1", "G", false);
    EXPECT_EQ(groups.GetNumberInGroup("G"), 1);
    EXPECT_TRUE(a->groupNames.empty());
    LogCapture log;
    // G is still in the list, so an unknown group name passes silently. The error further down is
    // logged only because the list itself is empty by then.
    groups.RemoveFromGroup("1", "missing", false);
    groups.RemoveFromGroup("2", "G", false);
    EXPECT_EQ(groups.GetNumberOfGroups(), 0) << "a group that empties is deleted";
    EXPECT_TRUE(log.Lines().empty());
    groups.RemoveFromGroup("2", "G", false);
    EXPECT_TRUE(log.Contains("Groups::RemoveFromGroup - There are no groups in the groupList", wxLOG_Error));

    // Drops the error just checked, so that the next check sees only what clearing an already
    // empty list logs.
    log.Clear();
    groups.Clear(true);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GroupsTest, RemoveGroupFromGroup)
{
    Groups groups;
    std::vector<std::shared_ptr<FakePerformer>> p;
    for (const char* name : {"1", "2", "3"})
        p.push_back(std::make_shared<FakePerformer>(name));
    for (auto& performer : p)
        groups.AddPerformerToGroup(performer, "All");
    groups.AddPerformerToGroup(p[0], "Some");
    groups.AddPerformerToGroup(p[2], "Some");

    // All holds 1, 2 and 3 and Some holds 1 and 3, so only 2 stays.
    groups.RemoveGroupFromGroup("All", "Some", false);
    EXPECT_EQ(groups.GetNumberInGroup("All"), 1);
    EXPECT_TRUE(groups.GetGroup("All")->HasMember("2"));

    LogCapture log;
    groups.RemoveGroupFromGroup("All", "Nobody", false);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Groups::RemoveGroupFromGroup Attempting to remove a group that does not exist:Nobody",
                             wxLOG_Error));
    EXPECT_EQ(groups.GetNumberInGroup("All"), 1);

    // A group taken from itself empties and goes, without the walk running over it.
    groups.RemoveGroupFromGroup("Some", "Some", false);
    EXPECT_EQ(groups.GetGroup("Some"), nullptr);
    EXPECT_EQ(groups.GetNumberOfGroups(), 1);
}

TEST(GroupsTest, JsonArrayRoundTripKeepsGroupsAndMemberNames)
{
    PerformerRoster roster;
    // The roster holds its performers weakly, so a and b keep them alive for the whole test.
    auto a = roster.Add("4");
    auto b = roster.Add("12");
    Groups groups;
    groups.AddPerformerToGroup(a, "Brass");
    groups.AddPerformerToGroup(b, "Brass");
    groups.AddObjectToGroup(b, "Props");

    rapidjson::Document document;
    rapidjson::Value array(rapidjson::kArrayType);
    groups.EmitJsonRapid(array, document.GetAllocator());
    ASSERT_EQ(array.Size(), 2u);
    // Two entries that are not groups follow the two written ones: a form, which is skipped with a
    // warning, and a bare number. Neither makes the import fail.
    rapidjson::Value form(rapidjson::kObjectType);
    form.AddMember("type", "form", document.GetAllocator());
    array.PushBack(form, document.GetAllocator());
    array.PushBack(7, document.GetAllocator());

    Groups read;
    // Reading replaces the list, so this group must be gone afterwards.
    read.AddPerformerToGroup(a, "Stale");
    LogCapture log;
    EXPECT_TRUE(read.ImportJsonRapid(array));
    EXPECT_EQ(GroupNames(read), "Brass,Props");
    EXPECT_EQ(read.GetGroup("Props")->GetType(), GROUP_TYPE_OBJECT);
    EXPECT_TRUE(log.Contains("Form groups not supported", wxLOG_Warning));
    // Names come back in member order; sorted as text, "12" would come before "4".
    EXPECT_EQ(Group::ImportMembersRapid(array[0]["members"]), (std::vector<std::string>{"4", "12"}));

    rapidjson::Value notArray(rapidjson::kObjectType);
    EXPECT_FALSE(read.ImportJsonRapid(notArray));
    // Input of the wrong kind is refused, yet the groups read earlier are gone as well.
    EXPECT_EQ(read.GetNumberOfGroups(), 0);
}

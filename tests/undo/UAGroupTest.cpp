// Undo of changes to a named group and of making and deleting groups in a group list.

#include "groups/PerformerGroup.h"
#include "sets/Groups.h"
#include "sets/SetsTestSupport.h"
#include "undo/UAChangeGroup.h"
#include "undo/UACreateGroup.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using qvt::test::PerformerRoster;

// Name, label, colour, flags and members of a group as text.
std::string Describe(const Group* group)
{
    if (!group)
        return "(none)";
    std::ostringstream text;
    const VECTOR4 c = group->GetColor();
    text << group->GetName() << "|" << group->GetLabel() << "|" << c[0] << "," << c[1] << "," << c[2] << "|"
         << group->GetTransient() << "|";
    for (int i = 0; i < group->GetNumberOfMembers(); ++i)
        text << (i ? "," : "") << group->GetMemberAt(i)->GetName();
    return text.str();
}

class UAGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UndoSingleton::DestroyInstance();
        undo = UndoSingleton::GetInstance();
        for (const char* name : {"1", "2", "3"})
            performers.push_back(roster.Add(name));
        groups.AddPerformerToGroup(performers[0], "Brass");
        groups.AddPerformerToGroup(performers[1], "Brass");
        groups.GetGroup("Brass")->SetLabel("B");
        groups.GetGroup("Brass")->SetColor(VECTOR4(1, 0, 0, 1));
        groups.AddPerformerToGroup(performers[2], "Guard");
    }
    void TearDown() override { UndoSingleton::DestroyInstance(); }

    std::string Names() const
    {
        std::string names;
        for (const Group* group : groups.GetGroups())
            names += (names.empty() ? "" : ",") + group->GetName();
        return names;
    }

    PerformerRoster roster;
    std::vector<std::shared_ptr<qvt::test::FakePerformer>> performers;
    Groups groups;
    UndoSingleton* undo = nullptr;
};

TEST_F(UAGroupTest, ChangeOfAGroupRoundTrip)
{
    Group* brass = groups.GetGroup("Brass");
    const std::string before = Describe(brass);
    undo->AddAction(std::make_unique<UAChangeGroup>(brass));
    brass->SetName("Horns");
    brass->SetLabel("H");
    brass->SetColor(VECTOR4(0, 1, 0, 1));
    brass->RemoveMember("1");
    brass->AddMember(performers[2]);
    const std::string after = Describe(brass);

    undo->Undo();
    EXPECT_EQ(Describe(brass), before);
    undo->Redo();
    EXPECT_EQ(Describe(brass), after);
    undo->Undo();
    EXPECT_EQ(Describe(brass), before);
    EXPECT_EQ(groups.GetGroup("Brass"), brass); // the same live group throughout
}

TEST_F(UAGroupTest, CreateAndDeleteOfAGroupRoundTrip)
{
    // Made: undo takes it out of the list, redo puts a copy back under its name.
    groups.AddPerformerToGroup(performers[2], "Solo");
    groups.GetGroup("Solo")->SetLabel("S");
    const std::string solo = Describe(groups.GetGroup("Solo"));
    undo->AddAction(std::make_unique<UACreateGroup>(&groups, groups.GetGroup("Solo"), true));
    undo->Undo();
    EXPECT_EQ(Names(), "Brass,Guard");
    undo->Redo();
    EXPECT_EQ(Names(), "Brass,Guard,Solo");
    EXPECT_EQ(Describe(groups.GetGroup("Solo")), solo);
    undo->Undo();
    EXPECT_EQ(Names(), "Brass,Guard");

    // Deleted: recorded before the deletion, undo brings it back, redo deletes it again.
    const std::string brass = Describe(groups.GetGroup("Brass"));
    undo->AddAction(std::make_unique<UACreateGroup>(&groups, groups.GetGroup("Brass"), false));
    groups.DeleteGroup("Brass", false);
    undo->Undo();
    EXPECT_EQ(Describe(groups.GetGroup("Brass")), brass);
    undo->Redo();
    EXPECT_EQ(groups.GetGroup("Brass"), nullptr);
    undo->Undo();
    EXPECT_EQ(Describe(groups.GetGroup("Brass")), brass);
    // Deleting the stack deletes the copies it held.
    UndoSingleton::DestroyInstance();
    undo = nullptr;
    EXPECT_EQ(Names(), "Brass,Guard");
}

// A deleted group comes back at the place it had, not last: the drill saves its groups in list order. Redo and a
// second undo keep the place, and a group made anew goes back last.
TEST_F(UAGroupTest, AGroupPutBackTakesItsOldPlace)
{
    groups.AddPerformerToGroup(performers[0], "Solo");
    for (const char* name : {"Brass", "Guard", "Solo"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Names(), "Brass,Guard,Solo");
        undo->AddAction(std::make_unique<UACreateGroup>(&groups, groups.GetGroup(name), false));
        groups.DeleteGroup(name, false);
        undo->Undo();
        EXPECT_EQ(Names(), "Brass,Guard,Solo");
        undo->Redo();
        EXPECT_EQ(groups.GetGroup(name), nullptr);
        undo->Undo();
        EXPECT_EQ(Names(), "Brass,Guard,Solo");
    }

    groups.AddPerformerToGroup(performers[1], "Pit");
    undo->AddAction(std::make_unique<UACreateGroup>(&groups, groups.GetGroup("Pit"), true));
    undo->Undo();
    EXPECT_EQ(Names(), "Brass,Guard,Solo");
    undo->Redo();
    EXPECT_EQ(Names(), "Brass,Guard,Solo,Pit");
}

// A group put back tells its members its name again, and the copy the step keeps of it never takes the name from
// them: once the step left the history (a new edit after the undo drops it) performers 1 and 2 were no longer in
// "Brass" by their own list, though "Brass" still held them. Deleting the group again takes the name away.
TEST_F(UAGroupTest, MembersOfAGroupPutBackKeepItsName)
{
    const auto names = [this](int i) { return performers[static_cast<size_t>(i)]->groupNames; };
    const std::vector<std::string> brass{"Brass"};
    ASSERT_EQ(names(0), brass);
    undo->AddAction(std::make_unique<UACreateGroup>(&groups, groups.GetGroup("Brass"), false));
    groups.DeleteGroup("Brass", false);
    EXPECT_TRUE(names(0).empty());
    undo->Undo();
    EXPECT_EQ(names(0), brass);
    EXPECT_TRUE(groups.GetGroup("Brass")->GetShouldPop());
    undo->Redo();
    EXPECT_TRUE(names(1).empty()) << "deleted again";
    undo->Undo();
    UndoSingleton::DestroyInstance();
    undo = nullptr;
    EXPECT_EQ(names(0), brass);
    EXPECT_EQ(names(1), brass);
    groups.DeleteGroup("Brass", false);
    EXPECT_TRUE(names(0).empty()) << "the group put back still takes its name with it";
}

// A change of a group undone and redone leaves its members in it by their own lists (the names the members hold
// follow the group's members and name), and so does the step leaving the history.
TEST_F(UAGroupTest, MembersOfAChangedGroupKeepItsName)
{
    const auto names = [this](int i) { return performers[static_cast<size_t>(i)]->groupNames; };
    using Names = std::vector<std::string>;
    Group* brass = groups.GetGroup("Brass");
    undo->AddAction(std::make_unique<UAChangeGroup>(brass));
    brass->SetColor(VECTOR4(0, 1, 0, 1));
    brass->RemoveMember("1");
    brass->AddMember(performers[2]);
    ASSERT_EQ(names(0), Names{});
    ASSERT_EQ(names(2), (Names{"Guard", "Brass"}));
    undo->Undo();
    EXPECT_EQ(names(0), Names{"Brass"});
    EXPECT_EQ(names(1), Names{"Brass"});
    EXPECT_EQ(names(2), Names{"Guard"});
    undo->Redo();
    EXPECT_EQ(names(0), Names{});
    EXPECT_EQ(names(1), Names{"Brass"});
    EXPECT_EQ(names(2), (Names{"Guard", "Brass"}));
    undo->Undo();
    UndoSingleton::DestroyInstance();
    undo = nullptr;
    EXPECT_EQ(names(0), Names{"Brass"});
    EXPECT_EQ(names(1), Names{"Brass"});
    EXPECT_EQ(names(2), Names{"Guard"});
}

} // namespace

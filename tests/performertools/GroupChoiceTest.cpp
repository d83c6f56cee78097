// The groups tool without a window: which group a name finds (an instrument's before a drill group of the name, a
// form's performers before a subset group), the rows the panel lists, a branch's union, the group edits as steps
// of the history with their undo and redo, a current group that an undo takes away, and the split into parts.

#include "performertools/GroupChoice.h"

#include "edits/GroupEdits.h"
#include "undo/UndoFixture.h"

#include <functional>
#include <string>
#include <vector>

using qvt::edits::GroupKind;
using qvt::performertools::GroupChoice;

namespace {

class GroupChoiceTest : public qvt::test::UndoFixture {
protected:
    void Select(const std::vector<int>& numbers)
    {
        list->ClearSelection();
        for (int n : numbers)
            list->SelectPerformer(std::to_string(n), false);
    }
    // The member numbers of a group, "" for none.
    static std::string Members(const Group* group)
    {
        std::string numbers;
        for (int i = 0; group && i < group->GetNumberOfMembers(); ++i)
            numbers += group->GetMemberAt(i)->GetName();
        return numbers;
    }
    Group* Drill(const std::string& name) { return list->GetPerformerGroups().GetGroup(name); }
    Group* OfSubset(const std::string& name) { return sets->GetSubset(1, 0)->GetPerformerGroups().GetGroup(name); }
    Group* Create(const std::string& name, GroupKind kind, const std::vector<int>& members)
    {
        Select(members);
        return qvt::edits::CreateGroupFromSelection(name, kind, VECTOR4(0.2f, 0.4f, 0.6f, 1.0f));
    }
    int Steps() const { return UndoSingleton::GetInstance()->GetUndoCount(); }
    static const std::string kForm;
};

const std::string GroupChoiceTest::kForm = "Form 1 Set 1 Subset 0";

TEST_F(GroupChoiceTest, AnInstrumentComesBeforeADrillGroupAndAFormBeforeASubsetGroup)
{
    P(1)->SetInstrument("trumpet");
    P(4)->SetInstrument("trumpet");
    Create("trumpet", GroupKind::Permanent, {2, 3});
    Create("Brass", GroupKind::Permanent, {5, 2});
    Create(kForm, GroupKind::SetSpecific, {3});
    Create("Block", GroupKind::SetSpecific, {4, 1});

    struct Case {
        const char* name;
        GroupKind kind;
        const char* members;
        bool temporary;
    };
    const Case cases[] = {
        {"trumpet", GroupKind::Permanent, "14", true},     // the instrument's performers, a copy
        {"Brass", GroupKind::Permanent, "52", false},      // the drill group itself, in its order
        {kForm.c_str(), GroupKind::SetSpecific, "12345", true},  // the performers on the form's dots
        {"Block", GroupKind::SetSpecific, "41", false},
        {"Block", GroupKind::Permanent, "", false},        // a subset group is no drill group
        {"Brass", GroupKind::SetSpecific, "", false},
        {"", GroupKind::Permanent, "", false},
        {"nobody", GroupKind::Permanent, "", false},
    };
    GroupChoice choice;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.kind == GroupKind::Permanent ? " permanent" : " set"));
        EXPECT_EQ(Members(GroupChoice::Find(c.name, c.kind).get()), c.members);
        choice.Choose(c.name, c.kind);
        EXPECT_EQ(Members(choice.Current()), c.members);
        EXPECT_EQ(choice.IsTemporary(), c.temporary);
        if (*c.members && !c.temporary) {
            EXPECT_EQ(choice.Current(), c.kind == GroupKind::Permanent ? Drill(c.name) : OfSubset(c.name));
        }
    }
    EXPECT_EQ(Members(GroupChoice::Union({"Brass", "trumpet", "nobody"}).get()), "5214");
    EXPECT_EQ(GroupChoice::Union({"Brass"})->GetName(), "TEMP");
    EXPECT_TRUE(GroupChoice::IsAForm(kForm));
    EXPECT_FALSE(GroupChoice::IsAForm("Block"));
}

TEST_F(GroupChoiceTest, ThePanelListsSubsetGroupsThenFormsLastFirstAndDrillGroupsNewestFirst)
{
    auto second = std::make_shared<FormLine>();
    second->SetName("Form 2 Set 1 Subset 0");
    sets->GetSubset(1, 0)->GetForms().push_back(second);
    Create("A", GroupKind::SetSpecific, {1});
    Create("B", GroupKind::SetSpecific, {2});
    EXPECT_EQ(GroupChoice::SetGroupRows(),
              (std::vector<std::string>{"A", "B", "Form 2 Set 1 Subset 0", kForm}));

    Create("Old", GroupKind::Permanent, {1});
    Create("COPY", GroupKind::Permanent, {2});
    Create("SELECTION2", GroupKind::Permanent, {2});
    Create("New", GroupKind::Permanent, {3});
    EXPECT_EQ(GroupChoice::UserGroupNames(), (std::vector<std::string>{"New", "Old"}));
}

TEST_F(GroupChoiceTest, EachGroupEditIsOneStepThatUndoAndRedoTakeBackAndForth)
{
    // Nothing is made without a selection or a name, and nothing recorded.
    list->ClearSelection();
    EXPECT_EQ(qvt::edits::CreateGroupFromSelection("Brass", GroupKind::Permanent, VECTOR4(1, 0, 0, 1)), nullptr);
    Select({1});
    EXPECT_EQ(qvt::edits::CreateGroupFromSelection("", GroupKind::Permanent, VECTOR4(1, 0, 0, 1)), nullptr);
    EXPECT_EQ(Steps(), 0);

    Group* brass = Create("Brass", GroupKind::Permanent, {3, 1, 2});
    ASSERT_NE(brass, nullptr);
    EXPECT_EQ(Members(brass), "312") << "in selection order";
    EXPECT_TRUE(qvt::edits::IsGroupNameTaken("Brass"));
    EXPECT_EQ(Steps(), 1);
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(Drill("Brass"), nullptr);
    UndoSingleton::GetInstance()->Redo();
    ASSERT_NE(Drill("Brass"), nullptr);
    EXPECT_EQ(Members(Drill("Brass")), "312");
    EXPECT_FLOAT_EQ(Drill("Brass")->GetColor()[1], 0.4f);

    EXPECT_TRUE(qvt::edits::RenameGroup(*Drill("Brass"), "Horns"));
    EXPECT_FALSE(qvt::edits::RenameGroup(*Drill("Horns"), "Horns")) << "the same name is no edit";
    // A name another group has is refused, as for a new group: the two would be one to a delete and to their members.
    Group* drums = Create("Drums", GroupKind::SetSpecific, {4});
    EXPECT_FALSE(qvt::edits::RenameGroup(*drums, "Horns"));
    EXPECT_FALSE(qvt::edits::RenameGroup(*Drill("Horns"), "Drums"));
    EXPECT_EQ(drums->GetName(), "Drums");
    UndoSingleton::GetInstance()->Undo();
    EXPECT_TRUE(qvt::edits::RecolourGroup(*Drill("Horns"), VECTOR4(1, 0, 0, 1)));
    EXPECT_EQ(Steps(), 3);
    UndoSingleton::GetInstance()->Undo();
    EXPECT_FLOAT_EQ(Drill("Horns")->GetColor()[0], 0.2f);
    UndoSingleton::GetInstance()->Undo();
    EXPECT_NE(Drill("Brass"), nullptr);
    EXPECT_EQ(Drill("Horns"), nullptr);
    UndoSingleton::GetInstance()->Redo();
    EXPECT_NE(Drill("Horns"), nullptr);

    // A subset group's deletion is one step that gives it back whole.
    Create("Block", GroupKind::SetSpecific, {4, 5});
    const int before = Steps();
    EXPECT_FALSE(qvt::edits::DeleteGroup("nobody", GroupKind::SetSpecific));
    EXPECT_TRUE(qvt::edits::DeleteGroup("Block", GroupKind::SetSpecific));
    EXPECT_EQ(OfSubset("Block"), nullptr);
    EXPECT_EQ(Steps(), before + 1);
    UndoSingleton::GetInstance()->Undo();
    ASSERT_NE(OfSubset("Block"), nullptr);
    EXPECT_EQ(Members(OfSubset("Block")), "45");
    UndoSingleton::GetInstance()->Redo();
    EXPECT_EQ(OfSubset("Block"), nullptr);
    UndoSingleton::GetInstance()->Undo();
    EXPECT_NE(OfSubset("Block"), nullptr);
}

// Each performer lists the groups that hold it (the drill saves the list with the performer), a drill group's and a
// subset group's alike, through a rename, a recolour, a delete and their undo and redo: a renamed group's members
// kept the old name and never heard the new one, an undone recolour or delete took the name from them, and the
// copies of the subset that the history keeps took a subset group's name from its members as they were swapped and
// as they went.
TEST_F(GroupChoiceTest, PerformersListTheGroupsThatHoldThemThroughEveryGroupEdit)
{
    using Names = std::vector<std::string>;
    // Performers 1, 2 and 3: the groups each lists, the selection's aside.
    const auto listed = [this] {
        Names names;
        for (int number : {1, 2, 3}) {
            std::string joined;
            for (const std::string& name : P(number)->GetGroupNames())
                if (name != "SELECTION")
                    joined += (joined.empty() ? "" : ",") + name;
            names.push_back(joined);
        }
        return names;
    };
    UndoSingleton* undo = UndoSingleton::GetInstance();
    for (const GroupKind kind : {GroupKind::Permanent, GroupKind::SetSpecific}) {
        SCOPED_TRACE(kind == GroupKind::Permanent ? "drill group" : "subset group");
        Create("Brass", kind, {1, 2});
        ASSERT_EQ(listed(), (Names{"Brass", "Brass", ""}));
        const auto group = [kind](const std::string& name) { return qvt::edits::GroupListOf(kind)->GetGroup(name); };
        struct Step {
            const char* name;
            std::function<bool()> edit;
            Names after;
            Names before;
        };
        const Step steps[] = {
            {"rename", [&] { return qvt::edits::RenameGroup(*group("Brass"), "Horns"); }, {"Horns", "Horns", ""},
             {"Brass", "Brass", ""}},
            {"recolour", [&] { return qvt::edits::RecolourGroup(*group("Horns"), VECTOR4(1, 0, 0, 1)); },
             {"Horns", "Horns", ""}, {"Horns", "Horns", ""}},
            {"delete", [kind] { return qvt::edits::DeleteGroup("Horns", kind); }, {"", "", ""},
             {"Horns", "Horns", ""}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            ASSERT_TRUE(step.edit());
            EXPECT_EQ(listed(), step.after);
            undo->Undo();
            EXPECT_EQ(listed(), step.before);
            undo->Redo();
            EXPECT_EQ(listed(), step.after);
        }
        undo->Undo();
        undo->ClearAll();
        EXPECT_EQ(listed(), (Names{"Horns", "Horns", ""})) << "the history gone, the group put back stays listed";
        ASSERT_NE(group("Horns"), nullptr);
        EXPECT_TRUE(group("Horns")->GetShouldPop());
        qvt::edits::GroupListOf(kind)->DeleteGroup("Horns", false);
        EXPECT_EQ(listed(), (Names{"", "", ""})) << "the group put back still takes its name with it";
    }
}

TEST_F(GroupChoiceTest, ACurrentGroupThatAnUndoTakesAwayIsLetGo)
{
    Create("Brass", GroupKind::Permanent, {1, 2});
    GroupChoice choice;
    choice.Choose("Brass", GroupKind::Permanent);
    ASSERT_NE(choice.Current(), nullptr);
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(choice.Current(), nullptr);
    UndoSingleton::GetInstance()->Redo();
    EXPECT_EQ(choice.Current(), nullptr) << "the group put back is another; the user chooses it again";

    // A subset group replaced by an undo of its deletion.
    Create("Block", GroupKind::SetSpecific, {3});
    qvt::edits::DeleteGroup("Block", GroupKind::SetSpecific);
    UndoSingleton::GetInstance()->Undo();
    choice.Choose("Block", GroupKind::SetSpecific);
    ASSERT_NE(choice.Current(), nullptr);
    UndoSingleton::GetInstance()->Redo();
    EXPECT_EQ(choice.Current(), nullptr);
}

TEST_F(GroupChoiceTest, SplittingCutsTheGroupIntoNumberedDrillGroupsInOneStep)
{
    struct Case {
        std::vector<int> cuts;
        std::vector<std::pair<std::string, std::string>> parts;  // name, members
    };
    const Case cases[] = {
        {{1, 3}, {{"Line-1", "12"}, {"Line-2", "34"}, {"Line-3", "5"}}},
        {{}, {{"Line-1", "12345"}}},
        {{3, 1}, {{"Line-1", "12"}, {"Line-2", "34"}, {"Line-3", "5"}}},  // taken in ascending order
        {{2, 2}, {{"Line-1", "123"}, {"Line-3", "45"}}},                // an empty part's number is skipped
        {{4}, {{"Line-1", "12345"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.cuts));
        UndoSingleton::GetInstance()->ClearAll();
        list->GetPerformerGroups().Clear(false);
        Group* line = Create("Line", GroupKind::Permanent, {1, 2, 3, 4, 5});
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(qvt::edits::SplitGroup(*line, c.cuts));
        EXPECT_EQ(Drill("Line"), nullptr);
        std::vector<std::pair<std::string, std::string>> parts;
        for (const Group* group : list->GetPerformerGroups().GetGroups())
            parts.emplace_back(group->GetName(), Members(group));
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 2);
        UndoSingleton::GetInstance()->Undo();
        EXPECT_EQ(Members(Drill("Line")), "12345");
        EXPECT_EQ(list->GetPerformerGroups().GetNumberOfGroups(), 1);
    }

    // Through the choice: a subset group cut into drill groups stays in its subset; a segment cut twice leaves an
    // empty part between the cuts, whose number is skipped.
    Create("Block", GroupKind::SetSpecific, {2, 4});
    GroupChoice choice;
    choice.Choose("Block", GroupKind::SetSpecific);
    choice.AddSplit(0);
    choice.AddSplit(0);
    EXPECT_EQ(choice.GetSplits(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(choice.SplitCurrent());
    EXPECT_EQ(choice.Current(), nullptr);
    EXPECT_TRUE(choice.GetSplits().empty());
    EXPECT_EQ(Members(Drill("Block-1")), "2");
    EXPECT_EQ(Drill("Block-2"), nullptr);
    EXPECT_EQ(Members(Drill("Block-3")), "4");
    EXPECT_EQ(Members(OfSubset("Block")), "24");
}

}  // namespace

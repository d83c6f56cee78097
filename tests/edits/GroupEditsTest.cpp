// Group edits undone in a drill read from a file: the groups come back of the kind the file gave them, as the
// next save writes them; undoing them, or a set's counts, keeps the words typed since.

#include "drillfile/DrillDocumentTestSupport.h"

#include "edits/EditCommit.h"
#include "edits/GroupEdits.h"
#include "edits/PageEdits.h"
#include "edits/SetEdits.h"
#include "sets/DrillSet.h"
#include "sets/Subset.h"
#include "support/ZipEntries.h"

#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qvt::edits::GroupKind;

// Each group of the saved drill as "<owner> <name>: <type>", the drill's own under "drill" and those of the
// subsets under "<set>.<subset>".
std::vector<std::string> SavedGroupTypes(const std::string& drill)
{
    rapidjson::Document json;
    json.Parse(qvt::test::ReadZipFile(drill).at(1).second.c_str());
    std::vector<std::string> types;
    const auto add = [&types](const std::string& owner, const rapidjson::Value& holder) {
        const auto groups = holder.FindMember("performerGroups");
        if (groups == holder.MemberEnd())
            return;
        for (const rapidjson::Value& group : groups->value.GetArray())
            types.push_back(owner + " " + group["id"].GetString() + ": " + group["type"].GetString());
    };
    add("drill", json["performerManagement"]);
    const rapidjson::Value& sets = json["setData"];
    for (rapidjson::SizeType s = 0; s < sets.Size(); ++s)
        for (rapidjson::SizeType k = 0; k < sets[s]["subsets"].Size(); ++k)
            add(std::to_string(s + 1) + "." + std::to_string(k), sets[s]["subsets"][k]);
    return types;
}

using GroupEditsTest = qvt::test::DrillDocumentFixture;

// Object groups read from a drill are saved as object groups again after an undo gives them back: the undo of an
// edit of their subset's page and the undo of a group's delete put every group back as a performer group.
TEST_F(GroupEditsTest, GroupsPutBackByUndoAreSavedOfTheKindTheyWere)
{
    qvt::test::BuildFixtureDrill(*document);
    const auto people = PerformerListSingleton::GetPerformers();
    DrillSetListSingleton::GetInstance()->GetSubset(1, 0)->GetPerformerGroups().AddObjectToGroup(people[2], "Props");
    PerformerListSingleton::GetInstance()->GetPerformerGroups().AddObjectToGroup(people[3], "Carts");
    const std::string drill = File("show.drlx");
    ASSERT_EQ(document->SaveDrlxRapid(drill), DrillDocument::SaveResult::Saved);
    const std::vector<std::string> expected = {"drill Brass: performer", "drill Guard: performer",
                                               "drill Carts: object", "1.0 Props: object"};
    ASSERT_EQ(SavedGroupTypes(drill), expected);
    document->NewDrill();
    document->LoadDrlxRapid(drill);
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
    ASSERT_EQ(document->SaveDrlxRapid(drill), DrillDocument::SaveResult::Saved);
    ASSERT_EQ(SavedGroupTypes(drill), expected) << "read back";

    struct Case {
        const char* name;
        std::function<bool()> edit;
    };
    const Case cases[] = {
        {"a page edit of the subset",
         [] {
             qvt::edits::EditCommit commit("Notes");
             qvt::edits::StageSubsetPage(commit, 1, 0);
             DrillSetListSingleton::GetInstance()->GetSubset(1, 0)->SetNotes("Face the box");
             return commit.Push();
         }},
        {"the subset's group deleted", [] { return qvt::edits::DeleteGroup("Props", GroupKind::SetSpecific); }},
        {"the drill's group deleted", [] { return qvt::edits::DeleteGroup("Carts", GroupKind::Permanent); }},
    };
    UndoSingleton* undo = UndoSingleton::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.edit());
        undo->Undo();
        ASSERT_EQ(document->SaveDrlxRapid(drill), DrillDocument::SaveResult::Saved);
        EXPECT_EQ(SavedGroupTypes(drill), expected) << "undone";
        undo->Redo();
        undo->Undo();
        ASSERT_EQ(document->SaveDrlxRapid(drill), DrillDocument::SaveResult::Saved);
        EXPECT_EQ(SavedGroupTypes(drill), expected) << "redone and undone again";
    }
}

// The notes and a text box's words are typed without steps of their own. Undoing a set group's delete or a change
// of a set's counts put the whole subset back as it was before the step, so the words typed since were lost.
TEST_F(GroupEditsTest, UndoingAGroupsDeleteOrASetsCountsKeepsTheWordsTypedSince)
{
    qvt::test::BuildFixtureDrill(*document);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    sets->SetCurrentSetAndCount(1, 0);
    sets->GetSubset(1, 0)->GetPerformerGroups().AddObjectToGroup(PerformerListSingleton::GetPerformers()[2], "Props");
    const int counts = sets->GetDrillSetAt(1)->GetTotalCounts();
    struct Case {
        const char* name;
        Subset* typedInto;
        std::function<bool()> edit;
    };
    const Case cases[] = {
        {"the subset's group deleted", sets->GetSubset(1, 0),
         [] { return qvt::edits::DeleteGroup("Props", GroupKind::SetSpecific); }},
        {"the set's counts changed", sets->GetSubset(1, sets->GetDrillSetAt(1)->GetNumberOfSubsets() - 1),
         [counts] { return qvt::edits::SetCountsOfCurrentSet(counts + 4); }},
    };
    UndoSingleton* undo = UndoSingleton::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Subset& subset = *c.typedInto;
        subset.SetNotes("Horns up");
        DrillTextCtrlObj typed(true);
        typed.SetContent("Hello band");
        const int box = subset.AddTextCtrl(typed).GetId();
        ASSERT_TRUE(c.edit());
        subset.SetNotes("Horns up on 3");
        subset.GetTextCtrl(box)->SetContent("Hello band now");
        for (const char* step : {"undone", "redone"}) {
            if (step[0] == 'u')
                undo->Undo();
            else
                undo->Redo();
            EXPECT_EQ(subset.GetNotes(), "Horns up on 3") << step;
            ASSERT_NE(subset.GetTextCtrl(box), nullptr) << step;
            EXPECT_EQ(subset.GetTextCtrl(box)->GetText(), "Hello band now") << step;
        }
    }
}

}  // namespace

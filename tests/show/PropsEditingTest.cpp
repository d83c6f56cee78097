// The props tool without its panel: the selected and current props, the merged runs of a dimension spin, new,
// deleted, loaded and combined props with their undo steps, the size table of the pit models and the drag of a
// combined prop's part.

#include "drillfile/DrillDocumentTestSupport.h"
#include "edits/History.h"
#include "foundation/Misc.h"
#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/Prop.h"
#include "setdata/PropMulti.h"
#include "show/PropsEditing.h"

#include <wx/image.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

using qvt::show::PropsEditing;

class PropsEditingTest : public qvt::test::DrillDocumentFixture {
protected:
    std::shared_ptr<Performer> AddProp(float x, float y, float facing = 0.0f)
    {
        auto performer = PerformerListSingleton::GetInstance()->AddPerformer(x, y, "James");
        performer->SetProp(std::make_unique<Prop>());
        if (facing != 0.0f)
            performer->SetCountEvent(1, 0, std::make_unique<CEAngleUpperBody>(facing));
        return performer;
    }
    void Select(std::initializer_list<std::shared_ptr<Performer>> performers)
    {
        PerformerListSingleton* list = PerformerListSingleton::GetInstance();
        list->ClearSelection();
        for (const auto& performer : performers)
            list->SelectPerformer(performer->GetName(), false);
        DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
        editing.SyncWithSelection();
    }
    static Prop& Single(const std::shared_ptr<Performer>& performer)
    {
        return static_cast<Prop&>(*performer->GetProp());
    }
    static bool CanUndo() { return qvt::edits::History::OfDrill().CanUndo(); }
    static void Undo() { qvt::edits::History::OfDrill().Undo(); }

    PropsEditing editing;
};

TEST_F(PropsEditingTest, TheSelectedPropsAreThePropsAmongTheSelection)
{
    auto a = AddProp(0, 0);
    auto marcher = PerformerListSingleton::GetInstance()->AddPerformer(5, 5, "James");
    auto b = AddProp(2, 0);
    Select({a, marcher, b});
    ASSERT_EQ(editing.GetSelectedProps().size(), 2u);
    PropsEditing::State state = editing.GetState();
    EXPECT_TRUE(state.canCombine);
    EXPECT_FALSE(state.canEditCombined);
    EXPECT_EQ(state.list.size(), 2u);
    EXPECT_EQ(state.listSelection, 0);

    // Next wraps to the first, Previous from the first to the last.
    editing.Next();
    editing.Next();
    EXPECT_EQ(editing.GetCurrentIndex(), 0);
    editing.Previous();
    EXPECT_EQ(editing.GetCurrentIndex(), 1);

    // Nothing selected: the spins show 0 and the colour (145, 127, 127).
    Select({});
    state = editing.GetState();
    EXPECT_FALSE(state.hasEdited);
    EXPECT_EQ(state.width, 0);
    EXPECT_EQ(state.colour, wxColour(145, 127, 127));
    EXPECT_FALSE(state.canReplace);
}

TEST_F(PropsEditingTest, ARunOfOneSpinIsOneStep)
{
    auto a = AddProp(0, 0);
    auto b = AddProp(2, 0);
    Select({a, b});
    // Five Width steps: one undo gives back the width before the first, in both props.
    for (double width : {7.5, 8.0, 8.5, 9.0, 9.5})
        editing.SetWidth(width);
    EXPECT_FLOAT_EQ(Single(a).GetSize().x, 9.5f / 20.0f);
    EXPECT_FLOAT_EQ(Single(b).GetSize().x, 9.5f / 20.0f);
    Undo();
    EXPECT_FLOAT_EQ(Single(a).GetSize().x, 0.375f);
    EXPECT_FLOAT_EQ(Single(b).GetSize().x, 0.375f);
    EXPECT_FALSE(CanUndo());

    struct Case {
        const char* name;
        std::vector<char> edits;  // w width, h height, o another edit
        int steps;
    };
    const Case cases[] = {
        {"width then height", {'w', 'h'}, 2},
        {"width, another edit, width", {'w', 'o', 'w'}, 3},
        {"depth three times", {'d', 'd', 'd'}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qvt::edits::History::OfDrill().Clear();
        double value = 10;
        for (char edit : c.edits) {
            value += 1;
            if (edit == 'w')
                editing.SetWidth(value);
            else if (edit == 'h')
                editing.SetHeight(value);
            else if (edit == 'd')
                editing.SetDepth(value);
            else
                editing.SetStanding(false);
        }
        int steps = 0;
        for (; CanUndo(); ++steps)
            Undo();
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(PropsEditingTest, ThePitModelsHaveTheirSizes)
{
    const std::pair<const char*, VECTOR3> table[] = {
        {"Timpani26", {0.11f, 0.11f, 0.11f}},
        {"Marimba", {0.325f, 0.125f, 0.15f}},
        {"BigChair", {0.275f, 0.25f, 0.1425f}},
    };
    for (const auto& [name, size] : table) {
        SCOPED_TRACE(name);
        Prop prop;
        EXPECT_TRUE(PropsEditing::ApplyPitModelSize(prop, name));
        EXPECT_NEAR(prop.GetSize().x, size.x, 1e-6);
        EXPECT_NEAR(prop.GetSize().y, size.y, 1e-6);
        EXPECT_NEAR(prop.GetSize().z, size.z, 1e-6);
    }
    // Compared exactly; another name keeps the size.
    for (const char* name : {"marimba", "Marimba ", "Piano"}) {
        Prop prop;
        EXPECT_FALSE(PropsEditing::ApplyPitModelSize(prop, name)) << name;
        EXPECT_FLOAT_EQ(prop.GetSize().x, 0.375f);
    }
    // "3D Model" on a new default prop takes its Marimba size, in feet 6.5 wide, 2.5 deep and 3 high.
    auto a = AddProp(0, 0);
    Select({a});
    editing.SetType(PROP_MODEL);
    const PropsEditing::State state = editing.GetState();
    EXPECT_NEAR(state.width, 6.5, 1e-5);
    EXPECT_NEAR(state.depth, 2.5, 1e-5);
    EXPECT_NEAR(state.height, 3.0, 1e-5);
    EXPECT_TRUE(state.modelEnabled);
    EXPECT_FALSE(state.facesEnabled);
}

TEST_F(PropsEditingTest, NewAndDeleteAreEachOneStep)
{
    const std::string made = editing.CreateProp(false);
    ASSERT_FALSE(made.empty());
    auto performer = PerformerListSingleton::GetInstance()->GetPerformerByName(made);
    ASSERT_TRUE(performer && performer->IsProp());
    EXPECT_TRUE(PerformerListSingleton::GetInstance()->GetSelection(false)->HasMember(made));

    // Deleted with its drill; one undo brings it back where it stood.
    performer->SetPosition(VECTOR3(4, 2, 0), 1, 0);
    editing.SyncWithSelection();
    editing.Delete();
    EXPECT_FALSE(PerformerListSingleton::GetInstance()->GetPerformerByName(made));
    Undo();
    auto back = PerformerListSingleton::GetInstance()->GetPerformerByName(made);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsProp());
    EXPECT_EQ(back->GetPosition(1, 0), VECTOR3(4, 2, 0));
    // And the new prop's own step takes it away.
    Undo();
    EXPECT_FALSE(PerformerListSingleton::GetInstance()->GetPerformerByName(made));
    EXPECT_FALSE(CanUndo());
}

TEST_F(PropsEditingTest, ANewPropUndoneAndRedoneComesBackAsItWasForTheStepsAfterIt)
{
    // New, a label typed, a wider prop; the three steps undone and redone give back the drill as it was: the same
    // performer, its label, and the width whose step names it.
    PerformerListSingleton::GetInstance()->AddPerformer(5, 5, "James");
    for (bool duplicate : {false, true}) {
        SCOPED_TRACE(duplicate ? "duplicate" : "new");
        const std::string made = editing.CreateProp(duplicate);
        ASSERT_FALSE(made.empty());
        editing.SyncWithSelection();
        editing.SetLabel("Stage");
        editing.SetWidth(9.5);
        const int created = PerformerListSingleton::GetInstance()->GetTotalPerformersCreated();
        for (int step = 0; step < 3; ++step)
            Undo();
        EXPECT_FALSE(PerformerListSingleton::GetInstance()->FindPerformer(made));
        for (int step = 0; step < 3; ++step)
            qvt::edits::History::OfDrill().Redo();
        auto back = PerformerListSingleton::GetInstance()->FindPerformer(made);
        ASSERT_TRUE(back && back->IsProp());
        EXPECT_EQ(back->GetTag(), "Stage");
        EXPECT_FLOAT_EQ(Single(back).GetSize().x, 9.5f / 20.0f);
        EXPECT_EQ(PerformerListSingleton::GetInstance()->GetTotalPerformersCreated(), created);
    }
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 3);
}

TEST_F(PropsEditingTest, ALabelTypedIsOneStepThatMarksTheDrillChanged)
{
    // The label is kept in the drill file: typed after a save it must be asked about on closing, and one undo
    // takes the whole word back.
    auto a = AddProp(0, 0);
    auto b = AddProp(2, 0);
    a->SetTag("P1");
    b->SetTag("P2");
    Select({a, b});
    qvt::edits::History::OfDrill().Clear();
    for (const char* typed : {"S", "St", "Stage"})
        editing.SetLabel(typed);
    EXPECT_EQ(a->GetTag(), "Stage");
    EXPECT_FALSE(qvt::edits::History::OfDrill().IsSaved());
    Undo();
    EXPECT_EQ(a->GetTag(), "P1");
    EXPECT_TRUE(qvt::edits::History::OfDrill().IsSaved());
    EXPECT_FALSE(CanUndo());
    qvt::edits::History::OfDrill().Redo();
    EXPECT_EQ(a->GetTag(), "Stage");

    // The next prop's label is a step of its own; the same text again is none.
    editing.Next();
    editing.SetLabel("Riser");
    editing.SetLabel("Riser");
    EXPECT_EQ(b->GetTag(), "Riser");
    Undo();
    EXPECT_EQ(b->GetTag(), "P2");
    EXPECT_EQ(a->GetTag(), "Stage");
}

TEST_F(PropsEditingTest, APropFileLoadsIntoANewPerformerAsOneStepThatRedoKeeps)
{
    Prop saved;
    saved.SetSize(VECTOR3(1.5f, 0.5f, 0.25f));
    saved.SetColour(VECTOR3(0.0f, 0.5f, 1.0f));
    const std::string path = File("blue.prp");
    ASSERT_TRUE(PropBase::WriteFile(path, saved));
    wxString error;
    ASSERT_TRUE(editing.LoadFile(path, error)) << error;
    ASSERT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 1);
    Undo();
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 0);
    qvt::edits::History::OfDrill().Redo();
    ASSERT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 1);
    const auto& again = PerformerListSingleton::GetPerformers().front();
    EXPECT_FLOAT_EQ(Single(again).GetSize().x, 1.5f);

    // A file that is not a prop: both attempts' errors, nothing changed.
    qvt::test::WriteFileBytes(File("junk.prp"), "no prop");
    EXPECT_FALSE(editing.LoadFile(File("junk.prp"), error));
    EXPECT_EQ(error.Freq('\n'), 2);
    EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 1);

    // Save writes the edited prop; with none it refuses, and an unwritable file is reported as a failure.
    EXPECT_FALSE(editing.SaveFile(File("none.prp")));
    Select({again});
    EXPECT_TRUE(editing.SaveFile(File("again.prp")));
    EXPECT_EQ(qvt::test::ReadFileBytes(File("again.prp")).rfind("22 serialization::archive 20 0 4 Prop 0 4 ", 0), 0u);
    EXPECT_FALSE(editing.SaveFile(File("no-such-folder/again.prp")));
}

TEST_F(PropsEditingTest, APropFileOpenedOntoThePropAndAFaceImageAreEachOneStep)
{
    auto stage = AddProp(0, 0);
    Select({stage});
    editing.SetWidth(5.0);  // the step before, which undo must not take instead

    Prop red;
    red.SetColour(VECTOR3(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(PropBase::WriteFile(File("red.prp"), red));
    PropMulti riser;
    riser.AddPart(std::make_unique<Prop>(), 0.0f, VECTOR3());
    riser.AddPart(std::make_unique<Prop>(), 90.0f, VECTOR3(0.5f, 0.0f, 0.0f));
    ASSERT_TRUE(PropBase::WriteFile(File("riser.prp"), riser));
    wxImage picture(8, 8);
    ASSERT_TRUE(picture.SaveFile(File("logo.png"), wxBITMAP_TYPE_PNG));

    struct Case {
        const char* edit;
        std::function<bool()> apply;
        std::function<bool(const PropBase&)> applied;
    };
    wxString error;
    const Case cases[] = {
        {"a single prop's file", [&] { return editing.LoadFile(File("red.prp"), error); },
         [](const PropBase& prop) {
             return !prop.IsMulti() && static_cast<const Prop&>(prop).GetColour().y == 0.0f;
         }},
        {"a combined prop's file", [&] { return editing.LoadFile(File("riser.prp"), error); },
         [](const PropBase& prop) {
             return prop.IsMulti() && static_cast<const PropMulti&>(prop).GetNumberOfParts() == 2;
         }},
        {"a front image", [&] { return editing.LoadFaceImage(PROP_FACE_FRONT, File("logo.png")); },
         [](const PropBase& prop) {
             return !prop.IsMulti() && !static_cast<const Prop&>(prop).GetFace(PROP_FACE_FRONT).path.empty();
         }},
    };
    auto asBefore = [&] {
        const PropBase* prop = stage->GetProp();
        return prop && !prop->IsMulti() && Single(stage).GetSize().x == 0.25f &&
               Single(stage).GetFace(PROP_FACE_FRONT).path.empty() && Single(stage).GetColour().y == 1.0f;
    };
    ASSERT_TRUE(asBefore());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        ASSERT_TRUE(c.apply()) << error;
        ASSERT_TRUE(stage->GetProp() && c.applied(*stage->GetProp()));
        Undo();
        EXPECT_TRUE(asBefore());
        qvt::edits::History::OfDrill().Redo();
        ASSERT_TRUE(stage->GetProp());
        EXPECT_TRUE(c.applied(*stage->GetProp()));
        Undo();
        EXPECT_TRUE(asBefore());
    }
    // The width's own step is still there, and the last.
    Undo();
    EXPECT_FLOAT_EQ(Single(stage).GetSize().x, 0.375f);
    EXPECT_FALSE(CanUndo());
}

TEST_F(PropsEditingTest, AFacePictureFromOutsideTheContentFoldersIsKeptInThePropsFolder)
{
    // A drill opened again refuses a picture from anywhere else: the props name a copy kept in the Props folder,
    // one for every prop; a picture already in the Props folder is named where it is.
    auto a = AddProp(0, 0);
    auto b = AddProp(2, 0);
    Select({a, b});
    wxImage picture(8, 8);
    ASSERT_TRUE(picture.SaveFile(File("banner.png"), wxBITMAP_TYPE_PNG));
    const wxString kept = qvt::misc::GetPropsDir(true) + "banner.png";
    wxRemoveFile(kept);
    ASSERT_TRUE(editing.LoadFaceImage(PROP_FACE_FRONT, File("banner.png")));
    EXPECT_TRUE(wxFileExists(kept));
    for (const auto& prop : {a, b})
        EXPECT_EQ(Single(prop).GetFace(PROP_FACE_FRONT).path, kept);

    ASSERT_TRUE(editing.LoadFaceImage(PROP_FACE_TOP, kept));
    EXPECT_EQ(Single(a).GetFace(PROP_FACE_TOP).path, kept);
    EXPECT_FALSE(wxFileExists(qvt::misc::GetPropsDir(true) + "banner (2).png"));
}

// What the information pane would show.
class PropsInfoLabels : public qvt::ProgramServices {
public:
    void SetInfoLabel(qvt::InfoLabel label, const wxString& text) override { labels[label] = text; }
    std::map<qvt::InfoLabel, wxString> labels;
};

TEST_F(PropsEditingTest, TheInformationPaneCountsTheSelectionAsThePropsToolChangesIt)
{
    PropsInfoLabels program;
    qvt::ScopedProgramServices installed{program};
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    std::string first, copy;
    // Each change, and the count the pane shows after it (each written anew: the labels are cleared before).
    const struct {
        const char* change;
        std::function<void()> make;
        const char* shown;
    } changes[] = {
        {"New selects the new prop", [&] { first = editing.CreateProp(false); }, "# Selected: 1"},
        {"its undo takes it away", [] { Undo(); }, "# Selected: 0"},
        {"its redo brings it back unselected", [] { qvt::edits::History::OfDrill().Redo(); }, "# Selected: 0"},
        {"the list's entry", [&] { editing.SelectListEntry(first); }, "# Selected: 1"},
        {"Duplicate selects the copy alone",
         [&] {
             editing.SyncWithSelection();
             copy = editing.CreateProp(true);
         },
         "# Selected: 1"},
        {"Delete takes the copy away",
         [&] {
             editing.SyncWithSelection();
             editing.Delete();
         },
         "# Selected: 0"},
        {"Combine leaves the carrier alone",
         [&] {
             editing.SelectListEntry(first);
             editing.SyncWithSelection();
             copy = editing.CreateProp(true);
             list->SelectPerformer(first, false);
             editing.SyncWithSelection();
             program.labels.clear();
             ASSERT_TRUE(editing.Combine());
         },
         "# Selected: 1"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        program.labels.clear();
        change.make();
        EXPECT_EQ(program.labels[qvt::InfoLabel::SelectedCount], change.shown);
        EXPECT_EQ(list->GetSelection(true)->GetNumberOfMembers(), change.shown[12] - '0');
    }
}

TEST_F(PropsEditingTest, CombiningKeepsEveryPieceWhereItStood)
{
    struct Case {
        float baseFacing;
        VECTOR3 offset;
        float angle;
    };
    // A prop 2 units right of the current one.
    const Case cases[] = {{0.0f, {2, 0, 0}, 0.0f}, {90.0f, {0, -2, 0}, -90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseFacing);
        ResetSingletons();
        document = DrillDocument::GetInstance();
        document->NewDrill();
        auto base = AddProp(0, 0, c.baseFacing);
        auto other = AddProp(2, 0);
        Select({base, other});
        ASSERT_TRUE(editing.Combine());
        ASSERT_TRUE(base->GetProp()->IsMulti());
        const auto& multi = static_cast<const PropMulti&>(*base->GetProp());
        ASSERT_EQ(multi.GetNumberOfParts(), 2);
        const auto& first = static_cast<const Prop&>(*multi.GetProp(0));
        EXPECT_EQ(first.GetPosition(), VECTOR3());
        EXPECT_EQ(first.GetAngle(), 0.0f);
        const auto& part = static_cast<const Prop&>(*multi.GetProp(1));
        EXPECT_NEAR(part.GetPosition().x, c.offset.x, 1e-5);
        EXPECT_NEAR(part.GetPosition().y, c.offset.y, 1e-5);
        EXPECT_NEAR(part.GetAngle(), c.angle, 1e-5);
        EXPECT_FALSE(PerformerListSingleton::GetInstance()->GetPerformerByName(other->GetName()));
        EXPECT_EQ(PerformerListSingleton::GetInstance()->GetNumberOfPerformers(), 1);
    }
}

TEST_F(PropsEditingTest, CombiningIsOneStepThatMarksTheDrillChanged)
{
    // The combine takes performers out of the drill: closing must ask about it, and one undo gives back both
    // props as they were, each on its own performer.
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    auto base = AddProp(0, 0);
    auto other = AddProp(2, 0);
    Single(other).SetSize(VECTOR3(0.5f, 0.25f, 0.1f));
    const std::string baseName = base->GetName(), otherName = other->GetName();
    Select({base, other});
    qvt::edits::History::OfDrill().Clear();
    ASSERT_TRUE(editing.Combine());
    EXPECT_EQ(list->GetNumberOfPerformers(), 1);
    EXPECT_FALSE(qvt::edits::History::OfDrill().IsSaved());

    Undo();
    EXPECT_TRUE(qvt::edits::History::OfDrill().IsSaved());
    EXPECT_FALSE(CanUndo());
    ASSERT_EQ(list->GetNumberOfPerformers(), 2);
    auto baseBack = list->GetPerformerByName(baseName);
    auto otherBack = list->GetPerformerByName(otherName);
    ASSERT_TRUE(baseBack && otherBack);
    ASSERT_TRUE(baseBack->GetProp() && !baseBack->GetProp()->IsMulti());
    ASSERT_TRUE(otherBack->GetProp() && !otherBack->GetProp()->IsMulti());
    EXPECT_EQ(Single(otherBack).GetSize(), VECTOR3(0.5f, 0.25f, 0.1f));

    qvt::edits::History::OfDrill().Redo();
    EXPECT_EQ(list->GetNumberOfPerformers(), 1);
    auto combined = list->GetPerformerByName(baseName);
    ASSERT_TRUE(combined && combined->GetProp() && combined->GetProp()->IsMulti());
    EXPECT_EQ(static_cast<const PropMulti&>(*combined->GetProp()).GetNumberOfParts(), 2);
}

// A performer where a standable prop is made stands on it at once, and steps down when the prop, or the part of a
// combined prop under it, is deleted: the field shows it where the drill holds it, not at the next refresh.
TEST_F(PropsEditingTest, PerformersStepOntoANewPropAndOffADeletedOne)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    auto atCentre = list->AddPerformer(0, 0, "James");
    DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0);
    const auto height = [](const std::shared_ptr<Performer>& performer) {
        return performer->GetCurrentPosition().GetPosition().z;
    };
    ASSERT_EQ(height(atCentre), 0.0f);
    const std::string made = editing.CreateProp(false);  // at the field's centre
    ASSERT_FALSE(made.empty());
    const float top = height(atCentre);
    EXPECT_GT(top, 0.0f) << "onto the new prop";
    editing.SyncWithSelection();
    editing.Delete();
    EXPECT_EQ(height(atCentre), 0.0f) << "off the deleted prop";

    // A part of a combined prop deleted in combined edit.
    auto base = AddProp(10, 0);
    auto other = AddProp(12, 0);
    auto onPart = list->AddPerformer(12, 0, "James");
    Select({base, other});
    ASSERT_TRUE(editing.Combine());
    list->UpdatePositions();
    ASSERT_GT(height(onPart), 0.0f);
    ASSERT_TRUE(editing.ToggleCombinedEdit());
    ASSERT_TRUE(editing.PickPart(0, 1, 0));
    editing.Delete();
    EXPECT_EQ(height(onPart), 0.0f) << "off the deleted part";
}

// In combined edit a picked part follows the pointer in its carrier's frame: facing 90 degrees, a point 1 unit in
// +y of the carrier is 1 unit ahead of it.
TEST_F(PropsEditingTest, ADraggedPartFollowsThePointerInItsCarriersFrame)
{
    auto base = AddProp(3, 4, 90.0f);
    auto other = AddProp(3, 6);
    Select({base, other});
    ASSERT_TRUE(editing.Combine());
    EXPECT_FALSE(editing.PickPart(0, 1, 0));  // not in combined edit
    ASSERT_TRUE(editing.ToggleCombinedEdit());
    EXPECT_FALSE(editing.PickPart(1, 0, 0));  // another prop
    ASSERT_TRUE(editing.PickPart(0, 1, 0));
    EXPECT_EQ(editing.GetCurrentPart(), 1);
    ASSERT_TRUE(editing.DragPart(VECTOR3(3, 5, 0)));
    const auto& part = static_cast<const Prop&>(*static_cast<const PropMulti&>(*base->GetProp()).GetProp(1));
    EXPECT_NEAR(part.GetPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(part.GetPosition().y, 0.0f, 1e-5);
    // The turning handle changes only the angle.
    ASSERT_TRUE(editing.PickPart(0, 1, 904));
    ASSERT_TRUE(editing.DragPart(VECTOR3(2, 6, 0)));  // one ahead and one left of the part: 45 degrees
    EXPECT_NEAR(part.GetPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(part.GetAngle(), 45.0f, 1e-4);
    // The pick and the turn are two steps; undo puts the part back where the drag found it: combined from a prop
    // facing 0 into a carrier facing 90, it stood at -90.
    Undo();
    EXPECT_NEAR(static_cast<const Prop&>(*static_cast<const PropMulti&>(*base->GetProp()).GetProp(1)).GetAngle(),
                -90.0f, 1e-5);
}

}  // namespace

// The select-and-drag, driven as the field views drive it: presses with typed hits, drags and releases through
// the tool switcher, no GL. What a press selects, what its drag moves and where, the one undo step of each gesture
// (none for a gesture that changed nothing), a drop onto a form, the forms of form mode, moves over the view and
// the keys.

#include "tools/ToolSelect.h"

#include "FakeToolHost.h"
#include "ToolTestSupport.h"
#include "forms/FormLine.h"
#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "platform/KeyState.h"
#include "platform/Prompt.h"
#include "performerlist/PerformerListFixture.h"
#include "sets/Groups.h"
#include "sets/Subset.h"
#include "undo/UndoSingleton.h"

#include <wx/frame.h>

#include <map>

namespace {

using qvt::views::ToolHit;
using qvt::views::ToolPointer;
using Kind = qvt::views::ToolHit::Kind;

class ModeProgram : public qvt::ProgramServices {
public:
    int GetToolMode() const override { return mode; }
    void SetInfoLabel(qvt::InfoLabel label, const wxString& text) override { labels[label] = text; }
    int mode = TOOL_MODE_PERFORMER;
    std::map<qvt::InfoLabel, wxString> labels;
};

class ToolSelectTest : public qvt::test::PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        UndoSingleton::DestroyInstance();
        BuildSets({{4, 4}, {8}});
        // A slanting line of three: (-2, -1), (0, 0), (2, 1).
        for (float x : {-2.0f, 0.0f, 2.0f})
            AddWalker({VECTOR3(x, x / 2.0f, 0.0f), VECTOR3(x, 3.0f, 0.0f)});
        sets->SetCurrentSetAndCount(1, 0);
        list->UpdatePositions();
        m_window = new wxFrame(nullptr, wxID_ANY, "select");
        m_frame = std::make_unique<qvt::test::FakeToolFrame>(m_window);
        Switcher()->SetFrame(m_frame.get());
        Switcher()->SetHost(&m_host);
    }
    void TearDown() override
    {
        ToolSingleton::DestroyInstance();
        m_window->Destroy();
        UndoSingleton::DestroyInstance();
        PerformerListFixture::TearDown();
    }

    static ToolSingleton* Switcher() { return ToolSingleton::GetInstance(); }
    static int Steps() { return UndoSingleton::GetInstance()->GetUndoCount(); }
    static ToolPointer At(float x, float y, ToolHit hit = {}, int modifiers = 0)
    {
        ToolPointer pointer;
        pointer.field = VECTOR3(x, y, 0.0f);
        pointer.hit = std::move(hit);
        pointer.modifiers = modifiers;
        return pointer;
    }
    static ToolHit Hit(Kind kind, int index, int part = 0, std::vector<int> handle = {})
    {
        ToolHit hit;
        hit.kind = kind;
        hit.index = index;
        hit.part = part;
        hit.handle = std::move(handle);
        return hit;
    }
    // A press on the hit at the first point, a drag through the others and the release at the last.
    bool Gesture(const ToolHit& hit, std::vector<VECTOR2> points, int modifiers = 0)
    {
        const bool taken = Switcher()->Press(At(points.front().x, points.front().y, hit, modifiers));
        for (size_t i = 1; i < points.size(); ++i)
            Switcher()->Drag(At(points[i].x, points[i].y, {}, modifiers));
        Switcher()->Release(At(points.back().x, points.back().y));
        return taken;
    }
    VECTOR3 At1(int index) const { return list->GetPerformers()[static_cast<size_t>(index)]->GetPosition(1, 0); }
    // A line of three dots from (-4, y) to (4, y) in set 1, added as a form tool adds one, not selected.
    std::shared_ptr<FormLine> AddLine(float y)
    {
        auto line = std::make_shared<FormLine>();
        line->SetPoint(VECTOR2(-4, y), 0);
        line->SetPoint(VECTOR2(4, y), 1);
        line->SetComplete(true);
        line->SetNumberOfDots(3);
        line->Deselect();
        sets->AddForm(line, false);
        return line;
    }

    ModeProgram program;
    qvt::ScopedProgramServices installed{program};
    wxFrame* m_window = nullptr;
    std::unique_ptr<qvt::test::FakeToolFrame> m_frame;
    qvt::test::FakeToolHost m_host;
};

// A press on a performer chooses the selection, and the drag moves all of it: the grabbed one onto the snapped
// point, the others keeping their distance. One step, which undo takes back; a gesture that moved nobody records
// nothing.
TEST_F(ToolSelectTest, APerformerPressChoosesTheSelectionAndItsDragIsOneStep)
{
    struct Case {
        const char* name;
        std::vector<std::string> selectedBefore;
        int pressed;
        int modifiers;
        int count;  // of set 1
        std::vector<VECTOR2> drag;
        std::string selectedAfter;
        VECTOR2 grabbedAt;
        int steps;
    };
    const Case cases[] = {
        {"a selected one drags the selection", {"1", "3"}, 0, 0, 0, {{-2, -1}, {-1.5f, 0}, {-1, 1.5f}}, "13",
         {-1, 1.5f}, 1},
        {"an unselected one becomes the selection", {"1", "3"}, 1, 0, 0, {{0, 0}, {0.5f, 0.5f}}, "2", {0.5f, 0.5f}, 1},
        {"Ctrl adds", {"1"}, 1, wxMOD_CONTROL, 0, {{0, 0}}, "12", {0, 0}, 0},
        {"Ctrl takes a selected one out, and nothing drags", {"1", "2"}, 1, wxMOD_CONTROL, 0, {{0, 0}, {3, 3}}, "1",
         {0, 0}, 0},
        {"a press alone records nothing", {}, 2, 0, 0, {{2, 1}}, "3", {2, 1}, 0},
        {"inside a subset nothing moves, and nothing is recorded", {}, 1, 0, 2, {{0, 0}, {5, 5}}, "2", {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoSingleton::GetInstance()->ClearAll();
        sets->SetCurrentSetAndCount(1, c.count);
        list->ClearSelection();
        for (const std::string& name : c.selectedBefore)
            list->SelectPerformer(name, false);
        const VECTOR3 before[3] = {At1(0), At1(1), At1(2)};
        EXPECT_TRUE(Gesture(Hit(Kind::Performer, c.pressed), c.drag, c.modifiers));
        std::string selected;
        for (const char* name : {"1", "2", "3"})
            if (list->IsSelected(name))
                selected += name;
        EXPECT_EQ(selected, c.selectedAfter);
        EXPECT_NEAR(At1(c.pressed).x, c.grabbedAt.x, 0.1f);
        EXPECT_NEAR(At1(c.pressed).y, c.grabbedAt.y, 0.1f);
        for (int i = 0; i < 3; ++i)
            if (!list->IsSelected(std::to_string(i + 1))) {
                EXPECT_EQ(At1(i), before[i]) << "only the selection moves";
            } else {
                EXPECT_NEAR((At1(i) - At1(c.pressed)).x, (before[i] - before[c.pressed]).x, 1e-5f);
            }
        EXPECT_EQ(Steps(), c.steps);
        if (c.steps == 1) {
            UndoSingleton::GetInstance()->Undo();
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(At1(i), before[i]) << "undone";
        }
    }
}

// The scale box maps from its box at the press, so a corner dragged out and back puts everybody back, and nothing
// is recorded; the rotate pivot dragged with Ctrl moves alone, without it the selection follows, one step.
TEST_F(ToolSelectTest, TheSelectionsHandlesTurnAndScaleIt)
{
    list->SelectAll();
    list->UpdateSelectionWidgets(true, true);
    const VECTOR2 max = list->GetExpandWidget().GetMaxCorner();
    Switcher()->Press(At(max.x, max.y, Hit(Kind::SelectionHandle, -1, 909, {905})));
    Switcher()->Drag(At(max.x + 2.0f, max.y + 1.0f));
    EXPECT_GT(At1(2).x, 2.5f) << "the right end stretches out";
    EXPECT_TRUE(program.labels[qvt::InfoLabel::Rotation].StartsWith("x: ")) << "the scale while it is dragged";
    Switcher()->Drag(At(max.x, max.y));
    Switcher()->Release(At(max.x, max.y));
    EXPECT_EQ(program.labels[qvt::InfoLabel::Rotation], "Rotate: 0.00") << "no scale left once the drag is done";
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(At1(i).x, -2.0f + 2.0f * i);
    EXPECT_EQ(Steps(), 0);

    const ToolHit pivot = Hit(Kind::SelectionHandle, -1, 902, {903});
    {
        qvt::platform::ScopedKeyState ctrl({WXK_CONTROL});
        Gesture(pivot, {{0, 0}, {0, 3}}, wxMOD_CONTROL);
    }
    EXPECT_EQ(At1(1).y, 0.0f) << "with Ctrl only the pivot moves";
    EXPECT_NEAR(list->GetRotateWidget().GetCenter().y, 3.0f, 0.1f);
    EXPECT_EQ(Steps(), 0);
    Gesture(pivot, {{0, 3}, {0, 0}});
    EXPECT_NEAR(At1(1).y, -3.0f, 0.1f) << "without, the selection follows";
    EXPECT_EQ(Steps(), 1);
}

// The rotate arm dragged round in steps turns the selection about the pivot by the angle the handle shows, and
// the views draw every member where it now stands: the last step's place, which the undo step holds, not the one
// of the step before it.
TEST_F(ToolSelectTest, TheRotateArmTurnsTheSelectionWhereTheViewsDrawIt)
{
    list->SelectAll();
    list->UpdateSelectionWidgets(true, true);
    ASSERT_EQ(list->GetRotateWidget().GetCenter(), VECTOR2(0.0f, 0.0f));
    const VECTOR2 arm = list->GetRotateWidget().GetHandle();
    // From below the pivot round to its right: a quarter turn counter-clockwise.
    Gesture(Hit(Kind::SelectionHandle, -1, 902, {904}), {arm, {1.0f, -2.0f}, {2.0f, -1.0f}, {2.0f, 0.0f}});
    EXPECT_NEAR(list->GetRotateWidget().GetAngle(), 90.0, 1e-3);
    const VECTOR2 turned[3] = {{1.0f, -2.0f}, {0.0f, 0.0f}, {-1.0f, 2.0f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(At1(i).x, turned[i].x, 1e-4f);
        EXPECT_NEAR(At1(i).y, turned[i].y, 1e-4f);
        EXPECT_EQ(list->GetPerformers()[static_cast<size_t>(i)]->GetCurrentPosition().GetPosition(), At1(i))
            << "drawn where it stands";
    }
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(program.labels[qvt::InfoLabel::Rotation], "Rotate: 90.00");
    UndoSingleton::GetInstance()->Undo();
    EXPECT_NEAR(At1(0).x, -2.0f, 1e-5f);
    EXPECT_NEAR(At1(0).y, -1.0f, 1e-5f);
    // The pane shows the handle's angle as the drill holds it, not the turn undone.
    EXPECT_EQ(list->GetRotateWidget().GetAngle(), 0.0);
    EXPECT_EQ(program.labels[qvt::InfoLabel::Rotation], "Rotate: 0.00") << "undone";
    UndoSingleton::GetInstance()->Redo();
    EXPECT_NEAR(At1(0).x, 1.0f, 1e-4f);
    EXPECT_EQ(program.labels[qvt::InfoLabel::Rotation], list->GetRotateWidget().GetRotateText()) << "redone";
}

// A performer moved by hand leaves its form; dragged onto a form's drop point, the selection joins that form at
// the release, and undo takes the move and the form's change back together.
TEST_F(ToolSelectTest, ADragLeavesAFormAndADropJoinsOneAsOneStep)
{
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 0 Set 1 Subset 0");
    line->SetPoint(VECTOR2(-2, -4), 0);
    line->SetPoint(VECTOR2(2, -4), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(3);
    sets->GetSubset(1, 0)->GetForms().push_back(line);
    line->PutPerformerOnDot("1", 0);
    ASSERT_EQ(line->GetNumberOfPerformers(), 1);

    Gesture(Hit(Kind::Performer, 0), {{-2, -1}, {-2, 2}});
    EXPECT_EQ(line->GetNumberOfPerformers(), 0) << "moved by hand, off its form";
    std::string form;
    list->GetPerformers()[0]->GetFormName(form, 1, 0);
    EXPECT_TRUE(form.empty());
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(line->GetNumberOfPerformers(), 1);

    list->SelectPerformer("3", true);
    Gesture(Hit(Kind::Performer, 2), {{2, 1}, {1, -3}, {2, -4}});
    EXPECT_EQ(line->GetNumberOfPerformers(), 2) << "dropped onto the form";
    list->GetPerformers()[2]->GetFormName(form, 1, 0);
    EXPECT_EQ(form, line->GetName());
    EXPECT_EQ(Steps(), 1);
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(line->GetNumberOfPerformers(), 1);
    EXPECT_EQ(At1(2), VECTOR3(2, 1, 0));
}

// In form mode a press on a selected form's handle drags it as one step; a press on another form selects that one
// and drags nothing yet; outside form mode a press on a form selects its performers.
TEST_F(ToolSelectTest, FormHandlesDragInFormModeAsOneStep)
{
    auto line = AddLine(-4);
    line->PutPerformerOnDot("2", 1);

    EXPECT_TRUE(Gesture(Hit(Kind::FormSegment, 0, 0, {527}), {{0, -4}}));
    EXPECT_TRUE(list->IsSelected("2")) << "performer mode: the form's performers";
    EXPECT_FALSE(line->IsSelected());

    program.mode = TOOL_MODE_FORM;
    const ToolHit end = Hit(Kind::FormHandle, 0, 0, {1});
    Gesture(end, {{4, -4}, {6, -2}});
    EXPECT_TRUE(line->IsSelected());
    EXPECT_EQ(line->GetPoint(1), VECTOR2(4, -4)) << "a press that selects the form drags nothing yet";
    EXPECT_EQ(Steps(), 0);
    Gesture(end, {{4, -4}, {5, -3}, {6, -2}});
    EXPECT_NEAR(line->GetPoint(1).x, 6.0f, 0.1f);
    EXPECT_NEAR(line->GetPoint(1).y, -2.0f, 0.1f);
    EXPECT_EQ(Steps(), 1);
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(sets->GetSubset(1, 0)->GetForms().front()->GetName(), line->GetName());
    auto restored = std::dynamic_pointer_cast<FormLine>(sets->GetSubset(1, 0)->GetForms().front());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->GetPoint(1), VECTOR2(4, -4));
}

// A press on a group's line selects the group (Ctrl alone adds it); moving over a performer with Shift and the
// button held collects it, and over a form highlights the form until the pointer leaves it.
TEST_F(ToolSelectTest, GroupLinesSelectAndMovesCollectAndHighlight)
{
    list->GetPerformerGroups().AddPerformerToGroup(list->GetPerformers()[0], "Brass");
    list->GetPerformerGroups().AddPerformerToGroup(list->GetPerformers()[2], "Brass");
    list->SelectPerformer("2", true);
    Gesture(Hit(Kind::GroupLine, 0, 0, {0}), {{0, 0}});
    EXPECT_TRUE(list->IsSelected("1") && list->IsSelected("3") && !list->IsSelected("2"));
    EXPECT_EQ(list->GetGroupName(), "Brass");
    EXPECT_EQ(Steps(), 0);

    ToolPointer over = At(0, 0, Hit(Kind::Performer, 1), wxMOD_SHIFT);
    Switcher()->Hover(over);
    EXPECT_FALSE(list->IsSelected("2")) << "the button is not held";
    over.leftDown = true;
    Switcher()->Hover(over);
    EXPECT_TRUE(list->IsSelected("2"));

    auto line = AddLine(-4);
    Switcher()->Hover(At(0, -4, Hit(Kind::FormSegment, 0, 0, {527})));
    EXPECT_EQ(line->GetState(), FORM_STATE_HIGHLIGHTED);
    Switcher()->Hover(At(0, -6));
    EXPECT_EQ(line->GetState(), FORM_STATE_NORMAL);
}

// Delete in form mode deletes the selected forms as one step; Backspace in performer mode deletes the selected
// performers after the question of Delete Selected Performer; other keys are left to the frame.
TEST_F(ToolSelectTest, DeleteKeysDeleteTheSelectedFormsOrAskForThePerformers)
{
    auto line = AddLine(-4);
    sets->AddFormToSelection(line);
    EXPECT_FALSE(Switcher()->Key(WXK_DELETE)) << "performer mode: the frame's key";
    list->SelectPerformer("1", true);
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scoped(prompt);
    prompt.AnswerMessageBox(wxYES);
    EXPECT_TRUE(Switcher()->Key(WXK_BACK));
    ASSERT_EQ(prompt.Questions().size(), 1u);
    EXPECT_EQ(list->GetPerformers().size(), 2u);

    program.mode = TOOL_MODE_FORM;
    EXPECT_TRUE(Switcher()->Key(WXK_DELETE));
    EXPECT_TRUE(sets->GetSubset(1, 0)->GetForms().empty());
    EXPECT_EQ(Steps(), 1);
    UndoSingleton::GetInstance()->Undo();
    EXPECT_EQ(sets->GetSubset(1, 0)->GetForms().size(), 1u);
    EXPECT_FALSE(Switcher()->Key('A'));
}

}  // namespace

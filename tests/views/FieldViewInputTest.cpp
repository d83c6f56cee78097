// The 3D and top views' input without GL or a window: a fake canvas answers the picks from scripted buffers, a
// fake link stands for the open tool, and a recording band for the rubber band.

#include "views/FieldViewInput.h"

#include "field/Gui.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "performerlist/PerformerListFixture.h"
#include "views/Camera.h"
#include "views/Selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvt::views::FieldViewInput;
using qvt::views::PressDrag;
using qvt::views::ToolLink;
using qvt::views::ToolPointer;

// One field unit is 10 pixels, the field centre at the window's (400, 300), y up.
class FakeCanvas : public FieldViewInput::Window {
public:
    wxSize GetClientSize() const override { return wxSize(800, 600); }
    Camera& GetCamera() override { return camera; }
    VECTOR3 FieldPointAt(const wxPoint& p) override { return VECTOR3((p.x - 400) / 10.0f, (300 - p.y) / 10.0f, 0.0f); }
    int Pick(const wxPoint&, std::vector<unsigned int>& buffer) override
    {
        ++picks;
        buffer = pickBuffer;
        return pickCount;
    }
    void Redraw() override { ++redraws; }
    void Zoom(float step, const wxPoint& at) override { zooms.push_back({step, at}); }
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }

    // The next picks find these hits: each a list of names.
    void Hits(const std::vector<std::vector<unsigned int>>& hits)
    {
        pickBuffer.clear();
        for (const auto& names : hits) {
            pickBuffer.push_back(static_cast<unsigned int>(names.size()));
            pickBuffer.push_back(1);
            pickBuffer.push_back(2);
            pickBuffer.insert(pickBuffer.end(), names.begin(), names.end());
        }
        pickCount = static_cast<int>(hits.size());
    }

    Camera camera;
    std::vector<unsigned int> pickBuffer;
    int pickCount = 0;
    int picks = 0;
    int redraws = 0;
    bool captured = false;
    std::vector<std::pair<float, wxPoint>> zooms;
};

// The open tool as the views see it.
class FakeLink : public ToolLink {
public:
    bool HasActiveTool() const override { return true; }
    bool IsFunctionalityRestricted() override { return restricted; }
    bool TakesPress() override { return takesPress; }
    bool Press(const ToolPointer& pointer) override
    {
        log.push_back("press");
        pointers.push_back(pointer);
        return consumes;
    }
    PressDrag GetPressDrag() const override { return drag; }
    void Drag(const ToolPointer& pointer) override
    {
        log.push_back("drag");
        pointers.push_back(pointer);
    }
    void Release(const ToolPointer& pointer) override
    {
        log.push_back("release");
        pointers.push_back(pointer);
    }
    void HandleHits(int count, const unsigned int* names) override
    {
        log.push_back("handles " + Names(count, names));
    }
    void GroupHits(int count, const unsigned int* names) override { log.push_back("groups " + Names(count, names)); }
    void TogglePanes(int group) override { log.push_back("panes " + std::to_string(group)); }
    void CloseTool() override { log.push_back("close"); }
    void DeleteSelectedPerformers() override { log.push_back("delete performers"); }

    static std::string Names(int count, const unsigned int* names)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + std::to_string(names[i]);
        return text;
    }

    bool restricted = false;
    bool takesPress = false;
    bool consumes = false;
    PressDrag drag = PressDrag::Tool;
    std::vector<std::string> log;
    std::vector<ToolPointer> pointers;
};

// The rubber band, recording what the input asks of it.
class RecordingBand : public Selection {
public:
    explicit RecordingBand(std::vector<std::string>& log) : m_log(log) {}
    void Begin(const VECTOR2& p) override
    {
        Selection::Begin(p);
        m_log.push_back("begin " + Text(p));
    }
    void Update(const VECTOR2& p) override
    {
        Selection::Update(p);
        m_log.push_back("update " + Text(p));
    }
    void End() override
    {
        m_active = false;
        m_log.push_back("end");
    }
    void Draw(unsigned int) override {}
    static std::string Text(const VECTOR2& p)
    {
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    }

private:
    std::vector<std::string>& m_log;
};

class Program : public qvt::ProgramServices {
public:
    int GetToolMode() const override { return mode; }
    std::shared_ptr<Selection> CreateSelection(int type) override
    {
        if (recording)
            return std::make_shared<RecordingBand>(*bandLog);
        return Selection::Make(type);
    }
    int mode = TOOL_MODE_PERFORMER;
    bool recording = true;
    std::vector<std::string>* bandLog = nullptr;
};

class FieldViewInputTest : public qvt::test::PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        program.bandLog = &bandLog;
        installed = std::make_unique<qvt::ScopedProgramServices>(program);
        BuildSets({{8}});
        // 1 at (0, 0), 2 at (2, 0), 3 at (4, 0)
        for (int i = 0; i < 3; ++i)
            list->AddPerformer(2.0f * i, 0.0f, "Pat");
        sets->SetCurrentSetAndCount(1, 0);
        Gui::GetInstance()->SetSelectionType(1150);
        input.SetLink(&link);
    }
    void TearDown() override
    {
        installed.reset();
        Gui::DestroyInstance();
        PerformerListFixture::TearDown();
    }
    // The window point of a field point.
    static wxPoint At(float x, float y) { return wxPoint(400 + static_cast<int>(x * 10), 300 - static_cast<int>(y * 10)); }
    void Drag(wxPoint from, std::initializer_list<wxPoint> moves, int modifiers = 0)
    {
        input.LeftDown(from, modifiers);
        for (const wxPoint& p : moves)
            input.Motion(p, true, false, modifiers);
        input.Up(wxMOUSE_BTN_LEFT, *(moves.end() - 1), modifiers);
    }

    Program program;
    std::unique_ptr<qvt::ScopedProgramServices> installed;
    std::vector<std::string> bandLog;
    FakeCanvas canvas;
    FakeLink link;
    FieldViewInput input{canvas};
};

// A press on nothing begins the band at the field point, the moves update it and the left release ends it; shift
// keeps the selection and begins no band, control keeps the selection and begins one.
TEST_F(FieldViewInputTest, APressOnNothingRunsTheRubberBand)
{
    struct Case {
        int modifiers;
        bool keepsSelection;
        std::vector<std::string> band;
    };
    const Case cases[] = {
        {0, false, {"begin 1 2", "update 3 4", "update 5 6", "end"}},
        {wxMOD_CONTROL, true, {"begin 1 2", "update 3 4", "update 5 6", "end"}},
        // With shift held the moves are hover moves: they update an inactive band.
        {wxMOD_SHIFT, true, {"update 3 4", "update 5 6", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        Gui::GetInstance()->SetSelectionType(1150);
        bandLog.clear();
        list->SelectPerformer("3", true);
        canvas.Hits({});
        Drag(At(1, 2), {At(3, 4), At(5, 6)}, c.modifiers);
        EXPECT_EQ(bandLog, c.band);
        EXPECT_EQ(list->IsSelected("3"), c.keepsSelection);
        EXPECT_EQ(input.GetDragKind(), FieldViewInput::kNoDrag);
        EXPECT_FALSE(canvas.captured);
    }
    EXPECT_TRUE(link.log.empty());
}

// A press on the tool's handles hands it the names after 800; the drag and the left release reach it with the view,
// the field point, the window point and the modifiers, and a later right or middle release ends nothing.
TEST_F(FieldViewInputTest, AToolHandleTakesTheDragAndItsLeftReleaseOnce)
{
    canvas.Hits({{800, TOOL_CAMERA, 7}, {204, 200, 1}});
    input.LeftDown(At(0, 0), 0);
    EXPECT_EQ(input.GetDragKind(), 800);
    input.Motion(At(1, 1), true, false, wxMOD_CONTROL);
    input.Up(wxMOUSE_BTN_LEFT, At(2, 1), 0);
    input.Up(wxMOUSE_BTN_RIGHT, At(2, 1), 0);
    input.Up(wxMOUSE_BTN_MIDDLE, At(2, 1), 0);
    EXPECT_EQ(link.log, (std::vector<std::string>{"handles 806,7", "drag", "release"}));
    ASSERT_EQ(link.pointers.size(), 2u);
    EXPECT_EQ(link.pointers[0].field, VECTOR3(1, 1, 0));
    EXPECT_EQ(link.pointers[0].page, At(1, 1));
    EXPECT_EQ(link.pointers[0].modifiers, wxMOD_CONTROL);
    EXPECT_EQ(link.pointers[0].view, qvt::views::ToolView::Top);
    EXPECT_EQ(link.pointers[1].field, VECTOR3(2, 1, 0));
    EXPECT_EQ(list->GetSelection(false), nullptr) << "the tool's handle wins over the performer under it";
    EXPECT_TRUE(bandLog.empty());
}

// A tool that takes presses sees the press first (snapped to the grid); one it consumes is not picked, and the
// drag that follows is the one its catalog row names.
TEST_F(FieldViewInputTest, APressTheToolConsumesIsNotPickedAndItsDragFollowsTheRow)
{
    struct Case {
        PressDrag drag;
        int kind;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {PressDrag::None, 0, {"press"}},
        {PressDrag::FormHandle, 203, {"press"}},
        {PressDrag::Tool, 800, {"press", "drag", "release"}},
    };
    link.takesPress = true;
    link.consumes = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        link.log.clear();
        link.drag = c.drag;
        canvas.picks = 0;
        canvas.Hits({{204, 200, 0}});
        Drag(At(0.1f, 0.1f), {At(3, 3)});
        EXPECT_EQ(canvas.picks, 0) << "nothing picked at the press";
        EXPECT_EQ(input.GetDragKind(), c.kind);
        EXPECT_EQ(link.log, c.log);
        EXPECT_EQ(list->GetSelection(false), nullptr);
    }
    // Not consumed: the press goes on to the pick.
    link.consumes = false;
    link.log.clear();
    canvas.Hits({{204, 200, 1}});
    input.LeftDown(At(2, 0), 0);
    EXPECT_EQ(link.log, std::vector<std::string>{"press"});
    EXPECT_TRUE(list->IsSelected("2"));
}

// Performers and forms take their own presses and drags; group lines go to the tool.
TEST_F(FieldViewInputTest, EachHitGoesToItsOwner)
{
    canvas.Hits({{204, 200, 2}});
    Drag(At(4, 0), {At(5, 0)});
    EXPECT_TRUE(list->IsSelected("3"));
    EXPECT_EQ(input.GetDragKind(), 204);
    // Dragged one unit to the right, onto the step grid.
    EXPECT_NEAR(list->GetPerformerByName(std::string("3"))->GetCurrentPosition().GetPosition().x, 5.0f, 0.1f);

    canvas.Hits({{1082, 4, 9}});
    input.LeftDown(At(0, 0), 0);
    EXPECT_EQ(link.log, std::vector<std::string>{"groups 4,9"});
}

// While the tool restricts the program, a press reaches only its handles and moves do nothing else.
TEST_F(FieldViewInputTest, ARestrictingToolLetsOnlyItsOwnHandlesBePressed)
{
    link.restricted = true;
    canvas.Hits({{204, 200, 0}, {800, TOOL_FOLLOW_LEADER, 3}});
    input.LeftDown(At(0, 0), 0);
    EXPECT_EQ(input.GetDragKind(), FieldViewInput::kNoDrag);
    EXPECT_EQ(list->GetSelection(false), nullptr);
    canvas.Hits({});
    input.LeftDown(At(9, 9), 0);
    EXPECT_TRUE(bandLog.empty()) << "no band while restricted";
    canvas.Hits({{800, TOOL_FOLLOW_LEADER, 3}});
    Drag(At(0, 0), {At(1, 0)});
    EXPECT_EQ(link.log, (std::vector<std::string>{"handles 830,3", "drag", "release"}));
}

// Short or damaged pick records are skipped, never read past their end.
TEST_F(FieldViewInputTest, ShortPickRecordsAreSkipped)
{
    const std::vector<std::vector<unsigned int>> buffers = {
        {0, 1, 2},                          // a record without names
        {1, 1, 2, 204},                     // a performer hit without its kind
        {3, 1, 2, 203, 201, 0},             // a form hit without its handle code
        {50, 1, 2, 204, 200, 0},            // more names than the buffer holds
    };
    for (const auto& buffer : buffers) {
        SCOPED_TRACE(buffer[0]);
        canvas.pickBuffer = buffer;
        canvas.pickCount = 1;
        input.LeftDown(At(0, 0), 0);
        input.Up(wxMOUSE_BTN_LEFT, At(0, 0), 0);
        input.Motion(At(0, 0), false, false, 0);
        EXPECT_EQ(list->GetSelection(false), nullptr);
    }
    unsigned int name = 0;
    EXPECT_FALSE(qvt::views::FirstHitName(1, {0, 1, 2}, name));
    EXPECT_TRUE(qvt::views::FirstHitName(1, {1, 1, 2, 800}, name));
    EXPECT_EQ(name, 800u);
}

TEST_F(FieldViewInputTest, EdgesFlipPanesAndKeysCloseTheToolBeforeDeleting)
{
    input.LeftDown(wxPoint(400, 597), 0);
    EXPECT_EQ(link.log, std::vector<std::string>{"panes 128"});
    EXPECT_EQ(canvas.picks, 0);

    link.log.clear();
    EXPECT_TRUE(input.KeyDown(WXK_BACK));
    EXPECT_EQ(link.log, (std::vector<std::string>{"close", "delete performers"}));
    link.log.clear();
    EXPECT_FALSE(input.KeyDown(WXK_DELETE)) << "the frame's key of Delete Selected Performer";
    EXPECT_FALSE(input.KeyDown('A'));
    program.mode = TOOL_MODE_FORM;
    EXPECT_TRUE(input.KeyDown(WXK_DELETE));

    input.Wheel(240, 120, At(1, 1), false);
    input.Wheel(120, 120, At(1, 1), true);
    input.Wheel(120, 0, At(1, 1), false);
    ASSERT_EQ(canvas.zooms.size(), 2u);
    EXPECT_FLOAT_EQ(canvas.zooms[0].first, 4.0f);
    EXPECT_FLOAT_EQ(canvas.zooms[1].first, 0.5f);
}

// The three real bands driven through the input over the performers: the rectangle and the lasso catch what they
// enclose at the release, the proximity band what it passed within a step of.
TEST_F(FieldViewInputTest, TheThreeBandsSelectThroughTheInput)
{
    program.recording = false;
    struct Case {
        int type;
        std::vector<wxPoint> moves;
        std::string selected;
    };
    const Case cases[] = {
        {1150, {At(3, 1)}, "12"},
        {1151, {At(3, -1), At(3, 1), At(-1, 1)}, "12"},
        {1152, {At(2.05f, 0), At(4.1f, 0.1f)}, "23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        list->ClearSelection();
        Gui::GetInstance()->SetSelectionType(c.type);
        canvas.Hits({});
        input.LeftDown(At(-1, -1), 0);
        for (const wxPoint& p : c.moves)
            input.Motion(p, true, false, 0);
        input.Up(wxMOUSE_BTN_LEFT, c.moves.back(), 0);
        std::string selected;
        for (const char* name : {"1", "2", "3"})
            if (list->IsSelected(name))
                selected += name;
        EXPECT_EQ(selected, c.selected);
        EXPECT_FALSE(Gui::GetInstance()->GetSelection()->IsActive());
    }
}

}  // namespace

// The 3D and top views' input without GL or a window: a fake canvas answers the picks from scripted buffers, a
// fake link stands for the tools, and a recording band for the rubber band.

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

// The tools as the views see them: each press, drag, release, move and key is logged with its hit.
class FakeLink : public ToolLink {
public:
    bool HasActiveTool() const override { return true; }
    bool IsFunctionalityRestricted() override { return restricted; }
    bool TakesPress() override { return takesPress; }
    bool PressBeforePick(const ToolPointer& pointer) override
    {
        log.push_back("before");
        pointers.push_back(pointer);
        return consumesBefore;
    }
    PressDrag GetPressDrag() const override { return drag; }
    bool Press(const ToolPointer& pointer) override
    {
        log.push_back("press " + Text(pointer.hit));
        pointers.push_back(pointer);
        return consumes;
    }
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
    void Hover(const ToolPointer& pointer) override
    {
        log.push_back("over " + Text(pointer.hit) + (pointer.leftDown ? " held" : ""));
    }
    bool Key(int keyCode) override
    {
        log.push_back("key " + std::to_string(keyCode));
        return keyCode == WXK_DELETE;
    }
    void TogglePanes(int group) override { log.push_back("panes " + std::to_string(group)); }

    // "performer 2", "tool 806 7", "form 1 3 0", ...
    static std::string Text(const qvt::views::ToolHit& hit)
    {
        using Kind = qvt::views::ToolHit::Kind;
        std::string text;
        switch (hit.kind) {
        case Kind::None: return "nothing";
        case Kind::ToolHandle: text = "tool " + std::to_string(hit.part); break;
        case Kind::Performer: return "performer " + std::to_string(hit.index);
        case Kind::SelectionHandle: text = "handle " + std::to_string(hit.part); break;
        case Kind::PathNode: text = "path " + std::to_string(hit.part) + " " + std::to_string(hit.index); break;
        case Kind::GroupLine: text = "group " + std::to_string(hit.part) + " " + std::to_string(hit.index); break;
        case Kind::FormHandle: text = "form " + std::to_string(hit.index); break;
        case Kind::FormSegment: text = "segment " + std::to_string(hit.index); break;
        case Kind::FormsWidget: text = "forms"; break;
        default: return "page";
        }
        for (int name : hit.handle)
            text += " " + std::to_string(name);
        return text;
    }

    bool restricted = false;
    bool takesPress = false;
    bool consumesBefore = false;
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

// A press on nothing that no tool takes begins the band at the field point, the moves update it and the left release
// ends it; shift keeps the selection and begins no band, control keeps the selection and begins one.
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
        // With shift held the moves are moves over the view: they update an inactive band.
        {wxMOD_SHIFT, true, {"update 3 4", "update 5 6", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        Gui::GetInstance()->SetSelectionType(1150);
        bandLog.clear();
        link.log.clear();
        list->SelectPerformer("3", true);
        canvas.Hits({});
        Drag(At(1, 2), {At(3, 4), At(5, 6)}, c.modifiers);
        EXPECT_EQ(bandLog, c.band);
        EXPECT_EQ(list->IsSelected("3"), c.keepsSelection);
        EXPECT_EQ(input.GetDragKind(), FieldViewInput::DragKind::Band);
        EXPECT_FALSE(canvas.captured);
        EXPECT_EQ(link.log.front(), "press nothing") << "the tools are offered the press first";
    }
    // A press on nothing that a tool takes is the tool's.
    link.consumes = true;
    bandLog.clear();
    canvas.Hits({});
    Drag(At(1, 2), {At(3, 4)});
    EXPECT_TRUE(bandLog.empty());
    EXPECT_EQ(input.GetDragKind(), FieldViewInput::DragKind::Tool);
}

// What a press picks reaches the tools as a typed hit, the chosen one by the pick priority; the drag and the left
// release go to the tools with the view, the field point, the window point and the modifiers, once, and a later right
// or middle release ends nothing.
TEST_F(FieldViewInputTest, APressReachesTheToolsAsATypedHitAndTheirDragAndReleaseFollow)
{
    struct Case {
        std::vector<std::vector<unsigned int>> hits;
        std::string press;
    };
    const Case cases[] = {
        {{{800, TOOL_CAMERA, 7}, {204, 200, 1}}, "press tool 806 7"},
        {{{204, 200, 2}}, "press performer 2"},
        {{{204, 909, 905}}, "press handle 909 905"},
        {{{204, 320, 1, 0, 3, 2}}, "press path 320 1 0 3 2"},
        {{{204, 1081, 1, 4, 9}}, "press group 1 4 9"},
        {{{1082, 0, 4, 9}}, "press group 0 4 9"},
        {{{203, 201, 2, 0, 5}, {204, 200, 0}}, "press form 2 0 5"},
        {{{203, 201, 2, 3, 1}}, "press segment 2 3 1"},
        {{{203, 201, 2, 3}}, "press form 2 3"},  // an arc's third handle
        {{{203, 201, 0, 527}}, "press segment 0 527"},
        {{{203, 902, 904}}, "press forms 904"},
    };
    link.consumes = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        link.log.clear();
        link.pointers.clear();
        canvas.Hits(c.hits);
        input.LeftDown(At(0, 0), 0);
        EXPECT_EQ(input.GetDragKind(), FieldViewInput::DragKind::Tool);
        input.Motion(At(1, 1), true, false, wxMOD_CONTROL);
        input.Up(wxMOUSE_BTN_LEFT, At(2, 1), 0);
        input.Up(wxMOUSE_BTN_RIGHT, At(2, 1), 0);
        input.Up(wxMOUSE_BTN_MIDDLE, At(2, 1), 0);
        EXPECT_EQ(link.log, (std::vector<std::string>{c.press, "drag", "release"}));
        ASSERT_EQ(link.pointers.size(), 3u);
        EXPECT_EQ(link.pointers[1].field, VECTOR3(1, 1, 0));
        EXPECT_EQ(link.pointers[1].page, At(1, 1));
        EXPECT_EQ(link.pointers[1].modifiers, wxMOD_CONTROL);
        EXPECT_EQ(link.pointers[1].view, qvt::views::ToolView::Top);
        EXPECT_EQ(link.pointers[2].field, VECTOR3(2, 1, 0));
        EXPECT_TRUE(bandLog.empty());
    }
    // A press no tool takes starts no drag of theirs.
    link.consumes = false;
    link.log.clear();
    canvas.Hits({{204, 200, 2}});
    Drag(At(4, 0), {At(5, 0)});
    EXPECT_EQ(link.log, std::vector<std::string>{"press performer 2"});
    EXPECT_EQ(input.GetDragKind(), FieldViewInput::DragKind::None);
}

// A tool that takes presses sees the press first (snapped to the grid); one it consumes is not picked, and the
// drag that follows is the one its catalog row names.
TEST_F(FieldViewInputTest, APressTheToolConsumesIsNotPickedAndItsDragFollowsTheRow)
{
    struct Case {
        PressDrag drag;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {PressDrag::None, {"before"}},
        {PressDrag::Tool, {"before", "drag", "release"}},
    };
    link.takesPress = true;
    link.consumesBefore = true;
    for (const Case& c : cases) {
        link.log.clear();
        link.pointers.clear();
        link.drag = c.drag;
        canvas.picks = 0;
        canvas.Hits({{204, 200, 0}});
        Drag(At(0.1f, 0.1f), {At(3, 3)});
        EXPECT_EQ(canvas.picks, 0) << "nothing picked at the press";
        EXPECT_EQ(link.log, c.log);
        EXPECT_EQ(link.pointers.front().field, Gui::GetInstance()->SnapToGrid(VECTOR3(0.1f, 0.1f, 0.0f)));
    }
    // Not consumed: the press goes on to the pick.
    link.consumesBefore = false;
    link.log.clear();
    canvas.Hits({{204, 200, 1}});
    input.LeftDown(At(2, 0), 0);
    EXPECT_EQ(link.log, (std::vector<std::string>{"before", "press performer 1"}));
}

// Moves without the button (or with Shift held) tell the tools what the first hit of the pick is: not the one the
// priority would choose, and nothing for a damaged record.
TEST_F(FieldViewInputTest, MovesTellTheToolsWhatIsUnderThePointer)
{
    canvas.Hits({{204, 200, 1}, {800, TOOL_GROUPS, 0, 3}});
    input.Motion(At(2, 0), false, false, 0);
    canvas.Hits({{1082, 1, 0, 4}});
    input.Motion(At(2, 1), false, false, 0);
    canvas.Hits({});
    input.Motion(At(2, 2), true, false, wxMOD_SHIFT);
    canvas.pickBuffer = {50, 1, 2, 204, 200, 0};
    canvas.pickCount = 1;
    input.Motion(At(2, 3), false, false, 0);
    EXPECT_EQ(link.log, (std::vector<std::string>{"over performer 1", "over group 1 0 4", "over nothing held",
                                                  "over nothing"}));
}

// While the tool restricts the program, a press reaches only its handles and moves do nothing else.
TEST_F(FieldViewInputTest, ARestrictingToolLetsOnlyItsOwnHandlesBePressed)
{
    link.restricted = true;
    link.consumes = true;
    canvas.Hits({{204, 200, 0}, {800, TOOL_FOLLOW_LEADER, 3}});
    input.LeftDown(At(0, 0), 0);
    EXPECT_EQ(input.GetDragKind(), FieldViewInput::DragKind::None);
    canvas.Hits({});
    input.LeftDown(At(9, 9), 0);
    EXPECT_TRUE(bandLog.empty()) << "no band while restricted";
    input.Motion(At(9, 8), false, false, 0);
    EXPECT_TRUE(link.log.empty());
    canvas.Hits({{800, TOOL_FOLLOW_LEADER, 3}});
    Drag(At(0, 0), {At(1, 0)});
    EXPECT_EQ(link.log, (std::vector<std::string>{"press tool 830 3", "drag", "release"}));
}

// Short or damaged pick records are nothing, never read past their end.
TEST_F(FieldViewInputTest, ShortPickRecordsAreNothing)
{
    const std::vector<std::vector<unsigned int>> buffers = {
        {0, 1, 2},                          // a record without names
        {1, 1, 2, 204},                     // a performer hit without its kind
        {3, 1, 2, 203, 201, 0},             // a form hit without its handle code
        {50, 1, 2, 204, 200, 0},            // more names than the buffer holds
    };
    for (const auto& buffer : buffers) {
        SCOPED_TRACE(buffer[0]);
        link.log.clear();
        canvas.pickBuffer = buffer;
        canvas.pickCount = 1;
        input.LeftDown(At(0, 0), 0);
        input.Up(wxMOUSE_BTN_LEFT, At(0, 0), 0);
        input.Motion(At(0, 0), false, false, 0);
        EXPECT_EQ(link.log, (std::vector<std::string>{"press nothing", "over nothing"}));
    }
    unsigned int name = 0;
    EXPECT_FALSE(qvt::views::FirstHitName(1, {0, 1, 2}, name));
    EXPECT_TRUE(qvt::views::FirstHitName(1, {1, 1, 2, 800}, name));
    EXPECT_EQ(name, 800u);
}

TEST_F(FieldViewInputTest, EdgesFlipPanesAndKeysGoToTheTools)
{
    input.LeftDown(wxPoint(400, 597), 0);
    EXPECT_EQ(link.log, std::vector<std::string>{"panes 128"});
    EXPECT_EQ(canvas.picks, 0);

    link.log.clear();
    EXPECT_TRUE(input.KeyDown(WXK_DELETE));
    EXPECT_FALSE(input.KeyDown('A'));
    EXPECT_EQ(link.log, (std::vector<std::string>{"key " + std::to_string(WXK_DELETE), "key 65"}));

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

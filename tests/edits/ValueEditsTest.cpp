// "Value as it was" on an editor's own history: a change of any setting is one labelled step that undoes and redoes,
// a setting already at the value records nothing, a burst the editor asks to merge is one step until it ends (and
// never joins a step once something was undone), and an editor panel ends the burst when its slider is let go.

#include "edits/ValueEdits.h"

#include "edits/History.h"
#include "platform/SkinSlider.h"
#include "support/Wait.h"
#include "tools/ToolPanelEditor.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/frame.h>

#include <string>

namespace {

using qvt::edits::Setting;
using qvt::edits::ValueHistory;
using qvt::edits::ValueSetting;

// An editor's settings: one behind a getter and a setter, two it holds itself.
class Drum {
public:
    int GetHead() const { return m_head; }
    void SetHead(int head) { m_head = head; }

    wxColour shell = *wxBLACK;
    std::string name = "Snare";

private:
    int m_head = 14;
};

class ValueEditsTest : public ::testing::Test {
protected:
    Setting<int> Head()
    {
        return {[this] { return drum.GetHead(); }, [this](const int& head) { drum.SetHead(head); }};
    }
    int Steps() const { return history.GetStack()->GetUndoCount(); }
    std::string NewestLabel() const { return history.GetStack()->GetUndoAt(Steps() - 1)->GetLabel(); }

    qvt::edits::History history;
    ValueHistory values{history};
    Drum drum;
    int applied = 0;
};

// Three kinds of value, each through its setting: recorded as its step, undone to the value as it was, redone to
// the value given; the value a setting holds already records nothing.
TEST_F(ValueEditsTest, EachChangeIsAStepThatUndoesAndRedoes)
{
    const auto shell = ValueSetting(drum.shell, [this] { ++applied; });
    ASSERT_TRUE(values.Change("Head Size", Head(), 16));
    ASSERT_TRUE(values.Change("Shell Colour", shell, wxColour(200, 30, 30)));
    ASSERT_TRUE(values.Change("Name", ValueSetting(drum.name), std::string("Tenor")));
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(NewestLabel(), "Name");
    EXPECT_EQ(applied, 1) << "the colour applied once it was written";
    EXPECT_FALSE(values.Change("Head Size", Head(), 16)) << "the head is 16 already";
    EXPECT_EQ(Steps(), 3);

    history.Undo();
    history.Undo();
    EXPECT_EQ(drum.name, "Snare");
    EXPECT_EQ(drum.shell, *wxBLACK);
    EXPECT_EQ(applied, 2) << "undo applies the colour it gives back";
    EXPECT_EQ(drum.GetHead(), 16);
    history.Redo();
    EXPECT_EQ(drum.shell, wxColour(200, 30, 30));
    history.Undo();
    history.Undo();
    EXPECT_EQ(drum.GetHead(), 14);
    EXPECT_FALSE(history.CanUndo());
    history.Redo();
    history.Redo();
    history.Redo();
    EXPECT_EQ(drum.GetHead(), 16);
    EXPECT_EQ(drum.name, "Tenor");
}

// A slider dragged through four values: one step back to where the drag began, and forward to where it ended. The
// next drag is a step of its own once the burst ended, and a merged change never joins a step after an undo.
TEST_F(ValueEditsTest, ABurstTheEditorMergesIsOneStep)
{
    const void* slider = &drum;
    for (int head : {15, 16, 17, 18})
        values.Change("Head Size", Head(), head, slider, true);
    EXPECT_EQ(Steps(), 1);
    values.EndBurst();
    values.Change("Head Size", Head(), 20, slider, true);
    values.Change("Head Size", Head(), 22, slider, true);
    EXPECT_EQ(Steps(), 2) << "the second drag";
    values.Change("Name", ValueSetting(drum.name), std::string("Bass"), &drum.name, true);
    EXPECT_EQ(Steps(), 3) << "another setting's burst";
    values.EndBurst();
    values.Change("Name", ValueSetting(drum.name), std::string("Alto"), nullptr, true);
    values.Change("Head Size", Head(), 24, nullptr, true);
    EXPECT_EQ(Steps(), 5) << "a change without its setting's key joins no burst";
    history.Undo();
    EXPECT_EQ(drum.GetHead(), 22);
    history.Undo();
    EXPECT_EQ(drum.name, "Bass");

    history.Undo();
    history.Undo();
    EXPECT_EQ(drum.GetHead(), 18) << "the second drag undone whole";
    values.Change("Head Size", Head(), 19, slider, true);
    EXPECT_EQ(Steps(), 2) << "after an undo: a step of its own, the redo steps gone";
    EXPECT_FALSE(history.CanRedo());
    history.Undo();
    history.Undo();
    EXPECT_EQ(drum.GetHead(), 14);
    history.Redo();
    EXPECT_EQ(drum.GetHead(), 18);
    EXPECT_EQ(drum.name, "Snare");
}

// An editor panel: a change asks to merge while its slider is dragged, and letting the slider go ends the burst.
TEST(ToolPanelEditorValuesTest, LettingASliderGoEndsTheBurst)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor", wxDefaultPosition, wxSize(300, 300));
    auto* editor = new ToolPanelEditor(frame);
    auto* slider = new qvt::platform::SkinSlider(editor, wxID_ANY, 0, 100, wxDefaultPosition, wxSize(120, 16));
    // A drag holds the mouse, which a window takes only on the screen.
    frame->Show();
    ASSERT_TRUE(qvt::test::WaitUntil([slider] {
        wxTheApp->Yield(true);
        return slider->IsShownOnScreen();
    }));
    int size = 0;
    slider->Bind(wxEVT_SLIDER, [&](wxCommandEvent& event) {
        editor->GetValues().Change("Size", ValueSetting(size), event.GetInt(), slider, slider->IsDragging());
    });
    const auto mouse = [slider](wxEventType type, int x) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, 8));
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
    };
    for (int drag = 0; drag < 2; ++drag) {
        mouse(wxEVT_LEFT_DOWN, 20 + 40 * drag);
        mouse(wxEVT_MOTION, 30 + 40 * drag);
        mouse(wxEVT_MOTION, 40 + 40 * drag);
        mouse(wxEVT_LEFT_UP, 40 + 40 * drag);
    }
    const int end = size;
    EXPECT_EQ(editor->GetHistory().GetStack()->GetUndoCount(), 2) << "one step a drag";
    EXPECT_TRUE(editor->Undo());
    EXPECT_LT(size, end);
    EXPECT_GT(size, 0);
    EXPECT_TRUE(editor->Undo());
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(editor->Redo());
    EXPECT_TRUE(editor->Redo());
    EXPECT_EQ(size, end);
    frame->Destroy();
}

}  // namespace

/*
 * Checks the skinned controls on two levels: the hit test and the slider arithmetic are called
 * directly as plain functions, and the controls themselves are driven as child windows of a real
 * frame. In the window tests a synthetic mouse event goes straight to a control's event handler,
 * and the command event it causes climbs to the frame, which adds it to a list. All this happens
 * within the call, so a test can compare the list right after the click. Values set by the program
 * must leave that list empty.
 */
#include "platform/SkinSlider.h"
#include "platform/SkinWindow.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/radiobut.h>

#include <vector>

namespace {

using namespace qvt::platform;

// A 4 x 2 image: the left half clear, the right half opaque.
wxImage HalfOpaque()
{
    wxImage image(4, 2);
    image.InitAlpha();
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            image.SetAlpha(x, y, x < 2 ? 0 : 255);
    // One pixel of the opaque half gets an alpha just under the middle, which pins the threshold:
    // (2, 0) at 127 must miss while (2, 1) at 255 hits.
    image.SetAlpha(2, 0, 127);
    return image;
}

TEST(SkinShapeTest, OnlyOpaquePixelsHit)
{
    const wxImage shape = HalfOpaque();
    struct Case {
        wxSize window;
        bool stretch;
        wxPoint point;
        bool hit;
    };
    // Stretching maps the point back to the image: in an 8 x 4 window (7, 3) falls on pixel (3,
    // 1), which is opaque, and (3, 3) on (1, 1), which is clear. Without stretching (7, 3) lies
    // beyond the 4 x 2 image and misses.
    const Case cases[] = {
        {{4, 2}, false, {0, 0}, false}, {{4, 2}, false, {3, 1}, true},   {{4, 2}, false, {2, 0}, false},
        {{4, 2}, false, {2, 1}, true},  {{4, 2}, false, {4, 0}, false},  {{4, 2}, false, {-1, 1}, false},
        {{8, 4}, true, {7, 3}, true},   {{8, 4}, true, {3, 3}, false},   {{8, 4}, false, {7, 3}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeContains(shape, c.window, c.stretch, c.point), c.hit)
            << c.point.x << "," << c.point.y << " in " << c.window.x << "x" << c.window.y;
    EXPECT_TRUE(ShapeContains(wxImage(), wxSize(4, 2), true, wxPoint(0, 0))) << "no shape: the whole window";
    EXPECT_TRUE(ShapeContains(wxImage(4, 2), wxSize(4, 2), false, wxPoint(0, 0))) << "no alpha: opaque";
}

TEST(SkinShapeTest, SliderThumbAndValueAgree)
{
    // A track of 110 with a thumb of 10 leaves 100 to move in, and the pointer holds the thumb by
    // its middle: 55 - 5 = 50 of 100 gives the value 50. Pointers beyond either end are clamped.
    EXPECT_EQ(SliderValueAt(5, 110, 10, 100), 0);
    EXPECT_EQ(SliderValueAt(105, 110, 10, 100), 100);
    EXPECT_EQ(SliderValueAt(55, 110, 10, 100), 50);
    EXPECT_EQ(SliderValueAt(-40, 110, 10, 100), 0);
    EXPECT_EQ(SliderValueAt(500, 110, 10, 100), 100);
    EXPECT_EQ(SliderValueAt(50, 10, 10, 100), 0) << "no room to move";
    EXPECT_EQ(SliderThumbOffset(50, 110, 10, 100), 50);
    EXPECT_EQ(SliderThumbOffset(100, 110, 10, 100), 100);
    EXPECT_EQ(SliderThumbOffset(150, 110, 10, 100), 100);
    // The offset is the thumb's near edge, so half a thumb is added to get the pointer position
    // that must lead back to the same value.
    for (int value : {0, 13, 77, 100})
        EXPECT_EQ(SliderValueAt(SliderThumbOffset(value, 110, 10, 100) + 5, 110, 10, 100), value);
}

// A shown frame whose skin windows get synthetic mouse events, and a record of the command events that reach
// the frame.
class SkinWindowTest : public ::testing::Test {
protected:
    SkinWindowTest()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "skin", wxDefaultPosition, wxSize(300, 200));
        m_frame->Show();
        // Command events travel up from a control to its parents until handled, so binding at the
        // frame without an id catches those of all its children. The tag gives the run-time type
        // the event class that Bind needs.
        for (wxEventType type : {wxEVT_BUTTON, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_SLIDER})
            m_frame->Bind(wxEventTypeTag<wxCommandEvent>(type), [this](wxCommandEvent& event) {
                m_events.push_back({event.GetEventType(), event.GetId(), event.GetInt()});
            });
    }
    ~SkinWindowTest() override { m_frame->Destroy(); }

    static void Mouse(wxWindow* window, wxEventType type, wxPoint at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(window);
        // A release reports the button as already up, while a press and the motion of a drag
        // report it as down.
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION)
            event.SetLeftDown(true);
        window->GetEventHandler()->ProcessEvent(event);
    }
    static void Click(wxWindow* window, wxPoint at)
    {
        Mouse(window, wxEVT_LEFT_DOWN, at);
        Mouse(window, wxEVT_LEFT_UP, at);
    }

    struct Event {
        wxEventType type;
        int id;
        int value;
    };
    wxFrame* m_frame;
    std::vector<Event> m_events;
};

TEST_F(SkinWindowTest, AButtonClickInsideItsShapeSendsOneButtonEvent)
{
    auto* button = new SkinButton(m_frame, 7, "", wxPoint(0, 0), wxSize(4, 2));
    button->SetShape(HalfOpaque());
    button->SetStretch(false);
    Click(button, wxPoint(0, 1));
    EXPECT_TRUE(m_events.empty()) << "a click on a transparent pixel is no click";
    Click(button, wxPoint(3, 1));
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].type, wxEVT_BUTTON);
    EXPECT_EQ(m_events[0].id, 7);

    button->Disable();
    // The event bypasses the system, which would not deliver a click to a disabled window, so the
    // control itself has to ignore it.
    Click(button, wxPoint(3, 1));
    EXPECT_EQ(m_events.size(), 1u);
}

TEST_F(SkinWindowTest, CheckBoxesTellTheUsersClicksButNotTheProgramsValues)
{
    auto* box = new SkinCheckBox(m_frame, 3, wxPoint(0, 0), wxSize(16, 16));
    box->SetValue(true);
    box->SetValue(false);
    EXPECT_TRUE(m_events.empty());
    Click(box, wxPoint(8, 8));
    EXPECT_TRUE(box->GetValue());
    Click(box, wxPoint(8, 8));
    EXPECT_FALSE(box->GetValue());
    ASSERT_EQ(m_events.size(), 2u);
    EXPECT_EQ(m_events[0].type, wxEVT_CHECKBOX);
    EXPECT_EQ(m_events[0].value, 1);
    EXPECT_EQ(m_events[1].value, 0);
}

TEST_F(SkinWindowTest, RadioButtonsClearTheirOwnGroupOnly)
{
    // wxRB_GROUP starts a new group that runs up to the next button with that style, so the groups
    // here are a with b and c with d.
    auto* a = new SkinRadioButton(m_frame, 1, wxPoint(0, 0), wxSize(16, 16), wxRB_GROUP);
    auto* b = new SkinRadioButton(m_frame, 2, wxPoint(20, 0), wxSize(16, 16));
    auto* c = new SkinRadioButton(m_frame, 3, wxPoint(40, 0), wxSize(16, 16), wxRB_GROUP);
    auto* d = new SkinRadioButton(m_frame, 4, wxPoint(60, 0), wxSize(16, 16));
    a->SetValue(true);
    c->SetValue(true);
    EXPECT_TRUE(m_events.empty());

    Click(b, wxPoint(8, 8));
    EXPECT_FALSE(a->GetValue());
    EXPECT_TRUE(b->GetValue());
    EXPECT_TRUE(c->GetValue()) << "another group";
    d->SetValue(true);
    EXPECT_FALSE(c->GetValue());
    EXPECT_TRUE(b->GetValue());

    Click(b, wxPoint(8, 8));
    ASSERT_EQ(m_events.size(), 1u) << "clicking the selected button sends nothing more";
    EXPECT_EQ(m_events[0].type, wxEVT_RADIOBUTTON);
    EXPECT_EQ(m_events[0].id, 2);
}

TEST_F(SkinWindowTest, SlidersSendTheUsersValuesAndIgnoreTheProgramWhileDragged)
{
    auto* slider = new SkinSlider(m_frame, 5, 0, 100, wxPoint(0, 0), wxSize(13, 110), wxSL_VERTICAL);
    slider->SetValue(40);
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(slider->GetValue(), 40);

    // The far end of the track gives the maximum. The later y of 55 is the middle of 110 and gives
    // 50 whatever the thumb's length.
    Mouse(slider, wxEVT_LEFT_DOWN, wxPoint(6, 110));
    EXPECT_EQ(slider->GetValue(), 100);
    slider->SetValue(10);
    EXPECT_EQ(slider->GetValue(), 100) << "the user's drag wins";
    Mouse(slider, wxEVT_MOTION, wxPoint(6, 55));
    Mouse(slider, wxEVT_LEFT_UP, wxPoint(6, 55));
    // Three mouse events make two command events, because the release at the place of the last
    // motion brings no new value.
    ASSERT_EQ(m_events.size(), 2u);
    EXPECT_EQ(m_events[0].value, 100);
    EXPECT_EQ(m_events[1].value, 50);
    slider->SetValue(10);
    EXPECT_EQ(slider->GetValue(), 10);
}

}  // namespace

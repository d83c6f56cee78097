// The toast: its lifetime on a clock the test turns, its fixed size and its place over the parent's corner.

#include "tools/Toast.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

namespace {

// The countdown holds at 230 through tick 166, and from tick 167 each tick takes 12 off. After 185
// ticks it is 230 - 19 * 12 = 2, and after 186 it is 230 - 20 * 12 = -10, where Tick reports the
// end.
TEST(ToastLifetimeTest, QuietFor166TicksThenCountsDownToTheLastOn186)
{
    struct Case {
        int ticks;
        int countdown;
        bool gone;
    };
    const Case cases[] = {{1, 230, false}, {166, 230, false}, {167, 218, false}, {185, 2, false}, {186, -10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        ToastLifetime life;
        // Each Tick overwrites this, so it ends up as the answer of the last tick alone.
        bool gone = false;
        for (int i = 0; i < c.ticks; ++i)
            gone = life.Tick();
        EXPECT_EQ(life.GetCountdown(), c.countdown);
        EXPECT_EQ(gone, c.gone);
    }
}

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_parent = new wxFrame(nullptr, wxID_ANY, "toast", wxDefaultPosition, wxSize(800, 600));
        m_parent->Show();
    }
    void TearDown() override { m_parent->Destroy(); }
    wxFrame* m_parent = nullptr;
};

TEST_F(ToastTest, TheToastGoesOnItsLastTickOrAtOnceOnItsClose)
{
    // The weak reference turns null when the window is destroyed, so the test can ask whether the
    // toast is gone without touching a deleted object.
    wxWeakRef<Toast> toast = new Toast(m_parent, "Music has been de-synced from the drill.", Toast::Clock::Manual);
    ASSERT_TRUE(toast->IsShown());
    for (int i = 0; i < 185; ++i)
        toast->Tick();
    ASSERT_TRUE(toast);
    toast->Tick();
    EXPECT_FALSE(toast) << "gone on the 186th tick";

    wxWeakRef<Toast> closed = new Toast(m_parent, "Closed early", Toast::Clock::Manual);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(closed->GetCloseLabel());
    closed->GetCloseLabel()->GetEventHandler()->ProcessEvent(press);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->IsShown()) << "hidden at once";
    // The close only hides the toast while its label is still handling the press; running the
    // pending events is what lets the destruction happen.
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(closed) << "and destroyed once the press is handled";
}

TEST_F(ToastTest, ItKeepsItsSizeAndStands24PixelsFromTheCorner)
{
    const wxSize client = m_parent->GetClientSize();
    auto* toast = new Toast(m_parent, wxString('x', 400) + "\nand a second line\nand a third", Toast::Clock::Manual);
    EXPECT_EQ(toast->GetSize(), wxSize(300, 80));
    // 324 is the width 300 plus the margin 24, and 104 is the height 80 plus 24.
    EXPECT_EQ(toast->GetPosition(), wxPoint(client.x - 324, client.y - 104));
    EXPECT_EQ(toast->GetMessage()->GetForegroundColour(), *wxWHITE);
    toast->Destroy();
    // 300 - 324 = -24 and 200 - 104 = 96: the place is not clamped to zero.
    EXPECT_EQ(Toast::PlaceOn(wxSize(300, 200)), wxPoint(-24, 96)) << "left of a narrow parent's client area";
}

}  // namespace

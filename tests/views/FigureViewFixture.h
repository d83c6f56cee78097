#pragma once
// The 3D view of the real main frame under Xvfb over a fixture drill of tests/fixtures/drills, for the scenarios
// of the figures: the frame made and shown, the drill opened and the 3D view chosen, and what a screenshot shows
// around a point of the field.

#include "drillfile/DrillDocument.h"
#include "frame/CommandTable.h"
#include "platform/Prompt.h"
#include "support/FrameFixture.h"
#include "support/ImageDifference.h"
#include "views/Camera.h"
#include "views/GL_Window.h"
#include "views/PanelMain.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qvt::test {

class FigureViewFixture : public FrameFixture {
protected:
    // Where the playback clocks that the scenarios inject start.
    static constexpr int64_t kClockStart = 1700000000000;

    // Makes and shows the frame, opens the fixture drill (the answers to its prompts queued on `prompt` first)
    // and shows it in the 3D view. Skips the test where the display gives no GL context.
    void OpenIn3D(const wxString& drill, std::size_t performerCount)
    {
        ShowMainView(panel, canvas);
        if (IsSkipped() || HasFatalFailure())
            return;
        DrillDocument::GetInstance()->OpenFile(wxString(QUORVANT_TEST_FIXTURES) + "/drills/" + drill);
        ASSERT_EQ(performers->GetPerformers().size(), performerCount);
        ASSERT_TRUE(prompt.AllAnswersUsed());
        Command(qvt::frame::CMD_VIEW_3D);
    }

    // A menu command of the frame, as the menu sends it.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }

    // The screenshot pixel of a point of the field, or (-1, -1) behind the camera.
    wxPoint ShotPointOf(const VECTOR3& field)
    {
        double x = 0, y = 0, depth = 0;
        if (!canvas->GetCamera().Project(field, x, y, depth))
            return wxPoint(-1, -1);
        return wxPoint(static_cast<int>(x), static_cast<int>(y)) + canvas->GetScreenPosition() -
               frame->GetScreenRect().GetPosition();
    }

    // Whether a point of the field is drawn inside the 3D view.
    bool InView(const VECTOR3& field)
    {
        const wxPoint at = ShotPointOf(field);
        const wxRect view(canvas->GetScreenPosition() - frame->GetScreenRect().GetPosition(), canvas->GetClientSize());
        return at != wxPoint(-1, -1) && view.Contains(at);
    }

    // How much the colours around a field point differ between two screenshots.
    int Difference(const wxImage& a, const wxImage& b, const VECTOR3& point)
    {
        return MostColourDifference(a, b, ShotPointOf(point), 2);
    }

    // The view drawn now, as the screen shows it; saved under the name in the build tree when one is given.
    wxImage Shot(const wxString& name = wxString())
    {
        canvas->display();
        return ScreenShot(name);
    }

    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scopedPrompt{prompt};
    PanelMain* panel = nullptr;
    GL_Window* canvas = nullptr;
};

}  // namespace qvt::test

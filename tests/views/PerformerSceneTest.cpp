// The performers in the top view's display pass: a performer's path to the next set is drawn with it, and only
// while the view shows paths to the next set.

#include "performers/Performer.h"
#include "views/FieldRenderSupport.h"
#include "views/ViewScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PerformerSceneTest : public qvt::test::DrillRenderTest {
protected:
    PerformerSceneTest() : DrillRenderTest(2) {}
    void SetUpScene() override
    {
        auto performer = PerformerListSingleton::GetInstance()->AddPerformer(-4.0f, kPathY, "James");
        performer->SetPosition(VECTOR3(4.0f, kPathY, 0.0f), 2, 0);
        sets->SetCurrentSetAndCount(1, 0);
        PerformerListSingleton::GetInstance()->UpdatePositions();
        LookDown(0.0f, -1.0f, 0.02f);
    }
    void TearDown() override
    {
        if (DisplaySettings* settings = GetCurrentDisplaySettings())
            settings->SetShowPathsTo(m_pathsTo);
        DrillRenderTest::TearDown();
    }

    // How much darker the darkest pixel within two pixels of the field point is in one picture than in another:
    // the path is a thin smoothed line, so it shows as a darkening of the turf rather than as a colour of its own.
    int Darkening(const wxImage& with, const wxImage& without, float x, float y)
    {
        int most = 0;
        for (float dy = -0.04f; dy <= 0.041f; dy += 0.02f) {
            const wxColour a = At(with, x, y + dy), b = At(without, x, y + dy);
            most = std::max(most, (b.Red() + b.Green() + b.Blue()) - (a.Red() + a.Green() + a.Blue()));
        }
        return most;
    }

    // Between the hash rows and the front sideline, clear of the field's own lines.
    static constexpr float kPathY = -3.4f;
    bool m_pathsTo = GetCurrentDisplaySettings() ? GetCurrentDisplaySettings()->GetShowPathsTo() : true;
};

TEST_F(PerformerSceneTest, ThePathToTheNextSetIsDrawnWhileTheViewShowsIt)
{
    DisplaySettings* settings = GetCurrentDisplaySettings();
    ASSERT_NE(settings, nullptr);
    settings->SetShowPathsTo(true);
    const wxImage shown = Render([&] { qvt::views::DrawViewScene(camera, link); });
    SaveScreenshot(shown, "performer-path-top.png");
    settings->SetShowPathsTo(false);
    const wxImage hidden = Render([&] { qvt::views::DrawViewScene(camera, link); });

    // Along the way from (-4, y) to (4, y), away from the yard lines; nothing changes a step beside it.
    for (float x : {-2.6f, -0.7f, 0.7f, 2.2f}) {
        EXPECT_GT(Darkening(shown, hidden, x, kPathY), 15) << "no path at x = " << x;
        EXPECT_EQ(Darkening(shown, hidden, x, kPathY - 0.3f), 0) << "paint beside the path at x = " << x;
    }
}

} // namespace

namespace {

// While the drill plays the view's draw functions hold the figure pass alone; until performers carry figures,
// that pass is what puts them on the field at all.
TEST_F(PerformerSceneTest, TheFigurePassOfPlaybackDrawsThePerformersMarkers)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    list->GetPerformers().front()->SetColour(wxColour(220, 30, 40));
    const wxImage empty = Render();
    const wxImage figures = Render([&] { list->UpdateFigureAnimations(-1); });
    const wxImage otherPass = Render([&] { list->UpdateFigureAnimations(0); });
    SaveScreenshot(figures, "performer-figure-pass.png");

    const wxColour marker = At(figures, -4.0f, kPathY);
    EXPECT_GT(marker.Red(), marker.Green() + 80) << marker.GetAsString();
    EXPECT_EQ(At(otherPass, -4.0f, kPathY), At(empty, -4.0f, kPathY));
}

} // namespace

// The 3D view of the real main frame under Xvfb over a fixture drill (plain-saved.drlx: four trumpets and a flag
// on the move): the performers stand as figures where they stand, the figures march while the drill plays, and the
// view's performer style turns them into markers and back.

#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "performers/Performer.h"
#include "timeline/TimelineCommands.h"
#include "views/FigureViewFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FigureViewScenarioTest : public qvt::test::FigureViewFixture {
protected:
    void SetUp() override
    {
        // The drill's music is not beside it (No: no search), then the import's report.
        prompt.AnswerMessageBox(wxNO);
        prompt.AnswerMessageBox(wxOK);
        OpenIn3D("plain-saved.drlx", 5);
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(GetCurrentDisplaySettings()->GetPerformerStyle(), PERFORMER_STYLE_FULL);
    }
    void TearDown() override
    {
        PerformerListSingleton::SetSystemClock(nullptr);
        FrameFixture::TearDown();
    }

    // The camera in front of the performers, a little above them, looking at their middle.
    void FaceThePerformers()
    {
        VECTOR3 low(1e9f, 1e9f, 0.0f), high(-1e9f, -1e9f, 0.0f);
        for (const auto& p : performers->GetPerformers()) {
            const VECTOR3& at = p->GetCurrentPosition().GetPosition();
            low = VECTOR3(std::min(low.x, at.x), std::min(low.y, at.y), 0.0f);
            high = VECTOR3(std::max(high.x, at.x), std::max(high.y, at.y), 0.0f);
        }
        const VECTOR3 middle((low.x + high.x) / 2, (low.y + high.y) / 2, 0.3f);
        const float span = std::max(high.x - low.x, high.y - low.y) + 1.0f;
        canvas->GetCamera().SetLocationAndFocus(VECTOR3(middle.x, low.y - span * 0.8f, span * 0.2f), middle);
    }
};

TEST_F(FigureViewScenarioTest, PerformersStandAsFiguresAndMarchWhileTheDrillPlays)
{
    // The trumpets carry their horns, the guard her flag.
    for (const auto& p : performers->GetPerformers())
        p->SetEquipmentChangeEvent(1, 0, p->GetModel() == "Sally" ? 2001 : 1901);
    sets->SetCurrentSetAndCount(1, 0);
    FaceThePerformers();
    const wxImage figures = Shot("figures-3d-view.png");
    performers->SetDrawPerformers(false);
    const wxImage empty = Shot();
    performers->SetDrawPerformers(true);

    // Each figure covers its performer's place from the knees to the head, and nothing above the head.
    for (const auto& p : performers->GetPerformers()) {
        const VECTOR3 at = p->GetCurrentPosition().GetPosition();
        SCOPED_TRACE(p->GetName() + " " + p->GetModel().ToStdString());
        for (float z : {0.15f, 0.3f, 0.45f})
            EXPECT_GT(Difference(figures, empty, VECTOR3(at.x, at.y, z)), 40) << "at height " << z;
        EXPECT_EQ(Difference(figures, empty, VECTOR3(at.x, at.y, 0.9f)), 0) << "above the head";
    }

    // The markers' style shows no figure above the ground.
    GetCurrentDisplaySettings()->SetPerformerStyle(PERFORMER_STYLE_2D_MARQUEE);
    const wxImage markers = Shot("figures-3d-markers.png");
    GetCurrentDisplaySettings()->SetPerformerStyle(PERFORMER_STYLE_FULL);
    for (const auto& p : performers->GetPerformers()) {
        const VECTOR3 at = p->GetCurrentPosition().GetPosition();
        EXPECT_EQ(Difference(markers, empty, VECTOR3(at.x, at.y, 0.45f)), 0) << p->GetName();
    }

    // Playing: a clock a quarter count on at every reading; the figures march along their paths.
    int64_t now = kClockStart;
    PerformerListSingleton::SetSystemClock([&now] { return now += 125; });
    qvt::timeline::PlayAll(*frame);
    ASSERT_TRUE(performers->IsPlaying());
    for (int tick = 0; tick < 6; ++tick)
        wxTheApp->ProcessIdle();
    ASSERT_TRUE(performers->IsPlaying());
    FaceThePerformers();
    const wxImage marching = Shot("figures-3d-marching.png");
    performers->SetDrawPerformers(false);
    const wxImage field = Shot();
    performers->SetDrawPerformers(true);
    for (const auto& p : performers->GetPerformers()) {
        const VECTOR3 at = p->GetCurrentPosition().GetPosition();
        EXPECT_GT(Difference(marching, field, VECTOR3(at.x, at.y, 0.3f)), 40) << p->GetName() << " while playing";
    }
    qvt::timeline::Stop(*frame);
    EXPECT_FALSE(performers->IsPlaying());
}

} // namespace

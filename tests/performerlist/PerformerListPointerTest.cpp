// The performer list's side of pointer input that stands apart from the select-and-drag (tests/tools/ToolSelectTest):
// the step-size texts and colours the path drawing shows, and the camera following a performer.

#include "performerlist/PerformerListFixture.h"

#include "foundation/GlobalSettings.h"
#include "field/Gui.h"
#include "undo/UndoSingleton.h"
#include "views/Camera.h"

namespace {

using qvt::test::PerformerListFixture;

class PerformerListPointerTest : public PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        BuildSets({{4, 4}, {8}});
        // A slanting line of three: (-2, -1), (0, 0), (2, 1).
        for (float x : {-2.0f, 0.0f, 2.0f})
            AddWalker({VECTOR3(x, x / 2.0f, 0.0f), VECTOR3(x, 3.0f, 0.0f)});
        sets->SetCurrentSetAndCount(1, 0);
        list->UpdatePositions();
    }
    void TearDown() override
    {
        UndoSingleton::DestroyInstance();
        PerformerListFixture::TearDown();
    }
};

TEST(PerformerListStepsTest, StepTextsAndPathColoursFollowTheStepSize)
{
    struct Case {
        float step;
        bool words;
        const char* text;
    };
    for (const Case& c : {Case{0.1875f, false, " 8 to 5"}, Case{0.25f, false, " 6 to 5"}, Case{0.3f, false, " 5 to 5"},
                          Case{0.01f, false, "Halt"}, Case{0.1875f, true, "Medium"}, Case{0.125f, true, "Small"},
                          Case{0.375f, true, "Large"}}) {
        GlobalSettings::GetInstance()->SetColloquialStepSize(c.words);
        EXPECT_EQ(PerformerListSingleton::FormatStepSize(c.step), c.text) << c.step;
    }
    GlobalSettings::GetInstance()->SetColloquialStepSize(false);

    struct Colour {
        float step;
        VECTOR4 expected;
    };
    for (const Colour& c : {Colour{0.3f, VECTOR4(1.0f, 0.6f, 0.3f, 1.0f)}, Colour{0.5f, VECTOR4(1.0f, 0.0f, 0.3f, 1.0f)},
                            Colour{0.125f, VECTOR4(0.65f, 0.65f, 0.8f, 1.0f)}, Colour{0.0f, VECTOR4(0.75f, 0.75f, 0.6f, 1.0f)}}) {
        const VECTOR4 colour = PerformerListSingleton::StepColour(c.step);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(colour[i], c.expected[i], 1e-5f) << c.step << " component " << i;
    }
}

} // namespace

namespace {

// Following a performer looks at its chest and turns about it; ending the follow gives the field's view back.
TEST_F(PerformerListPointerTest, FollowingAPerformerRaisesTheFocusAndTurnsAndEndingItRestoresBoth)
{
    Camera camera;
    camera.SetViewType(701);
    Gui::GetInstance()->SetCamera(&camera);
    const VECTOR3 ground = camera.GetFocus();
    ASSERT_TRUE(camera.GetPanMode());

    EXPECT_TRUE(list->SetCameraFollowPerformer(true));
    EXPECT_FLOAT_EQ(camera.GetFocus().z, 0.4f);
    EXPECT_FALSE(camera.GetPanMode());

    EXPECT_FALSE(list->SetCameraFollowPerformer(false));
    EXPECT_FLOAT_EQ(camera.GetFocus().z, ground.z);
    EXPECT_TRUE(camera.GetPanMode());

    // An empty list follows nobody.
    list->Reset();
    EXPECT_FALSE(list->SetCameraFollowPerformer(true));
    EXPECT_FLOAT_EQ(camera.GetFocus().z, 0.0f);
    EXPECT_TRUE(camera.GetPanMode());
    Gui::GetInstance()->SetCamera(nullptr);
}

}  // namespace

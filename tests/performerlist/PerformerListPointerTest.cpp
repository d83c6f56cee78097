// The performer list's side of dragging in the field views: what a drag moves and where, where it refuses, the
// selection's handles, and the step-size texts and colours the path drawing shows.

#include "performerlist/PerformerListFixture.h"

#include "foundation/GlobalSettings.h"
#include "forms/FormLine.h"
#include "field/Gui.h"
#include "platform/KeyState.h"
#include "sets/Subset.h"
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

    // A press on performer i (its list index) and a drag to the point.
    void Drag(int index, float x, float y)
    {
        const unsigned int names[2] = {200, static_cast<unsigned int>(index)};
        list->ProcessMouseHits(2, names);
        list->MouseInput(x, y);
        list->OnMouseUp();
    }
};

TEST_F(PerformerListPointerTest, TheGrabbedPerformerLandsOnTheSnappedPointAndTheSelectionKeepsItsShape)
{
    list->SelectPerformer("1", true);
    list->SelectPerformer("3", false);
    Drag(0, -1.0f, 1.5f);  // performer 1 is selected: the whole selection goes
    const VECTOR3 grabbed = list->GetPerformers()[0]->GetPosition(1, 0);
    const VECTOR3 other = list->GetPerformers()[2]->GetPosition(1, 0);
    EXPECT_NEAR(grabbed.x, -1.0f, 0.1f);
    EXPECT_NEAR(grabbed.y, 1.5f, 0.1f);
    EXPECT_FLOAT_EQ(other.x - grabbed.x, 4.0f) << "the others keep their distance";
    EXPECT_FLOAT_EQ(other.y - grabbed.y, 2.0f);
    ExpectAt(*list->GetPerformers()[1], 0.0f, 0.0f);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 1);
    EXPECT_TRUE(list->GetPickNames().empty()) << "the release ends the press";

    UndoSingleton::GetInstance()->Undo();
    EXPECT_FLOAT_EQ(list->GetPerformers()[0]->GetPosition(1, 0).x, -2.0f);
    EXPECT_FLOAT_EQ(list->GetPerformers()[2]->GetPosition(1, 0).x, 2.0f);
}

TEST_F(PerformerListPointerTest, ADragInsideASubsetMovesNothingButThePressIsRecorded)
{
    sets->SetCurrentSetAndCount(1, 2);  // count 2 of subset 0
    Drag(1, 5.0f, 5.0f);
    EXPECT_EQ(list->GetPerformers()[1]->GetPosition(1, 0).x, 0.0f);
    EXPECT_EQ(UndoSingleton::GetInstance()->GetUndoCount(), 1);
    EXPECT_FALSE(list->GetPickNames().empty()) << "outside a subset start the names wait for the next press";
}

TEST_F(PerformerListPointerTest, APerformerMovedByHandLeavesItsForm)
{
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 1 Set 1 Subset 0");
    line->SetPoint(VECTOR2(-2, 0), 0);
    line->SetPoint(VECTOR2(2, 0), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(3);
    sets->GetSubset(1, 0)->GetForms().push_back(line);
    for (int i = 0; i < 3; ++i)
        line->PutPerformerOnDot(std::to_string(i + 1), i);
    ASSERT_EQ(line->GetNumberOfPerformers(), 3);
    Drag(1, 0.0f, 2.0f);
    EXPECT_EQ(line->GetNumberOfPerformers(), 2);
    std::string formName;
    list->GetPerformers()[1]->GetFormName(formName, 1, 0);
    EXPECT_TRUE(formName.empty());
}

TEST_F(PerformerListPointerTest, TheScaleBoxMapsFromItsBoxAtThePressSoMovingBackRestoresThePositions)
{
    list->SelectAll();
    const VECTOR2 max = list->GetExpandWidget().GetMaxCorner();
    const unsigned int corner[2] = {909, 905};
    list->ProcessMouseHits(2, corner);
    list->MouseInput(max.x + 2.0f, max.y + 1.0f);
    EXPECT_GT(list->GetPerformers()[2]->GetPosition(1, 0).x, 2.5f) << "the right end stretches out";
    list->MouseInput(max.x, max.y);
    list->OnMouseUp();
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(list->GetPerformers()[i]->GetPosition(1, 0).x, -2.0f + 2.0f * i);
    // The slant box follows the scale box.
    const WidgetSlant& slant = list->GetSlantWidget();
    EXPECT_EQ(slant.GetCorner(0).x, list->GetExpandWidget().GetMaxCorner().x);
    EXPECT_EQ(slant.GetCorner(3).x, list->GetExpandWidget().GetMinCorner().x);
}

TEST_F(PerformerListPointerTest, DraggingTheRotatePivotMovesTheSelectionUnlessCtrlIsHeld)
{
    list->SelectAll();
    list->UpdateSelectionWidgets(true, true);
    const unsigned int pivot[2] = {902, 903};
    {
        qvt::platform::ScopedKeyState ctrl({WXK_CONTROL});
        list->ProcessMouseHits(2, pivot);
        list->MouseInput(0.0f, 3.0f);
        list->OnMouseUp();
    }
    EXPECT_EQ(list->GetPerformers()[1]->GetPosition(1, 0).y, 0.0f) << "with Ctrl only the pivot moves";
    EXPECT_NEAR(list->GetRotateWidget().GetCenter().y, 3.0f, 0.1f);
    list->ProcessMouseHits(2, pivot);
    list->MouseInput(0.0f, 0.0f);
    list->OnMouseUp();
    EXPECT_NEAR(list->GetPerformers()[1]->GetPosition(1, 0).y, -3.0f, 0.1f) << "without, the selection follows";
}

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

// The performance-detail panel over the undo tests' drill: what it shows with nothing selected and for the first
// selected performer at the current count, the facing-type radios (the current one records nothing), the range
// that follows the moment, and the hold spins that exist only with the cascade's setting.

#include "performertools/ToolPerformanceDetail.h"

#include "RangeToolFixture.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CountEventState.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"

#include <wx/choice.h>
#include <wx/listbox.h>

namespace {

// Each test sets up the drill, the selection and the moment first and opens the panel last, since
// most checks read the controls right after opening, with no refresh between. The tool lives on
// the test's stack, and the test deletes the panel while the tool still exists.
class ToolPerformanceDetailTest : public qvt::test::RangeToolFixture {
protected:
    void TearDown() override
    {
        // The setting is static and outlives the test that turns it on. Resetting it here also
        // covers a test that a failed ASSERT ends early; otherwise a later test could find hold
        // spins it expects to be absent.
        ToolPDPanel::SetHoldsShown(false);
        RangeToolFixture::TearDown();
    }
    // The panel of a tool opened now, shown in the test's window.
    ToolPDPanel* Open(ToolPerformanceDetail& tool)
    {
        auto* panel = static_cast<ToolPDPanel*>(tool.CreatePanel(m_window));
        m_window->Show();
        return panel;
    }
    // Sends the event a click would send, without setting the radio's value itself. The handlers
    // run before this returns, so the caller can check the undo steps straight away.
    static void Choose(mySkinRadioButton* radio)
    {
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetControl()->GetId());
        event.SetEventObject(radio->GetControl());
        radio->GetControl()->ProcessWindowEvent(event);
    }
};

TEST_F(ToolPerformanceDetailTest, NothingSelectedShowsTheDefaultsWithTheSectionsDisabled)
{
    list->ClearSelection();
    ToolPerformanceDetail tool;
    ToolPDPanel* panel = Open(tool);
    EXPECT_FALSE(panel->GetUpperRotation()->IsEnabled());
    EXPECT_FALSE(panel->GetEquipmentChoice()->IsEnabled());
    EXPECT_EQ(panel->GetUpperRotation()->GetValue(), 0);
    EXPECT_EQ(panel->GetLowerRotation()->GetValue(), 0);
    EXPECT_TRUE(panel->GetStepTimingRadio(2)->GetValue()) << "Normal Time";
    EXPECT_FLOAT_EQ(panel->GetStepTimingOther()->GetValue(), 1.0f);
    EXPECT_TRUE(panel->GetFacingRadio(0)->GetValue()) << "Directional";
    EXPECT_TRUE(panel->GetMarchingRadio(0)->GetValue()) << "Glide Step";
    EXPECT_EQ(panel->GetUpperActions()->GetCount(), 0u);
    EXPECT_EQ(panel->GetEquipmentChoice()->GetCount(), 0u);
    EXPECT_EQ(panel->GetUniformChoice()->GetCount(), 0u);
    // Without the cascade's setting the hold spins are not there at all.
    EXPECT_EQ(panel->GetStepoffCount(), nullptr);
    // The search by id also finds hidden windows, so this shows that the spin was never made, not
    // merely that it is out of sight.
    EXPECT_EQ(panel->FindWindow(ToolPDPanel::kStepoffCountId), nullptr);
    EXPECT_EQ(panel->FindWindow(ToolPDPanel::kEndingHoldLengthId), nullptr);
    EXPECT_EQ(tool.GetRotateWidget().GetCenter(), VECTOR2(0, 0));
    delete panel;
}

TEST_F(ToolPerformanceDetailTest, TheFirstSelectedPerformerIsShownAndTheCurrentFacingTypeRecordsNothing)
{
    // The event sits at count 4 and the moment at count 6, so the panel has to show a value
    // carried forward from an earlier count.
    P(1)->SetCountEvent(2, 4, std::make_unique<CEAngleUpperBody>(200.0f, FACING_DOT_REVERSE));
    sets->SetCurrentSetAndCount(2, 6);
    Select({1, 2});
    P(1)->SetStepMultiplier(2, 1, 1.25f);
    ToolPerformanceDetail tool;
    ToolPDPanel* panel = Open(tool);
    EXPECT_TRUE(panel->GetUpperRotation()->IsEnabled());
    EXPECT_EQ(panel->GetUpperRotation()->GetValue(), 200);
    EXPECT_TRUE(panel->GetFacingRadio(2)->GetValue()) << "Follow Path Bk";
    EXPECT_FALSE(panel->GetFacingRadio(0)->GetValue());
    EXPECT_TRUE(panel->GetStepTimingRadio(5)->GetValue()) << "Other for 1.25";
    EXPECT_FLOAT_EQ(panel->GetStepTimingOther()->GetValue(), 1.25f);
    ASSERT_EQ(panel->GetUpperActions()->GetCount(), 3u);
    EXPECT_EQ(panel->GetUpperActions()->GetString(0), "Attention");
    const VECTOR3 at = P(1)->GetCurrentPosition().GetPosition();
    EXPECT_EQ(tool.GetRotateWidget().GetCenter(), VECTOR2(at.x, at.y)) << "the handle stands on the first";

    // Choosing the type already in force must leave the history empty, or the step counts below
    // would all be one too high.
    Choose(panel->GetFacingRadio(2));
    EXPECT_EQ(UndoSteps(), 0) << "the facing type already shown";
    Choose(panel->GetFacingRadio(0));
    EXPECT_EQ(UndoSteps(), 1);
    // Performer 2 never had the event given to performer 1, so its 200 degrees can only come from
    // applying the shown angle to the whole selection, within the same single step.
    const CEAngleUpperBody* upper = P(2)->GetCurrentStateValues().GetAngleUpperBody();
    EXPECT_FLOAT_EQ(upper->GetAngle(), 200.0f) << "the spin's angle with the new type";
    EXPECT_EQ(upper->GetFacingType(), FACING_NONE);
    EXPECT_TRUE(panel->GetFacingRadio(0)->GetValue());

    // "Other" waits for its value spin.
    Choose(panel->GetStepTimingRadio(5));
    EXPECT_EQ(UndoSteps(), 1);
    // A radio with a fixed multiplier writes at once: 2.0 reaches performer 2 as well, as the
    // second step.
    Choose(panel->GetStepTimingRadio(4));
    EXPECT_EQ(UndoSteps(), 2);
    EXPECT_FLOAT_EQ(P(2)->GetStepMultiplier(2, 1), 2.0f);
    delete panel;
}

TEST_F(ToolPerformanceDetailTest, AWidenedRangeHoldsUntilTheMomentMoves)
{
    Select({1, 2, 3});
    sets->SetCurrentSetAndCount(1, 2);
    ToolPerformanceDetail tool;
    ToolPDPanel* panel = Open(tool);
    EXPECT_EQ(Range().GetStart(), SetSubsetCount(1, 2, 0));
    EXPECT_EQ(Range().GetEnd(), SetSubsetCount(1, 2, 0));

    // The end is moved behind the panel's back while the moment stays at set 1, count 2, so the
    // refresh has no reason to reset it.
    Range().SetEnd(SetSubsetCount(2, 6, 1));
    panel->UpdateToolDisplay();
    EXPECT_EQ(Range().GetEnd(), SetSubsetCount(2, 6, 1)) << "the moment has not moved";

    // Set 2, count 5 still lies inside the widened range, yet both ends collapse onto it: what
    // counts is that the moment moved, not whether it left the range.
    sets->SetCurrentSetAndCount(2, 5);
    panel->UpdateToolDisplay();
    EXPECT_EQ(Range().GetStart(), SetSubsetCount(2, 5, 1));
    EXPECT_EQ(Range().GetEnd(), SetSubsetCount(2, 5, 1));
    delete panel;
}

TEST_F(ToolPerformanceDetailTest, TheHoldSpinsComeWithTheCascadeSetting)
{
    // This has to come before the panel is opened, because the setting decides whether the spins
    // are created.
    ToolPDPanel::SetHoldsShown(true);
    sets->SetCurrentSetSubsetAndCount(2, 1, 0);
    Select({1});
    P(1)->SetSubholdEnd(2, 1, 2);
    {
        ToolPerformanceDetail tool;
        ToolPDPanel* panel = Open(tool);
        ASSERT_NE(panel->GetStepoffCount(), nullptr);
        EXPECT_TRUE(panel->GetStepoffCount()->IsEnabled());
        EXPECT_EQ(panel->GetEndingHoldLength()->GetValue(), 2);
        delete panel;
    }
    // A performer without the subset's data (the drill's last set) has no holds to show.
    sets->SetCurrentSetAndCount(3, 0);
    ToolPerformanceDetail tool;
    ToolPDPanel* panel = Open(tool);
    // The setting is still on, so the spin exists; the missing subset data only disables it and
    // leaves it at 0.
    EXPECT_FALSE(panel->GetStepoffCount()->IsEnabled());
    EXPECT_EQ(panel->GetStepoffCount()->GetValue(), 0);
    delete panel;
}

}  // namespace

// The From/Until display of the tool range: the placeholder until the first update, then each end's set label
// with the subset's label after it when the subset is not the first.

#include "tools/PlugSetDisplay.h"

#include "setdata/TimeRange.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimeAxisTestSupport.h"
#include "tools/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

TEST(PlugSetDisplayTest, TheLabelsShowTheRangesEndsAfterThePlaceholder)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    qvt::test::BuildSets(*sets, {{{8}, 120}, {{8}, 120}, {{8}, 120}, {{8}, 120}, {{4, 2, 2}, 120}});
    auto* window = new wxFrame(nullptr, wxID_ANY, "range");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    window->SetSizer(sizer);
    PlugSetDisplay plug(window, sizer, true, true);
    EXPECT_EQ(plug.GetFromValue()->GetLabel(), "Set: x  Subet: y");
    EXPECT_EQ(plug.GetUntilValue()->GetLabel(), "Set: x  Subet: y");
    EXPECT_EQ(sizer->GetItemCount(), 4u);

    TimeRange range;
    range.SetStart(SetSubsetCount(3, 0, 0));
    range.SetEnd(SetSubsetCount(5, 0, 2));
    plug.UpdateLabels(range);
    EXPECT_EQ(plug.GetFromValue()->GetLabel(), "Set " + sets->GetSetSubsetLabel(3, 0));
    EXPECT_EQ(plug.GetUntilValue()->GetLabel(),
              "Set " + sets->GetSetSubsetLabel(5, 0) + sets->GetSubsetLabel(5, 2, true));
    EXPECT_NE(sets->GetSubsetLabel(5, 2, true), "");

    PlugSetDisplay onlyFrom(window, sizer, true, false);
    onlyFrom.UpdateLabels(range);
    EXPECT_EQ(onlyFrom.GetUntilValue(), nullptr);
    window->Destroy();
}

}  // namespace

// The performer's record of its forms and labels per subset, and the replacement of a set's path.

#include "forms/FormTestSupport.h"
#include "motion/MOBezier.h"
#include "motion/MotionControl.h"
#include "performers/Performer.h"
#include "setdata/PerformerSetData.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

using qvt::test::LogCapture;
using qvt::test::PerformerRosterForForms;

TEST(PerformerFormsTest, FormNamesPerSubsetAndTheBullPen)
{
    PerformerRosterForForms roster;
    auto performer = roster.Add("12", 3);
    std::string name = "untouched";

    EXPECT_TRUE(performer->SetForm("Form 2 Set 2 Subset 0"));
    EXPECT_EQ(performer->GetFormName(name, 2, 0), "Form 2 Set 2 Subset 0");
    EXPECT_EQ(performer->GetFormName(name, 3, 0), "");
    EXPECT_TRUE(performer->IsOnForm("Form 2 Set 2 Subset 0"));
    EXPECT_FALSE(performer->IsOnForm("Form 1 Set 2 Subset 0"));

    // Another form's name leaves the stored one alone.
    performer->RemoveFormWithName("Form 1 Set 2 Subset 0");
    EXPECT_TRUE(performer->IsOnForm("Form 2 Set 2 Subset 0"));
    performer->RemoveFormWithName("Form 2 Set 2 Subset 0");
    EXPECT_FALSE(performer->IsOnForm("Form 2 Set 2 Subset 0"));

    struct Case {
        const char* bullPen;
        bool inBullPen;
    };
    for (const Case& c : {Case{"BullPen 0 Set 1 Subset 0", true}, Case{"bullPen 0 Set 1 Subset 0", false},
                          Case{"BullPen0 Set 1 Subset 0", false}}) {
        SCOPED_TRACE(c.bullPen);
        performer->GetSetData(1)->GetSubsetData(0, false)->SetFormName(c.bullPen);
        std::string answer;
        EXPECT_EQ(performer->IsInBullPen(answer), c.inBullPen);
        performer->SetForm("Form 4 Set 3 Subset 0");
        EXPECT_EQ(performer->GetFormName(answer, 3, 0) == c.bullPen, c.inBullPen);
    }
}

TEST(PerformerFormsTest, RefusalsAreLoggedAndChangeNothing)
{
    PerformerRosterForForms roster;
    auto performer = roster.Add("12", 3);
    struct Case {
        const char* formName;
        const char* error;
    };
    const Case cases[] = {
        {"Block 1 Set 1 Subset 0", "Performer::SetForm - Form name is not of proper format: 'Block 1 Set 1 Subset 0'"},
        {"Form 1 Set 3 Subset 1", "Performer::SetForm subset (3, 1) doesn't exist for performer '12'"},
        {"Form 1 Set 9 Subset 0", "Performer::SetForm subset (9, 0) doesn't exist for performer '12'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formName);
        LogCapture log;
        EXPECT_FALSE(performer->SetForm(c.formName));
        EXPECT_TRUE(log.Contains(c.error, wxLOG_Error));
    }
    EXPECT_EQ(performer->GetSetData(3)->GetSubsetData(1, false), nullptr);

    LogCapture log;
    performer->RemoveForm(3, 1);
    performer->RemoveFormWithName("Form 1 Set 3 Subset 1");
    EXPECT_TRUE(log.Contains("Performer::RemoveForm: PSD doesn't exist.", wxLOG_Error));
    EXPECT_TRUE(log.Contains("Performer::RemoveFormWithName: PSD doesn't exist. Form name=Form 1 Set 3 Subset 1",
                             wxLOG_Error));
}

TEST(PerformerFormsTest, Labels)
{
    PerformerRosterForForms roster;
    auto performer = roster.Add("12", 2);
    VECTOR2 direction;
    EXPECT_EQ(performer->GetLabelLength(5, 0), 40.0f);
    EXPECT_EQ(performer->GetLabelDirection(direction, 5, 0), VECTOR2(0, 1));

    performer->SetLabel(VECTOR2(1, 0), 25.0f, 2, 0);
    EXPECT_EQ(performer->GetLabelLength(2, 0), 25.0f);
    VECTOR2 offset;
    EXPECT_EQ(performer->GetLabelOffset(offset, 2, 0), VECTOR2(25, 0));

    // A subset the path does not hold is not labelled...
    performer->SetLabel(VECTOR2(0, -1), 10.0f, 2, 1);
    EXPECT_EQ(performer->GetSetData(2)->GetSubsetData(1, false), nullptr);
    // ...and reading it gives the label of the one before it, making no record: the drill file would keep it,
    // and its reader would give the performer the subset back.
    EXPECT_EQ(performer->GetLabelLength(2, 1), 25.0f);
    EXPECT_EQ(performer->GetLabelDirection(direction, 2, 1), VECTOR2(1, 0));
    EXPECT_EQ(performer->GetLabelOffset(offset, 2, 1), VECTOR2(25, 0));
    EXPECT_EQ(performer->GetShownLabelOffset(2, 1), VECTOR2(25, 0));
    EXPECT_EQ(performer->GetSetData(2)->GetSubsetData(1, false), nullptr);

    // The views draw a placed label where it was placed; one never placed (as in every drill whose labels no
    // form or tool has touched) below the dot, not under the marker.
    EXPECT_EQ(performer->GetShownLabelOffset(2, 0), VECTOR2(25, 0));
    EXPECT_EQ(performer->GetShownLabelOffset(1, 0), VECTOR2(0, 40));
    EXPECT_EQ(performer->GetLabelOffset(offset, 1, 0), VECTOR2(0, 0)) << "what the drill holds stays";
    // A placed label brought onto its dot stays there.
    performer->SetLabel(VECTOR2(1, 0), 0.0f, 2, 0);
    EXPECT_EQ(performer->GetShownLabelOffset(2, 0), VECTOR2(0, 0));
}

TEST(PerformerFormsTest, EmptyPathListKeepsTheSubsetRecords)
{
    PerformerRosterForForms roster;
    auto performer = roster.Add("12", 1);
    ASSERT_TRUE(performer->SetForm("Form 1 Set 1 Subset 0"));
    PerformerSetData* data = performer->GetSetData(1);
    const auto before = data->GetMotionControl()->GetMOList();
    performer->SetPathList(1, {});
    EXPECT_EQ(data->GetMotionControl()->GetMOList(), before);
    EXPECT_TRUE(performer->IsOnForm("Form 1 Set 1 Subset 0"));

    auto curve = std::make_shared<Bezier>(true);
    performer->SetPath(1, curve, 0);
    ASSERT_EQ(data->GetMotionControl()->GetNumberOfMOs(), 1);
    auto path = std::dynamic_pointer_cast<MOBezier>(data->GetMotionControl()->GetMOAt(0));
    ASSERT_NE(path, nullptr);
}

// Rectangle selection of a subset's forms through each form's scale handle, on line and arc forms, and through
// the set's current subset.

#include "forms/FormArc.h"
#include "forms/FormPod.h"
#include "forms/FormTestSupport.h"
#include "foundation/WidgetExpand.h"
#include "sets/DrillSet.h"
#include "sets/Subset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The arc from start to end through a point (a drag of its through-point).
std::shared_ptr<FormArc> MakeArc(VECTOR2 start, VECTOR2 end, VECTOR2 through, const std::string& name)
{
    auto arc = std::make_shared<FormArc>();
    arc->SetName(name);
    arc->SetPoint(start, 1);
    arc->SetPoint(end, 2);
    arc->SetComplete(true);
    arc->SetNumberOfDots(5);
    const unsigned int names[] = {201, 0, 3};
    arc->MouseDrag(through.x, through.y, 3, names);
    return arc;
}

WidgetExpand Rect(VECTOR2 min, VECTOR2 max)
{
    WidgetExpand rect;
    rect.SetMinCorner(min.x, min.y);
    rect.SetMaxCorner(max.x, max.y);
    return rect;
}

std::vector<std::string> Names(const FormPod& pod)
{
    std::vector<std::string> names;
    for (int i = 0; i < pod.GetNumberOfForms(); ++i)
        names.push_back(pod.GetForm(i)->GetName());
    return names;
}

// A flat line "A" from (0, 0) to (8, 0), a vertical line "B" from (10, 5) to (10, 9) and an arc "C" from
// (20, 0) to (24, 0) over (22, 2). The arc's scale handle is the midpoint of its chord, (22, 0).
void Fill(Subset& subset)
{
    subset.GetForms().push_back(qvt::test::MakeLine({0, 0}, {8, 0}, 5, "A"));
    subset.GetForms().push_back(qvt::test::MakeLine({10, 5}, {10, 9}, 3, "B"));
    subset.GetForms().push_back(MakeArc({20, 0}, {24, 0}, {22, 2}, "C"));
}

TEST(SubsetTest, SelectFormsInRectTakesTheFormsWhoseScaleHandleOverlaps)
{
    Subset subset;
    Fill(subset);
    ASSERT_EQ(subset.GetForms()[2]->GetWidgetExpand().GetMinCorner(), VECTOR2(22, 0));

    struct Case {
        const char* what;
        VECTOR2 min, max;
        std::vector<std::string> selected;
    };
    const Case cases[] = {
        {"everything, in list order", {-5, -5}, {30, 30}, {"A", "B", "C"}},
        {"corners given the wrong way round", {30, 30}, {-5, -5}, {"A", "B", "C"}},
        {"across the middle of the flat line", {3, -1}, {4, 1}, {"A"}},
        {"touching the line's end", {8, 0}, {9, 1}, {"A"}},
        {"touching the vertical line's top", {9, 9}, {11, 12}, {"B"}},
        {"just past the line's end", {8.01f, -1}, {9, 1}, {}},
        {"around the arc's chord midpoint", {21.5f, -0.5f}, {22.5f, 0.5f}, {"C"}},
        {"around the arc's top only", {21, 1.5f}, {23, 2.5f}, {}},
        {"both lines, not the arc", {-1, -1}, {12, 10}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WidgetExpand rect = Rect(c.min, c.max);
        FormPod pod;
        subset.SelectFormsInRect(rect, pod);
        EXPECT_EQ(Names(pod), c.selected);
    }
}

TEST(SubsetTest, SetSelectsFormsInRectOfItsCurrentSubsetOnly)
{
    DrillSet set;
    set.AppendSubset(std::make_unique<Subset>());
    Fill(*set.GetSubset(0));
    set.GetSubset(1)->GetForms().push_back(qvt::test::MakeLine({0, 0}, {8, 0}, 5, "D"));
    WidgetExpand rect = Rect({-5, -5}, {30, 30});

    FormPod pod;
    set.SelectFormsInRect(rect, pod);
    EXPECT_EQ(Names(pod), (std::vector<std::string>{"A", "B", "C"}));
    set.SetCurrentSubset(1);
    FormPod other;
    set.SelectFormsInRect(rect, other);
    EXPECT_EQ(Names(other), (std::vector<std::string>{"D"}));
}

} // namespace

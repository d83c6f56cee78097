// Forms of every kind in the top view, picked in GL selection mode in form mode: each handle, dot row, outline,
// curve node, control point, segment, clone pivot and the scale and rotate handles reports the names that the
// form's editing expects.

#include "foundation/Bezier.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "forms/Dot.h"
#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "views/FieldRenderSupport.h"
#include "views/ViewScene.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Names = std::vector<unsigned int>;

// Places one form at a time in the drill, picks the scene at chosen field points and compares the
// returned name stacks with the expected ones. The helper functions build forms with known
// geometry. Place makes one of them the sole form of set 1, subset 0, HitsAt turns a field point
// into decoded hit records, and Holds looks for one exact stack among them. Place has to run
// before HitsAt, since the pick reads the scene as it stands.
class FormPickTest : public qvt::test::DrillRenderTest {
protected:
    FormPickTest() : DrillRenderTest(1) {}
    void SetUpScene() override
    {
        // The view number is given twice, to the services and to the camera, and the two must
        // agree.
        m_services.mode = [] { return 702; };
        m_services.toolMode = [] { return TOOL_MODE_FORM; };
        camera.SetViewType(702);
        camera.SetOrthoZoom(0.02f);
        camera.SetFocus(VECTOR3(0.0f, 0.0f, 0.0f));
    }

    // The form is the only one of the current subset, selected.
    void Place(const std::shared_ptr<Form>& form)
    {
        // Emptying the list first puts the new form at index 0, whatever an earlier Place in the
        // same test left there. The form selection is dropped too, so a test that needs one has to
        // add it after this call.
        sets->GetSubset(1, 0)->GetForms().clear();
        sets->ClearFormSelection();
        sets->GetSubset(1, 0)->GetForms().push_back(form);
        form->Select(false);
    }

    // Every hit record at the field point.
    std::vector<Names> HitsAt(const VECTOR3& field)
    {
        // Adding 0.5 before the cast rounds a positive coordinate to the nearest pixel: 99.7 gives
        // 100, where a bare cast would give 99.
        double x = 0, y = 0, depth = 0;
        EXPECT_TRUE(camera.Project(field, x, y, depth));
        std::vector<unsigned int> buffer(512);
        const int count = qvt::views::PickScene(camera, link, static_cast<int>(x + 0.5), static_cast<int>(y + 0.5), buffer);
        std::vector<Names> hits;
        size_t at = 0;
        for (int i = 0; i < count; ++i) {
            // A GL selection record is the name count, two depth values, then the names. A record
            // with the four names 203, 201, 0, 1 takes seven entries, so the next one starts seven
            // further on.
            const unsigned int n = buffer[at];
            hits.emplace_back(buffer.begin() + at + 3, buffer.begin() + at + 3 + n);
            at += 3 + n;
        }
        return hits;
    }

    static bool Holds(const std::vector<Names>& hits, const Names& expected)
    {
        // The whole stack has to match in length and order, so {203, 201, 0, 0} is not found in a
        // hit {203, 201, 0, 0, 1}. Other hits at the same point do no harm.
        for (const Names& hit : hits)
            if (hit == expected)
                return true;
        return false;
    }

};

std::shared_ptr<FormLine> Line()
{
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 1 Set 1 Subset 0");
    line->SetPoint(VECTOR2(-4.0f, -2.0f), 0);
    line->SetPoint(VECTOR2(4.0f, -2.0f), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(4);
    return line;
}

std::shared_ptr<FormArc> Arc()
{
    auto arc = std::make_shared<FormArc>();
    arc->SetName("Form 1 Set 1 Subset 0");
    arc->SetPoint({-4, 0}, 1);
    arc->SetPoint({4, 0}, 2);
    arc->SetComplete(true);
    arc->SetNumberOfDots(5);
    // Handle 3 is placed by a drag to (0, 4), whose name path ends in the handle's number, and not
    // by SetPoint as the two ends are.
    const unsigned int names[] = {201, 0, 3};
    arc->MouseDrag(0.0, 4.0, 3, names);
    arc->SetNumberOfDots(5);
    return arc;
}

std::shared_ptr<FormCircle> Circle()
{
    auto circle = std::make_shared<FormCircle>();
    circle->SetName("Form 1 Set 1 Subset 0");
    // Only the radius point is set. The test expects the centre at the origin, so the radius is 3
    // and (-3, 0) lies on the outline opposite this handle.
    circle->SetPoint({3, 0}, 1);
    circle->SetComplete(true);
    circle->SetNumberOfDots(8);
    return circle;
}

std::shared_ptr<FormBezier> Curve()
{
    auto curve = std::make_shared<FormBezier>(3.0f);
    curve->SetName("Form 1 Set 1 Subset 0");
    for (const VECTOR3& p : {VECTOR3(-5, -2, 0), VECTOR3(0, 2, 0), VECTOR3(5, -2, 0)})
        curve->AddNode(p);
    // Three nodes make two segments. Only segment 0 becomes a curve; segment 1 stays straight from
    // (0, 2) to (5, -2), so its middle is (2.5, 0), where the test picks it.
    curve->GetBezier()->SetSegmentTypeAfter(BezierPartCurve, 0);
    curve->RecalculateCurve();
    return curve;
}

TEST_F(FormPickTest, LinesArcsAndCirclesReportTheirHandlesDotsAndOutlines)
{
    auto line = Line();
    Place(line);
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(-4, -2, 0)), (Names{203, 201, 0, 0}))) << "the line's first end";
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(4, -2, 0)), (Names{203, 201, 0, 1}))) << "its second end";
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(-1, -2, 0)), (Names{203, 201, 0, 527}))) << "its line";
    // The corner is read from the widget, so the test doesn't depend on how far the box stands off
    // the line.
    const VECTOR2 corner = line->GetWidgetExpand().GetMaxCorner();
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(corner.x, corner.y, 0)), (Names{203, 201, 0, 909, 905}))) << "a scale corner";

    auto arc = Arc();
    Place(arc);
    for (int handle : {1, 2, 3}) {
        const VECTOR2 at = arc->GetPoint(handle);
        EXPECT_TRUE(Holds(HitsAt(VECTOR3(at.x, at.y, 0)), (Names{203, 201, 0, static_cast<unsigned int>(handle)})))
            << "arc handle " << handle;
    }
    ASSERT_GE(arc->GetDotCount(), 3);
    // The expected stack ends in 525 with no dot number after it: the hit tells that a dot was
    // met, not which one.
    EXPECT_TRUE(Holds(HitsAt(arc->GetDot(1)->GetPosition()), (Names{203, 201, 0, 525}))) << "the arc's dots";

    auto circle = Circle();
    Place(circle);
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(0, 0, 0)), (Names{203, 201, 0, 0}))) << "the circle's centre";
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(3, 0, 0)), (Names{203, 201, 0, 1}))) << "its radius point";
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(-3, 0, 0)), (Names{203, 201, 0, 527}))) << "its outline";
}

TEST_F(FormPickTest, CurvesReportNodesControlPointsAndSegmentsAndClonesTheirPivot)
{
    auto curve = Curve();
    Place(curve);
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(0, 2, 0)), (Names{203, 201, 0, 0, 1}))) << "node 1";
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(5, -2, 0)), (Names{203, 201, 0, 0, 2}))) << "the end node";
    const BezierSegment* bent = curve->GetBezier()->GetSegment(0);
    // Stops the test before control point 1 is dereferenced, which needs a curved segment with two
    // control points, numbered 0 and 1.
    ASSERT_TRUE(bent && bent->IsCurve() && bent->GetControlPointCount() == 2);
    EXPECT_TRUE(Holds(HitsAt(*bent->GetControlPoint(1)), (Names{203, 201, 0, 1, 0, 1}))) << "control point 1";
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(2.5f, 0, 0)), (Names{203, 201, 0, 3, 1}))) << "the straight segment";

    auto block = std::make_shared<FormBlock>(3.0f);
    block->SetName("Form 1 Set 1 Subset 0");
    // The fifth node repeats the first to close the outline. Counting from 0, the corner (3, 2) is
    // node 2, the last name expected below.
    for (const VECTOR3& p : {VECTOR3(-3, -2, 0), VECTOR3(3, -2, 0), VECTOR3(3, 2, 0), VECTOR3(-3, 2, 0), VECTOR3(-3, -2, 0)})
        block->AddNode(p);
    block->RecalculateOutline();
    Place(block);
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(3, 2, 0)), (Names{203, 201, 0, 0, 2}))) << "a block corner";

    auto clone = std::make_shared<FormClone>();
    clone->SetName("Form 1 Set 1 Subset 0");
    for (const VECTOR3& p : {VECTOR3(0, 0, 0), VECTOR3(0.5f, 0, 0), VECTOR3(0.5f, 0.5f, 0)})
        clone->AddNode(p);
    // The pivot stands well away from the three nodes, so a node can't be what is picked there.
    clone->SetPivot(VECTOR2(-2, 3));
    Place(clone);
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(-2, 3, 0)), (Names{203, 201, 0, 2}))) << "the clone's pivot";
}

TEST_F(FormPickTest, TheSelectedFormsTurnAboutTheirRotateHandle)
{
    auto line = Line();
    Place(line);
    // This follows Place because Place clears the form selection. The stacks expected below hold
    // no form index, as the rotate handles belong to the selection and not to one form.
    ASSERT_TRUE(sets->AddFormToSelection(line));
    sets->UpdateFormRotateWidget(true);
    const VECTOR2 centre = sets->GetFormRotateWidget().GetCenter();
    const VECTOR2 arm = sets->GetFormRotateWidget().GetHandle();
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(centre.x, centre.y, 0)), (Names{203, 902, 903})));
    EXPECT_TRUE(Holds(HitsAt(VECTOR3(arm.x, arm.y, 0)), (Names{203, 902, 904})));
}

} // namespace

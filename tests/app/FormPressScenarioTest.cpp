// Presses on forms in the real program, driven by its automation script (app/Automation.h) in the top view in form
// mode over a drill this test writes: a curve, a block and a clone in set 1, with performers standing on the curve
// and the clone. A press on the curve's segment selects the curve and the segment, Alt on it inserts a node, Ctrl
// alone on a control point unsets its node's smoothness; a node of the block's outline and a point of the clone
// are dragged. Each edit is one undo step: one Undo puts the form back as it was, one Redo brings the edit back.
// Screenshots of the edited curve and of the three forms at the end are kept in the build tree
// (screenshots/form-presses-curve.png, screenshots/form-presses.png).

#include "drillfile/DrillDocument.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "frame/CommandTable.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "support/ProgramEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

wxString Point(const VECTOR3& at)
{
    return wxString::FromCDouble(at.x, 3) + "," + wxString::FromCDouble(at.y, 3);
}

wxString Command(int id)
{
    return wxString::Format("command=%d", id);
}

// The nodes of a form's report ("nodes=x,y[s] x,y[s] ..."), in order.
std::vector<VECTOR3> NodesOf(const wxString& report)
{
    std::vector<VECTOR3> nodes;
    const int at = report.Find("nodes=");
    if (at == wxNOT_FOUND)
        return nodes;
    for (wxString node : wxSplit(report.Mid(at + 6), ' ')) {
        if (node.Contains("="))
            break;
        node.Replace("s", "");
        double x = 0, y = 0;
        if (node.BeforeFirst(',').ToCDouble(&x) && node.AfterFirst(',').ToCDouble(&y))
            nodes.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
    }
    return nodes;
}

void ExpectNear(const VECTOR3& actual, const VECTOR3& expected, const wxString& what)
{
    // Within the grid's snap of the point the drag ended at.
    EXPECT_NEAR(actual.x, expected.x, 0.3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.3f) << what;
}

class FormPressScenarioTest : public ::testing::Test {
protected:
    // The drill: set 1 holds the curve (form 0), the block (form 1) and the clone (form 2); six performers on the
    // curve, the clone's dots taken by nine more.
    void WriteDrill(const wxString& path)
    {
        DrillDocument* document = DrillDocument::GetInstance();
        document->NewDrill();
        DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
        PerformerListSingleton* list = PerformerListSingleton::GetInstance();

        m_curve = std::make_shared<FormBezier>(3.0f);
        for (const VECTOR3& node : {VECTOR3(-16, -5, 0), VECTOR3(-11, 1, 0), VECTOR3(-6, -5, 0)})
            m_curve->AddNode(node);
        m_curve->GetBezier()->SetAllSegmentTypes(BezierPartCurve);
        // Its control points shaped by hand, as after a drag of one: a node's smoothness is the user's then.
        m_curve->GetBezier()->SetAutoAdjust(false);
        m_curve->SetNumberOfDots(6);
        m_curve->FinishCreation();

        m_block = std::make_shared<FormBlock>(3.0f);
        for (const VECTOR3& node : {VECTOR3(-3, -5, 0), VECTOR3(-3, -2, 0), VECTOR3(2, -2, 0), VECTOR3(2, -5, 0),
                                    VECTOR3(-3, -5, 0)})
            m_block->AddNode(node);
        m_block->GetBezier()->SetAllSegmentTypes(BezierPartLine);
        m_block->FindDots();
        m_block->FinishCreation();

        m_clone = std::make_shared<FormClone>();
        for (const VECTOR3& node : {VECTOR3(6, 1, 0), VECTOR3(7, 3, 0), VECTOR3(8, 1, 0)})
            m_clone->AddNode(node);
        m_clone->SetParameter(0, 16);
        m_clone->SetNumberOfClones(3);
        m_clone->FinishCreation();
        m_clone->Rebuild();

        for (const std::shared_ptr<Form>& form : std::vector<std::shared_ptr<Form>>{m_curve, m_block, m_clone}) {
            sets->AddForm(form, false);
            form->Deselect();
        }
        for (const std::shared_ptr<Form>& form : std::vector<std::shared_ptr<Form>>{m_curve, m_clone}) {
            for (int dot = 0; dot < form->GetDotCount(); ++dot) {
                const VECTOR3 at = form->GetDot(dot)->GetPosition();
                form->PutPerformerOnDot(list->AddPerformer(at.x, at.y, "James")->GetName(), dot);
            }
            form->MoveAllPerformers();
        }
        ASSERT_TRUE(document->SaveDrl(path));
    }

    // Runs the program once over the drill with the script; its exit code. The log is kept.
    int Run(const wxString& drill, const wxString& script)
    {
        return qvt::test::RunProgram(m_home.Path(), "otherwise=no;" + script, drill, m_log);
    }

    // The forms each "forms" step wrote, by form index, without whether the form was selected.
    std::vector<std::map<int, wxString>> Reports() const
    {
        std::vector<std::map<int, wxString>> reports;
        bool inReport = false;
        for (const wxString& line : wxSplit(m_log, '\n')) {
            if (line.Contains("Automation: forms")) {
                reports.emplace_back();
                inReport = true;
                continue;
            }
            const int at = line.Find("Automation: form ");
            if (at == wxNOT_FOUND) {
                inReport = inReport && !line.Contains("Automation: ");
                continue;
            }
            if (!inReport)
                continue;
            long index = 0;
            wxString rest = line.Mid(at + 17);
            rest.BeforeFirst(' ').ToLong(&index);
            wxString shape = rest.AfterFirst(' ');
            shape.Replace("selected=1 ", "");
            shape.Replace("selected=0 ", "");
            reports.back()[static_cast<int>(index)] = shape;
        }
        return reports;
    }

    qvt::test::TempDir m_home{"quorvant-form-presses"};
    std::shared_ptr<FormBezier> m_curve;
    std::shared_ptr<FormBlock> m_block;
    std::shared_ptr<FormClone> m_clone;
    wxString m_log;
};

TEST_F(FormPressScenarioTest, CurvePressesAndBlockAndCloneDragsAreEachOneUndoStep)
{
    qvt::test::TempDir work("quorvant-form-drill");
    const wxString drill = wxString::FromUTF8(work.File("forms.drl"));
    WriteDrill(drill);
    if (HasFatalFailure())
        return;
    const wxString shot = qvt::test::ScreenshotPath("form-presses.png");
    const wxString curveShot = qvt::test::ScreenshotPath("form-presses-curve.png");

    // Where to press: a point of the curve's second segment, the control point beside its middle node, the
    // block's lower edge and its upper right corner, the clone's first copy and its second point.
    const Bezier& curve = *m_curve->GetBezier();
    const VECTOR3 onSegment = curve.GetPointAt(0.75f);
    const VECTOR3 control = curve.GetSegment(0)->controlPoints.at(1);
    const VECTOR3 edge(-0.5f, -5.0f, 0.0f);
    const VECTOR3 corner(2.0f, -2.0f, 0.0f);
    const VECTOR3 cornerTo(4.0f, -1.0f, 0.0f);
    const VECTOR3 cloneEdge = (m_clone->GetSource()->GetNode(0)->position + m_clone->GetSource()->GetNode(1)->position) * 0.5f;
    const VECTOR3 point = m_clone->GetSource()->GetNode(1)->position;
    const VECTOR3 pointTo = point + VECTOR3(0.0f, 2.0f, 0.0f);
    using qvt::frame::CMD_MODE_FORM;
    const wxString undo = Command(wxID_UNDO) + ";forms;" + Command(wxID_REDO) + ";forms;";
    const wxString script = "size=1280,900;settle;view=2d;settle;" + Command(CMD_MODE_FORM) + ";forms;" +
                            // The curve: selected with its segment, a node inserted, a smoothness unset.
                            "press=" + Point(onSegment) + ";forms;press=" + Point(onSegment) + ",alt;forms;" +
                            "press=" + Point(control) + ",ctrl;forms;screenshot=" + curveShot + ";" + undo +
                            // The block: selected, then its corner dragged.
                            "press=" + Point(edge) + ";forms;fielddrag=" + Point(corner) + "," + Point(cornerTo) +
                            ";forms;" + undo +
                            // The clone: selected, then its second point dragged.
                            "press=" + Point(cloneEdge) + ";forms;fielddrag=" + Point(point) + "," + Point(pointTo) +
                            ";forms;" + undo + "screenshot=" + shot + ";discard;close";
    ASSERT_EQ(Run(drill, script), 0) << m_log;
    for (const char* sign : {"Automation: unanswered", "Automation: unknown", "Automation: no ", "Automation: cannot"})
        EXPECT_FALSE(m_log.Contains(sign)) << sign;

    const std::vector<std::map<int, wxString>> reports = Reports();
    ASSERT_EQ(reports.size(), 14u) << m_log;
    const auto curveOf = [&reports](size_t i) { return reports[i].at(0); };
    const auto blockOf = [&reports](size_t i) { return reports[i].at(1); };
    const auto cloneOf = [&reports](size_t i) { return reports[i].at(2); };
    // 0 the drill as opened; 1 the curve pressed: its second segment chosen, nothing else changed.
    EXPECT_TRUE(curveOf(0).Contains("segment=0")) << curveOf(0);
    EXPECT_TRUE(curveOf(1).Contains("segment=1")) << curveOf(1);
    EXPECT_EQ(curveOf(1).BeforeFirst('g'), curveOf(0).BeforeFirst('g')) << "up to the segment";
    // 2 Alt: a fourth node, on the second segment; 3 Ctrl alone on the control point: the middle node not smooth.
    ASSERT_EQ(NodesOf(curveOf(1)).size(), 3u);
    ASSERT_EQ(NodesOf(curveOf(2)).size(), 4u) << curveOf(2);
    // The new node lies on the second segment, between its ends (the curve keeps its shape, Bezier::AddNodeAt).
    EXPECT_GT(NodesOf(curveOf(2))[2].x, -11.0f);
    EXPECT_LT(NodesOf(curveOf(2))[2].x, -6.0f);
    EXPECT_TRUE(curveOf(2).Contains("-11.00,1.00s")) << curveOf(2);
    EXPECT_TRUE(curveOf(3).Contains("-11.00,1.00 ")) << curveOf(3);
    // 4 one Undo takes back the smoothness alone; 5 Redo brings it back.
    EXPECT_EQ(curveOf(4), curveOf(2));
    EXPECT_EQ(curveOf(5), curveOf(3));

    // 6 the block pressed (nothing changed); 7 its corner dragged: the outline and its dots changed; 8 one Undo
    // puts it back; 9 Redo brings the drag back.
    EXPECT_EQ(blockOf(6), blockOf(0));
    EXPECT_NE(blockOf(7), blockOf(6));
    ASSERT_EQ(NodesOf(blockOf(7)).size(), 5u) << blockOf(7);
    ExpectNear(NodesOf(blockOf(7))[2], cornerTo, "the dragged corner");
    EXPECT_EQ(blockOf(8), blockOf(6));
    EXPECT_EQ(blockOf(9), blockOf(7));
    EXPECT_EQ(curveOf(9), curveOf(5)) << "the block's edits leave the curve alone";

    // 10 the clone pressed; 11 its point dragged; 12 one Undo; 13 Redo.
    EXPECT_EQ(cloneOf(10), cloneOf(0));
    EXPECT_NE(cloneOf(11), cloneOf(10));
    ASSERT_EQ(NodesOf(cloneOf(11)).size(), 3u) << cloneOf(11);
    ExpectNear(NodesOf(cloneOf(11))[1], pointTo, "the dragged point");
    EXPECT_EQ(cloneOf(12), cloneOf(10));
    EXPECT_EQ(cloneOf(13), cloneOf(11));
    EXPECT_EQ(blockOf(13), blockOf(9));

    for (const wxString& name : {shot, curveShot}) {
        wxImage screenshot;
        ASSERT_TRUE(screenshot.LoadFile(name, wxBITMAP_TYPE_PNG)) << name;
        EXPECT_GT(screenshot.GetWidth(), 900);
    }
}

}  // namespace

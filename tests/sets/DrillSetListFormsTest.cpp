// The set list's form selection, form clipboard and forms files, with the undo steps their edits record (presses
// and drags through the select-and-drag, the commands through edits/FormEdits.h): each edit is done, undone, redone
// and undone again through the drill's undo stack, and the subset's forms are compared with what they were.

#include "edits/FormEdits.h"
#include "edits/History.h"
#include "field/Gui.h"
#include "forms/FormArc.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "forms/FormsFile.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "foundation/WidgetExpand.h"
#include "groups/ObjectGroup.h"
#include "performerlist/PerformerListFixture.h"
#include "platform/KeyState.h"
#include "sets/DrillSetListFakes.h"
#include "support/TempDir.h"
#include "platform/Prompt.h"
#include "support/TestLog.h"
#include "tools/ToolSingleton.h"
#include "undo/UndoSingleton.h"

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>

namespace {

using qvt::test::LogCapture;
using qvt::test::SetListFixture;
using qvt::test::TempDir;

class FormProgram : public qvt::test::FakeProgram {
public:
    int toolMode = 1102;
    int GetToolMode() const override { return toolMode; }
};

std::shared_ptr<FormLine> Line(float x0, float y0, float x1, float y1, int dots = 3)
{
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(x0, y0), 0);
    line->SetPoint(VECTOR2(x1, y1), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(dots);
    line->Deselect(); // a completed line starts selected, as the line tool leaves it
    return line;
}

// A press on a part of the form at index of the current subset (its own names, the part first), or on the selected
// forms' rotate handle, as the field view hands it to the tools; a drag to the point and the release.
void PressForm(int index, std::vector<int> handle, int modifiers = 0)
{
    qvt::views::ToolPointer press;
    press.hit.kind = qvt::views::ToolHit::Kind::FormHandle;
    press.hit.index = index;
    press.hit.handle = std::move(handle);
    press.modifiers = modifiers;
    ToolSingleton::GetInstance()->Press(press);
}
void PressFormsWidget(int handle, int modifiers = 0)
{
    qvt::views::ToolPointer press;
    press.hit.kind = qvt::views::ToolHit::Kind::FormsWidget;
    press.hit.handle = {handle};
    press.modifiers = modifiers;
    ToolSingleton::GetInstance()->Press(press);
}
void DragAndRelease(double x, double y)
{
    qvt::views::ToolPointer to;
    to.field = VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f);
    ToolSingleton::GetInstance()->Drag(to);
    ToolSingleton::GetInstance()->Release(to);
}

std::string Describe(const Form& form)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << form.GetName() << (form.IsSelected() ? " *" : "") << " [";
    for (int i = 0; i < form.GetDotCount(); ++i) {
        const VECTOR3 p = form.GetDot(i)->GetPosition();
        text << (i ? "; " : "") << p.x << "," << p.y;
    }
    text << "]";
    return text.str();
}

// The description without the name: the selection mark and the dots.
std::string ShapeOf(const Form& form)
{
    return Describe(form).substr(form.GetName().size());
}

class DrillSetListFormsTest : public SetListFixture {
protected:
    void SetUp() override
    {
        SetListFixture::SetUp();
        installedForms = std::make_unique<qvt::ScopedProgramServices>(forms);
        UndoSingleton::DestroyInstance();
        undo = UndoSingleton::GetInstance();
        Build({{8}, {4, 4}, {8}});
        list->SetCurrentSetAndCount(1, 0);
    }
    void TearDown() override
    {
        UndoSingleton::DestroyInstance();
        SetListFixture::TearDown();
    }

    // Adds lines to the current subset the way a form tool does (named by the set list, not selected).
    std::shared_ptr<FormLine> AddLine(float x0, float y0, float x1, float y1)
    {
        auto line = Line(x0, y0, x1, y1);
        list->AddForm(line, false);
        return line;
    }
    std::vector<std::shared_ptr<Form>>& Forms() { return list->GetSubset(-1, -1)->GetForms(); }
    // The forms of the current subset, one per line, selected ones marked.
    std::string Snapshot()
    {
        std::string text;
        for (const auto& form : Forms())
            text += Describe(*form) + "\n";
        return text;
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& form : Forms())
            names.push_back(form->GetName());
        return names;
    }
    std::vector<std::string> SelectionNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < list->GetFormSelectionPod().GetNumberOfForms(); ++i)
            names.push_back(list->GetFormSelectionPod().GetForm(i)->GetName());
        return names;
    }

    // Undo, redo and undo again: the forms after each undo are `before`, after the redo `after`.
    void ExpectRoundTrip(const std::string& before, const std::string& after, int set = 1, int subset = 0)
    {
        const int depth = undo->GetUndoCount();
        undo->Undo();
        EXPECT_EQ(undo->GetUndoCount(), depth - 1);
        EXPECT_EQ(Unselected(SnapshotOf(set, subset)), Unselected(before)) << "after undo";
        undo->Redo();
        EXPECT_EQ(Unselected(SnapshotOf(set, subset)), Unselected(after)) << "after redo";
        undo->Undo();
        EXPECT_EQ(Unselected(SnapshotOf(set, subset)), Unselected(before)) << "after the second undo";
    }
    std::string SnapshotOf(int set, int subset)
    {
        std::string text;
        for (const auto& form : list->GetSubset(set, subset)->GetForms())
            text += Describe(*form) + "\n";
        return text;
    }
    static std::string Unselected(std::string text)
    {
        for (size_t at; (at = text.find(" *")) != std::string::npos;)
            text.erase(at, 2);
        return text;
    }

    FormProgram forms;
    std::unique_ptr<qvt::ScopedProgramServices> installedForms;
    qvt::platform::ScriptedPrompt prompt;
    qvt::platform::ScopedPrompt scopedPrompt{prompt};
    UndoSingleton* undo = nullptr;
};

// ---- Naming ---------------------------------------------------------------------------------------------------

TEST_F(DrillSetListFormsTest, AddedFormsAreNumberedOnInTheirSubset)
{
    list->SetCurrentSetSubsetAndCount(2, 1, 0);
    AddLine(0, 0, 1, 0);
    AddLine(0, 1, 1, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Form 0 Set 2 Subset 1", "Form 1 Set 2 Subset 1"}));

    struct Case {
        std::vector<std::string> existing;
        std::string next;
    };
    const Case cases[] = {
        {{}, "Form 0 Set 1 Subset 0"},
        {{"Form 0 Set 1 Subset 0", "Form 5 Set 1 Subset 0"}, "Form 6 Set 1 Subset 0"},
        {{"Form 0 Set 1 Subset 0"}, "Form 1 Set 1 Subset 0"}, // the last (5) deleted: its number is free again
        // Put back out of order by an undone delete: the next number stays clear of every form.
        {{"Form 0 Set 1 Subset 0", "Form 2 Set 1 Subset 0", "Form 1 Set 1 Subset 0"}, "Form 3 Set 1 Subset 0"},
        {{"BullPen 4 Set 1 Subset 0"}, "Form 5 Set 1 Subset 0"},
    };
    for (const Case& c : cases) {
        Subset subset;
        for (const std::string& name : c.existing) {
            auto line = Line(0, 0, 1, 0);
            line->SetName(name);
            subset.GetForms().push_back(line);
        }
        EXPECT_EQ(DrillSetListSingleton::NextFormName(subset, 1, 0), c.next);
    }
}

// ---- Selection ------------------------------------------------------------------------------------------------

TEST_F(DrillSetListFormsTest, PressingSelectsAndCtrlAdds)
{
    auto a = AddLine(0, 0, 2, 0);
    auto b = AddLine(0, 2, 2, 2);
    auto c = AddLine(0, 4, 2, 4);

    // A press on a form that is not selected selects it alone and does not start a drag; changing nothing, it
    // records nothing.
    PressForm(0, {1});
    EXPECT_EQ(SelectionNames(), (std::vector<std::string>{a->GetName()}));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(list->GetClickPickList().empty());
    const std::string unmoved = Snapshot();
    DragAndRelease(5, 5);
    EXPECT_EQ(Snapshot(), unmoved);
    EXPECT_EQ(undo->GetUndoCount(), 0);

    // With Ctrl alone the next presses add.
    PressForm(1, {1}, wxMOD_CONTROL);
    PressForm(2, {1}, wxMOD_CONTROL);
    EXPECT_EQ(SelectionNames(), (std::vector<std::string>{a->GetName(), b->GetName(), c->GetName()}));
    EXPECT_TRUE(a->IsSelected() && b->IsSelected() && c->IsSelected());

    // A plain press on a selected form keeps that one alone: every other form leaves the selection.
    PressForm(1, {1});
    EXPECT_EQ(SelectionNames(), (std::vector<std::string>{b->GetName()}));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_EQ(list->GetClickPickList(), (std::vector<unsigned int>{201, 1, 1}));

    // Outside form mode a press neither selects nor records anything.
    forms.toolMode = 0;
    const int depth = undo->GetUndoCount();
    PressForm(2, {1});
    EXPECT_EQ(undo->GetUndoCount(), depth);
    EXPECT_FALSE(c->IsSelected());
}

TEST_F(DrillSetListFormsTest, SelectingByRectangleAndWholeSubset)
{
    auto a = AddLine(0, 0, 2, 0);
    auto b = AddLine(10, 10, 12, 10);
    auto c = AddLine(0, 1, 2, 1);

    WidgetExpand rect;
    rect.SetMaxCorner(3, 2);
    rect.SetMinCorner(-1, -1);
    list->SelectFormsInRect(rect);
    EXPECT_EQ(SelectionNames(), (std::vector<std::string>{a->GetName(), c->GetName()}));
    EXPECT_FALSE(b->IsSelected());

    list->SelectAllFormsOfSubset(-1, 0);
    EXPECT_EQ(SelectionNames().size(), 3u);
    EXPECT_TRUE(b->IsSelected());

    list->DeselectAllForms(std::string());
    EXPECT_TRUE(SelectionNames().empty());
    EXPECT_FALSE(a->IsSelected() || b->IsSelected() || c->IsSelected());

    // A form that is not in the selection does not join it, whatever its state.
    EXPECT_TRUE(list->AddFormToSelection(a));
    EXPECT_FALSE(list->AddFormToSelection(a));
    EXPECT_FALSE(list->AddFormToSelection(nullptr));
}

TEST_F(DrillSetListFormsTest, RotateHandleFollowsTheSelection)
{
    auto a = AddLine(0, 0, 2, 0);
    auto b = AddLine(0, 4, 2, 4);
    WidgetRotate& handle = list->GetFormRotateWidget();
    EXPECT_DOUBLE_EQ(handle.GetAngle(), 0.0);

    // One selected form: the handle is a copy of the form's own, its angle kept even when a reset is asked.
    a->GetWidgetRotate().SetAngle(30.0);
    list->AddFormToSelection(a);
    list->UpdateFormRotateWidget(true);
    EXPECT_DOUBLE_EQ(handle.GetAngle(), 30.0);
    EXPECT_EQ(handle.GetCenter().x, a->GetWidgetRotate().GetCenter().x);
    EXPECT_EQ(handle.GetCenter().y, a->GetWidgetRotate().GetCenter().y);

    // Two: the centre of both, angle reset only when asked.
    list->AddFormToSelection(b);
    handle.SetAngle(45.0);
    list->UpdateFormRotateWidget(false);
    EXPECT_NEAR(handle.GetCenter().x, 1.0f, 1e-5);
    EXPECT_NEAR(handle.GetCenter().y, 2.0f, 1e-5);
    EXPECT_DOUBLE_EQ(handle.GetAngle(), 45.0);
    list->UpdateFormRotateWidget(true);
    EXPECT_DOUBLE_EQ(handle.GetAngle(), 0.0);

    // Clearing a one-form selection deselects it, empties both pick lists and leaves the handle where the
    // form's own handle was.
    list->ClearFormSelection();
    list->AddFormToSelection(b);
    const VECTOR2 own = b->GetWidgetRotate().GetCenter();
    list->GetClickPickList() = {201, 1};
    list->GetHoverPickList() = {201, 1};
    list->ClearFormSelection();
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(list->GetClickPickList().empty());
    EXPECT_TRUE(list->GetHoverPickList().empty());
    EXPECT_EQ(handle.GetCenter().x, own.x);
    EXPECT_EQ(handle.GetCenter().y, own.y);
}

// ---- Clipboard ------------------------------------------------------------------------------------------------

TEST_F(DrillSetListFormsTest, PasteNumbersOnAndUndoesAsOneStep)
{
    AddLine(0, 0, 2, 0);
    auto a = AddLine(0, 2, 2, 2);
    auto b = AddLine(0, 4, 2, 4);
    auto c = AddLine(0, 6, 2, 6);
    list->SelectAllFormsOfSubset(-1, 0);
    list->GetFormSelectionPod().RemoveForm(Forms()[0]->GetName());
    list->CopySelectedFormsEmpty();
    ASSERT_TRUE(list->HasCopiedForms());

    // An empty selection leaves the clipboard as it was.
    list->DeselectAllForms(std::string());
    list->CopySelectedFormsEmpty();
    EXPECT_EQ(list->GetFormClipboardPod().GetNumberOfForms(), 3);

    const std::string before = Snapshot();
    EXPECT_TRUE(qvt::edits::PasteForms());
    EXPECT_EQ(undo->GetUndoCount(), 1);
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names[4], "Form 4 Set 1 Subset 0");
    EXPECT_EQ(names[5], "Form 5 Set 1 Subset 0");
    EXPECT_EQ(names[6], "Form 6 Set 1 Subset 0");
    // In clipboard order, at the places of the copied forms; only the last is selected.
    EXPECT_EQ(ShapeOf(*Forms()[4]), ShapeOf(*a));
    EXPECT_EQ(ShapeOf(*Forms()[5]), ShapeOf(*b));
    EXPECT_EQ(ShapeOf(*Forms()[6]), " *" + ShapeOf(*c));
    EXPECT_EQ(SelectionNames(), (std::vector<std::string>{names[6]}));
    EXPECT_FALSE(Forms()[4]->IsSelected());
    const std::string after = Snapshot();

    ExpectRoundTrip(before, after);
    // Redone forms come back under their names, deselected, and keep the numbering clear of duplicates.
    undo->Redo();
    EXPECT_EQ(Names(), names);
    EXPECT_FALSE(Forms()[6]->IsSelected());
    AddLine(0, 8, 2, 8);
    EXPECT_EQ(Names().back(), "Form 7 Set 1 Subset 0");
}

TEST_F(DrillSetListFormsTest, PasteWithAnEmptyClipboardDoesNothing)
{
    AddLine(0, 0, 2, 0);
    const std::string before = Snapshot();
    EXPECT_FALSE(qvt::edits::PasteForms());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(undo->GetUndoCount(), 0);
}

// ---- Edits of the selected forms ------------------------------------------------------------------------------

TEST_F(DrillSetListFormsTest, DeleteSelectedFormsRoundTrip)
{
    AddLine(0, 0, 2, 0);
    auto b = AddLine(0, 2, 2, 2);
    auto c = AddLine(0, 4, 2, 4);
    AddLine(0, 6, 2, 6);
    list->AddFormToSelection(b);
    list->AddFormToSelection(c);
    const std::string before = Snapshot();

    EXPECT_TRUE(qvt::edits::DeleteSelectedForms());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Form 0 Set 1 Subset 0", "Form 3 Set 1 Subset 0"}));
    EXPECT_TRUE(SelectionNames().empty());
    EXPECT_EQ(undo->GetUndoCount(), 1);
    const std::string after = Snapshot();

    // Undo appends the forms again under their own names (the order in the subset is not kept).
    undo->Undo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Form 0 Set 1 Subset 0", "Form 3 Set 1 Subset 0",
                                                 "Form 1 Set 1 Subset 0", "Form 2 Set 1 Subset 0"}));
    EXPECT_EQ(Forms()[2]->GetDot(0)->GetPosition().y, 2.0f);
    undo->Redo();
    EXPECT_EQ(Snapshot(), after);
    undo->Undo();
    EXPECT_EQ(Names().size(), 4u);
    EXPECT_NE(Snapshot(), before); // only the order differs
    AddLine(0, 8, 2, 8);
    EXPECT_EQ(Names().back(), "Form 4 Set 1 Subset 0");

    // Deleting every form of the subset; with nothing selected, Delete records nothing.
    list->DeleteAllForms(-1, 0);
    EXPECT_TRUE(Forms().empty());
    EXPECT_FALSE(qvt::edits::DeleteSelectedForms());
}

TEST_F(DrillSetListFormsTest, DragOfAPressedFormRoundTrip)
{
    AddLine(0, 0, 2, 0);
    PressForm(0, {1}); // selects
    const std::string before = Snapshot();
    PressForm(0, {1}); // grabs point 1
    DragAndRelease(2.0, 3.0);
    EXPECT_EQ(undo->GetUndoCount(), 1);
    const std::string after = Snapshot();
    ASSERT_NE(after, before);
    EXPECT_EQ(std::static_pointer_cast<FormLine>(Forms()[0])->GetPoint(1).y, 3.0f);
    ExpectRoundTrip(before, after);
}

TEST_F(DrillSetListFormsTest, TurningTheSelectionRoundTrip)
{
    AddLine(0, 0, 2, 0);
    AddLine(0, 2, 2, 2);
    list->SelectAllFormsOfSubset(-1, 0);
    const VECTOR2 centre = list->GetFormRotateWidget().GetCenter();
    const std::string before = Snapshot();

    PressFormsWidget(904);
    // The arm aimed along +x from the centre: a quarter turn counter-clockwise from the arm's rest below it.
    DragAndRelease(centre.x + 1.0, centre.y);
    EXPECT_EQ(undo->GetUndoCount(), 1);
    EXPECT_NEAR(list->GetFormRotateWidget().GetAngle(), 90.0, 1e-3);
    const std::string after = Snapshot();
    ASSERT_NE(after, before);
    // A turn about (1, 1): the first line (0,0)-(2,0) now runs up x = 2.
    EXPECT_NEAR(Forms()[0]->GetDot(0)->GetPosition().x, 2.0f, 1e-4);
    EXPECT_NEAR(Forms()[0]->GetDot(0)->GetPosition().y, 0.0f, 1e-4);
    ExpectRoundTrip(before, after);

    // The pivot dragged with Ctrl alone held moves alone and records nothing.
    list->SelectAllFormsOfSubset(-1, 0);
    const int depth = undo->GetUndoCount();
    qvt::platform::ScopedKeyState ctrl({WXK_CONTROL});
    PressFormsWidget(903, wxMOD_CONTROL);
    DragAndRelease(centre.x + 3.0, centre.y);
    EXPECT_EQ(undo->GetUndoCount(), depth);
}

// The pane shows the forms' rotate handle as it turns and as an undo or a redo places it again, where the turn
// undone left "Rotate: 90.00" over a handle back at 0. One form's handle is its own and turns with it; the handle of
// several goes back to 0 when they are selected again.
TEST_F(DrillSetListFormsTest, ThePaneShowsTheFormsRotateHandleAsTheDrillHoldsIt)
{
    struct Case {
        int set;
        int lines;
        std::string redone;
    };
    const auto shown = [this] { return forms.labels[qvt::InfoLabel::Rotation].ToStdString(); };
    const WidgetRotate& handle = list->GetFormRotateWidget();
    for (const Case& c : {Case{1, 1, "Rotate: 90.00"}, Case{2, 2, "Rotate: 0.00"}}) {
        SCOPED_TRACE(c.lines);
        list->SetCurrentSetSubsetAndCount(c.set, 0, 0);
        for (int i = 0; i < c.lines; ++i)
            AddLine(0, 2.0f * static_cast<float>(i), 2, 2.0f * static_cast<float>(i));
        list->SelectAllFormsOfSubset(-1, 0);
        const VECTOR2 centre = handle.GetCenter();
        PressFormsWidget(904);
        DragAndRelease(centre.x + 1.0, centre.y);
        EXPECT_EQ(shown(), "Rotate: 90.00") << "turned";

        ASSERT_TRUE(qvt::edits::StepDrillHistory(false));
        EXPECT_NEAR(Forms()[0]->GetDot(0)->GetPosition().x, 0.0f, 1e-4) << "the turn undone";
        EXPECT_EQ(handle.GetRotateText().ToStdString(), "Rotate: 0.00");
        EXPECT_EQ(shown(), "Rotate: 0.00") << "undone";
        ASSERT_TRUE(qvt::edits::StepDrillHistory(true));
        EXPECT_EQ(handle.GetRotateText().ToStdString(), c.redone);
        EXPECT_EQ(shown(), c.redone) << "redone";
    }
}

TEST_F(DrillSetListFormsTest, MoveAndMirrorOfTheSelectionRoundTrip)
{
    AddLine(0, 0, 2, 0);
    AddLine(0, 2, 4, 2);
    list->SelectAllFormsOfSubset(-1, 0);

    std::string before = Snapshot();
    EXPECT_TRUE(qvt::edits::MoveSelectedForms(VECTOR3(1, 1, 0)));
    std::string after = Snapshot();
    EXPECT_NEAR(Forms()[0]->GetDot(0)->GetPosition().x, 1.0f, 1e-4);
    EXPECT_NEAR(Forms()[1]->GetDot(0)->GetPosition().y, 3.0f, 1e-4);
    EXPECT_NEAR(list->GetFormRotateWidget().GetCenter().x, 3.0f, 1e-4);
    ExpectRoundTrip(before, after);

    list->SelectAllFormsOfSubset(-1, 0);
    before = Snapshot();
    EXPECT_TRUE(qvt::edits::MirrorSelectedForms(1)); // top to bottom about y = 1
    after = Snapshot();
    EXPECT_NEAR(Forms()[0]->GetDot(0)->GetPosition().y, 2.0f, 1e-4);
    EXPECT_NEAR(Forms()[1]->GetDot(0)->GetPosition().y, 0.0f, 1e-4);
    ExpectRoundTrip(before, after);

    // Nothing selected: nothing moves, nothing is recorded.
    list->DeselectAllForms(std::string());
    const int depth = undo->GetUndoCount();
    EXPECT_FALSE(qvt::edits::MoveSelectedForms(VECTOR3(1, 1, 0)));
    EXPECT_FALSE(qvt::edits::MirrorSelectedForms(0));
    EXPECT_EQ(undo->GetUndoCount(), depth);
}

TEST_F(DrillSetListFormsTest, ConvertingAnArcGivesASelectedLineBetweenItsInnerPoints)
{
    auto arc = std::make_shared<FormArc>();
    arc->SetPoint(VECTOR2(0, 0), 0);
    arc->SetPoint(VECTOR2(1, 1), 1);
    arc->SetPoint(VECTOR2(3, 1), 2);
    arc->SetPoint(VECTOR2(4, 0), 3);
    list->AddForm(arc, false);
    AddLine(0, 5, 2, 5);
    const std::string arcName = arc->GetName();

    auto line = std::dynamic_pointer_cast<FormLine>(list->ConvertForm(arcName));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetName(), "Form 2 Set 1 Subset 0");
    EXPECT_TRUE(line->IsSelected());
    EXPECT_EQ(line->GetPoint(0).x, 1.0f);
    EXPECT_EQ(line->GetPoint(1).x, 3.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Form 1 Set 1 Subset 0", "Form 2 Set 1 Subset 0"}));

    LogCapture log;
    EXPECT_EQ(list->ConvertForm("Form 9 Set 1 Subset 0"), nullptr);
    EXPECT_TRUE(log.Contains("DrillSet::ConvertForm: Form Form 9 Set 1 Subset 0 does not exist"));
}

// ---- Forms files ----------------------------------------------------------------------------------------------

TEST_F(DrillSetListFormsTest, FormsFileReadsBackAsAPasteInAFreshProcess)
{
    TempDir dir;
    AddLine(0, 0, 2, 0);
    AddLine(0, 2, 2, 2);
    list->SelectAllFormsOfSubset(-1, 0);
    const std::string file = dir.File("two lines.frm");

    prompt.AnswerFileDialog(wxString::FromUTF8(file));
    list->SaveSelectedForms();
    ASSERT_EQ(prompt.Questions().size(), 1u);
    std::ofstream(dir.File("expected.txt"), std::ios::binary) << Unselected(Snapshot());

    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    const std::string command = "QVT_FRM_FILE='" + file + "' QVT_FRM_EXPECTED='" + dir.File("expected.txt") +
                                "' '" + self +
                                "' --gtest_filter=DrillSetListFormsTest.OpensTheFormsFileNamedByTheCaller > '" +
                                dir.File("child.log") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream childLog(dir.File("child.log"));
    const std::string log((std::istreambuf_iterator<char>(childLog)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("[  PASSED  ] 1 test"), std::string::npos) << log;

    // A cancelled dialog reads nothing and keeps the clipboard.
    list->CopySelectedFormsEmpty();
    const std::string before = Snapshot();
    prompt.AnswerFileDialog("");
    EXPECT_FALSE(qvt::edits::OpenForms());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(list->GetFormClipboardPod().GetNumberOfForms(), 2);

    // A damaged file leaves the selection, the clipboard and the drill as they were.
    std::ofstream(dir.File("damaged.frm"), std::ios::binary) << "22 serialization::archive 20 0 0 3 501";
    LogCapture errors;
    EXPECT_FALSE(qvt::edits::OpenFormsFrom(wxString::FromUTF8(dir.File("damaged.frm"))));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(SelectionNames().size(), 2u);
    EXPECT_EQ(undo->GetUndoCount(), 0);
}

// The second half of the test above, run in a process of its own: the file's forms are pasted into a drill
// that already has a form, numbered on from it, undone as one step, and held in the clipboard.
TEST_F(DrillSetListFormsTest, OpensTheFormsFileNamedByTheCaller)
{
    const char* file = std::getenv("QVT_FRM_FILE");
    const char* expected = std::getenv("QVT_FRM_EXPECTED");
    if (!file || !expected)
        GTEST_SKIP() << "run by FormsFileReadsBackAsAPasteInAFreshProcess";
    std::ifstream in(expected, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    AddLine(5, 5, 6, 5);
    const std::string before = Snapshot();
    prompt.AnswerFileDialog(wxString::FromUTF8(file));
    EXPECT_TRUE(qvt::edits::OpenForms());
    ASSERT_EQ(prompt.Questions().size(), 1u);

    // The saved forms were "Form 0 ..." and "Form 1 ..."; here they follow the existing Form 0.
    std::string renumbered = saved;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"Form 1 ", "Form 2 "},
                                   std::pair<std::string, std::string>{"Form 0 ", "Form 1 "}})
        renumbered.replace(renumbered.find(from), from.size(), to);
    EXPECT_EQ(Unselected(Snapshot()), Unselected(before) + renumbered);
    EXPECT_EQ(list->GetFormClipboardPod().GetNumberOfForms(), 2);
    EXPECT_EQ(undo->GetUndoCount(), 1);
    undo->Undo();
    EXPECT_EQ(Unselected(Snapshot()), Unselected(before));
}

} // namespace

// ---- A press on a form with performers ------------------------------------------------------------------------

class DrillSetListFormsPerformerTest : public qvt::test::PerformerListFixture {
protected:
    void SetUp() override
    {
        PerformerListFixture::SetUp();
        installedProgram = std::make_unique<qvt::ScopedProgramServices>(program);
        UndoSingleton::DestroyInstance();
        BuildSets({{8}, {8}});
        sets->SetCurrentSetAndCount(1, 0);
    }
    void TearDown() override
    {
        UndoSingleton::DestroyInstance();
        PerformerListFixture::TearDown();
    }
    // A line with one performer on each dot.
    std::shared_ptr<FormLine> LineWith(float y, int performers)
    {
        auto line = Line(0, y, 2, y, performers);
        sets->AddForm(line, false);
        for (int i = 0; i < performers; ++i)
            line->PutPerformerOnDot(AddWalker({VECTOR3(0, y, 0), VECTOR3(0, y, 0)})->GetName(), i);
        return line;
    }
    std::vector<std::string> Selected()
    {
        std::vector<std::string> names;
        for (const auto& performer : PerformerListSingleton::GetPerformers())
            if (list->IsSelected(performer->GetName()))
                names.push_back(performer->GetName());
        return names;
    }

    FormProgram program;
    std::unique_ptr<qvt::ScopedProgramServices> installedProgram;
};

TEST_F(DrillSetListFormsPerformerTest, PressOnAFormSelectsItsPerformersInEveryToolMode)
{
    auto first = LineWith(0, 2);
    auto second = LineWith(3, 1);
    const std::vector<std::string> all = Names(PerformerListSingleton::GetPerformers());
    ASSERT_EQ(all.size(), 3u);

    program.toolMode = 0;
    PressForm(0, {527});
    EXPECT_EQ(Selected(), (std::vector<std::string>{all[0], all[1]}));
    EXPECT_FALSE(first->IsSelected()); // outside form mode the form itself is not picked

    program.toolMode = 1102;
    PressForm(1, {527}, wxMOD_CONTROL);
    EXPECT_EQ(Selected(), all);
    PressForm(1, {527});
    EXPECT_EQ(Selected(), (std::vector<std::string>{all[2]}));
    EXPECT_TRUE(second->IsSelected());
}

// ---- Drawing for picking ---------------------------------------------------------------------------------------

// The name stacks of the hits of one selection pass over DrawForSelection, with a real context (Xvfb and Mesa).
TEST_F(DrillSetListFormsTest, DrawingForPickingNamesTheRotateHandleUnlessFormsAreHidden)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "GL", wxDefaultPosition, wxSize(64, 64));
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    auto* canvas = new wxGLCanvas(frame, attributes);
    frame->Show();
    for (int i = 0; i < 20 && !canvas->IsShownOnScreen(); ++i)
        wxYield();
    auto context = std::make_unique<wxGLContext>(canvas);
    if (!context->IsOK() || !canvas->SetCurrent(*context)) {
        frame->Destroy();
        GTEST_SKIP() << "no GL context can be made current here";
    }

    AddLine(0, 0, 2, 0);
    list->SelectAllFormsOfSubset(-1, 0);
    DisplaySettings* display = GlobalSettings::GetInstance()->GetCurrentDisplaySettings();
    auto pick = [&]() {
        GLuint buffer[512] = {};
        glSelectBuffer(512, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-10, 10, -10, 10, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        list->DrawForSelection(GL_SELECT);
        const GLint hits = glRenderMode(GL_RENDER);
        std::vector<std::vector<GLuint>> stacks;
        for (GLint h = 0, at = 0; h < hits; ++h) {
            const GLuint count = buffer[at];
            stacks.emplace_back(buffer + at + 3, buffer + at + 3 + count);
            at += 3 + static_cast<GLint>(count);
        }
        return stacks;
    };

    using Stacks = std::vector<std::vector<GLuint>>;
    Gui::GetInstance();  // the handle's marbles are the field state's
    // The rotate handle under 902, then the selected line under 201 and its index: its scale corners (909, in
    // form mode), its two end handles and the line itself (527).
    EXPECT_EQ(pick(), (Stacks{{902, 903}, {902, 904}, {201, 0, 909, 905}, {201, 0, 909, 906}, {201, 0, 909, 907},
                              {201, 0, 909, 908}, {201, 0, 0}, {201, 0, 1}, {201, 0, 527}}));
    forms.toolMode = 0;
    EXPECT_EQ(pick(), (Stacks{{201, 0, 0}, {201, 0, 1}, {201, 0, 527}}))
        << "outside form mode neither the rotate handle nor the scale corners are drawn";
    forms.toolMode = 1102;
    display->SetShowForms(false);
    EXPECT_TRUE(pick().empty());
    display->SetShowForms(true);

    Gui::DestroyInstance();
    context.reset();
    frame->Destroy();
    wxYield();
}

// A name typed without ".frm" gets it, so that the forms folder, which lists forms files only, shows it; a file that
// only the added extension names is asked about before it is replaced; a file that cannot be written is told in a
// message box instead of passing as saved.
TEST_F(DrillSetListFormsTest, SavingFormsNamesTheFileAsTheFolderListsItAndTellsAFailure)
{
    struct Case {
        const char* what;
        const char* typed;     // under the case's folder
        const char* existing;  // a file there before, holding "old"
        int replace;           // the answer to the question about it
        const char* written;   // the file that holds the forms afterwards, or none
        bool told;             // a message box says the forms were not saved
    };
    const Case cases[] = {
        {"typed without the extension", "lines", nullptr, 0, "lines.frm", false},
        {"typed with it in capitals", "lines.FRM", nullptr, 0, "lines.FRM", false},
        {"typed with it, a file there", "lines.frm", "lines.frm", 0, "lines.frm", false},
        {"the added extension names a file, kept", "lines", "lines.frm", wxNO, nullptr, false},
        {"the added extension names a file, replaced", "lines", "lines.frm", wxYES, "lines.frm", false},
        {"a folder that does not exist", "missing/lines.frm", nullptr, 0, nullptr, true},
    };
    AddLine(0, 0, 2, 0);
    AddLine(0, 2, 2, 2);
    list->SelectAllFormsOfSubset(-1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const wxString folder = wxString::FromUTF8(dir.Path()) + "/";
        if (c.existing)
            std::ofstream(dir.File(c.existing)) << "old";
        qvt::platform::ScriptedPrompt asked;
        qvt::platform::ScopedPrompt scoped{asked};
        asked.AnswerFileDialog(folder + c.typed);
        if (c.replace)
            asked.AnswerMessageBox(c.replace);
        if (c.told)
            asked.AnswerMessageBox(wxOK);
        list->SaveSelectedForms();

        EXPECT_EQ(asked.Unanswered(), 0);
        EXPECT_TRUE(asked.AllAnswersUsed());
        const bool told = !asked.Questions().empty() && asked.Questions().back().caption == "Save Error";
        EXPECT_EQ(told, c.told);
        if (c.written) {
            FormPod read;
            EXPECT_TRUE(qvt::forms::ReadFormsFile(folder + c.written, read));
            EXPECT_EQ(read.GetNumberOfForms(), 2);
        }
        if (c.existing && (!c.written || std::string(c.written) != c.existing)) {
            std::ifstream kept(dir.File(c.existing));
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
        }
        if (!c.written) {
            EXPECT_FALSE(wxFileExists(folder + "lines")) << "nothing under the name as typed";
        }
    }
}

// A form name can outlive its set or subset (a set deleted since, a name read from a file).
TEST_F(DrillSetListFormsTest, TakingAPerformerOffAFormOfAMissingSetOrSubsetDoesNothing)
{
    AddLine(0, 0, 2, 0);
    const std::string before = Snapshot();
    for (const char* name : {"Form 0 Set 9 Subset 0", "Form 0 Set 2 Subset 7", "Form 0 Set 0 Subset 0", "Nowhere"})
        list->RemovePerformerFromFormByName(name, "1");
    EXPECT_EQ(Snapshot(), before);
}

// The forms-file questions go to the program's prompt (real dialogs, or a test's answers), in the Forms folder.
TEST_F(DrillSetListFormsTest, FormsFileDialogsGoThroughThePrompt)
{
    AddLine(0, 0, 2, 0);
    list->SelectAllFormsOfSubset(-1, 0);
    list->SaveSelectedForms();
    list->OpenForms();
    ASSERT_EQ(prompt.Questions().size(), 2u);
    EXPECT_EQ(prompt.Questions()[0].kind, qvt::platform::ScriptedPrompt::Kind::SaveFile);
    EXPECT_EQ(prompt.Questions()[0].message, "Save Forms");
    EXPECT_EQ(prompt.Questions()[0].folder, qvt::misc::GetFormsDir(true));
    EXPECT_EQ(prompt.Questions()[1].kind, qvt::platform::ScriptedPrompt::Kind::OpenFile);
    EXPECT_EQ(prompt.Questions()[1].message, "Choose Forms To Open");
}

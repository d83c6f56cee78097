// The text-box tool's editing without windows: a box dragged out on the page, resized and moved by its handles,
// its font changed, deleted, pasted on the page and on every other page; each edit one undo step.

#include "printing/TextBoxEditor.h"

#include "printing/PrintingTestSupport.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "undo/UndoSingleton.h"

#include <gtest/gtest.h>

namespace qvt::printing {
namespace {

// The drill page as a test sees it: 100 pixels to a field unit, the slots kept here.
class FakePage : public TextBoxEditor::Page {
public:
    // This scale is what the expected numbers rest on: a 12-pixel font reads back as 0.12 field
    // units and a 30-pixel one as 0.3.
    float PixelsToField(float pixels) override { return pixels / 100.0f; }
    const std::optional<DrillTextCtrlObj>& GetDefaults() override { return defaults; }
    void StoreDefaults(const DrillTextCtrlObj& box) override
    {
        // A fresh box is built in the slot before the copy, so nothing of an earlier default stays
        // in it.
        defaults.emplace(false);
        defaults->CopyFrom(box, false);
    }
    const std::optional<DrillTextCtrlObj>& GetCopied() override { return copied; }
    SetSubsetCount GetCopiedMoment() override { return copiedMoment; }
    void StoreCopied(const DrillTextCtrlObj& box, const SetSubsetCount& moment) override
    {
        copied.emplace(false);
        // Passes true where StoreDefaults passes false: PasteNew(true) is expected to give back
        // the text of the copied box.
        copied->CopyFrom(box, true);
        copiedMoment = moment;
    }
    void ShowCreationSquare(bool show) override { square = show; }
    void LayoutTextBoxes() override { ++layouts; }
    void TakeFocus() override { ++focus; }
    void Redraw() override {}

    std::optional<DrillTextCtrlObj> defaults;
    std::optional<DrillTextCtrlObj> copied;
    SetSubsetCount copiedMoment;
    bool square = false;
    int layouts = 0;
    int focus = 0;
};

// The members are built in the order they stand: the drill first, so that its sets exist, and the
// page before the editor that is built on it. The tests compare absolute undo counts such as 0 and
// 1, so each relies on starting with an empty history.
class TextBoxEditorTest : public ::testing::Test {
protected:
    TextBoxEditorTest() { DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(1, 0); }

    // Gives the live list of a page, a page being one subset of a set, with subsets counted from
    // 0. The tests ask for it again after an undo or redo instead of keeping a pointer to a box
    // that the step may have removed.
    TextCtrlList& Boxes(int set, int subset) { return sets->GetSubset(set, subset)->GetTextCtrls(); }
    // Drags out a box on the current page from one field point to another (page pixels 100 a unit).
    DrillTextCtrlObj* DragOut(const VECTOR2& from, const VECTOR2& to)
    {
        // Arming comes first so that the press starts a new box; the release finishes it and
        // leaves it selected. No Drag call comes between, so the box has to come from the two end
        // points alone.
        editor.ArmCreation();
        editor.PagePress(Pixel(from), VECTOR3(from.x, from.y, 0.0f));
        editor.Release(Pixel(to), VECTOR3(to.x, to.y, 0.0f));
        return editor.GetSelection();
    }
    // Page y grows downwards and field y upwards, hence the minus sign: field (3, -1) is pixel
    // (300, 100). The field origin falls on pixel (0, 0), and the cast cuts off fractions of a
    // pixel.
    static wxPoint Pixel(const VECTOR2& p) { return wxPoint(static_cast<int>(p.x * 100), static_cast<int>(-p.y * 100)); }

    test::HaltDrill drill;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    UndoSingleton* undo = UndoSingleton::GetInstance();
    FakePage page;
    TextBoxEditor editor{page};
};

TEST_F(TextBoxEditorTest, ADragMakesOneSelectedBoxWithItsCornersInOrderWhicheverWayItWent)
{
    // The drag runs right to left and upwards, so neither end is a finished corner: the smaller x
    // and y, (1, -1), make the min corner and the larger, (3, 2), the max corner.
    DrillTextCtrlObj* box = DragOut(VECTOR2(3.0f, -1.0f), VECTOR2(1.0f, 2.0f));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(editor.IsCreating());
    EXPECT_FALSE(page.square) << "the square goes with the release";
    EXPECT_EQ(box->GetWidgetExpand().GetMinCorner(), VECTOR2(1.0f, -1.0f));
    EXPECT_EQ(box->GetWidgetExpand().GetMaxCorner(), VECTOR2(3.0f, 2.0f));
    EXPECT_EQ(box->GetRotateCenter(), VECTOR2(2.0f, 0.5f));
    // The field's top edge, y = 2, is the rectangle's top at pixel -200. Built from two points, a
    // wxRect includes both, so this one is 201 wide and 301 high.
    EXPECT_EQ(box->GetRect(), wxRect(wxPoint(100, -200), wxPoint(300, 100)));
    EXPECT_EQ(box->GetFont().GetPixelSize().GetHeight(), 12) << "the first box takes the 12-pixel font";
    EXPECT_FLOAT_EQ(box->GetFontFieldSize(), 0.12f);
    ASSERT_TRUE(page.defaults.has_value()) << "and keeps it for the next";
    EXPECT_EQ(Boxes(1, 0).size(), 1u);
    EXPECT_EQ(undo->GetUndoCount(), 1);

    undo->Undo();
    EXPECT_TRUE(Boxes(1, 0).empty());
    // A selection kept past the undo would point to a box that is no longer in the list.
    EXPECT_FALSE(editor.HasSelection()) << "the undone box is let go";
    undo->Redo();
    ASSERT_EQ(Boxes(1, 0).size(), 1u);
    EXPECT_EQ(Boxes(1, 0).front().GetWidgetExpand().GetMaxCorner(), VECTOR2(3.0f, 2.0f));
}

TEST_F(TextBoxEditorTest, AClickMakesNoBoxAndLeavesTheToolArmed)
{
    editor.ArmCreation();
    editor.PagePress(wxPoint(10, 10), VECTOR3(0.1f, -0.1f, 0.0f));
    EXPECT_TRUE(page.square);
    // One pixel to the right of the press is still a click, so no box and no undo step come of it.
    editor.Release(wxPoint(11, 10), VECTOR3(0.11f, -0.1f, 0.0f));
    EXPECT_TRUE(Boxes(1, 0).empty());
    EXPECT_TRUE(editor.IsCreating());
    EXPECT_EQ(undo->GetUndoCount(), 0);
}

TEST_F(TextBoxEditorTest, ACornerDragResizesAndTheCentreDragMovesEachAsOneStep)
{
    DragOut(VECTOR2(0.0f, 0.0f), VECTOR2(2.0f, 1.0f));
    DrillTextCtrlObj* box = editor.GetSelection();
    ASSERT_NE(box, nullptr);

    // The max corner (905) out to (4, 3), with moves on the way.
    editor.SetCurrentSelection(box, WIDGET_EXPAND_MAX);
    // Selecting a box together with one of its handles starts the drag at once; no press on the
    // page is needed.
    EXPECT_TRUE(editor.IsDragging());
    editor.Drag(VECTOR3(3.0f, 2.0f, 0.0f));
    editor.Drag(VECTOR3(4.0f, 3.0f, 0.0f));
    editor.Release(wxPoint(), VECTOR3(4.0f, 3.0f, 0.0f));
    box = editor.GetSelection();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetWidgetExpand().GetMaxCorner(), VECTOR2(4.0f, 3.0f));
    EXPECT_EQ(box->GetRotateCenter(), VECTOR2(2.0f, 1.5f)) << "the centre square follows the new rectangle";
    // One step for the creation and one for the resize: the two Drag calls on the way add none of
    // their own.
    EXPECT_EQ(undo->GetUndoCount(), 2);

    // A min corner dragged past the max corner: the release puts the corners in order.
    editor.SetCurrentSelection(box, WIDGET_EXPAND_MIN);
    // The min corner goes from (0, 0) to (5, 4), beyond the max corner at (4, 3), so the two
    // change places on release.
    editor.Drag(VECTOR3(5.0f, 4.0f, 0.0f));
    editor.Release(wxPoint(), VECTOR3(5.0f, 4.0f, 0.0f));
    box = editor.GetSelection();
    EXPECT_EQ(box->GetWidgetExpand().GetMinCorner(), VECTOR2(4.0f, 3.0f));
    EXPECT_EQ(box->GetWidgetExpand().GetMaxCorner(), VECTOR2(5.0f, 4.0f));
    EXPECT_GE(page.layouts, 2) << "the controls are laid out again after a drag";
    // Brings back the box from (0, 0) to (4, 3), from which the move below starts.
    undo->Undo();

    // The centre square (903) moves the whole box.
    editor.SetCurrentSelection(editor.GetSelection(), WIDGET_ROTATE_CENTER);
    // The centre goes from (2, 1.5) to (10, 10), a shift of (8, 8.5). Both corners take the same
    // shift: (0, 0) becomes (8, 8.5) and (4, 3) becomes (12, 11.5).
    editor.Drag(VECTOR3(10.0f, 10.0f, 0.0f));
    editor.Release(wxPoint(), VECTOR3(10.0f, 10.0f, 0.0f));
    box = editor.GetSelection();
    EXPECT_EQ(box->GetWidgetExpand().GetMinCorner(), VECTOR2(8.0f, 8.5f));
    EXPECT_EQ(box->GetWidgetExpand().GetMaxCorner(), VECTOR2(12.0f, 11.5f));
    undo->Undo();
    ASSERT_EQ(Boxes(1, 0).size(), 1u);
    EXPECT_EQ(Boxes(1, 0).front().GetWidgetExpand().GetMinCorner(), VECTOR2(0.0f, 0.0f));
    EXPECT_EQ(Boxes(1, 0).front().GetWidgetExpand().GetMaxCorner(), VECTOR2(4.0f, 3.0f));

    // A press on a handle that moves nothing leaves no step.
    const int steps = undo->GetUndoCount();
    editor.SetCurrentSelection(&Boxes(1, 0).front(), WIDGET_ROTATE_CENTER);
    // Released exactly on the centre, with no Drag before it, so the box is unchanged.
    editor.Release(wxPoint(), VECTOR3(2.0f, 1.5f, 0.0f));
    EXPECT_EQ(undo->GetUndoCount(), steps);
}

TEST_F(TextBoxEditorTest, AFontChangeIsOneStepAndBecomesTheNextBoxsFont)
{
    DragOut(VECTOR2(0.0f, 0.0f), VECTOR2(2.0f, 1.0f));
    // A width of 0 leaves the width to the font system; only the height of 30 pixels is asked for.
    const wxFont big(wxFontInfo(wxSize(0, 30)).Family(wxFONTFAMILY_SWISS).Bold());
    ASSERT_TRUE(editor.ChangeFont(big));
    EXPECT_EQ(editor.GetSelection()->GetFont().GetPixelSize().GetHeight(), 30);
    EXPECT_FLOAT_EQ(editor.GetSelection()->GetFontFieldSize(), 0.3f);
    EXPECT_EQ(page.defaults->GetFont().GetPixelSize().GetHeight(), 30);
    EXPECT_EQ(undo->GetUndoCount(), 2);
    undo->Undo();
    EXPECT_EQ(Boxes(1, 0).front().GetFont().GetPixelSize().GetHeight(), 12);

    editor.Confirm();
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_FALSE(editor.ChangeFont(big)) << "nothing selected";
}

TEST_F(TextBoxEditorTest, DeleteIsOneStepThatUndoesWithTheText)
{
    DrillTextCtrlObj* box = DragOut(VECTOR2(0.0f, 0.0f), VECTOR2(2.0f, 1.0f));
    // Set on the box itself and not through the editor, so the single undo below takes back the
    // deletion and has to bring this text with it.
    box->SetContent("Horns up");
    ASSERT_TRUE(editor.DeleteSelected());
    EXPECT_TRUE(Boxes(1, 0).empty());
    undo->Undo();
    ASSERT_EQ(Boxes(1, 0).size(), 1u);
    EXPECT_EQ(Boxes(1, 0).front().GetText(), "Horns up");
}

TEST_F(TextBoxEditorTest, PasteNewCopiesSettingsAndTheTextOnlyWhenAsked)
{
    DrillTextCtrlObj* box = DragOut(VECTOR2(0.0f, 0.0f), VECTOR2(2.0f, 1.0f));
    box->SetContent("Title");
    ASSERT_TRUE(editor.CopySelected());
    DrillTextCtrlObj* plain = editor.PasteNew(false);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->GetText().empty());
    EXPECT_EQ(plain->GetWidgetExpand().GetMaxCorner(), VECTOR2(2.0f, 1.0f));
    // Reads the first box after the list has grown, so the list must keep its elements in place
    // when one is added.
    EXPECT_NE(plain->GetId(), box->GetId());
    EXPECT_EQ(editor.PasteNew(true)->GetText(), "Title");
    EXPECT_EQ(Boxes(1, 0).size(), 3u);
    // The creation and the two pastes; copying adds no step.
    EXPECT_EQ(undo->GetUndoCount(), 3);
}

// Copied at a count other than its page's first: the page the box came from still gets no second copy.
TEST_F(TextBoxEditorTest, PasteToAllPagesFillsEveryOtherPageInOneStep)
{
    sets->SetCurrentSetAndCount(2, 0);
    DrillTextCtrlObj* box = DragOut(VECTOR2(0.0f, 0.0f), VECTOR2(2.0f, 1.0f));
    box->SetContent("Set 2 only once");
    // Count 2 lies within the first 4 counts of set 2, so this is still the page of subset 0
    // although the count differs.
    sets->SetCurrentSetAndCount(2, 2);
    ASSERT_TRUE(editor.CopySelected());
    EXPECT_EQ(page.copiedMoment.GetCount(), 2);
    const int before = undo->GetUndoCount();

    // The drill has five pages, one each for sets 1 and 3 and three for set 2; without the source
    // page four are left.
    EXPECT_EQ(editor.PasteToAllPages(true), 4);
    EXPECT_EQ(undo->GetUndoCount(), before + 1);
    EXPECT_EQ(Boxes(2, 0).size(), 1u) << "the source page";
    for (auto [set, subset] : {std::pair{1, 0}, {2, 1}, {2, 2}, {3, 0}}) {
        ASSERT_EQ(Boxes(set, subset).size(), 1u) << set << "." << subset;
        EXPECT_EQ(Boxes(set, subset).front().GetText(), "Set 2 only once");
        EXPECT_EQ(Boxes(set, subset).front().GetWidgetExpand().GetMaxCorner(), VECTOR2(2.0f, 1.0f));
    }
    EXPECT_FALSE(editor.HasSelection()) << "none of them is selected";

    undo->Undo();
    for (auto [set, subset] : {std::pair{1, 0}, {2, 1}, {2, 2}, {3, 0}})
        EXPECT_TRUE(Boxes(set, subset).empty()) << set << "." << subset;
    EXPECT_EQ(Boxes(2, 0).size(), 1u);
}

TEST_F(TextBoxEditorTest, ABoxSelectedOnAnotherPageIsLetGoWhenThePageChanges)
{
    DragOut(VECTOR2(0.0f, 0.0f), VECTOR2(2.0f, 1.0f));
    ASSERT_TRUE(editor.HasSelection());
    sets->SetCurrentSetAndCount(3, 0);
    // The box belongs to the page of set 1, so the editor has to be told of the new moment before
    // it drops the selection.
    editor.FollowMoment();
    EXPECT_FALSE(editor.HasSelection());
}

}  // namespace
}  // namespace qvt::printing

/*
 * Draws a block as a closed outline of straight segments and edits its dot layout afterwards. A
 * press adds an outline collapsed to one point and holds its creation open, each drag reshapes it
 * into a rectangle, and the release, or another press, completes and records it. The panel's
 * values are withheld while a block is being drawn, and the edits depend on them or on the same
 * check, so none runs before the block is complete. Most edits compare the request with the
 * current values first and return false when nothing would change.
 */
#include "formtools/ToolFormBlock.h"

#include "formtools/ToolFBPanel.h"
#include "forms/FormBlock.h"
#include "foundation/Bezier.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// Four corners plus a last node that lies on the first and closes the outline, which makes 4
// segments.
constexpr int kOutlineNodes = 5;
// DeleteSegment stops at this count. Four nodes are a closed triangle, as the last repeats the
// first; one fewer would leave no area.
constexpr int kLeastNodes = 4;

}  // namespace

// Starts outside creation, so presses are left to others until a new form is asked for.
ToolFormBlock::ToolFormBlock() : ToolForm(false) {}

ToolFormBlock::~ToolFormBlock() = default;

ToolPanel* ToolFormBlock::CreatePanel(wxWindow* parent)
{
    auto* panel = new ToolFBPanel(parent, *this);
    SetPanel(panel);
    return panel;
}

FormBlock* ToolFormBlock::prv_Block()
{
    return CurrentAs<FormBlock>();
}

// ---- Drawing a block ---------------------------------------------------------------------------------------------

bool ToolFormBlock::Press(const qvt::views::ToolPointer& pointer)
{
    if (!IsCreating())
        return false;
    // The creating flag stays on from the press until prv_Complete, so the held creation is what
    // tells a block in progress from a tool still waiting for its first press.
    if (IsHoldingCreation()) {
        // The release of the block being drawn never came: this press ends it, once.
        prv_Complete();
        return true;
    }
    const VECTOR3 point = Snapped(pointer.field);
    auto block = std::make_shared<FormBlock>(3.0f);
    // Five nodes at the press point: the closed outline that the drag opens into a rectangle.
    for (int i = 0; i < kOutlineNodes; ++i)
        block->AddNode(point);
    block->GetBezier()->SetAllSegmentTypes(BezierPartLine);
    AddCreatedForm(block);
    HoldCreation();
    return true;
}

void ToolFormBlock::Drag(const qvt::views::ToolPointer& pointer)
{
    auto* block = dynamic_cast<FormBlock*>(GetCurrentForm().get());
    if (!IsHoldingCreation() || !block)
        return;
    const VECTOR3 point = Snapped(pointer.field);
    Bezier& outline = *block->GetBezier();
    // Node 0 stays where the press put it, so every drag measures the rectangle from the same
    // corner, whichever way the mouse goes.
    const VECTOR3 corner = outline.GetNode(0)->position;
    // Walked 0, 1, 2, 3 and back to 4 on the corner pressed: up or down first, then across.
    outline.MoveNodeTo(VECTOR3(corner.x, point.y, 0.0f), 1, false);
    // With the corner at (0, 0) and the mouse at (8, 12), node 1 goes to (0, 12), node 2 to (8,
    // 12) and node 3 to (8, 0). Nodes 0 and 4 are left alone, which keeps the outline closed.
    outline.MoveNodeTo(VECTOR3(point.x, point.y, 0.0f), 2, false);
    outline.MoveNodeTo(VECTOR3(point.x, corner.y, 0.0f), 3, false);
    // The dots are found from the outline, so it is recalculated after the last corner has moved
    // and before FindDots.
    outline.Recalculate();
    block->FindDots();
    block->UpdateWidgets(true);
    DrillSetListSingleton::GetInstance()->UpdateFormRotateWidget(true);
    RefreshViews();
}

void ToolFormBlock::Release(const qvt::views::ToolPointer&)
{
    // When a second press has already completed the block, the release that follows it finds
    // nothing held and does nothing.
    if (IsHoldingCreation())
        prv_Complete();
}

void ToolFormBlock::prv_Complete()
{
    EndCreation();
    auto* block = dynamic_cast<FormBlock*>(GetCurrentForm().get());
    if (block) {
        block->GetBezier()->SetAllSegmentTypes(BezierPartLine);
        block->FindDots();
        // The dots are found and the block is finished before AcceptCreation, so the undo step
        // records its final state.
        block->FinishCreation();
    }
    AcceptCreation();
    DrillSetListSingleton::GetInstance()->UpdateFormRotateWidget(true);
    RefreshViews();
    UpdateToolDisplay();
}

// ---- Values and their edits -------------------------------------------------------------------------------------

std::optional<ToolFormBlock::Values> ToolFormBlock::GetValues()
{
    // No values during a creation: this is what makes the edits below refuse to act on a
    // half-drawn block.
    const FormBlock* block = IsCreating() ? nullptr : prv_Block();
    if (!block)
        return std::nullopt;
    Values values;
    values.dots = block->GetNumberOfDots();
    values.intervals[0] = block->GetInterval(0);
    values.intervals[1] = block->GetInterval(1);
    values.alignment = block->GetAlignment();
    values.startingCorner[0] = block->GetStartingCorner(0);
    values.startingCorner[1] = block->GetStartingCorner(1);
    values.alternate = block->GetAlternate();
    values.window = block->GetWindow();
    const Bezier& outline = *block->GetBezier();
    values.segments = outline.GetSegmentCount();
    // The inner max keeps the upper bound at 0 for an outline without segments, since clamp needs
    // its bounds in order.
    values.selectedSegment = std::clamp(outline.GetSelectedSegment(), 0, std::max(0, values.segments - 1));
    values.dotSelection = block->IsDotSelectionMode();
    return values;
}

bool ToolFormBlock::SetIntervals(float across, float along)
{
    const std::optional<Values> values = GetValues();
    // Both intervals must be positive, but one differing is enough: with 2 and 4 in force, a
    // request for 2 and 3 goes through and one for 2 and 4 returns false.
    if (!values || across <= 0.0f || along <= 0.0f ||
        (values->intervals[0] == across && values->intervals[1] == along))
        return false;
    return EditForm<FormBlock>(_("Block Intervals").ToStdString(), [=](FormBlock& block) {
        block.SetIntervals(across, along);
        block.MoveAllPerformers();
    });
}

// The numbering options find the dots again; the performers keep their places until an edit moves them.
bool ToolFormBlock::SetAlignment(int alignment)
{
    const std::optional<Values> values = GetValues();
    if (!values || (alignment != BLOCK_HORIZONTAL && alignment != BLOCK_VERTICAL) || values->alignment == alignment)
        return false;
    return EditForm<FormBlock>(_("Block Alignment").ToStdString(),
                               [alignment](FormBlock& block) { block.SetAlignment(alignment); });
}

bool ToolFormBlock::SetStartingCorner(int index, int code)
{
    const std::optional<Values> values = GetValues();
    // Index 0 takes left or right and index 1 bottom or top; any other index is invalid. The test
    // below checks this before it reads startingCorner[index], so a bad index never reaches the
    // array.
    const bool valid = index == 0 ? (code == BLOCK_LEFT || code == BLOCK_RIGHT)
                                  : index == 1 && (code == BLOCK_BOTTOM || code == BLOCK_TOP);
    if (!values || !valid || values->startingCorner[index] == code)
        return false;
    return EditForm<FormBlock>(_("Starting Corner").ToStdString(),
                               [=](FormBlock& block) { block.SetStartingCorner(index, code); });
}

bool ToolFormBlock::SetAlternate(bool weave)
{
    const std::optional<Values> values = GetValues();
    if (!values || values->alternate == weave)
        return false;
    // The undo label names the state being switched to.
    return EditForm<FormBlock>(weave ? _("Weave").ToStdString() : _("Zig Zag").ToStdString(),
                               [weave](FormBlock& block) { block.SetAlternate(weave); });
}

bool ToolFormBlock::SetWindow(bool window)
{
    const std::optional<Values> values = GetValues();
    if (!values || values->window == window)
        return false;
    return EditForm<FormBlock>(_("Window").ToStdString(), [window](FormBlock& block) { block.SetWindow(window); });
}

bool ToolFormBlock::SelectSegment(int segment)
{
    const std::optional<Values> values = GetValues();
    if (!values || segment < 0 || segment >= values->segments)
        return false;
    // Changes the selection outside EditForm, so it leaves no undo step. GetValues has just found
    // a valid block, so the pointer is not null.
    prv_Block()->GetBezier()->SetSelectedSegment(segment);
    RefreshViews();
    UpdateToolDisplay();
    return true;
}

bool ToolFormBlock::SplitSegment()
{
    const std::optional<Values> values = GetValues();
    if (!values || values->segments == 0)
        return false;
    const int segment = values->selectedSegment;
    return EditForm<FormBlock>(_("Split Segment").ToStdString(),
                               [segment](FormBlock& block) { block.SplitSegment(segment); });
}

bool ToolFormBlock::DeleteSegment()
{
    const FormBlock* block = IsCreating() ? nullptr : prv_Block();
    if (!block || block->GetBezier()->GetNodeCount() <= kLeastNodes)
        return false;
    const int nodes = block->GetBezier()->GetNodeCount();
    // Has a value here, because the block has already passed the two conditions GetValues tests.
    const int segment = GetValues()->selectedSegment;
    // Normally the segment's end node goes, but the last segment ends on the closing node, so its
    // start node goes instead. With 5 nodes, segment 1 removes node 2 and segment 3 removes node
    // 3, not 4. The first and last nodes are thus never removed and the outline stays closed.
    const int node = nodes == segment + 2 ? segment : segment + 1;
    return EditForm<FormBlock>(_("Delete Segment").ToStdString(), [node](FormBlock& block) {
        Bezier& outline = *block.GetBezier();
        outline.RemoveNode(node);
        // Five nodes with segment 3 selected become 4 nodes and 3 segments, so the selection moves
        // to 2.
        outline.SetSelectedSegment(std::min(outline.GetSelectedSegment(), outline.GetSegmentCount() - 1));
        block.FindDots();
        block.MoveAllPerformers();
    });
}

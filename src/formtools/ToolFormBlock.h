#pragma once
// The block tool (813): "Create New Form" (or the Forms menu) readies a block; a press in a field view sets one
// corner of its outline and the drag the opposite corner, the dots filling the rectangle on a grid as it grows.
// The release ends the block and records it as one undo step; a block abandoned before its release leaves
// nothing behind, and a press that comes while the release of the block before it was lost ends that block
// instead of adding a second outline. The panel (ToolFBPanel) sets the two intervals, the order in which the
// dots are numbered (alignment, starting corner, zig-zag or weave, window), splits and deletes outline segments,
// flips the block and orders its performers.

#include "formtools/ToolForm.h"

#include <optional>

class FormBlock;

class ToolFormBlock : public ToolForm {
public:
    // What the panel shows of the current block.
    struct Values {
        int dots = 0;
        float intervals[2] = {3.0f, 3.0f};  // steps: across (x), then along (y)
        int alignment = 1;                  // 0 rows, 1 columns
        int startingCorner[2] = {4, 2};     // 4 left or 5 right; 2 bottom or 3 top
        bool alternate = true;              // weave
        bool window = false;
        int segments = 0;
        int selectedSegment = 0;
        bool dotSelection = false;
    };

    ToolFormBlock();
    ~ToolFormBlock() override;

    ToolPanel* CreatePanel(wxWindow* parent) override;
    bool Press(const qvt::views::ToolPointer& pointer) override;
    void Drag(const qvt::views::ToolPointer& pointer) override;
    void Release(const qvt::views::ToolPointer& pointer) override;

    // None without a valid block, or while one is being drawn.
    std::optional<Values> GetValues();
    // Each one undo step; false when nothing changed.
    bool SetIntervals(float across, float along);
    bool SetAlignment(int alignment);
    // index 0: 4 left or 5 right; index 1: 2 bottom or 3 top.
    bool SetStartingCorner(int index, int code);
    bool SetAlternate(bool weave);
    bool SetWindow(bool window);
    // Which outline segment the segment controls act on: a choice, not an edit.
    bool SelectSegment(int segment);
    bool SplitSegment();
    // An outline keeps at least four nodes: the last segment loses its first node, any other its second.
    bool DeleteSegment();

protected:
    const char* ContextText() const override { return "Block Form"; }

private:
    FormBlock* prv_Block();
    // The block drawn so far becomes a finished block, recorded as one undo step.
    void prv_Complete();
};

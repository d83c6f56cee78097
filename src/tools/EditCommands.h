#pragma once
// Edits of the selected performers that the Edit menu and the arrow keys make, without a window. Each records
// the selection's positions at the current set and subset as one undo step first.

#include "foundation/Vector.h"

namespace qvt::tools {

class EditCommands {
public:
    // Moves the selected performers by the offset at the current set and subset; false without a selection.
    static bool MoveSelection(const VECTOR3& offset);
    // Mirrors the selected performers about the centre of their extents: axis 0 left to right, 1 front to back;
    // false without a selection.
    static bool MirrorSelection(int axis);
};

}  // namespace qvt::tools

#pragma once
// The arrow tool's editing, without windows: straight arrows on the printed drill page of the current subset,
// each a curve of two nodes (node 0 the tail, node 1 the head). Armed, the next press on the page starts an arrow
// there whose head follows the drag until the release; a press on an arrow's end (the page's pick, one step
// around it, the first arrow of the subset and its tail before its head) grabs that end for the drag. Each new
// arrow and each deletion is one step of the drill's history (the page records the drag of an end). Opening the
// tool arms it; New Arrow arms it again.

#include "foundation/Vector.h"

#include <memory>

class Bezier;

namespace qvt::edits {
class EditCommit;
}

namespace qvt::printing {

class PrintArrowEditor {
public:
    PrintArrowEditor();
    ~PrintArrowEditor();

    // The next press makes an arrow (nothing more when it is armed already).
    void Arm() { m_creating = true; }
    bool IsCreating() const { return m_creating; }
    bool IsDragging() const { return m_dragging; }
    bool HasCurrentArrow() const { return m_current != nullptr; }
    const std::shared_ptr<Bezier>& GetCurrentArrow() const { return m_current; }

    // A press on the page at the field point: while armed it adds an arrow of length 0 there to the current
    // subset and answers true, its head following the drag.
    bool Press(const VECTOR3& field);
    // The grabbed end (the new arrow's head) follows the pointer.
    void Drag(const VECTOR3& field);
    // The arrow made by the press is recorded; the drag ends and nothing is armed.
    void Release();
    // The page's press on an end of an arrow of the current subset: that end follows the drag.
    void Select(const std::shared_ptr<Bezier>& arrow, int node);
    // Deletes the current arrow from the current subset as one step; false, and nothing recorded, when there is
    // none or it is no longer there (the subset changed, an undo replaced it).
    bool Delete();
    // Lets go of the arrow (the drill under the tool was replaced).
    void Forget();

private:
    std::shared_ptr<Bezier> m_current;
    std::unique_ptr<edits::EditCommit> m_creation;
    int m_grabbedNode = -1;
    bool m_creating = true;
    bool m_dragging = false;
};

}  // namespace qvt::printing

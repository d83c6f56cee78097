#pragma once
// What the drill page's own edits change in one subset: its view (zoom and pan) and its print arrows, kept as a
// copy and swapped with the live ones. The notes and the text boxes' words, typed without steps of their own, and
// the rest of the subset stay as they are.

#include "foundation/Vector.h"
#include "undo/UndoAction.h"

#include <memory>
#include <utility>
#include <vector>

class Bezier;
class Subset;

class UASubsetPage : public UndoAction {
public:
    // Copies the subset's view and arrows as they are now.
    UASubsetPage(const Subset& subset, int set, int subsetIndex);
    ~UASubsetPage() override;
    void HandleUndo() override;

private:
    struct Page {
        std::pair<double, double> scale;
        VECTOR2 origin;
        std::vector<std::shared_ptr<Bezier>> arrows;  // copies: the live arrows may still be dragged
    };
    static Page CopyOf(const Subset& subset);

    Page m_page;
    int m_set;
    int m_subsetIndex;
};

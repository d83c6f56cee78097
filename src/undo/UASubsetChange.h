#pragma once
// The content of one subset changed (text boxes, print arrows, notes, page zoom and pan, groups, forms): keeps a
// deep copy of the subset and swaps it with the live one. The copy's groups are kept aside (they tell their
// members nothing), so the members keep the names of the live subset's groups by their own lists.

#include "undo/UndoAction.h"

#include <memory>
#include <vector>

class Subset;

class UASubsetChange : public UndoAction {
public:
    // Copies the subset as it is now. keepTypedWords: an edit that changes neither the notes nor the text boxes'
    // words, typed without steps of their own: undo and redo leave the words typed since as they are. Without
    // it the copy puts everything back (a subset made again after its delete).
    UASubsetChange(const Subset& subset, int set, int subsetIndex, bool keepTypedWords = false);
    ~UASubsetChange() override;
    void HandleUndo() override;

    const Subset& GetStored() const { return *m_subset; }

private:
    std::unique_ptr<Subset> m_subset;
    std::vector<bool> m_groupSettings;  // whether each group of the copy tells its members its name when put back
    int m_set;
    int m_subsetIndex;
    bool m_keepTypedWords;
};

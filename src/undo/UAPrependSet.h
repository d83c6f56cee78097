#pragma once
// A set put in front of set 1: the next call removes it again, the one after prepends it anew.

#include "undo/UndoAction.h"

class UAPrependSet : public UndoAction {
public:
    UAPrependSet() = default;
    void HandleUndo() override;

private:
    bool m_removeNext = true;
};

#pragma once
// A change of a prop's shape, size, colour or faces, or a prop file opened onto it: trades a kept copy for the prop
// of the performer that carries it (found by performer number), in place when both are of one kind (one prop or a
// combined prop), else whole. A performer that is gone or carries no prop is left alone.

#include "undo/KeptProp.h"
#include "undo/UndoAction.h"

#include <string>

class PropBase;

class UAChangeProp : public UndoAction {
public:
    UAChangeProp(const std::string& performerNumber, const PropBase& prop);
    ~UAChangeProp() override;
    void HandleUndo() override;

private:
    std::string m_number;
    KeptProp m_kept;
};

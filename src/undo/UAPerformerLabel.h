#pragma once
// Where one performer's label sits at one set and subset (direction and length).

#include "foundation/Vector.h"
#include "undo/UndoAction.h"

#include <string>

class Performer;

class UAPerformerLabel : public UndoAction {
public:
    UAPerformerLabel(const Performer& performer, int set, int subset);
    void HandleUndo() override;

private:
    int m_set;
    int m_subset;
    VECTOR2 m_direction;
    float m_length;
    std::string m_name;
};

#pragma once
// A change of a prop's shape, size, colour or faces: swaps a stored copy with the prop of the performer that
// carries it (found by performer number). A prop that changed kind since (single to multi-part or back), or is
// gone, is left alone.

#include "undo/UndoAction.h"

#include <memory>
#include <string>

class Prop;
class PropBase;
class PropMulti;

class UAChangeProp : public UndoAction {
public:
    UAChangeProp(const std::string& performerNumber, const PropBase& prop);
    ~UAChangeProp() override;
    void HandleUndo() override;

private:
    std::string m_number;
    std::unique_ptr<Prop> m_prop;
    std::unique_ptr<PropMulti> m_multi;
};

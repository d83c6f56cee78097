#pragma once
// A new prop performer: the first call removes the performer, the next creates it again (at the field centre with
// the prop and the label it had when it was removed, under its own performer number, which the steps after this one
// name it by; under a new number, which the action then follows, only when another performer has taken it), and so
// on.

#include "undo/KeptProp.h"
#include "undo/UndoAction.h"

#include <functional>
#include <string>

class PropBase;

class UANewProp : public UndoAction {
public:
    UANewProp(const PropBase& prop, const std::string& performerNumber);
    ~UANewProp() override;
    void HandleUndo() override;

    const std::string& GetPerformerNumber() const { return m_number; }
    // Whether the props tool is open with that performer as its current prop; installed by the props tool.
    static void SetCurrentPropPerformerQuery(std::function<bool(const std::string&)> query);

private:
    std::string m_number;
    std::string m_tag;
    KeptProp m_kept;
    bool m_removeNext = true;
};

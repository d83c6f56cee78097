#pragma once
// A new prop performer: the first call removes the performer, the next creates it again (at the field centre with
// the stored prop, under a new performer number, which the action then follows), and so on.

#include "undo/UndoAction.h"

#include <functional>
#include <memory>
#include <string>

class Prop;
class PropBase;
class PropMulti;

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
    std::unique_ptr<Prop> m_prop;
    std::unique_ptr<PropMulti> m_multi;
    bool m_removeNext = true;
};

#pragma once
// Performers reverted at the current moment to where they stand at another moment (the revert tool). The action
// snapshots what the revert overwrites: subset content and positions at every moment it covers, the paths of the
// sets a step-through revert walks, and the performers that lacked each subset. Undo restores the snapshots; redo
// captures again and reverts again.

#include "sets/SetSubsetCount.h"
#include "undo/UAMultipleUndos.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Group;

class UARevert : public UndoAction {
public:
    // source: the moment whose positions are copied; target: the moment changed (the current one). stepThrough:
    // every subset from the target towards the source, else the target alone.
    UARevert(const SetSubsetCount& source, const SetSubsetCount& target, const Group* group, bool stepThrough);
    ~UARevert() override;
    void HandleUndo() override;

    // The moments captured, in walk order.
    const std::vector<SetSubsetCount>& GetCapturedMoments() const { return m_captured; }
    const std::vector<std::pair<SetSubsetCount, std::vector<std::string>>>& GetLacking() const { return m_lacking; }

private:
    void Capture();

    std::vector<std::string> m_names;
    bool m_mode;
    bool m_applied = true;
    SetSubsetCount m_source;
    SetSubsetCount m_target;
    std::unique_ptr<UAMultipleUndos> m_subsetChanges;
    std::unique_ptr<UAMultipleUndos> m_moves;
    std::unique_ptr<UAMultipleUndos> m_paths;
    std::vector<std::pair<SetSubsetCount, std::vector<std::string>>> m_lacking;
    std::vector<SetSubsetCount> m_captured;
};

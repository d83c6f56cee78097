#pragma once
// Motion paths edited in one set: keeps copies of every motion object of each performer's set (all of its
// subsets, not only the one edited) and the start position at the set and subset, and swaps them with the live
// ones.

#include "foundation/Vector.h"
#include "undo/UndoAction.h"

#include <memory>
#include <string>
#include <vector>

class Group;
class MotionObject;

class UAChangePath : public UndoAction {
public:
    using PathCopy = std::vector<std::shared_ptr<MotionObject>>;

    UAChangePath(int set, int subset, const Group* group);
    ~UAChangePath() override;

    // Puts the stored paths and positions into the performers; with swap the live ones are stored in their place
    // (without, the action keeps what it holds).
    void ApplyStoredPaths(bool swap);
    void HandleUndo() override { ApplyStoredPaths(true); }

    int GetSet() const { return m_set; }
    int GetSubset() const { return m_subset; }
    const std::vector<std::string>& GetNames() const { return m_names; }

private:
    int m_set;
    int m_subset;
    std::vector<VECTOR3> m_positions;
    std::vector<std::string> m_names;
    std::vector<PathCopy> m_paths;
};

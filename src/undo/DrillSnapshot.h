#pragma once
// The drill's time structure and every performer, kept as their archive forms, with the set times recorded
// against the music on the timeline (one per set, so they change with the sets).
//
// Edits at the last set cannot be taken back step by step: the last set is a single picture, so the set before
// it loses its subsets when it becomes the last one, and the inverse edit finds nothing left to split. Their undo
// puts the whole set list and performer list back as they were instead.

#include <string>
#include <vector>

namespace qvt::undo {

class DrillSnapshot {
public:
    // Takes the set list, the performer list, the recorded set times and the current moment as they are now.
    void Capture();
    // Puts back what was captured (the lists replaced, the moment made current again); false when the stored
    // form cannot be read, which leaves the drill as it is.
    bool Restore() const;
    bool IsEmpty() const { return m_text.empty(); }

private:
    std::string m_text;
    std::vector<int> m_setTimes;
    bool m_hasSetTimes = false;  // whether a timeline was linked to take them from
    int m_set = 1;
    int m_subset = 0;
    int m_count = 0;
};

}  // namespace qvt::undo

#pragma once
// The lanes of the canvas usage map, without GL: the lines of every path marched before a moment, as pairs of
// points. Working them out walks every performer of every subset before the moment, far too much for each frame
// of a large drill, so they are kept and worked out again only when the moment or the drill has changed: the
// drill's history moved (every edit is a step of it; an undo, a redo and a drill loaded anew move it too), or its
// count of performers or subsets differs. The canvas plays no part: the lanes are in field units.

#include "foundation/Vector.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class DrillSetListSingleton;
class PerformerListSingleton;

namespace qvt::editors {

// The subsets marched before (set, subset), in drill order, as (set, subset) pairs: none at the drill's start.
std::vector<std::pair<int, int>> SubsetsMarchedBefore(DrillSetListSingleton& sets, int set, int subset);

// The lines of the paths of the subsets marched before (set, subset), subset by subset, as pairs of points; a
// curve or a turn through every tenth of its samples and its ends.
std::vector<VECTOR3> MarchedLanes(DrillSetListSingleton& sets, PerformerListSingleton& performers, int set,
                                  int subset);

// What the lanes were worked out for.
struct UsageLanesKey {
    int set = 0;
    int subset = 0;
    std::uint64_t history = 0;
    int performers = 0;
    int subsets = 0;

    // The current moment and the drill as they stand.
    static UsageLanesKey Now(DrillSetListSingleton& sets, PerformerListSingleton& performers);
    bool operator==(const UsageLanesKey& other) const;
    bool operator!=(const UsageLanesKey& other) const { return !(*this == other); }
};

class UsageLanes {
public:
    // The lanes for the moment and drill as they stand, worked out again only when they changed.
    const std::vector<VECTOR3>& Current(DrillSetListSingleton& sets, PerformerListSingleton& performers);
    // The next call works them out again (a drill put in place of the one they were worked out from).
    void Forget() { m_key.reset(); }
    // How many times they were worked out.
    int GetBuilds() const { return m_builds; }

private:
    std::optional<UsageLanesKey> m_key;
    std::vector<VECTOR3> m_lines;
    int m_builds = 0;
};

}  // namespace qvt::editors

#pragma once
// A count of the changes to which counts of which sets hold count events. Every change of the events held (a
// CountObject's list, a CountControl's entries, either made or ended) adds one. A performer that stepped through
// counts with no event keeps the number it saw, and the next step of the same set may leave its count-event
// states as they are while the number is unchanged (Performer::SetCurrentSetAndCount): any edit since, by any
// path, makes that step replay the events again.

#include <atomic>
#include <cstdint>

namespace qvt {

class EventEdits {
public:
    static std::uint64_t Current() { return s_edits.load(std::memory_order_relaxed); }
    static void Note() { s_edits.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> s_edits{1};
};

} // namespace qvt

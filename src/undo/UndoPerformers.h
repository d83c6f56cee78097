#pragma once
// What the performer undo actions share: they name performers by their number and find them again when handled,
// so that an action outlives the deletion of a performer it names.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Group;
class Performer;
class PerformerGroup;

namespace qvt::undo {

// The performer of that name (its number as text) through the performer list's look-up; null when there is none.
std::shared_ptr<Performer> FindPerformer(const std::string& name);
std::shared_ptr<Performer> FindPerformer(std::int32_t number);
// The performers of the group, in group order (members that are no performers are left out).
std::vector<std::shared_ptr<Performer>> PerformersOf(const Group* group);
// The names of the group's members, in group order.
std::vector<std::string> NamesOf(const Group* group);
// A new unnamed group of the performers of those numbers that exist, in the given order.
std::unique_ptr<PerformerGroup> GroupOfNames(const std::vector<std::string>& names);

} // namespace qvt::undo

namespace qvt::undo {

// Everything every performer holds for one set (path, count events, subset records, start position and start
// state), kept to put a set back exactly after a structure change whose inverse rebuilds it differently.
class SetDataSnapshot {
public:
    SetDataSnapshot();
    ~SetDataSnapshot();
    SetDataSnapshot(SetDataSnapshot&&) noexcept;
    SetDataSnapshot& operator=(SetDataSnapshot&&) noexcept;

    // Takes the set's data of every performer that has it.
    void Capture(int set);
    // Puts the captured data into the set of that number (performers that no longer exist are skipped).
    void Restore(int set) const;
    bool IsEmpty() const;
    // Runs a change of the set's structure whose inverse rebuilds the set differently (merging a subset into the
    // one before reshapes that one's path). When the change happens, the captured data replaces what it left and
    // the data from before the change is kept in its place, ready for the change back; false when it did not.
    bool ChangeAndExchange(int set, const std::function<bool()>& change);

private:
    struct Entry;
    std::vector<Entry> m_entries;
};

} // namespace qvt::undo

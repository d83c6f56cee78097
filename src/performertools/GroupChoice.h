#pragma once
// Which group the groups tool works on, without a window: the current group that its panel shows and edits, that
// its Select buttons put into the selection and that group editing draws on the field and cuts into parts.
//
// Groups are found by name in two kinds. The drill's own (permanent) groups are the instruments' groups, one per
// instrument in use, built afresh at each look-up and never stored, and the performer list's groups; an
// instrument's group comes first, so that a drill group named like an instrument is hidden behind it. The groups
// of the current subset (set-specific) are the performers on each of its forms and the subset's own groups; a form
// comes first. The current group is either a live group of one of the two group lists, which the choice only
// points to, or a copy that it owns (an instrument's group, a form's performers, the union of a branch of the
// panel's tree). A live group that an undo or redo takes out of its list is let go at the next look at it.

#include "edits/GroupEdits.h"

#include <memory>
#include <string>
#include <vector>

class Group;
class PerformerGroup;

namespace qvt::performertools {

class GroupChoice {
public:
    GroupChoice();
    ~GroupChoice();
    GroupChoice(const GroupChoice&) = delete;
    GroupChoice& operator=(const GroupChoice&) = delete;

    // A copy of the first group of the name, in the order above; an empty group named "" when none has it.
    static std::unique_ptr<PerformerGroup> Find(const std::string& name, edits::GroupKind kind);
    // Whether the current subset has a form of the name.
    static bool IsAForm(const std::string& name);
    // The rows of the panel's list of the current subset: its groups in their order, then its forms, last first.
    static std::vector<std::string> SetGroupRows();
    // The names of the drill's own groups as the panel lists them: newest first, without the program's own
    // working groups ("SELECTION2", "COPY").
    static std::vector<std::string> UserGroupNames();
    // The union of the drill's own groups of these names, each performer once, in the order met, named "TEMP".
    static std::unique_ptr<PerformerGroup> Union(const std::vector<std::string>& names);

    // The named group becomes current (an empty name, or one that no group has, leaves none).
    void Choose(const std::string& name, edits::GroupKind kind);
    // A copy of the group becomes current; an empty group leaves none.
    void ChooseCopy(const Group& group);
    void Release();
    // The current group, or null.
    Group* Current();
    bool IsTemporary() const { return m_temporary != nullptr; }
    edits::GroupKind GetKind() const { return m_kind; }

    // Group editing: the segments of the current group (segment i joins member i and member i + 1) where it is to
    // be cut, in ascending order. A segment cut twice stays twice: the part between the two cuts has no members, and
    // its number is skipped (Brass-1, Brass-3): the numbers say where the group was cut.
    void AddSplit(int segment);
    bool IsSplit(int segment) const;
    const std::vector<int>& GetSplits() const { return m_splits; }
    void ClearSplits() { m_splits.clear(); }
    // Cuts the current group at the splits into the drill's groups "<name>-1", "<name>-2", ... (one step of the
    // history); then no group is current and the splits are cleared. False when there was nothing to cut.
    bool SplitCurrent();

private:
    Group* m_live = nullptr;
    std::unique_ptr<PerformerGroup> m_temporary;
    edits::GroupKind m_kind = edits::GroupKind::Permanent;
    std::vector<int> m_splits;
};

}  // namespace qvt::performertools

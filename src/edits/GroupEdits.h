#pragma once
// The edits of named groups of performers, each one step of the drill's history: a new group made from the
// selection, a group renamed or recoloured, a group deleted. Groups are of two kinds: the drill's own (the
// performer list's group list, kept for the whole show) and those of the current subset, which belong to that one
// moment of the drill. None of these edits asks the user anything or redraws a window.

#include "foundation/Vector.h"

#include <string>
#include <vector>

class Group;
class Groups;

namespace qvt::edits {

enum class GroupKind { Permanent, SetSpecific };

// The group list of the kind: the performer list's, or the current subset's (null without a current subset).
Groups* GroupListOf(GroupKind kind);
// Whether a group of the name is among the drill's own groups or the current subset's, whichever kind is meant:
// a new group may not take such a name.
bool IsGroupNameTaken(const std::string& name);

// A new group of the name in the list of the kind, holding the selected performers in selection order and taking
// the selection's label and flags, coloured as given. Null, and nothing recorded, without a selection, for an
// empty name, or when the list of the kind is missing.
Group* CreateGroupFromSelection(const std::string& name, GroupKind kind, const VECTOR4& colour);
// False, and nothing recorded, for an empty name, one the group has already, or one that is taken.
bool RenameGroup(Group& group, const std::string& name);
// False, and nothing recorded, when the group has that colour already.
bool RecolourGroup(Group& group, const VECTOR4& colour);
// Deletes every group of the name from the list of the kind. For a group of the current subset the step also
// holds the whole subset as it was. False, and nothing recorded, when the list has no group of the name.
bool DeleteGroup(const std::string& name, GroupKind kind);
// Cuts the source's members into the drill's own groups "<name>-1", "<name>-2", ...: part c ends at member
// splits[c] (the segment joining that member and the next), the last part at the last member; the splits are
// taken in ascending order. A part without a member whose performer exists makes no group, and its number is
// skipped. Then every drill group named like the source is deleted. One step of the history, so that undo gives
// the group back. False, and nothing recorded, for a source without a name or without members.
bool SplitGroup(const Group& source, std::vector<int> splits);

}  // namespace qvt::edits

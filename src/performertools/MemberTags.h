#pragma once
// The rows of the tools' performer lists: the tag of each member of a group, in member order, as stored (UTF-8);
// a member whose performer is gone gives an empty row, so that a row's index stays the member's position.

#include "performers/Performer.h"
#include "sets/Group.h"

#include <wx/arrstr.h>

namespace qvt::performertools {

inline wxArrayString MemberTags(const Group* group)
{
    wxArrayString tags;
    for (int i = 0; group && i < group->GetNumberOfMembers(); ++i) {
        const std::shared_ptr<Performer> performer = group->GetPerformerAt<Performer>(i);
        tags.Add(performer ? wxString::FromUTF8(performer->GetTag()) : wxString());
    }
    return tags;
}

}  // namespace qvt::performertools

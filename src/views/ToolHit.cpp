#include "views/ToolHit.h"

#include "foundation/PickNames.h"

namespace qvt::views {

namespace {

using Names = std::vector<unsigned int>;

std::vector<int> From(const Names& names, std::size_t first)
{
    return first < names.size() ? std::vector<int>(names.begin() + static_cast<std::ptrdiff_t>(first), names.end())
                                : std::vector<int>();
}

// The names after 204: a performer (200, index), the selection's handles (902 or 909, handle), a path (320 or
// 321, index, ...), a group line of the shown groups (1081, list, group, segment).
ToolHit PerformersHit(const Names& names)
{
    ToolHit hit;
    if (names.size() < 3)
        return hit;
    switch (names[1]) {
    case kPickPerformer:
        hit.kind = ToolHit::Kind::Performer;
        hit.index = static_cast<int>(names[2]);
        break;
    case kPickRotate:
    case kPickExpand:
        hit.kind = ToolHit::Kind::SelectionHandle;
        hit.part = static_cast<int>(names[1]);
        hit.handle = From(names, 2);
        break;
    case kPickNextPath:
    case kPickPreviousPath:
        hit.kind = ToolHit::Kind::PathNode;
        hit.part = static_cast<int>(names[1]);
        hit.index = static_cast<int>(names[2]);
        hit.handle = From(names, 3);
        break;
    case kPickGroupLine:
        if (names.size() < 5)
            break;
        hit.kind = ToolHit::Kind::GroupLine;
        hit.part = static_cast<int>(names[2]);
        hit.index = static_cast<int>(names[3]);
        hit.handle = From(names, 4);
        break;
    default: break;
    }
    return hit;
}

// The names after 203: the selected forms' rotate handle (902, handle) or a form (201, index, its own names).
ToolHit FormsHit(const Names& names)
{
    constexpr int kSegments = 3;
    constexpr int kOutline = 527;
    ToolHit hit;
    if (names.size() >= 3 && names[1] == kPickRotate) {
        hit.kind = ToolHit::Kind::FormsWidget;
        hit.handle = From(names, 2);
    } else if (names.size() >= 4 && names[1] == kPickForm) {
        hit.index = static_cast<int>(names[2]);
        hit.handle = From(names, 3);
        // A curve's segment carries its index after the 3; an arc's third handle is a 3 alone.
        const int part = hit.handle.front();
        const bool segment = (part == kSegments && hit.handle.size() >= 2) || part == kOutline;
        hit.kind = segment ? ToolHit::Kind::FormSegment : ToolHit::Kind::FormHandle;
    }
    return hit;
}

// The names after 1082: list, group, segment.
ToolHit GroupsHit(const Names& names)
{
    ToolHit hit;
    if (names.size() < 4)
        return hit;
    hit.kind = ToolHit::Kind::GroupLine;
    hit.part = static_cast<int>(names[1]);
    hit.index = static_cast<int>(names[2]);
    hit.handle = From(names, 3);
    return hit;
}

}  // namespace

ToolHit HitOfNames(const Names& names)
{
    if (names.empty())
        return {};
    switch (names[0]) {
    case kPickTool: {
        ToolHit hit;
        hit.kind = ToolHit::Kind::ToolHandle;
        hit.part = names.size() > 1 ? static_cast<int>(names[1]) : 0;
        hit.handle = From(names, 2);
        return hit;
    }
    case kPickPerformers: return PerformersHit(names);
    case kPickForms: return FormsHit(names);
    case kPickGroups: return GroupsHit(names);
    default: return {};
    }
}

}  // namespace qvt::views

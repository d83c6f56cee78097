#pragma once
// The edits of the props tool, each one step of the history: a change of props (their shape, size, colour,
// faces, parts), a new prop performer, and a prop performer taken out of the drill.

#include "edits/EditCommit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PropBase;

namespace qvt::edits {

// Stages the props of the performers so named as they are now, for a change that follows; one action for all.
void StagePropChange(EditCommit& commit, const std::vector<std::string>& performerNames);
// A new performer at the field centre in every set, carrying the prop and selected alone, as one step whose undo
// removes it (and whose redo brings it back with this prop). Its name; empty when none could be made.
std::string AddPropPerformer(std::unique_ptr<PropBase> prop);
// The performer leaves the drill with everything it holds, as one step that brings it back.
void DeletePerformer(const std::string& name);
// Stages the whole drill as it is now, for a change of props that takes performers out of it (a combine).
void StagePropPerformersLeaving(EditCommit& commit);
// Whether the props tool holds the performer as its current prop: the undo of a new prop deselects it first.
void SetCurrentPropQuery(std::function<bool(const std::string&)> query);

}  // namespace qvt::edits

/*
 * Records prop changes either on a caller's commit or as finished steps. Changes and departures
 * are staged before the drill is altered, whereas a new prop performer is made first and its
 * action then goes directly onto the drill's undo stack.
 */
#include "edits/PropEdits.h"

#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "setdata/PropBase.h"
#include "undo/UAChangeProp.h"
#include "undo/UADrillState.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UANewProp.h"
#include "undo/UndoSingleton.h"

namespace qvt::edits {

void StagePropChange(EditCommit& commit, const std::vector<std::string>& performerNames)
{
    auto all = std::make_unique<UAMultipleUndos>();
    for (const std::string& name : performerNames) {
        auto performer = PerformerListSingleton::GetInstance()->GetPerformerByName(name);
        // Unknown names and performers without a prop are skipped: of three names with one prop
        // among them, a single action is gathered.
        if (performer && performer->GetProp())
            all->AddUndo(std::make_unique<UAChangeProp>(name, *performer->GetProp()));
    }
    // With nothing gathered, no empty action reaches the commit.
    if (all->GetNumberOfUndos() > 0)
        commit.Stage(std::move(all));
}

std::string AddPropPerformer(std::unique_ptr<PropBase> prop)
{
    if (!prop)
        return std::string();
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    auto performer = list->AddPerformer(0.0f, 0.0f, "James");
    if (!performer)
        return std::string();
    // The action reads the prop through the unique_ptr, so it must be built before release()
    // empties that pointer on the next line.
    auto action = std::make_unique<UANewProp>(*prop, performer->GetName());
    // Ownership passes to the performer here, with a deleter that frees the prop.
    performer->SetPropWithDeleter(prop.release(), [](PropBase* held) { delete held; });
    list->SelectPerformer(performer->GetName(), true);
    list->ShowSelectedCount();
    // Made already: the step is pushed as it stands (an unpushed commit would undo it).
    action->SetLabel("New Prop");
    UndoSingleton::GetInstance()->AddAction(std::move(action));
    return performer->GetName();
}

void DeletePerformer(const std::string& name)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    if (!list->GetPerformerByName(name))
        return;
    EditCommit commit("Delete Prop");
    // The whole drill is staged while the performer is still in it, so this has to precede the
    // deletion.
    StagePropPerformersLeaving(commit);
    list->DeletePerformer(name);
    list->ShowSelectedCount();
    commit.Push();
}

void StagePropPerformersLeaving(EditCommit& commit)
{
    commit.Stage(std::make_unique<UADrillState>());
}

void SetCurrentPropQuery(std::function<bool(const std::string&)> query)
{
    UANewProp::SetCurrentPropPerformerQuery(std::move(query));
}

}  // namespace qvt::edits

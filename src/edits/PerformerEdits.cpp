#include "edits/PerformerEdits.h"

#include "edits/EditCommit.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "undo/UAHide.h"

#include <wx/intl.h>

namespace qvt::edits {

namespace {

// Sets the visibility of the group's performers and brings the list's flag up to date.
void SetVisible(const PerformerGroup& group, bool visible)
{
    for (int i = 0; i < group.GetNumberOfMembers(); ++i)
        if (auto performer = group.GetPerformerAt<Performer>(i))
            performer->SetVisible(visible);
    PerformerListSingleton::GetInstance()->UpdateHiddenFlag();
}

}  // namespace

bool HideSelectedPerformers()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    const PerformerGroup* selection = list->GetSelection(false);
    if (!selection || selection->IsEmpty())
        return false;
    EditCommit commit(_("Hide").ToStdString());
    commit.Stage(std::make_unique<UAHide>(selection, true));
    SetVisible(*selection, false);
    return commit.Push();
}

bool ShowAllPerformers()
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    PerformerGroup hidden("");
    hidden.SetShouldPop(false);
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        if (performer && !performer->IsVisible())
            hidden.AddMember(performer);
    if (hidden.IsEmpty())
        return false;
    EditCommit commit(_("Show All").ToStdString());
    commit.Stage(std::make_unique<UAHide>(&hidden, false));
    SetVisible(hidden, true);
    list->UpdateHiddenFlag();
    return commit.Push();
}

}  // namespace qvt::edits

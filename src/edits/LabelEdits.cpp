/*
 * Stages label state on a caller's commit, which the caller then pushes, while the font change
 * opens, fills and pushes a commit of its own.
 */
#include "edits/LabelEdits.h"

#include "edits/EditCommit.h"
#include "performerlist/PerformerListSingleton.h"
#include "undo/UAFormLabelFlags.h"
#include "undo/UAPerformerLabel.h"
#include "undo/UAPerformerLabelFont.h"

#include <wx/font.h>
#include <wx/intl.h>

namespace qvt::edits {

void StagePerformerLabel(EditCommit& commit, const Performer& performer, int set, int subset)
{
    commit.Stage(std::make_unique<UAPerformerLabel>(performer, set, subset));
}

void StageFormLabelFlags(EditCommit& commit, const Form& form, int set, int subset)
{
    commit.Stage(std::make_unique<UAFormLabelFlags>(form, set, subset));
}

bool SetLabelFont(const wxFont& font)
{
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    // An invalid font is refused as well, before a commit is opened.
    if (!font.IsOk() || font == list->GetLabelFont())
        return false;
    EditCommit commit(_("Label Font").ToStdString());
    // The action is given the font still in use, so it has to be built before the list takes the
    // new one.
    commit.Stage(std::make_unique<UAPerformerLabelFont>(list->GetLabelFont()));
    list->SetLabelFont(font);
    list->RefreshDrillPage();
    return commit.Push();
}

}  // namespace qvt::edits

#include "undo/UASubsetChange.h"

#include "forms/Form.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "undo/StructureEdits.h"

#include <wx/log.h>

namespace {

// A deep copy keeps who stands on the forms' dots. The subset's own copy takes the performers off the cloned
// forms; swapping such a copy back would leave the live forms empty while their performers still name them. The
// performers are not told: their records already name these forms.
void KeepDots(Subset& target, const Subset& source)
{
    for (const std::shared_ptr<Form>& form : source.GetForms()) {
        std::shared_ptr<Form> copy = form ? target.GetForm(form->GetName()) : nullptr;
        if (!copy)
            continue;
        for (int i = 0; i < form->GetDotCount() && i < copy->GetDotCount(); ++i)
            copy->GetDot(i)->SetPerformerName(form->GetDot(i)->GetStoredName());
    }
}

// The copy the step keeps: its groups tell their members nothing, now or when the step goes, as the groups they
// copy live on. Their own settings read off; the step keeps the live groups' beside the copy.
void KeepAside(Subset& target, const Subset& source)
{
    target.CopyAsideFrom(source);
    KeepDots(target, source);
}

// The notes and the words of each text box that is still there, as they were typed into the subset before it was
// put back.
void KeepTypedWords(Subset& live, const Subset& typed)
{
    live.SetNotes(typed.GetNotes());
    for (const DrillTextCtrlObj& box : typed.GetTextCtrls()) {
        if (DrillTextCtrlObj* same = live.GetTextCtrl(box.GetId())) {
            same->SetContent(box.GetText());
            same->UpdateTextCtrl();
        }
    }
}

} // namespace

UASubsetChange::UASubsetChange(const Subset& subset, int set, int subsetIndex, bool keepTypedWords)
    : m_subset(std::make_unique<Subset>()),
      m_groupSettings(subset.GetPerformerGroups().GetShouldPops()),
      m_set(set),
      m_subsetIndex(subsetIndex),
      m_keepTypedWords(keepTypedWords)
{
    KeepAside(*m_subset, subset);
}

UASubsetChange::~UASubsetChange() = default;

void UASubsetChange::HandleUndo()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (m_set >= 1 && m_set <= sets->GetNumberOfSets()) {
        DrillSet* drillSet = sets->GetDrillSetAt(m_set);
        if (Subset* live = drillSet->GetSubset(m_subsetIndex)) {
            Subset temporary;
            KeepAside(temporary, *live);
            std::vector<bool> liveSettings = live->GetPerformerGroups().GetShouldPops();
            // The live groups go, taking their names from their members; those put back tell theirs.
            live->PutBackFrom(*m_subset, m_groupSettings);
            KeepDots(*live, *m_subset);
            if (m_keepTypedWords)
                KeepTypedWords(*live, temporary);
            KeepAside(*m_subset, temporary);
            m_groupSettings = std::move(liveSettings);
            // The restored forms are the live ones now: they tell their performers, and deleting them later
            // takes the performers off as deleting any live form does.
            for (const std::shared_ptr<Form>& form : live->GetForms()) {
                if (!form)
                    continue;
                form->SetNotifyPerformerOnDelete(true);
                for (int i = 0; i < form->GetDotCount(); ++i)
                    if (!form->GetDot(i)->GetStoredName().empty())
                        form->GetDot(i)->SetFormNameOfPerformer(form->GetName());
            }
        }
    }
    if (PerformerListSingleton::GetInstance()->GetDrillPanel()) {
        wxLogStatus("UASubsetChange::HandleUndo SetFocus()");
        qvt::GetProgramServices().RelayoutDrillPage();
    }
    qvt::undo::CalculateSetAndCount();
    qvt::undo::UpdatePlaybackRange();
}

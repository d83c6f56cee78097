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

// A deep copy that keeps who stands on the forms' dots. The subset's own copy takes the performers off the
// cloned forms; swapping such a copy back would leave the live forms empty while their performers still name
// them. The performers are not told: their records already name these forms.
void CopyKeepingDots(Subset& target, const Subset& source)
{
    target.CopyFrom(source);
    for (const std::shared_ptr<Form>& form : source.GetForms()) {
        std::shared_ptr<Form> copy = form ? target.GetForm(form->GetName()) : nullptr;
        if (!copy)
            continue;
        for (int i = 0; i < form->GetDotCount() && i < copy->GetDotCount(); ++i)
            copy->GetDot(i)->SetPerformerName(form->GetDot(i)->GetStoredName());
    }
}

} // namespace

UASubsetChange::UASubsetChange(const Subset& subset, int set, int subsetIndex)
    : m_subset(std::make_unique<Subset>()), m_set(set), m_subsetIndex(subsetIndex)
{
    CopyKeepingDots(*m_subset, subset);
}

UASubsetChange::~UASubsetChange() = default;

void UASubsetChange::HandleUndo()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (m_set >= 1 && m_set <= sets->GetNumberOfSets()) {
        DrillSet* drillSet = sets->GetDrillSetAt(m_set);
        if (Subset* live = drillSet->GetSubset(m_subsetIndex)) {
            Subset temporary;
            CopyKeepingDots(temporary, *live);
            CopyKeepingDots(*live, *m_subset);
            CopyKeepingDots(*m_subset, temporary);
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

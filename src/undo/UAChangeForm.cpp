#include "undo/UAChangeForm.h"

#include "forms/Form.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/log.h>

UAChangeForm::UAChangeForm(const std::shared_ptr<Form>& form)
{
    if (form) {
        m_formName = form->GetName();
        m_storedForm = form->CloneWhole();
    }
    m_set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&m_subset);
}

UAChangeForm::~UAChangeForm() = default;

void UAChangeForm::HandleUndo()
{
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    list->SetCurrentSetSubsetAndCount(m_set, m_subset, 0);
    list->RefreshDisplay();

    if (m_set < 1 || m_set > list->GetNumberOfSets()) {
        wxLogError("UAChangeForm::HandleUndo drillSet does not exist: %i", m_set);
        return;
    }
    DrillSet* drillSet = list->GetDrillSetAt(m_set);
    std::shared_ptr<Form> live = drillSet->GetForm(m_formName);
    if (!live || !m_storedForm)
        return;

    std::shared_ptr<Form> temporary = live->CloneWhole();
    if (!temporary)
        return;
    // The content is swapped, not the form: the live form stays the drill's form and keeps telling its
    // performers when it is deleted (a copy never does, so CopyFrom clears the flag).
    const bool notify = live->GetNotifyPerformerOnDelete();
    live->CopyWholeFrom(*m_storedForm);
    live->SetNotifyPerformerOnDelete(notify);
    m_storedForm->CopyWholeFrom(*temporary);

    live->Recalculate();
    live->MoveAllPerformers();
}

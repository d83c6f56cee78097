/*
 * Takes forms out of one subset and puts copies back, by turns. HandleUndo first moves the drill
 * to the kept set and subset, as AddForm is passed no place of its own. The removing branch clones
 * each live form before deleting it and hands the clones to SetForms; the adding branch clones
 * those again, so the held forms stay apart from the ones in the drill.
 */
#include "undo/UAPasteForms.h"

#include "forms/Form.h"
#include "forms/FormPod.h"
#include "groups/ObjectGroup.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/log.h>

namespace {

void MarkForDeletion(FormPod& pod)
{
    pod.GetGroup()->SetFullDelete(true);
    pod.GetGroup()->SetShouldPop(false);
}

} // namespace

UAPasteForms::UAPasteForms(int set, int subset, const FormPod& forms, bool removeNext)
    : m_set(set), m_subset(subset), m_removeNext(removeNext), m_forms(std::make_unique<FormPod>())
{
    m_forms->GetGroup()->SetShouldPop(false);
    SetForms(forms);
}

UAPasteForms::~UAPasteForms()
{
    MarkForDeletion(*m_forms);
}

void UAPasteForms::SetForms(const FormPod& forms)
{
    MarkForDeletion(*m_forms);
    m_forms->CopyFormsWhole(forms);
}

void UAPasteForms::HandleUndo()
{
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    list->SetCurrentSetSubsetAndCount(m_set, m_subset, 0);

    if (m_removeNext) {
        m_removeNext = false;
        list->DeselectAllForms(std::string());
        list->OpenDefaultToolIfNone();

        FormPod removed;
        for (int i = m_forms->GetNumberOfForms() - 1; i >= 0; --i) {
            auto held = m_forms->GetForm(i);
            if (!held)
                continue;
            const std::string name = held->GetName();
            if (m_set < 1 || m_set > list->GetNumberOfSets()) {
                wxLogError("UAPasteForms::HandleUndo drillSet does not exist: %i", m_set);
                continue;
            }
            DrillSet* drillSet = list->GetDrillSetAt(m_set);
            if (auto live = drillSet->GetForm(name)) {
                removed.AddForm(live->CloneWhole());
                drillSet->DeleteForm(name);
            } else {
                // A form that is not found is missing from the refreshed copies too, so the next
                // adding call does not bring it back.
                wxLogWarning("UAPasteForms::HandleUndo form does not exist: %s", name);
            }
        }
        // The removed forms were gathered last to first; keep them in their order in the subset.
        FormPod ordered;
        // Forms A, B, C were gathered as C, B, A; this second reversal gives A, B, C again.
        for (int i = removed.GetNumberOfForms() - 1; i >= 0; --i)
            ordered.AddForm(removed.GetForm(i));
        SetForms(ordered);
        MarkForDeletion(removed);
        MarkForDeletion(ordered);
        return;
    }

    // Returns before the flag turns, so the next call tries to add the forms again.
    if (list->GetNumberOfSets() == 0) {
        wxLogError("UAPasteForms::HandleUndo drillSet does not exist: %i(-1)", list->GetCurrentSet());
        return;
    }
    m_removeNext = true;
    for (int i = 0; i < m_forms->GetNumberOfForms(); ++i) {
        auto held = m_forms->GetForm(i);
        auto copy = held ? held->CloneWhole() : nullptr;
        if (!copy)
            continue;
        // Read before AddForm and set again after it, because the next removal looks the form up
        // by this name.
        const std::string name = copy->GetName();
        list->AddForm(copy, true);
        copy->Deselect();
        copy->SetName(name);
    }
}

/*
 * Swaps the two stored label flags with those of the form that carries the recorded name in the
 * recorded subset.
 */
#include "undo/UAFormLabelFlags.h"

#include "forms/Form.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

#include <utility>

UAFormLabelFlags::UAFormLabelFlags(const Form& form, int set, int subset)
    : m_formName(form.GetName()), m_set(set), m_subset(subset), m_side(form.GetLabelSide()),
      m_alternate(form.GetLabelAlternate())
{
}

void UAFormLabelFlags::HandleUndo()
{
    Subset* subset = DrillSetListSingleton::GetInstance()->GetSubset(m_set, m_subset);
    // Without the subset, or without a form of that name, the stored flags stay unchanged.
    if (!subset)
        return;
    for (const std::shared_ptr<Form>& form : subset->GetForms()) {
        if (!form || form->GetName() != m_formName)
            continue;
        const bool side = form->GetLabelSide();
        const bool alternate = form->GetLabelAlternate();
        form->SetLabelSide(m_side);
        form->SetLabelAlternate(m_alternate);
        m_side = side;
        m_alternate = alternate;
        // Stops at the first match; a second one would receive the flags just taken from the
        // first.
        return;
    }
}

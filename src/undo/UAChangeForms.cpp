/*
 * Copies each form of the pod on construction, so it must be built before the edit; null entries
 * are skipped.
 */
#include "undo/UAChangeForms.h"

#include "forms/Form.h"
#include "forms/FormPod.h"
#include "undo/UAChangeForm.h"

UAChangeForms::UAChangeForms(const FormPod& pod)
{
    for (int i = 0; i < pod.GetNumberOfForms(); ++i)
        if (auto form = pod.GetForm(i))
            m_changes.AddUndo(std::make_unique<UAChangeForm>(form));
}

void UAChangeForms::HandleUndo()
{
    m_changes.HandleUndo();
}

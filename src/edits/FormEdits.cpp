#include "edits/FormEdits.h"

#include "edits/EditCommit.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "foundation/BoostArchive.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "undo/UAChangeForm.h"
#include "undo/UAChangeForms.h"
#include "undo/UAPasteForms.h"

#include <wx/intl.h>

#include <sstream>
#include <unordered_set>
#include <vector>

namespace qvt::edits {

void StageFormChange(EditCommit& commit, const std::shared_ptr<Form>& form)
{
    if (form)
        commit.Stage(std::make_unique<UAChangeForm>(form));
}

void StageFormCreation(EditCommit& commit, int set, int subset, const std::shared_ptr<Form>& form)
{
    if (!form)
        return;
    // The pod only lends the form to the action, which keeps a copy: the form stays in its subset (a pod's group
    // never pops its members).
    FormPod created;
    created.AddForm(form);
    commit.Stage(std::make_unique<UAPasteForms>(set, subset, created, true));
}

void StageFormsChange(EditCommit& commit, const FormPod& forms)
{
    if (forms.GetNumberOfForms() > 0)
        commit.Stage(std::make_unique<UAChangeForms>(forms));
}

namespace {

DrillSetListSingleton& FormSets()
{
    return *DrillSetListSingleton::GetInstance();
}

// The forms of the current subset; empty while the drill has no set.
const std::vector<std::shared_ptr<Form>>& CurrentSubsetForms()
{
    static const std::vector<std::shared_ptr<Form>> none;
    DrillSetListSingleton& sets = FormSets();
    DrillSet* set = sets.GetNumberOfSets() > 0 ? sets.GetDrillSetAt(-1) : nullptr;
    Subset* subset = set ? set->GetSubset(-1) : nullptr;
    return subset ? subset->GetForms() : none;
}

// An edit that adds forms to the current subset (a paste, a forms file of thousands of forms), as one step of
// those it added; in time linear in the forms.
template <class Adding>
bool AddFormsAsOneStep(const wxString& label, Adding&& add)
{
    std::unordered_set<const Form*> before;
    for (const std::shared_ptr<Form>& form : CurrentSubsetForms())
        before.insert(form.get());
    add();
    std::vector<std::shared_ptr<Form>> forms;
    for (const std::shared_ptr<Form>& form : CurrentSubsetForms())
        if (form && before.count(form.get()) == 0)
            forms.push_back(form);
    FormPod added;
    if (added.AddForms(forms) == 0)
        return false;
    int subset = 0;
    const int set = FormSets().GetCurrentSet(&subset);
    EditCommit commit(label.ToStdString());
    commit.Stage(std::make_unique<UAPasteForms>(set, subset, added, true));
    return commit.Push();
}

// A change of the selected forms together, as one step.
template <class Change>
bool ChangeSelectedForms(const wxString& label, Change&& change)
{
    DrillSetListSingleton& sets = FormSets();
    if (sets.GetFormSelectionPod().GetNumberOfForms() == 0)
        return false;
    EditCommit commit(label.ToStdString());
    StageFormsChange(commit, sets.GetFormSelectionPod());
    change(sets);
    return commit.Push();
}

}  // namespace

bool DeleteSelectedForms()
{
    DrillSetListSingleton& sets = FormSets();
    if (sets.GetNumberOfSets() == 0 || sets.GetFormSelectionPod().GetNumberOfForms() == 0)
        return false;
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    EditCommit commit(_("Delete Forms").ToStdString());
    FormPod deleted;
    deleted.CopyFormsWhole(sets.GetFormSelectionPod());
    commit.Stage(std::make_unique<UAPasteForms>(set, subset, deleted, false));
    // The copies go with the pod; the performers on them stay where the forms left them.
    deleted.GetGroup()->SetFullDelete(true);
    deleted.GetGroup()->SetShouldPop(false);
    sets.DeleteSelectedForms();
    return commit.Push();
}

bool PasteForms()
{
    return AddFormsAsOneStep(_("Paste Forms"), [] { FormSets().PasteForms(); });
}

bool OpenForms()
{
    return AddFormsAsOneStep(_("Load Forms"), [] { FormSets().OpenForms(); });
}

bool OpenFormsFrom(const wxString& path)
{
    bool read = false;
    AddFormsAsOneStep(_("Load Forms"), [&] { read = FormSets().OpenFormsFrom(path); });
    return read;
}

bool MoveSelectedForms(const VECTOR3& offset)
{
    return ChangeSelectedForms(_("Move Forms"), [&offset](DrillSetListSingleton& sets) { sets.MoveSelectedForms(offset); });
}

bool MirrorSelectedForms(int axis)
{
    if (axis != 0 && axis != 1)
        return false;
    return ChangeSelectedForms(axis == 0 ? _("Flip Horizontal") : _("Flip Vertical"),
                               [axis](DrillSetListSingleton& sets) { sets.MirrorSelectedForms(axis); });
}

// ---- Forms edited with the mouse ------------------------------------------------------------------------------

namespace {

// The form as a drill file keeps it (its selection state is no part of it).
std::string FormText(const Form& form)
{
    std::ostringstream out;
    try {
        qvt::TextOArchive ar(out);
        form.SaveThisForm(ar, boost::serialization::version<Subset>::value);
    } catch (const std::exception&) {
        return std::string();
    }
    return out.str();
}

}  // namespace

FormsDrag::FormsDrag(const std::string& label, std::vector<std::shared_ptr<Form>> forms)
    : m_commit(label), m_forms(std::move(forms))
{
    for (const std::shared_ptr<Form>& form : m_forms) {
        StageFormChange(m_commit, form);
        m_before.push_back(form ? FormText(*form) : std::string());
    }
}

FormsDrag::~FormsDrag() = default;

bool FormsDrag::End()
{
    bool changed = false;
    for (size_t i = 0; i < m_forms.size() && !changed; ++i)
        changed = m_forms[i] && FormText(*m_forms[i]) != m_before[i];
    if (!changed) {
        m_commit.Discard();
        return false;
    }
    return m_commit.Push();
}

}  // namespace qvt::edits

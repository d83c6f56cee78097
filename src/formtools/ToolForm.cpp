/*
 * Holds the form a form tool is working on and takes it from the creating press through handle
 * drags and panel edits, with undo steps along the way. A new form enters the drill through
 * AddCreatedForm; RecordCreation records it at once, while HoldCreation only notes its place until
 * AcceptCreation records it or SetCurrentForm abandons it. m_creating says whether the tool is in
 * creation mode, and SetCurrentForm always ends that mode. SlideOrder and TakeSlideOrderReset
 * share the slider's last value, the dot count and the open undo step.
 */
#include "formtools/ToolForm.h"

#include "field/ToolContextSingleton.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "tools/ToolSingleton.h"

#include <wx/intl.h>

#include <algorithm>
#include <utility>

namespace {

// The forms of the current subset; null while the drill has no set.
std::vector<std::shared_ptr<Form>>* CurrentForms()
{
    DrillSetListSingleton& sets = Sets();
    if (sets.GetNumberOfSets() == 0)
        return nullptr;
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    // A current position that isn't a valid subset also gives null. The pointer returned leads
    // into the subset's own list, so callers use it at once and don't keep it.
    if (!sets.IsValidSubset(set, subset))
        return nullptr;
    Subset* current = sets.GetSubset(set, subset);
    return current ? &current->GetForms() : nullptr;
}

}  // namespace

ToolForm::ToolForm(bool creating) : Tool(creating), m_creating(creating) {}

ToolForm::~ToolForm()
{
    // A form still being created goes with the tool.
    SetCurrentForm(nullptr);
}

// ---- Creation ---------------------------------------------------------------------------------------------------

void ToolForm::BeginCreation()
{
    m_creating = true;
    SetTakesLeftMouseDown(true);
}

void ToolForm::EndCreation()
{
    m_creating = false;
    SetTakesLeftMouseDown(false);
}

void ToolForm::EndFormCreation()
{
    // Outside creation the current form is kept. During creation SetCurrentForm also takes a held
    // form out of the drill.
    if (m_creating)
        SetCurrentForm(nullptr);
}

void ToolForm::StartNewForm()
{
    // Must come before BeginCreation, because SetCurrentForm ends creation mode. It also skips the
    // display update when given null, hence the call at the end.
    SetCurrentForm(nullptr);
    BeginCreation();
    ToolContextSingleton::GetInstance()->SetContext(ContextText());
    UpdateToolDisplay();
}

// ---- The current form -------------------------------------------------------------------------------------------

void ToolForm::SetCurrentForm(std::shared_ptr<Form> form)
{
    if (m_heldCreation && form != m_form) {
        // The creation was abandoned before its release: its form leaves the drill, and nothing was recorded.
        const Place place = *m_heldCreation;
        // The place is cleared and m_form replaced before the old form is taken out, so a
        // ReleaseForm call for the abandoned form during the removal finds nothing to do. The
        // local pointer keeps that form alive until the removal is over.
        m_heldCreation.reset();
        std::shared_ptr<Form> abandoned = std::exchange(m_form, std::move(form));
        prv_TakeOut(abandoned, place);
    } else {
        // Setting the held form itself as current counts as keeping it, so its creation is
        // recorded now.
        if (m_heldCreation)
            AcceptCreation();
        m_form = std::move(form);
    }
    EndCreation();
    if (m_form)
        UpdateToolDisplay();
}

bool ToolForm::HasValidForm()
{
    if (!m_form)
        return false;
    // The form counts only while it is selected and in the current subset. Otherwise m_form is
    // dropped here, so callers must ask before they use the pointer.
    const std::vector<std::shared_ptr<Form>>* forms = m_form->IsSelected() ? CurrentForms() : nullptr;
    if (forms && std::find(forms->begin(), forms->end(), m_form) != forms->end())
        return true;
    m_form.reset();
    return false;
}

void ToolForm::ReleaseForm(const Form& form)
{
    if (m_form.get() == &form)
        SetCurrentForm(nullptr);
}

void ToolForm::prv_TakeOut(const std::shared_ptr<Form>& form, const Place& place)
{
    DrillSetListSingleton& sets = Sets();
    // The noted subset may no longer exist, in which case there is nothing to take the form out
    // of.
    if (!form || !sets.IsValidSubset(place.set, place.subset))
        return;
    std::vector<std::shared_ptr<Form>>& forms = sets.GetSubset(place.set, place.subset)->GetForms();
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
    FormPod& selection = sets.GetFormSelectionPod();
    for (int i = 0; i < selection.GetNumberOfForms(); ++i) {
        if (selection.GetForm(i) == form) {
            // The match is made by pointer but the removal by name. The loop stops there, as the
            // removal changes the list being counted through.
            selection.RemoveForm(form->GetName());
            sets.UpdateFormRotateWidget(true);
            break;
        }
    }
}

// ---- The creating press -----------------------------------------------------------------------------------------

void ToolForm::AddCreatedForm(const std::shared_ptr<Form>& form)
{
    // Set first, so that m_form already names the new form while AddForm runs.
    m_form = form;
    Sets().AddForm(form, true);
}

void ToolForm::RecordCreation()
{
    if (!m_form)
        return;
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    qvt::edits::EditCommit commit(_("New Form").ToStdString());
    qvt::edits::StageFormCreation(commit, set, subset, m_form);
    commit.Push();
}

void ToolForm::HoldCreation()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    // Remembers where the form was created, since the current set may be another one by the time
    // the creation is accepted or abandoned.
    m_heldCreation = Place{set, subset};
}

void ToolForm::AcceptCreation()
{
    if (!m_heldCreation)
        return;
    const Place place = *m_heldCreation;
    // Cleared before the step is pushed, so the same creation can't be recorded twice.
    m_heldCreation.reset();
    qvt::edits::EditCommit commit(_("New Form").ToStdString());
    qvt::edits::StageFormCreation(commit, place.set, place.subset, m_form);
    commit.Push();
}

void ToolForm::GrabCreatedHandle(int handle)
{
    if (!m_form)
        return;
    // The creation's step holds the form as it ends up: the drag needs no step of its own.
    Sets().GrabFormHandle(m_form, {handle});
    // An empty pick list means that no handle was caught; Drag and Release then do nothing.
    m_handleGrabbed = !Sets().GetClickPickList().empty();
}

VECTOR3 ToolForm::Snapped(const VECTOR3& point)
{
    return Form::SnapToGrid(VECTOR3(point.x, point.y, 0.0f));
}

void ToolForm::RefreshViews()
{
    if (!ToolSingleton::HasInstance())
        return;
    if (ToolFrame* frame = ToolSingleton::GetInstance()->GetFrame())
        frame->RefreshDisplay();
}

// ---- Shared panel edits -----------------------------------------------------------------------------------------

bool ToolForm::DeleteForm()
{
    if (!HasValidForm())
        return false;
    // Lets go of the form before the deletion, so the tool doesn't hold on to a form that has left
    // the drill.
    SetCurrentForm(nullptr);
    qvt::edits::DeleteSelectedForms();
    RefreshViews();
    UpdateToolDisplay();
    return true;
}

bool ToolForm::Flip(int axis)
{
    if (axis != 0 && axis != 1)
        return false;
    return EditForm<Form>(axis == 0 ? _("Flip Horizontal").ToStdString() : _("Flip Vertical").ToStdString(),
                          [axis](Form& form) { form.Mirror(axis, nullptr); });
}

bool ToolForm::ReverseAll()
{
    return EditForm<Form>(_("Reverse All").ToStdString(), [](Form& form) { form.ReversePerformers(); });
}

bool ToolForm::ReverseLastSelection()
{
    // HasValidForm goes first because it may clear m_form, which the second test dereferences.
    if (!HasValidForm() || !m_form->IsDotSelectionMode())
        return false;
    return EditForm<Form>(_("Reverse Last Selection").ToStdString(),
                          [](Form& form) { form.ReverseSelectedPerformers(); });
}

bool ToolForm::ExpandToFit()
{
    return EditForm<Form>(_("Expand to Fit").ToStdString(), [](Form& form) { form.RemoveEmptyDots(); });
}

bool ToolForm::SlideOrder(int value)
{
    // The slider gives a position while the form needs a movement: going from 0 to 3 and then to 5
    // shifts by 3 and then by 2.
    const int shift = value - m_slideValue;
    if (shift == 0 || !HasValidForm())
        return false;
    m_slideValue = value;
    // One slide of the slider is one undo step: the step keeps the order from before the slide began, and later
    // moves join it while it is the newest step.
    if (m_slideCommit && m_slideCommit->IsNewestStep()) {
        m_form->ShiftPerformers(shift);
    } else {
        m_slideCommit = std::make_unique<qvt::edits::EditCommit>(_("Slide Order").ToStdString());
        qvt::edits::StageFormChange(*m_slideCommit, m_form);
        m_form->ShiftPerformers(shift);
        m_slideCommit->Push();
    }
    RefreshViews();
    return true;
}

std::optional<int> ToolForm::TakeSlideOrderReset()
{
    if (!HasValidForm())
        return std::nullopt;
    const int dots = m_form->GetNumberOfDots();
    // Only a changed dot count restarts the slider: a form of 12 dots reports 12 once, then
    // nothing until the count differs. Dropping the commit makes the next slide a new undo step.
    if (dots == m_slideDots)
        return std::nullopt;
    m_slideDots = dots;
    m_slideValue = 0;
    m_slideCommit.reset();
    return dots;
}

// ---- Tool -------------------------------------------------------------------------------------------------------

void ToolForm::Drag(const qvt::views::ToolPointer& pointer)
{
    if (!m_handleGrabbed)
        return;
    Sets().MouseDragForms(pointer.field.x, pointer.field.y);
    RefreshViews();
}

void ToolForm::Release(const qvt::views::ToolPointer&)
{
    if (m_handleGrabbed)
        Sets().ReleaseForms();
    m_handleGrabbed = false;
}

void ToolForm::ToolModeChosen(int mode)
{
    // Leaving form mode ends an unfinished creation; a form that is already complete stays
    // current.
    if (mode != TOOL_MODE_FORM && m_creating)
        EndFormCreation();
}

bool ToolForm::Reset(ToolResetReason)
{
    // The form belongs to the drill that goes: it is dropped, never taken out of the new one. A tool waiting for
    // its creating press goes on waiting over the new drill.
    const bool waiting = m_creating && !m_form;
    m_form.reset();
    m_heldCreation.reset();
    m_handleGrabbed = false;
    m_slideCommit.reset();
    // With the count at 0, the next form that has dots is sure to restart the slider in
    // TakeSlideOrderReset.
    m_slideDots = 0;
    m_slideValue = 0;
    if (!waiting)
        EndCreation();
    return true;
}

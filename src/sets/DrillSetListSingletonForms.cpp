// The set list's form selection, form clipboard and forms files: picking, dragging, turning, flipping, copying,
// pasting, deleting, saving and loading the forms of the current subset in form mode. The undo steps of these
// edits are their callers' (edits/FormEdits.h): nothing here records one.

#include "sets/DrillSetListSingleton.h"

#include "forms/Form.h"
#include "forms/FormArc.h"
#include "forms/FormLine.h"
#include "forms/FormNames.h"
#include "forms/FormPod.h"
#include "forms/FormsFile.h"
#include "foundation/DisplaySettings.h"
#include "foundation/FieldServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "foundation/PickNames.h"
#include "foundation/PointExtents.h"
#include "foundation/ProgramServices.h"
#include "foundation/WidgetExpand.h"
#include "foundation/WidgetRotate.h"
#include "groups/ObjectGroup.h"
#include "groups/PerformerGroup.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "sets/DrillSet.h"
#include "sets/Subset.h"

#include <wx/log.h>
#include <wx/utils.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Pick names below the field view's form-mode name.
constexpr unsigned int kPickRotateWidget = 902;
// Second entry of the click list when the widget's centre is grabbed. MouseDragForms compares
// against it, since the centre is the one handle whose position is snapped to the grid.
constexpr unsigned int kPickRotateCentre = 903;
// Pushed in DrawForSelection to open a level on the name stack; a later glLoadName replaces it
// before anything is drawn.
constexpr unsigned int kPickScaleWidget = 909;

constexpr int kFormToolMode = 1102;

bool IsFormMode(int toolMode)
{
    return toolMode == kFormToolMode;
}

// The form at the index among the forms of the current set's current subset; empty when there is none.
std::shared_ptr<Form> FormAtIndex(DrillSetListSingleton& list, unsigned int index)
{
    // Ruled out first, because the next line uses the current set's pointer without a check.
    if (list.GetNumberOfSets() == 0)
        return nullptr;
    Subset* subset = list.GetDrillSetAt(-1)->GetSubset(-1);
    if (!subset)
        return nullptr;
    const std::vector<std::shared_ptr<Form>>& forms = subset->GetForms();
    // Pick lists outlive the forms they were made for, so an index may be out of date. With three
    // forms, index 3 gives an empty pointer instead of a read past the end.
    return index < forms.size() ? forms[index] : nullptr;
}

} // namespace

// ---- Dialogs of the forms files -------------------------------------------------------------------------------

// ---- The selection --------------------------------------------------------------------------------------------

ObjectGroup& DrillSetListSingleton::GetFormSelection()
{
    return *m_formSelection->GetGroup();
}

ObjectGroup& DrillSetListSingleton::GetFormClipboard()
{
    return *m_formClipboard->GetGroup();
}

// Drops the press and the hover as well as the selection. The forms are deselected before the pod
// is cleared, because afterwards the pod no longer leads to them.
void DrillSetListSingleton::ClearFormSelection()
{
    m_clickPickList.clear();
    m_hoverPickList.clear();
    for (int i = 0; i < m_formSelection->GetNumberOfForms(); ++i)
        if (auto form = m_formSelection->GetForm(i))
            form->Deselect();
    m_formSelection->Clear();
    UpdateFormRotateWidget(true);
}

// Places the shared rotate handle by what is selected. A lone form with its own rotate widget
// lends its centre and angle, and resetAngle has no say. Otherwise the handle goes to the middle
// of the common extents, snapped to the grid, and its angle returns to 0 only if resetAngle is
// set.
void DrillSetListSingleton::UpdateFormRotateWidget(bool resetAngle)
{
    if (m_formSelection->GetNumberOfForms() == 1) {
        if (WidgetRotate* own = m_formSelection->GetFirstWidgetRotate()) {
            m_rotateWidget->SetCenter(own->GetCenter());
            TurnRotateHandle(*m_rotateWidget, own->GetAngle());
            return;
        }
    }
    PointExtents extents(false);
    m_formSelection->AddToExtents(extents);
    // With nothing selected there is no centre to go to: the handle stays where it was.
    if (extents.IsEmpty())
        return;
    m_rotateWidget->SetCenter(Form::SnapToGrid(extents.GetCenter()));
    if (resetAngle)
        TurnRotateHandle(*m_rotateWidget, 0.0);
}

void DrillSetListSingleton::ClearFormHighlight()
{
    // The list is the one HoverForm stored: kPickForm, then the form's index. The index is looked
    // up afresh in the current subset, so one that has run out of range ends in no call.
    if (m_hoverPickList.size() < 2 || m_hoverPickList[0] != kPickForm || !FindSet(m_currentSet))
        return;
    if (auto form = FormAtIndex(*this, m_hoverPickList[1]))
        form->OnMouseLeave(0);
}

// Returns true only if the pod took the form. Other selected forms stay selected, so a caller that
// wants this form alone must clear first.
bool DrillSetListSingleton::AddFormToSelection(const std::shared_ptr<Form>& form)
{
    if (!form || !m_formSelection->AddForm(form))
        return false;
    form->Select(false);
    UpdateFormRotateWidget(true);
    return true;
}

// With an empty keepName the pod is simply emptied. With a name, the drill set first updates the
// forms' own flags and the pod is then pruned by those flags, so the two steps cannot be swapped.
// The rotate handle is not updated here.
void DrillSetListSingleton::DeselectAllForms(const std::string& keepName)
{
    if (GetNumberOfSets() > 0)
        GetDrillSetAt(-1)->DeSelectAllForms(keepName);
    if (keepName.empty()) {
        m_clickPickList.clear();
        m_formSelection->Clear();
        return;
    }
    // Runs backwards, so that a removal shifts only places already visited. Going upwards,
    // removing the form at 1 would move the one at 2 into its place and skip it.
    for (int i = m_formSelection->GetNumberOfForms() - 1; i >= 0; --i) {
        auto form = m_formSelection->GetForm(i);
        if (form && !form->IsSelected())
            m_formSelection->RemoveForm(form->GetName());
    }
}

std::vector<std::shared_ptr<Form>> DrillSetListSingleton::GetSelectedForms() const
{
    std::vector<std::shared_ptr<Form>> forms;
    for (int i = 0; i < m_formSelection->GetNumberOfForms(); ++i)
        if (auto form = m_formSelection->GetForm(i))
            forms.push_back(form);
    return forms;
}

// Adds to whatever is selected now and clears nothing. Forms that no longer stand in the current
// subset are passed over without a message.
void DrillSetListSingleton::SelectFormsAgain(const std::vector<std::shared_ptr<Form>>& forms)
{
    Subset* subset = GetNumberOfSets() > 0 && GetDrillSetAt(-1) ? GetDrillSetAt(-1)->GetSubset(-1) : nullptr;
    if (!subset)
        return;
    // By identity: an undone creation or a pasted copy is another form, even under the same name.
    const std::vector<std::shared_ptr<Form>>& standing = subset->GetForms();
    std::vector<std::shared_ptr<Form>> again;
    for (const std::shared_ptr<Form>& form : forms)
        if (form && std::find(standing.begin(), standing.end(), form) != standing.end() && AddFormToSelection(form))
            again.push_back(form);
    // Counts the forms this call added, not those in the pod: one restored form is selected with
    // true, two or more keep the false that AddFormToSelection gave them.
    if (again.size() == 1 && IsFormMode(qvt::GetProgramServices().GetToolMode()))
        again.front()->Select(true);
}

void DrillSetListSingleton::SelectAllFormsOfSubset(int set, int subset)
{
    Resolve(set, subset);
    Subset* forms = GetDrillSetAt(set)->GetSubset(subset);
    m_formSelection->Clear();
    if (forms)
        for (const std::shared_ptr<Form>& form : forms->GetForms())
            AddFormToSelection(form);
    ReselectForms();
}

// The drill set fills the pod directly, bypassing AddFormToSelection. ReselectForms must therefore
// follow, to mark the forms as selected and to place the rotate handle.
void DrillSetListSingleton::SelectFormsInRect(WidgetExpand& rect)
{
    ClearFormSelection();
    GetDrillSetAt(-1)->SelectFormsInRect(rect, *m_formSelection);
    ReselectForms();
}

void DrillSetListSingleton::ReselectForms()
{
    for (int i = 0; i < m_formSelection->GetNumberOfForms(); ++i)
        if (auto form = m_formSelection->GetForm(i))
            form->Select(false);
    UpdateFormRotateWidget(true);
}

// ---- Picking and dragging -------------------------------------------------------------------------------------

void DrillSetListSingleton::DrawForSelection(int mode)
{
    // Leaves before the first name is pushed, so the pushes and pops below stay balanced.
    if (!GlobalSettings::GetInstance()->GetCurrentDisplaySettings()->GetShowForms())
        return;
    const bool formMode = IsFormMode(qvt::GetProgramServices().GetToolMode());
    glPushName(kPickScaleWidget);
    if (formMode && m_formSelection->GetNumberOfForms() > 0) {
        glLoadName(kPickRotateWidget);
        m_rotateWidget->DrawGL(static_cast<unsigned int>(mode), true);
    }
    glLoadName(kPickForm);
    // Without a set there is no subset to draw, but the name level pushed above is still popped at
    // the end.
    Subset* subset = GetCurrentSet() <= GetNumberOfSets() && GetNumberOfSets() > 0 ? GetDrillSetAt(-1)->GetSubset(-1)
                                                                                   : nullptr;
    if (subset) {
        // Each form under its index in the current subset, then its own names.
        const std::vector<std::shared_ptr<Form>>& forms = subset->GetForms();
        // Opens a second level for glLoadName to overwrite. The third form is then drawn under the
        // names kPickForm, 2, the same pair that GrabFormHandle builds and FormAtIndex resolves.
        glPushName(0);
        // The widgets get a pass of their own before the forms, under the same indices. Outside
        // form mode the loop condition ends this pass at once.
        for (size_t i = 0; formMode && i < forms.size(); ++i) {
            glLoadName(static_cast<GLuint>(i));
            if (forms[i])
                forms[i]->DrawWidgetsGL(mode);
        }
        for (size_t i = 0; i < forms.size(); ++i) {
            glLoadName(static_cast<GLuint>(i));
            // An empty entry is skipped but still uses up its index, so the names keep matching
            // positions in GetForms().
            if (forms[i])
                forms[i]->DrawGL(mode, formMode);
        }
        glPopName();
    }
    glPopName();
}

void DrillSetListSingleton::OpenDefaultToolIfNone()
{
    qvt::ProgramServices& program = qvt::GetProgramServices();
    if (!program.HasActiveTool())
        program.SetTool(0);
}

std::shared_ptr<Form> DrillSetListSingleton::GetCurrentSubsetForm(int index)
{
    // A negative index is answered before the cast to unsigned, which would turn it into a huge
    // number.
    return index >= 0 ? FormAtIndex(*this, static_cast<unsigned int>(index)) : nullptr;
}

// Returns whether a drag may start. A plain press on an unselected form selects it alone and gives
// false; Ctrl alone adds it to the others and gives true. A plain press on one of three selected
// forms drops the other two and gives true.
bool DrillSetListSingleton::PressForm(const std::shared_ptr<Form>& form, int modifiers)
{
    // Forgets the handle of the last press, so that a drag cannot go on with it. GrabFormHandle or
    // GrabFormsWidget fills the list again.
    m_clickPickList.clear();
    if (!form || !IsFormMode(qvt::GetProgramServices().GetToolMode()))
        return false;
    // An exact comparison: Ctrl together with Shift counts as a plain press.
    const bool controlAlone = modifiers == wxMOD_CONTROL;
    if (GetDrillSetAt(-1)->HasSelectedForm() && !controlAlone)
        DeselectAllForms(form->GetName());
    // A form that this press selects anew (but by Ctrl alone) is not dragged yet.
    if (m_formSelection->GetGroup()->HasMember(form->GetName()))
        return true;
    if (!controlAlone)
        ClearFormSelection();
    AddFormToSelection(form);
    return controlAlone;
}

// Turns the form into its index in the current subset, the shape MouseDragForms reads. With grabs
// false nothing becomes draggable; the form's selection mark and the rotate handle are still
// brought up to date.
void DrillSetListSingleton::GrabFormHandle(const std::shared_ptr<Form>& form, const std::vector<int>& handle,
                                           bool grabs)
{
    m_clickPickList.clear();
    Subset* subset = form && GetNumberOfSets() > 0 ? GetDrillSetAt(-1)->GetSubset(-1) : nullptr;
    if (!subset)
        return;
    const std::vector<std::shared_ptr<Form>>& forms = subset->GetForms();
    const auto found = std::find(forms.begin(), forms.end(), form);
    if (found == forms.end())
        return;
    if (grabs) {
        // For the third form and a handle of {5} the list becomes kPickForm, 2, 5. It holds the
        // position, not the form, so it is good only while the subset's order stands.
        m_clickPickList = {kPickForm, static_cast<unsigned int>(found - forms.begin())};
        m_clickPickList.insert(m_clickPickList.end(), handle.begin(), handle.end());
    }
    // The flag is true when the pod holds exactly one form, the same condition under which a
    // form's own rotate widget sets the shared handle.
    form->Select(m_formSelection->GetNumberOfForms() == 1);
    UpdateFormRotateWidget(true);
}

void DrillSetListSingleton::GrabFormsWidget(int handle)
{
    m_clickPickList = {kPickRotateWidget, static_cast<unsigned int>(handle)};
}

void DrillSetListSingleton::ReleaseForms()
{
    m_clickPickList.clear();
}

// Overwrites the record of the form hovered before. ClearFormHighlight reads that record, so it
// has to run first if the earlier form is to get its OnMouseLeave.
void DrillSetListSingleton::HoverForm(int index, const std::vector<int>& handle)
{
    // Stored even for a negative index. As an unsigned number it lies beyond the forms, so a later
    // ClearFormHighlight finds none.
    m_hoverPickList = {kPickForm, static_cast<unsigned int>(index)};
    m_hoverPickList.insert(m_hoverPickList.end(), handle.begin(), handle.end());
    if (auto form = index >= 0 ? FormAtIndex(*this, static_cast<unsigned int>(index)) : nullptr)
        form->OnMouseOver(static_cast<int>(m_hoverPickList.size()), m_hoverPickList.data());
}

// Carries on what the press put in the click list: either one form is dragged by its handle, or
// the shared widget turns the selected forms. An empty list or another tool mode makes it do
// nothing.
void DrillSetListSingleton::MouseDragForms(double x, double y)
{
    if (m_clickPickList.empty() || !IsFormMode(qvt::GetProgramServices().GetToolMode()))
        return;
    if (m_clickPickList[0] == kPickForm) {
        if (m_clickPickList.size() < 2)
            return;
        // The form gets the whole list, including the two leading entries, and not just its own
        // handle names.
        if (auto form = FormAtIndex(*this, m_clickPickList[1]))
            form->MouseDrag(x, y, static_cast<int>(m_clickPickList.size()), m_clickPickList.data());
        UpdateFormRotateWidget(true);
        // The open tool's panel follows the drag (the circle's radius, the line's length and dots).
        qvt::GetProgramServices().UpdateToolDisplay();
    } else if (m_clickPickList[0] == kPickRotateWidget) {
        if (m_clickPickList.size() < 2)
            return;
        const int handle = static_cast<int>(m_clickPickList[1]);
        VECTOR3 point(static_cast<float>(x), static_cast<float>(y), 0.0f);
        // Only the centre keeps to the grid; the other handles follow the mouse exactly.
        if (m_clickPickList[1] == kPickRotateCentre)
            point = Form::SnapToGrid(point);
        // A copy, taken before MoveHandle changes the widget, because RotateBy needs the state the
        // turn started from as well as the change.
        const WidgetRotate before = *m_rotateWidget;
        const double change = m_rotateWidget->MoveHandle(point, handle, nullptr);
        m_formSelection->RotateBy(before, point, handle, change);
        // The pane shows this handle as it turns, over the forms' own angles that a moved pivot showed.
        SetRotationLabel(m_rotateWidget->GetRotateText());
    }
}

// ---- Changing the selected forms ------------------------------------------------------------------------------

void DrillSetListSingleton::MoveSelectedForms(const VECTOR3& offset)
{
    m_formSelection->MoveBy(offset);
    m_rotateWidget->Translate(offset);
    // False keeps the angle the handle was turned to, as a move is no new turn. The centre is then
    // taken from the forms' new places, so the translated one lasts only where the selection has
    // no extents.
    UpdateFormRotateWidget(false);
}

void DrillSetListSingleton::MirrorSelectedForms(int axis)
{
    m_formSelection->MirrorForms(axis);
    UpdateFormRotateWidget(true);
}

// The drill set is not handed the pod and finds the selected forms itself. The pod is emptied
// afterwards so that it does not hold on to deleted forms, and DeselectAllForms also drops the
// click list.
void DrillSetListSingleton::DeleteSelectedForms()
{
    GetDrillSetAt(-1)->DeleteSelectedForms();
    m_formSelection->Clear();
    DeselectAllForms(std::string());
    UpdateFormRotateWidget(true);
}

// Works through the selection, so whatever was selected before is lost.
void DrillSetListSingleton::DeleteAllForms(int set, int subset)
{
    Resolve(set, subset);
    SelectAllFormsOfSubset(set, subset);
    DeleteSelectedForms();
}

void DrillSetListSingleton::RemovePerformerFromFormByName(const std::string& formName,
                                                          const std::string& performerName)
{
    wxLogStatus("DLS::RemovePerformerFromFormByName formName=%s, performerName=%s", formName, performerName);
    int set = 0;
    int subset = 0;
    int number = 0;
    if (!Form::ParseFormName(formName, set, subset, number))
        return; // not a form name: no set to look in
    // The set comes from the form's name, not from the current set, so the form may be in a set
    // that is not on show.
    DrillSet* drillSet = GetDrillSetAt(set);
    if (!drillSet || subset < 0 || subset >= drillSet->GetNumberOfSubsets())
        return; // the form's set or subset is gone: there is no form to take the performer off
    // The subset from the name is made current before the removal is asked for, and it is not set
    // back here.
    drillSet->SetCurrentSubset(subset);
    drillSet->RemovePerformerFromFormByName(formName, performerName);
}

// ---- Adding forms to the current subset -----------------------------------------------------------------------

std::string DrillSetListSingleton::NextFormName(const Subset& subset, int set, int subsetIndex)
{
    // Builds a new sequence from the forms standing now. Two calls without adding a form in
    // between start from the same forms, so add the form before asking for the next name.
    return FormNameSequence(subset.GetForms(), set, subsetIndex).Next();
}

// Gives the form a new name, replacing any it had, and appends it to the current subset. The old
// selection is dropped even with select false, or when there turns out to be no subset.
void DrillSetListSingleton::AddForm(const std::shared_ptr<Form>& form, bool select)
{
    if (!form)
        return;
    int subsetIndex = 0;
    const int set = GetCurrentSet(&subsetIndex);
    DeselectAllForms(std::string());
    Subset* subset = GetDrillSetAt(set)->GetSubset(-1);
    if (!subset)
        return;
    // Named before it is pushed and selected: the sequence then sees just the older forms, and the
    // selection, which is searched by name, gets the final one.
    form->SetName(NextFormName(*subset, set, subsetIndex));
    subset->GetForms().push_back(form);
    if (select)
        AddFormToSelection(form);
}

// Replaces an arc by a line and moves its performers over. Returns the line, or an empty pointer
// if the name is unknown or belongs to a form that is not an arc.
std::shared_ptr<Form> DrillSetListSingleton::ConvertForm(const std::string& name)
{
    DrillSet* drillSet = GetDrillSetAt(-1);
    std::shared_ptr<Form> found = drillSet->GetForm(name);
    if (!found) {
        wxLogError("DrillSet::ConvertForm: Form %s does not exist", name);
        return nullptr;
    }
    auto arc = std::dynamic_pointer_cast<FormArc>(found);
    if (!arc) {
        wxLogError("DrillSet::ConvertForm: Form %s does not exist", name);
        return nullptr;
    }
    auto line = std::make_shared<FormLine>();
    // The arc's points 1 and 2 become the line's points 0 and 1; the arc's point 0 is not used.
    line->SetPoint(arc->GetPoint(1), 0);
    line->SetPoint(arc->GetPoint(2), 1);
    line->SetComplete(true);
    // Fetched while the arc still stands. The group is owned here and freed on return; InsertGroup
    // gets a plain pointer to it.
    std::unique_ptr<PerformerGroup> group(arc->CreatePerformerGroup());
    AddForm(line, true);
    if (group && !group->IsEmpty())
        line->InsertGroup(group.get());
    // The arc goes last, after its points and performers have been carried over.
    drillSet->DeleteForm(name);
    return line;
}

// ---- Clipboard ------------------------------------------------------------------------------------------------

bool DrillSetListSingleton::HasCopiedForms() const
{
    return m_formClipboard->GetNumberOfForms() > 0;
}

// With nothing selected the clipboard keeps what it had.
void DrillSetListSingleton::CopySelectedFormsEmpty()
{
    if (m_formSelection->GetNumberOfForms() > 0)
        m_formClipboard->CopyFormsEmpty(*m_formSelection);
}

void DrillSetListSingleton::CopyForms(const FormPod& pod)
{
    // The clipboard itself may come in as the source; a pod is not copied onto itself.
    if (&pod != m_formClipboard.get())
        m_formClipboard->CopyForms(pod);
}

// Leaves the whole subset selected as a side effect.
void DrillSetListSingleton::CopyAllForms(int set, int subset)
{
    Resolve(set, subset);
    SelectAllFormsOfSubset(set, subset);
    CopyForms(*m_formSelection);
}

void DrillSetListSingleton::PasteForms()
{
    if (!HasCopiedForms())
        return;
    int subset = 0;
    const int set = GetCurrentSet(&subset);
    // Named and added in one pass (a forms file may hold ten thousand); the last one pasted is the one selected.
    DeselectAllForms(std::string());
    Subset* target = GetDrillSetAt(set)->GetSubset(-1);
    std::vector<std::shared_ptr<Form>> copies;
    if (target) {
        // One sequence serves the whole paste, so the subset's forms are not gone through again
        // for each copy.
        FormNameSequence names(target->GetForms(), set, subset);
        for (int i = 0; i < m_formClipboard->GetNumberOfForms(); ++i) {
            auto source = m_formClipboard->GetForm(i);
            // A clone is added and the clipboard keeps its own form, so the same forms can be
            // pasted again.
            auto copy = source ? source->Clone() : nullptr;
            if (!copy)
                continue;
            copy->SetName(names.Next());
            target->GetForms().push_back(copy);
            copy->Recalculate();
            copies.push_back(copy);
        }
    }
    if (!copies.empty())
        AddFormToSelection(copies.back());
    UpdateFormRotateWidget(true);
}

// ---- Forms files ----------------------------------------------------------------------------------------------

bool DrillSetListSingleton::SaveSelectedFormsTo(const wxString& path)
{
    // False means nothing to save as well as a failed write. SaveSelectedForms rules out the first
    // two cases itself, so its error message appears only for the failed write.
    if (m_formSelection->GetNumberOfForms() == 0 || path.empty())
        return false;
    // A pod of its own, so that saving leaves the clipboard alone.
    FormPod forms;
    forms.CopyFormsEmpty(*m_formSelection);
    return forms.SaveFile(path.utf8_string());
}

void DrillSetListSingleton::SaveSelectedForms()
{
    wxLogStatus("DLS::SaveSelectedForms");
    if (m_formSelection->GetNumberOfForms() == 0)
        return;
    // Named as the forms folder lists them, and a file that could not be written is said so: the forms are not kept.
    const wxString path = qvt::platform::AskSavePathWithExtension(
        wxGetTranslation("Save Forms"), qvt::misc::GetFormsDir(true), wxString(),
        wxGetTranslation("Quorvant Forms (*.frm)|*.frm|All Files (*.*)|*.*"), "frm", wxGetTranslation("Save Forms"));
    // An empty path means the dialog was cancelled; the message is then skipped and nothing is
    // written.
    if (!path.empty() && !SaveSelectedFormsTo(path))
        qvt::platform::GetPrompt().MessageBox(wxGetTranslation("The forms could not be saved to") + "\n" + path + "\n" +
                                                  wxGetTranslation("The file on disk is unchanged."),
                                              wxGetTranslation("Save Error"), wxOK | wxICON_ERROR);
}

// Brings the forms in by way of the selection and the clipboard, so the clipboard's former content
// is replaced. A file of three forms adds three newly named clones to the current subset and
// leaves the last one selected.
bool DrillSetListSingleton::OpenFormsFrom(const wxString& path)
{
    // Read first, so that a file that cannot be read leaves the selection and the drill as they were.
    FormPod read;
    if (!qvt::forms::ReadFormsFile(path, read))
        return false;
    ClearFormSelection();
    std::vector<std::shared_ptr<Form>> forms;
    for (int i = 0; i < read.GetNumberOfForms(); ++i)
        forms.push_back(read.GetForm(i));
    // The forms read go into the pod only, not into a subset. PasteForms later adds clones of them
    // and takes these out of the selection.
    m_formSelection->AddForms(forms);
    CopySelectedFormsEmpty();
    PasteForms();
    return true;
}

void DrillSetListSingleton::OpenForms()
{
    const wxString path = qvt::platform::GetPrompt().OpenFile(
        wxGetTranslation("Choose Forms To Open"), qvt::misc::GetFormsDir(true), wxString(),
        wxGetTranslation("Quorvant Prop (*.frm)|*.frm|All Files (*.*)|*.*"));
    if (path.empty() || !qvt::platform::CheckFileToOpen(path, "DLS::OpenForms"))
        return;
    // Shows the busy cursor until this method returns.
    wxBusyCursor busy;
    OpenFormsFrom(path);
}

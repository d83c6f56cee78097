/*
 * Turns what the pointer hit in the views into selection, path and form edits. A press first
 * finishes a gesture still open, then a helper chosen by the kind of hit grabs the thing and,
 * where a drag may follow, sets m_gesture and makes the object that holds its undo step. Drags are
 * routed by m_gesture to the performer list or the drill set list, and the release settles both
 * the list and the step in prv_EndGesture. Reset is the other way out: it forgets the gesture and
 * pushes nothing.
 */
#include "tools/ToolSelect.h"

#include "edits/EditCommit.h"
#include "edits/FormEdits.h"
#include "edits/PathEdits.h"
#include "edits/PerformerEdits.h"
#include "forms/Form.h"
#include "foundation/PickNames.h"
#include "foundation/ProgramServices.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"
#include "tools/SelectionCommands.h"
#include "tools/ToolHost.h"
#include "tools/ToolSingleton.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <utility>

using qvt::views::ToolHit;
using qvt::views::ToolPointer;

namespace {

int SelectToolMode()
{
    return qvt::GetProgramServices().GetToolMode();
}

}  // namespace

ToolSelect::ToolSelect() = default;

ToolSelect::~ToolSelect() = default;

ToolPanel* ToolSelect::CreatePanel(wxWindow*)
{
    return nullptr;
}

// ---- Presses ----------------------------------------------------------------------------------------------------

bool ToolSelect::Press(const ToolPointer& pointer)
{
    // A press can arrive while an earlier gesture is still open. Ending that one here settles its
    // undo step before the helpers below replace m_selectionDrag, m_formsDrag or m_pathCommit.
    prv_EndGesture();
    m_pressPoint = pointer.field;
    const ToolHit& hit = pointer.hit;
    switch (hit.kind) {
    case ToolHit::Kind::Performer:
        if (pointer.view == qvt::views::ToolView::DrillPage) {
            // The drill page selects; its drag draws the selection square.
            Performers().PressPerformer(hit.index, pointer.modifiers);
            // False tells the switcher that nobody took the press, so it sends no drag or release
            // here for it.
            return false;
        }
        // Taken out of the selection by Ctrl: nothing follows.
        return !Performers().PressPerformer(hit.index, pointer.modifiers) || prv_PressSelection(pointer);
    case ToolHit::Kind::SelectionHandle:
        // The handle's first character is read below, so an empty handle has to be turned away
        // first.
        if (hit.handle.empty())
            return false;
        Performers().PressSelectionHandle(hit.part, hit.handle.front());
        return prv_PressSelection(pointer);
    case ToolHit::Kind::GroupLine:
        Performers().PressGroupLine(hit.part, hit.index, pointer.modifiers);
        // The press is taken but m_gesture stays None, so the drag and release that follow change
        // nothing.
        return true;
    case ToolHit::Kind::PathNode: return prv_PressPath(pointer);
    case ToolHit::Kind::FormHandle:
    case ToolHit::Kind::FormSegment: return prv_PressForm(pointer);
    case ToolHit::Kind::FormsWidget: return prv_PressFormsWidget(pointer);
    default: return false;
    }
}

// Starts the drag shared by performers and the selection's handles. The performer list must have
// handled the press already, as both callers in Press see to; from here Drag only passes positions
// on.
bool ToolSelect::prv_PressSelection(const ToolPointer&)
{
    m_selectionDrag = std::make_unique<qvt::edits::SelectionDrag>();
    m_gesture = Gesture::Selection;
    return true;
}

// Returns false, with nothing staged or grabbed, when the hit leads to no path pick or its
// performer is not found by name. After that it returns true even if the paths tool fails to open.
bool ToolSelect::prv_PressPath(const ToolPointer& pointer)
{
    const ToolHit& hit = pointer.hit;
    // The hit's part tells the next path from the previous one; any value other than kPickNextPath
    // means the previous path.
    const bool next = hit.part == static_cast<int>(kPickNextPath);
    PerformerListSingleton::PathPick pick;
    PerformerListSingleton& performers = Performers();
    if (!performers.FindPathPick(next, hit.index, pick))
        return false;
    const std::shared_ptr<Performer> performer = performers.GetPerformerByName(pick.performer);
    if (!performer)
        return false;
    // The path as it was before the press: with Alt on a segment the press itself gives it a node.
    m_pathCommit = std::make_unique<qvt::edits::EditCommit>(_("Edit Path").ToStdString());
    qvt::edits::StagePath(*m_pathCommit, pick.set, pick.subset, *performer);
    performers.PressPath(next, hit.index, hit.handle, pick);
    qvt::ProgramServices& program = qvt::GetProgramServices();
    // In path mode the tool is not asked for again. Otherwise the gesture goes on only if the
    // paths tool opens.
    if (program.GetToolMode() != TOOL_MODE_PATH && !program.SetTool(TOOL_PATHS)) {
        wxLogWarning(next ? "PLS::ProcessMouseHits:Next_Path - Opening PathMode tool failed."
                          : "PLS::ProcessMouseHits:Previous_Path - Opening PathMode tool failed.");
        // Nothing is edited without the tool: the press's own change goes too.
        m_pathCommit->Drop();
        m_pathCommit.reset();
        performers.TakePathPick(pick);
        // m_gesture was never set on this branch, so the later release will not call OnMouseUp. It
        // is called here to end the press that PressPath began.
        performers.OnMouseUp();
        return true;
    }
    // With Alt or Ctrl held, alone or with other keys, the press counts as a change by itself. An
    // Alt click without movement is therefore pushed as a step, while a plain click without
    // movement is discarded.
    m_pathChanged = (pointer.modifiers & (wxMOD_ALT | wxMOD_CONTROL)) != 0;
    m_gesture = Gesture::Path;
    program.UpdateToolDisplay();
    return true;
}

bool ToolSelect::prv_PressForm(const ToolPointer& pointer)
{
    const ToolHit& hit = pointer.hit;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    const std::shared_ptr<Form> form = sets->GetCurrentSubsetForm(hit.index);
    if (!form)
        return false;
    // In every mode the form's performers become the selection (Ctrl alone adds them).
    if (form->GetNumberOfPerformers() > 0) {
        PerformerListSingleton& performers = Performers();
        // This compares the whole modifier value, so Ctrl with Shift still clears the selection;
        // the path press above tests single bits instead.
        if (pointer.modifiers != wxMOD_CONTROL)
            performers.ClearSelection();
        // The group lives only until the end of this if statement, so SelectGroup works on a
        // temporary that is freed right after it.
        if (std::unique_ptr<PerformerGroup> group = form->CreatePerformerGroup(); group && !group->IsEmpty())
            performers.SelectGroup(group.get(), false);
        performers.UpdateSelectionWidgets(true, true);
        sets->UpdateFormRotateWidget(true);
    }
    // Outside form mode the press is done.
    if (SelectToolMode() != TOOL_MODE_FORM)
        return true;
    // The answer is kept until the form has handled its own press, and is then passed on with the
    // grabbed handle. The gesture starts whatever it says.
    const bool grabs = sets->PressForm(form, pointer.modifiers);
    // The form as it was before the press: a press on a curve may change it already.
    m_formsDrag = std::make_unique<qvt::edits::FormsDrag>(_("Edit Form").ToStdString(),
                                                          std::vector<std::shared_ptr<Form>>{form});
    form->OnMouseDown(hit.handle, pointer.field, pointer.modifiers);
    sets->GrabFormHandle(form, hit.handle, grabs);
    m_gesture = Gesture::Form;
    return true;
}

bool ToolSelect::prv_PressFormsWidget(const ToolPointer& pointer)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    // Outside form mode, or without a handle, the press is swallowed: it counts as taken but
    // starts no gesture. The check also guards the read of the handle's first character below.
    if (SelectToolMode() != TOOL_MODE_FORM || pointer.hit.handle.empty())
        return true;
    // Control alone moves the pivot by itself, which changes no form and so records nothing.
    m_formsDrag = std::make_unique<qvt::edits::FormsDrag>(_("Turn Forms").ToStdString(), sets->GetSelectedForms());
    sets->GrabFormsWidget(pointer.hit.handle.front());
    m_gesture = Gesture::Forms;
    return true;
}

// ---- Drags and releases -----------------------------------------------------------------------------------------

void ToolSelect::Drag(const ToolPointer& pointer)
{
    switch (m_gesture) {
    case Gesture::Selection: Performers().MouseInput(pointer.field.x, pointer.field.y); break;
    case Gesture::Path:
        Performers().MouseInput(pointer.field.x, pointer.field.y);
        // Once set, the flag stays set. Pressing at x 10, dragging to 12 and back to 10 still
        // counts as a change, because only the first difference from the press point matters.
        m_pathChanged = m_pathChanged || pointer.field != m_pressPoint;
        break;
    case Gesture::Form:
    case Gesture::Forms: DrillSetListSingleton::GetInstance()->MouseDragForms(pointer.field.x, pointer.field.y); break;
    case Gesture::None:
    default: break;
    }
}

void ToolSelect::Release(const ToolPointer&)
{
    prv_EndGesture();
}

// Safe to call with no gesture open, as Press does each time: every branch then falls through to
// empty pointers. For paths and forms the list handles its release first, so Push and End see the
// drill as that release left it.
void ToolSelect::prv_EndGesture()
{
    // m_gesture is cleared before any call goes out, so a nested call to this method finds no
    // gesture and does not release the lists twice.
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    switch (gesture) {
    case Gesture::Selection:
        // A drop onto a form marked by the drag completes before the press's picks go.
        if (m_selectionDrag)
            m_selectionDrag->End();
        Performers().OnMouseUp();
        break;
    case Gesture::Path: Performers().OnMouseUp(); break;
    case Gesture::Form:
    case Gesture::Forms: DrillSetListSingleton::GetInstance()->ReleaseForms(); break;
    case Gesture::None:
    default: break;
    }
    m_selectionDrag.reset();
    if (m_formsDrag)
        m_formsDrag->End();
    m_formsDrag.reset();
    if (m_pathCommit) {
        // A path press that moved nothing and held neither Alt nor Ctrl leaves no undo step.
        if (m_pathChanged)
            m_pathCommit->Push();
        else
            m_pathCommit->Discard();
        m_pathCommit.reset();
    }
    m_pathChanged = false;
}

// ---- Moves over the views and keys ------------------------------------------------------------------------------

void ToolSelect::prv_ClearHover()
{
    // The remembered kind tells which list holds the highlight: form hits are cleared in the drill
    // set list, the others in the performer list.
    const ToolHit::Kind hovered = std::exchange(m_hovered, ToolHit::Kind::None);
    if (hovered == ToolHit::Kind::FormHandle || hovered == ToolHit::Kind::FormSegment)
        DrillSetListSingleton::GetInstance()->ClearFormHighlight();
    else if (hovered != ToolHit::Kind::None)
        Performers().ClearHover();
}

// The old highlight goes before the new hit is looked at, so moving onto empty field leaves
// nothing lit.
void ToolSelect::Hover(const ToolPointer& pointer)
{
    prv_ClearHover();
    const ToolHit& hit = pointer.hit;
    switch (hit.kind) {
    case ToolHit::Kind::FormHandle:
    case ToolHit::Kind::FormSegment: DrillSetListSingleton::GetInstance()->HoverForm(hit.index, hit.handle); break;
    case ToolHit::Kind::Performer: Performers().HoverPerformer(hit.index, pointer.modifiers, pointer.leftDown); break;
    case ToolHit::Kind::GroupLine:
        // While groups are edited the groups tool widens the line.
        if (SelectToolMode() != TOOL_MODE_GROUP)
            Performers().HoverGroupLine(hit.part, hit.index);
        break;
    // Returns past the assignment below, so m_hovered stays None and the next move has nothing to
    // clear.
    default: return;
    }
    m_hovered = hit.kind;
}

// True means the key was used up. In other modes the key is left alone and false is returned.
bool ToolSelect::Key(int keyCode)
{
    const int mode = SelectToolMode();
    if (mode == TOOL_MODE_FORM && (keyCode == WXK_DELETE || keyCode == WXK_BACK)) {
        // The gesture and the highlight may refer to the forms about to be deleted, so both are
        // let go first.
        prv_EndGesture();
        prv_ClearHover();
        qvt::edits::DeleteSelectedForms();
        return true;
    }
    // Delete in performer mode is the key of the command Delete Selected Performer.
    if (mode == TOOL_MODE_PERFORMER && keyCode == WXK_BACK) {
        // The deletion works through the host, so without one nothing is deleted; the key still
        // counts as taken.
        if (ToolHost* host = GetHost())
            qvt::tools::DeleteSelectedPerformers(*host);
        return true;
    }
    return false;
}

bool ToolSelect::Reset(ToolResetReason)
{
    // Forget stands where prv_EndGesture calls End, and neither list is told of a release, since
    // the drill they would settle is gone.
    if (m_selectionDrag)
        m_selectionDrag->Forget();
    m_selectionDrag.reset();
    if (m_formsDrag)
        m_formsDrag->Forget();
    m_formsDrag.reset();
    if (m_pathCommit)
        m_pathCommit->Discard();
    m_pathCommit.reset();
    m_gesture = Gesture::None;
    m_pathChanged = false;
    // Cleared without a call to the lists, unlike prv_ClearHover, because the hovered object
    // belonged to the old drill.
    m_hovered = ToolHit::Kind::None;
    return true;
}

// The performer list's side of pointer input in the field views: the pick names of a press, the selection it makes
// and the undo step that the drag which follows fills; the drags of performers and of the selection's rotate and
// scale handles; hovering.

#include "performerlist/PerformerListSingleton.h"

#include "field/Gui.h"
#include "field/ToolContextSingleton.h"
#include "foundation/PickNames.h"
#include "foundation/ProgramServices.h"
#include "foundation/ToolIds.h"
#include "forms/Form.h"
#include "performers/Performer.h"
#include "sets/DrillSet.h"
#include "platform/KeyState.h"
#include "sets/DrillSetListSingleton.h"
#include "setdata/PerformerSetData.h"
#include "motion/MotionControl.h"
#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAPerformerLabelFont.h"
#include "undo/UndoSingleton.h"

#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

void PerformerListSingleton::ProcessMouseHits(int count, const unsigned int* names)
{
    pickNames.assign(names, names + count);
    if (count >= 2 && (names[0] == kPickNextPath || names[0] == kPickPreviousPath)) {
        prv_PressOnPath(count, names);
        return;
    }
    if (count >= 2 && names[0] == kPickPerformer) {
        const int index = static_cast<int>(names[1]);
        if (index < 0 || index >= GetNumberOfPerformers() || !performers[index]) {
            wxLogError("PLS::ProcessMouseHits performer %i doesn't exist", index);
            pickNames.clear();
            return;
        }
        const std::string name = performers[index]->GetName();
        if (qvt::platform::IsControlAlone()) {
            pickedGroupName.clear();
            if (IsSelected(name)) {
                RemoveFromSelection(name);
                pickNames.clear();
            } else {
                SelectPerformer(name, false);
            }
            UpdateSelectionWidgets(true, true);
        } else if (!IsSelected(name)) {
            SelectPerformer(name, true);
        }
    } else if (count >= 1 && names[0] == 902) {
        DrillSetListSingleton::GetInstance()->SetRotationLabel(rotateWidget.GetRotateText());
    } else if (count >= 1 && names[0] == 909) {
        BeginExpand();
    }
    if (count > 0)
        RecordMoveUndo();
}

void PerformerListSingleton::prv_PressOnPath(int count, const unsigned int* names)
{
    const bool next = names[0] == kPickNextPath;
    const int index = static_cast<int>(names[1]);
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    int set = sets->GetCurrentSet(&subset);
    if (!next && subset < 1)
        --set;  // the path into subset 0 is the previous set's
    if (index < 0 || index >= GetNumberOfPerformers() || !performers[index]) {
        if (!next)
            wxLogError("PLS::ProcessMouseHits PREV_PATH_TOGGLE performer doesn't exist %i", index);
        return;
    }
    const std::shared_ptr<Performer>& performer = performers[index];
    PerformerSetData* data = performer->GetSetData(set);
    if (!data) {
        if (!next)
            wxLogError("PLS::ProcessMouseHits PREV_PATH_TOGGLE set data doesn't exist %i", set);
        return;
    }
    const std::vector<int> rest(names + 2, names + count);
    data->GetMotionControl()->ClickPathPoint(count - 2, rest, mousePoint);
    int undoSet = set;
    int undoSubset = subset;
    if (!next)
        sets->GetPreviousSubset(sets->GetCurrentSet(), subset, undoSet, undoSubset);
    // The paths tool takes the picked path when it opens or refreshes.
    pathPick = PathPick{performer->GetName(), undoSet, undoSubset};
    pathPickPending = true;
    qvt::ProgramServices& program = qvt::GetProgramServices();
    if (program.GetToolMode() != TOOL_MODE_PATH && !program.SetTool(TOOL_PATHS)) {
        wxLogWarning(next ? "PLS::ProcessMouseHits:Next_Path - Opening PathMode tool failed."
                          : "PLS::ProcessMouseHits:Previous_Path - Opening PathMode tool failed.");
        pathPickPending = false;
        return;
    }
    PerformerGroup one("tempUAChangeGroup");
    one.SetShouldPop(false);
    one.AddMember(performer);
    UndoSingleton::GetInstance()->AddAction(std::make_unique<UAChangePath>(undoSet, undoSubset, &one));
    program.UpdateToolDisplay();
}

void PerformerListSingleton::RecordMoveUndo()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    PerformerGroup* selected = GetSelection(false);
    if (!selected)
        return;
    if (subset > 0)
        InsertSubset(set, subset, sets->GetCurrentCount(), selected);
    auto move = std::make_unique<UAMovePerformer>(set, subset, selected);
    pressMove = move.get();
    UndoSingleton::GetInstance()->AddAction(std::move(move));
}

void PerformerListSingleton::BeginPress(const VECTOR3& point)
{
    SetMouseDownPoint(point);
    SetMousePoint(point);
    pressMove = nullptr;
}

void PerformerListSingleton::CompleteDropOnInvalidForm()
{
    DrillSet* set = DrillSetListSingleton::GetInstance()->GetDrillSetAt(-1);
    PerformerGroup* selected = GetSelection(false);
    if (!set || !set->HasInvalidForm() || !selected)
        return;
    std::shared_ptr<Form> form = set->GetFirstInvalidForm();
    if (!form)
        return;
    // Only the move of this press is completed, never an older one that happens to be the newest step.
    UndoSingleton* undo = UndoSingleton::GetInstance();
    UndoAction* newest = undo->GetUndoCount() > 0 ? undo->GetUndoAt(undo->GetUndoCount() - 1) : nullptr;
    auto* move = newest && newest == pressMove ? static_cast<UAMovePerformer*>(newest) : nullptr;
    if (move)
        move->SetChangeForm(form);
    form->InsertGroup(selected);
    if (selected->GetNumberOfMembers() > 1)
        form->Select(true);
    if (move)
        move->SetNewDotData(selected);
    pressMove = nullptr;
}

// ---- Drags ------------------------------------------------------------------------------------------------------

namespace {

VECTOR3 Snapped(const VECTOR3& point)
{
    return Gui::HasInstance() ? Gui::GetInstance()->SnapToGrid(point) : point;
}

void ShowRotation(const wxString& text)
{
    DrillSetListSingleton::GetInstance()->SetRotationLabel(text);
}

} // namespace

void PerformerListSingleton::MouseInput(double x, double y)
{
    if (pickNames.empty()) {
        wxLogError("PLS::MouseInput selectionNames is empty.");
        return;
    }
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (sets->GetNumberOfSets() == 0 || sets->GetCurrentCountInSubset() != 0)
        return;
    const unsigned int code = static_cast<unsigned int>(pickNames[0]);
    if (code == kPickGroupLine)
        return;
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    mousePoint.Set(static_cast<float>(x), static_cast<float>(y), 0.0f);
    if ((code == kPickNextPath || code == kPickPreviousPath) && pickNames.size() >= 2) {
        prv_DragPath(code == kPickNextPath, set, subset);
        return;
    }
    PerformerGroup* selected = GetSelection(false);
    if (!selected)
        return;
    InsertSubset(set, subset, sets->GetCurrentCount(), selected);

    if (code == kPickRotate && pickNames.size() >= 2) {
        RotateWidget(mousePoint, pickNames[1]);
        UpdateSelectionWidgets(false, pickNames[1] != WIDGET_ROTATE_CENTER);
        ShowRotation(rotateWidget.GetRotateText());
    } else if (code == kPickExpand && pickNames.size() >= 2) {
        DragExpandHandle(Snapped(mousePoint), pickNames[1]);
        MoveSelection(VECTOR3(0.0f, 0.0f, 0.0f));
        UpdateSelectionWidgets(false, true);
        ShowRotation(expandWidget.GetScaleText());
    } else if (code == kPickPerformer && pickNames.size() >= 2) {
        const int index = pickNames[1];
        if (index < 0 || index >= GetNumberOfPerformers() || !performers[index]) {
            wxLogError("PLS::MouseInput::PERFORMER performer %i doesn't exist", index);
            return;
        }
        MoveSelection(Snapped(mousePoint) - performers[index]->GetPosition(set, subset));
        MarkFormsNearPoint(mousePoint);
    }
}

void PerformerListSingleton::prv_DragPath(bool next, int set, int subset)
{
    const int index = pickNames[1];
    if (index < 0 || index >= GetNumberOfPerformers() || !performers[index])
        return;
    const std::vector<int> rest(pickNames.begin() + 2, pickNames.end());
    performers[index]->MouseInput(next || subset > 0 ? set : set - 1, static_cast<int>(rest.size()), rest,
                                  mousePoint);
    performers[index]->GetCurrentPosition().SetPosition(performers[index]->GetPosition(set, subset));
}

void PerformerListSingleton::OnMouseUp()
{
    if (pickNames.empty() || !DrillSetListSingleton::GetInstance()->IsSubsetStart())
        return;
    if (static_cast<unsigned int>(pickNames[0]) == kPickExpand)
        EndExpand();
    pickNames.clear();
}

void PerformerListSingleton::MoveSelection(const VECTOR3& offset)
{
    PerformerGroup* selected = GetSelection(false);
    if (!selected)
        return;
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    DetachFromForms(selected, set, subset);
    for (int i = 0; i < selected->GetNumberOfMembers(); ++i)
        if (auto performer = selected->GetPerformerAt<Performer>(i))
            performer->MoveBy(offset, set, subset);
    rotateWidget.Translate(offset);
    expandWidget.Translate(offset);
    slantWidget.Translate(offset);
    if (Gui::HasInstance())
        Gui::GetInstance()->TidyBullPen();
}

void PerformerListSingleton::RotateWidget(const VECTOR3& point, int handle)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    if (handle == WIDGET_ROTATE_CENTER) {
        const VECTOR3 snapped = Snapped(point);
        MarkFormsNearPoint(snapped);
        if (!qvt::platform::IsControlAlone()) {
            const VECTOR2 centre = rotateWidget.GetCenter();
            MoveSelection(snapped - VECTOR3(centre.x, centre.y, 0.0f));
        }
        rotateWidget.MoveHandle(snapped, WIDGET_ROTATE_CENTER);
        return;
    }
    std::vector<std::shared_ptr<Performer>> turned;
    std::vector<VECTOR3> positions;
    for (int i = 0; i < selection.GetNumberOfMembers(); ++i) {
        auto performer = selection.GetPerformerAt<Performer>(i);
        if (!performer) {
            wxLogWarning("PLS::RotateWidget performer doesn't exist: %i", i);
            continue;
        }
        turned.push_back(performer);
        positions.push_back(performer->GetPosition(set, subset));
    }
    MoveSelection(VECTOR3(0.0f, 0.0f, 0.0f));
    std::vector<VECTOR3*> points;
    for (VECTOR3& p : positions)
        points.push_back(&p);
    rotateWidget.MoveHandle(point, handle, &points);
    for (size_t i = 0; i < turned.size(); ++i)
        turned[i]->SetPosition(positions[i], set, subset);
}

void PerformerListSingleton::BeginExpand()
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    expandWidget.SaveCorners();
    expandStartPositions = std::make_unique<std::vector<VECTOR3>>();
    for (int i = 0; i < selection.GetNumberOfMembers(); ++i)
        if (auto performer = selection.GetPerformerAt<Performer>(i))
            expandStartPositions->push_back(performer->GetPosition(set, subset));
    ShowRotation("x: 100%  y: 100%");
}

void PerformerListSingleton::DragExpandHandle(const VECTOR3& point, int corner)
{
    if (!expandStartPositions)
        return;
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance()->GetCurrentSet(&subset);
    std::vector<VECTOR3> mapped = *expandStartPositions;
    std::vector<VECTOR3*> points;
    for (VECTOR3& p : mapped)
        points.push_back(&p);
    expandWidget.MoveHandle(point, corner, &points, true);
    size_t next = 0;
    for (int i = 0; i < selection.GetNumberOfMembers() && next < mapped.size(); ++i)
        if (auto performer = selection.GetPerformerAt<Performer>(i))
            performer->SetPosition(mapped[next++], set, subset);
}

void PerformerListSingleton::EndExpand()
{
    expandStartPositions.reset();
}

// ---- Hovering ----------------------------------------------------------------------------------------------------

void PerformerListSingleton::ClearHover()
{
    hoverNames.clear();
    hoveredGroup[0] = -1;
    hoveredGroup[1] = -1;
}

void PerformerListSingleton::ProcessHoverHits(int count, const unsigned int* names)
{
    ClearHover();
    if (count <= 0 || !names)
        return;
    hoverNames.assign(names, names + count);
    if (names[0] == kPickPerformer && count >= 2) {
        const int index = static_cast<int>(names[1]);
        if (index < GetNumberOfPerformers() && performers[index])
            ToolContextSingleton::GetInstance()->SelectContext(_("Performer"), performers[index]->GetName());
        // Sweeping over performers with Shift and the button held collects them.
        if (qvt::platform::IsKeyDown(WXK_SHIFT) && wxGetMouseState().LeftIsDown() && index < GetNumberOfPerformers() &&
            performers[index] && !IsSelected(performers[index]->GetName())) {
            SelectPerformer(performers[index]->GetName(), false);
            UpdateSelectionWidgets(true, true);
        }
    } else if (names[0] == kPickGroupLine && count >= 3 &&
               qvt::GetProgramServices().GetToolMode() != TOOL_MODE_GROUP) {
        hoveredGroup[0] = static_cast<std::int16_t>(names[1]);
        hoveredGroup[1] = static_cast<std::int16_t>(names[2]);
    }
}

// ---- The label font ----------------------------------------------------------------------------------------------

void PerformerListSingleton::ChooseLabelFont(wxWindow* parent)
{
    wxFontData data;
    data.SetInitialFont(fontPerformerLabel);
    data.SetChosenFont(fontPerformerLabel);
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk())
        return;
    UndoSingleton::GetInstance()->AddAction(std::make_unique<UAPerformerLabelFont>(fontPerformerLabel));
    fontPerformerLabel = chosen;
    RefreshDrillPage();
}

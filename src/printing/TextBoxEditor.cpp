/*
 * Carries out the mouse gestures and panel commands on the text boxes and turns each completed
 * change into one undo step. The selection is a raw pointer backed by set, subset and id, and
 * HasSelection looks the box up again before the pointer is used. A change or removal is staged
 * before the box is touched, an added box after it is stored, and Push then completes the step. A
 * handle drag keeps its commit open in m_dragCommit from the selection until prv_DropDrag settles
 * it.
 */
#include "printing/TextBoxEditor.h"

#include "edits/EditCommit.h"
#include "edits/PrintPageEdits.h"
#include "foundation/WidgetExpand.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

namespace qvt::printing {

namespace {

// A press and release closer than this (page pixels, either way) is a click, which makes no box.
constexpr int kSmallestBox = 3;

// Both corners must match; a move of either one makes the drag an undo step.
bool SameCorners(const TextBoxCorners& a, const TextBoxCorners& b)
{
    return a.minCorner == b.minCorner && a.maxCorner == b.maxCorner;
}

// The box's control gets the box's font for the text typed into it.
void ApplyFont(wxTextCtrl& control, const wxFont& font)
{
    // Starts from the control's present default style, so only the font is replaced.
    wxTextAttr style = control.GetDefaultStyle();
    style.SetFont(font);
    control.SetDefaultStyle(style);
}

}  // namespace

TextBoxEditor::TextBoxEditor(Page& page) : m_page(page) {}

TextBoxEditor::~TextBoxEditor()
{
    // An open drag is settled first: a box already moved still leaves its undo step when the
    // editor goes in the middle of a drag.
    prv_DropDrag();
    if (HasSelection())
        if (wxTextCtrl* control = m_selected->GetTextCtrl())
            control->Hide();
}

// The stored pointer may no longer be good after an undo or a deletion, so the box is found again
// by set, subset and id. A missing subset or box clears the pointer and answers false; after true,
// m_selected may be used at once.
bool TextBoxEditor::HasSelection()
{
    if (!m_selected)
        return false;
    Subset* subset = Sets().IsValidSubset(m_selectedSet, m_selectedSubset)
                         ? Sets().GetSubset(m_selectedSet, m_selectedSubset)
                         : nullptr;
    DrillTextCtrlObj* found = subset ? subset->GetTextCtrl(m_selectedId) : nullptr;
    if (!found) {
        m_selected = nullptr;
        return false;
    }
    // The list may have moved the box (an undo put a copy back): the pointer follows the id.
    m_selected = found;
    return true;
}

void TextBoxEditor::prv_DropDrag()
{
    if (!m_dragCommit)
        return;
    // Taken out of the member before it is settled, so a second call finds nothing and the same
    // step cannot be pushed twice.
    std::unique_ptr<edits::EditCommit> commit = std::move(m_dragCommit);
    // A press on a handle that moved nothing is no step.
    if (HasSelection() && !SameCorners(m_selected->GetFrame(), m_dragStart))
        commit->Push();
    else
        commit->Discard();
}

void TextBoxEditor::SetCurrentSelection(DrillTextCtrlObj* box, int handle)
{
    if (HasSelection())
        if (wxTextCtrl* control = m_selected->GetTextCtrl())
            control->Hide();
    // Compares the old box with m_dragStart, so it must run before the selection fields and
    // m_dragStart are overwritten below.
    prv_DropDrag();
    m_selected = box;
    // The set and subset come from the current moment, not from the box. A box of another subset
    // must not be passed: HasSelection would search the wrong subset and drop it.
    m_selectedSet = Sets().GetCurrentSet(&m_selectedSubset);
    m_handle = handle;
    m_dragging = false;
    if (box) {
        m_selectedId = box->GetId();
        if (handle == 0) {
            if (!box->GetTextCtrl()) {
                box->CreateTextCtrl();
                box->UpdateTextCtrl();
            }
            if (wxTextCtrl* control = box->GetTextCtrl()) {
                control->SetSize(box->GetRect());
                control->Show();
                wxLogStatus("ToolPrintTxtCtrl::SetCurrentSelection SetFocus()");
                control->SetFocus();
            }
        } else {
            // Staged before the first move, so the step holds the box as the drag found it. The
            // commit stays open over all the drag events and is settled in prv_DropDrag.
            m_dragCommit = std::make_unique<edits::EditCommit>(_("Change Text Box").utf8_string());
            edits::StageTextBoxChange(*m_dragCommit, *box, m_selectedSet, m_selectedSubset);
            m_dragStart = box->GetFrame();
            m_dragging = true;
        }
    }
    m_creating = false;
}

void TextBoxEditor::FollowMoment()
{
    if (!HasSelection())
        return;
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    // Only set and subset are compared: moving between counts of the same subset keeps the
    // selection.
    if (set != m_selectedSet || subset != m_selectedSubset) {
        SetCurrentSelection(nullptr, 0);
        m_dragging = false;
    }
}

void TextBoxEditor::Forget()
{
    // What was staged belongs to the old drill: neither pushed nor undone.
    if (m_dragCommit)
        m_dragCommit->Discard();
    // Unlike SetCurrentSelection(nullptr, 0), this neither looks the box up nor hides its control,
    // as both belong to the drill that was replaced. Creation stays armed if it was.
    m_dragCommit.reset();
    m_selected = nullptr;
    m_selectedId = 0;
    m_dragging = false;
}

// ---- The drill page's mouse ---------------------------------------------------------------------------------------

void TextBoxEditor::PagePress(const wxPoint& page, const VECTOR3& field)
{
    // Letting a selection go also clears m_creating, so a press that does this returns at the next
    // check and starts no box.
    if (HasSelection()) {
        SetCurrentSelection(nullptr, 0);
        m_page.TakeFocus();
    }
    if (!m_creating)
        return;
    m_page.ShowCreationSquare(true);
    // The press is kept in both units: the pixels tell a click from a drag and size the control,
    // the field point gives the box its corners.
    m_pressPixel = page;
    m_pressPoint = field;
}

bool TextBoxEditor::IsOnBox(const VECTOR3& field)
{
    const Subset* subset = Sets().GetSubsetAt(Sets().GetCurrentSetSubsetCount());
    if (!subset)
        return false;
    for (const DrillTextCtrlObj& box : subset->GetTextCtrls()) {
        // The corners are sorted on each axis, so their order does not matter. With a = (4, 1) and
        // b = (2, 5) the point (3, 2) is inside, and a point on an edge counts as inside too.
        const VECTOR2 a = box.GetWidgetExpand().GetMinCorner();
        const VECTOR2 b = box.GetWidgetExpand().GetMaxCorner();
        if (field.x >= std::min(a.x, b.x) && field.x <= std::max(a.x, b.x) && field.y >= std::min(a.y, b.y) &&
            field.y <= std::max(a.y, b.y))
            return true;
    }
    return false;
}

void TextBoxEditor::Drag(const VECTOR3& field)
{
    if (!m_dragging || !HasSelection())
        return;
    DrillTextCtrlObj& box = *m_selected;
    if (m_handle == WIDGET_ROTATE_CENTER) {
        // The shift is the distance from the box's present centre to the mouse, so no earlier
        // mouse position is needed. A centre at (2, 3) and the mouse at (5, 1) give a shift of (3,
        // -2).
        const VECTOR2 centre = box.GetRotateCenter();
        box.GetWidgetExpand().Translate(VECTOR3(field.x - centre.x, field.y - centre.y, 0.0f));
    } else if (m_handle >= WIDGET_EXPAND_MAX && m_handle <= WIDGET_EXPAND_MIN_MAX) {
        box.GetWidgetExpand().MoveHandle(VECTOR3(field.x, field.y, 0.0f), m_handle);
    } else {
        return;
    }
    box.CenterRotateWidget();
}

void TextBoxEditor::Release(const wxPoint& page, const VECTOR3& field)
{
    m_page.ShowCreationSquare(false);
    if (m_creating) {
        m_creating = false;
        // A wxRect made from two points includes both of them, so its width is the difference plus
        // one. A drag from x = 10 to 11 is 2 wide and counts as a click; one to 12 is 3 wide and
        // passes.
        const wxRect rect(wxPoint(std::min(page.x, m_pressPixel.x), std::min(page.y, m_pressPixel.y)),
                          wxPoint(std::max(page.x, m_pressPixel.x), std::max(page.y, m_pressPixel.y)));
        if (rect.width < kSmallestBox || rect.height < kSmallestBox) {
            // A click: no box, and the next drag may still make one.
            m_creating = true;
            m_page.TakeFocus();
            return;
        }
        DrillTextCtrlObj box(true);
        if (m_page.GetDefaults()) {
            box.CopyFrom(*m_page.GetDefaults(), false);
        } else {
            // Without stored settings the box gets a 12-pixel font, and its field size is
            // converted from the same 12 pixels. It is stored as the defaults before it has a
            // rectangle or corners.
            box.SetFont(wxFont(wxSize(0, 12), wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
            box.SetFontFieldSize(m_page.PixelsToField(12.0f));
            m_page.StoreDefaults(box);
        }
        box.SetRect(rect);
        // The corners in the widget's own order (max holds the larger x and y), whichever way the drag went.
        box.SetCorners(VECTOR2(std::min(m_pressPoint.x, field.x), std::min(m_pressPoint.y, field.y)),
                       VECTOR2(std::max(m_pressPoint.x, field.x), std::max(m_pressPoint.y, field.y)));
        box.CenterRotateWidget();
        edits::EditCommit commit(_("New Text Box").utf8_string());
        // Selecting the stored box also sets m_selectedSet and m_selectedSubset, which the staging
        // call below relies on.
        DrillTextCtrlObj& stored = AddTextBox(box, false, nullptr, true);
        edits::StageTextBoxAdded(commit, stored, m_selectedSet, m_selectedSubset);
        commit.Push();
    } else if (m_dragging) {
        m_dragging = false;
        // The corners are put in order before prv_DropDrag compares them with the start of the
        // drag and pushes the step.
        if (HasSelection())
            m_selected->GetWidgetExpand().Normalize();
        prv_DropDrag();
        m_page.LayoutTextBoxes();
    }
    wxLogStatus("ToolPrintTxtCtrl::OnMouseUp SetFocus()");
    m_page.TakeFocus();
}

// ---- Adding boxes -------------------------------------------------------------------------------------------------

DrillTextCtrlObj& TextBoxEditor::AddTextBox(const DrillTextCtrlObj& box, bool withText,
                                           const SetSubsetCount* target, bool select)
{
    const SetSubsetCount moment = target ? *target : Sets().GetCurrentSetSubsetCount();
    // The moment must name an existing subset, as the answer is used without a test. The reference
    // points at the box inside that subset, so use it before an undo can replace the box.
    DrillTextCtrlObj& stored = Sets().GetSubsetAt(moment)->AddTextCtrl(box);
    if (!withText)
        stored.SetContent(wxString());
    // Only a box that is typed into needs its native control now; the others get one when they are selected.
    if (select) {
        // Made here, the control is already there when SetCurrentSelection looks for it, which
        // then only sizes, shows and focuses it.
        stored.CreateTextCtrl();
        if (wxTextCtrl* control = stored.GetTextCtrl())
            ApplyFont(*control, stored.GetFont());
        stored.UpdateTextCtrl();
        SetCurrentSelection(&stored, 0);
    }
    return stored;
}

// ---- The panel's buttons -------------------------------------------------------------------------------------------

void TextBoxEditor::Confirm()
{
    wxLogStatus("ToolPTPanel::OnButtonConfirmUserText SetFocus()");
    // The page takes the focus while the box's control is still visible; the deselection hides the
    // control afterwards.
    m_page.TakeFocus();
    if (HasSelection())
        SetCurrentSelection(nullptr, 0);
}

bool TextBoxEditor::ChangeFont(const wxFont& font)
{
    if (!HasSelection() || !font.IsOk())
        return false;
    DrillTextCtrlObj& box = *m_selected;
    edits::EditCommit commit(_("Text Box Font").utf8_string());
    edits::StageTextBoxChange(commit, box, m_selectedSet, m_selectedSubset);
    box.SetFont(font);
    box.SetFontFieldSize(m_page.PixelsToField(static_cast<float>(font.GetPixelSize().GetHeight())));
    if (wxTextCtrl* control = box.GetTextCtrl()) {
        const wxString text = control->GetValue();
        // Emptied quietly: the new font is no typing into the box.
        control->ChangeValue(wxString());
        ApplyFont(*control, font);
        control->SetFont(font);
        // Written back after the style and font are set, so the text takes the new font.
        // ChangeValue sends no text event.
        control->ChangeValue(text);
    }
    m_page.StoreDefaults(box);
    commit.Push();
    m_page.Redraw();
    return true;
}

bool TextBoxEditor::DeleteSelected()
{
    if (!HasSelection())
        return false;
    // Copied before the deselection, which overwrites the selected set and subset with the current
    // moment.
    const int set = m_selectedSet;
    const int subset = m_selectedSubset;
    const int id = m_selectedId;
    edits::EditCommit commit(_("Delete Text Box").utf8_string());
    edits::StageTextBoxRemoved(commit, *m_selected, set, subset);
    // Deselected while the box still exists, so its control can be hidden and an open drag settled
    // before the deletion.
    SetCurrentSelection(nullptr, 0);
    if (!Sets().GetSubset(set, subset)->DeleteTextCtrl(id)) {
        wxLogWarning("ToolPTPanel::OnButtonDelete: Could not delete textCtrl");
        return false;
    }
    commit.Push();
    m_page.Redraw();
    return true;
}

bool TextBoxEditor::CopySelected()
{
    if (!HasSelection())
        return false;
    m_page.StoreCopied(*m_selected, Sets().GetCurrentSetSubsetCount());
    return true;
}

DrillTextCtrlObj* TextBoxEditor::PasteNew(bool withText)
{
    if (!m_page.GetCopied())
        return nullptr;
    DrillTextCtrlObj box(true);
    box.CopyFrom(*m_page.GetCopied(), withText);
    // Settles the old selection and any open drag before this paste opens its own commit, which
    // keeps the two steps apart.
    SetCurrentSelection(nullptr, 0);
    edits::EditCommit commit(_("Paste Text Box").utf8_string());
    DrillTextCtrlObj& stored = AddTextBox(box, withText, nullptr, true);
    edits::StageTextBoxAdded(commit, stored, m_selectedSet, m_selectedSubset);
    commit.Push();
    m_page.Redraw();
    return &stored;
}

int TextBoxEditor::PasteToAllPages(bool withText)
{
    if (!m_page.GetCopied())
        return 0;
    // Box and moment are copied out first, so the loop does not depend on what the page holds
    // while boxes are added.
    const DrillTextCtrlObj copied = *m_page.GetCopied();
    const SetSubsetCount source = m_page.GetCopiedMoment();
    SetCurrentSelection(nullptr, 0);
    edits::EditCommit commit(_("Paste Text Box to All Pages").utf8_string());
    // The walk starts at set 1, subset 0 and visits as many subsets as the drill has. With 5
    // subsets, the source among them, 4 boxes are added.
    SetSubsetCount moment(1, 0, 0);
    int added = 0;
    for (int visit = 0; visit < Sets().GetTotalSubsets(); ++visit) {
        // The page the box came from is known by its set and subset: the count it was copied at does not matter.
        if (moment.GetSet() != source.GetSet() || moment.GetSubset() != source.GetSubset()) {
            DrillTextCtrlObj box(true);
            box.CopyFrom(copied, withText);
            DrillTextCtrlObj& stored = AddTextBox(box, withText, &moment, false);
            edits::StageTextBoxAdded(commit, stored, moment.GetSet(), moment.GetSubset());
            ++added;
        }
        // Outside the test above, so the source page is stepped over and the walk goes on.
        Sets().StepToNextSubset(moment);
    }
    commit.Push();
    m_page.Redraw();
    return added;
}

}  // namespace qvt::printing

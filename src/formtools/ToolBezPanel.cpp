/*
 * Shows a multi-curve tool's state in wx controls and turns clicks and spins into calls on that
 * tool. The constructor builds the rows, binds the handlers and finishes the layout, in that
 * order. From then on control runs in a loop: a handler passes the control's value to m_tool, then
 * UpdateToolDisplay reads the tool back and rewrites the controls, so what is shown is what the
 * tool settled on and not what was typed. The curve itself stays in the tool; the panel keeps
 * pointers to its controls.
 */
#include "formtools/ToolBezPanel.h"

#include "formtools/FormLocks.h"
#include "formtools/ToolFormBezier.h"
#include "tools/PanelRows.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/wupdlock.h>

namespace {

using qvt::formtools::FormLock;

}  // namespace

// prv_Build must come before prv_Bind, which walks the m_locks map that prv_Build fills.
ToolBezPanel::ToolBezPanel(wxWindow* parent, ToolFormBezier& tool) : FormToolPanel(parent, tool), m_tool(tool)
{
    prv_Build();
    prv_Bind();
    FinishBuilding();
}

void ToolBezPanel::prv_Build()
{
    using qvt::formtools::kMostDots;
    using qvt::formtools::kMostSteps;
    CreateSection0(_("Global Properties"));
    qvt::tools::PanelRows global(*this, 0);
    // The map key is also the control's id, and OnCheckLock casts that id to FormLock, so the
    // kLock ids must stay equal to the FormLock values.
    m_locks[kLockNumberOfDots] = new myLockCheck(this, kLockNumberOfDots);
    m_dots = global.Spin(_("Number of Dots:"), kNumberOfDots, 1, kMostDots, 1, m_locks[kLockNumberOfDots]);
    m_locks[kLockInterval] = new myLockCheck(this, kLockInterval);
    m_interval = global.SpinFloat(_("Interval Paces:"), kInterval, 1.0f, kMostSteps, 1.0f, m_locks[kLockInterval]);
    m_autoAdjust = global.Check(kAutoAdjust, _("Auto Adjust"));
    m_autoAdjust->SetValue(true);
    AddFormButton(global, kCreateNewForm, _("Create New Form"))->SetHighlighted(true);
    m_hint = global.CentredCaption(_("You are in Form Creation mode -\nClick in main panel\nto add points"));
    m_hint->SetFont(m_hint->GetFont().Bold());
    AddFormButton(global, kDeleteForm, _("Delete Form"));
    global.Caption(_("Flip:"));
    AddFormButton(global, kFlipHorizontal, _("Horizontal"));
    AddFormButton(global, kFlipVertical, _("Vertical"));
    global.Gap();

    prv_BuildSegmentSection();

    CreateSection2(_("Ordering"));
    qvt::tools::PanelRows ordering(*this, 2);
    AddFormButton(ordering, kReverseAll, _("Reverse All"));
    AddFormButton(ordering, kReverseLastSelection, _("Reverse Last Selection"));
    AddFormButton(ordering, kExpandToFit, _("Expand to Fit"));
    AddSlideOrder(ordering);
    ordering.Gap();
}

void ToolBezPanel::prv_BuildSegmentSection()
{
    CreateSection1(_("Segment Properties"));
    qvt::tools::PanelRows segment(*this, 1);
    m_segment = segment.Field(_("Current Segment:"), new wxComboBox(this, kSegment, _("Segment"), wxDefaultPosition,
                                                                    wxSize(66, -1), 0, nullptr, wxCB_READONLY));
    m_line = segment.Radio(kSegmentLine, _(" Line"), true);
    m_curve = segment.Radio(kSegmentCurve, _(" Curve"));
    AddFormButton(segment, kSetToAllSegments, _("Set to All Segments"));
    AddFormButton(segment, kSplitSegment, _("Split Segment"));
    AddFormButton(segment, kDeleteSegment, _("Delete Segment"));
    segment.Gap();
}

void ToolBezPanel::prv_Bind()
{
    // Both lock boxes share one handler; the event's id tells it which was clicked.
    for (const auto& [id, lock] : m_locks)
        Bind(wxEVT_CHECKBOX, &ToolBezPanel::OnCheckLock, this, id);
    Bind(wxEVT_CHECKBOX, &ToolBezPanel::OnCheckAutoAdjust, this, kAutoAdjust);
    Bind(wxEVT_SPINCTRL, &ToolBezPanel::OnSpinNumDots, this, kNumberOfDots);
    Bind(wxEVT_SPINCTRL, &ToolBezPanel::OnSpinInterval, this, kInterval);
    Bind(wxEVT_RADIOBUTTON, &ToolBezPanel::OnRadioSegmentType, this, kSegmentLine);
    Bind(wxEVT_RADIOBUTTON, &ToolBezPanel::OnRadioSegmentType, this, kSegmentCurve);
    Bind(wxEVT_COMBOBOX, &ToolBezPanel::OnComboSegment, this, kSegment);
}

bool ToolBezPanel::IsHintShown() const
{
    return m_hint->IsShown();
}

void ToolBezPanel::UpdateToolDisplay()
{
    // Holds back repainting until the function returns, by the early return as well, so the
    // relabelling and greying appear in one go.
    wxWindowUpdateLocker freeze(this);
    const bool creating = m_tool.IsCreating();
    const bool finishable = m_tool.IsFinishable();
    GetButton(kDeleteForm)->SetLabel(creating ? _("Cancel") : _("Delete Form"));
    GetButton(kCreateNewForm)->SetLabel(finishable ? _("Finish Setting Points") : _("Create New Form"));
    // Highlighted when pressing it is the next step: either the curve can be finished, or there is
    // no current form and one has to be begun.
    GetButton(kCreateNewForm)->SetHighlighted(finishable || !m_tool.GetCurrentForm());
    m_hint->Show(creating);
    const std::optional<ToolFormDots::Values> values = m_tool.GetValues();
    if (!values) {
        // Greys everything first; the delete button and the hint are then set one by one, so this
        // call has to stay ahead of them.
        EnableSections(false);
        // A curve begun can still be cancelled.
        GetButton(kDeleteForm)->Enable(creating);
        m_hint->Enable(true);
        RefitContent();
        return;
    }
    EnableSections(true);
    m_dots->SetValue(values->dots);
    m_interval->SetValue(values->interval);
    m_locks.at(kLockNumberOfDots)->SetValue(values->locks.numberOfDots);
    m_locks.at(kLockInterval)->SetValue(values->locks.interval);
    // Comes after EnableSections(true), so that the button stays grey while the form has no dot
    // selection.
    GetButton(kReverseLastSelection)->Enable(values->dotSelection);
    prv_ShowSegments();
    ResetSlideOrder();
    RefitContent();
    Refresh(false);
}

void ToolBezPanel::prv_ShowSegments()
{
    const std::optional<ToolFormBezier::Segments> segments = m_tool.GetSegments();
    if (!segments)
        return;
    // The list is given its entries before the selection is set, since the index must exist in it.
    // Indexes count from 0, as in SelectSegment.
    ShowNumbers(*m_segment, segments->count);
    m_segment->SetSelection(segments->selected);
    // A type that is neither line nor curve leaves both radio buttons as they were.
    if (segments->type == kSegmentLine || segments->type == kSegmentCurve) {
        m_line->SetValue(segments->type == kSegmentLine);
        m_curve->SetValue(segments->type == kSegmentCurve);
    }
    m_autoAdjust->SetValue(segments->autoAdjust);
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

bool ToolBezPanel::PressOwnButton(int id)
{
    // True means the press was dealt with here; false leaves the id to the caller. Create and
    // delete are taken here because the same buttons also finish or cancel a curve being built.
    switch (id) {
    case kCreateNewForm: m_tool.CreateOrFinish(); return true;
    case kDeleteForm: m_tool.DeleteOrCancel(); return true;
    case kDeleteSegment: m_tool.DeleteSegment(); return true;
    case kSplitSegment: m_tool.SplitSegment(); return true;
    case kSetToAllSegments: m_tool.SetAllSegmentsToSelectedType(); return true;
    default: return false;
    }
}

void ToolBezPanel::OnCheckLock(wxCommandEvent& event)
{
    m_tool.ClickLock(static_cast<FormLock>(event.GetId()));
    UpdateToolDisplay();
}

void ToolBezPanel::OnCheckAutoAdjust(wxCommandEvent&)
{
    m_tool.SetAutoAdjust(m_autoAdjust->GetValue());
    UpdateToolDisplay();
}

void ToolBezPanel::OnSpinNumDots(wxCommandEvent&)
{
    // The changed value goes first and the other setting second; OnSpinInterval passes the same
    // two the other way round. The redisplay then shows both as the tool holds them.
    m_tool.SetNumberOfDots(m_dots->GetValue(), m_interval->GetValue());
    UpdateToolDisplay();
}

void ToolBezPanel::OnSpinInterval(wxCommandEvent&)
{
    m_tool.SetInterval(m_interval->GetValue(), m_dots->GetValue());
    UpdateToolDisplay();
}

void ToolBezPanel::OnRadioSegmentType(wxCommandEvent& event)
{
    // The button's id is itself the segment type: 2 for a line, 3 for a curve. prv_ShowSegments
    // compares the tool's type with the same two numbers, so they can't be renumbered on their
    // own.
    m_tool.SetSegmentType(event.GetId());
    UpdateToolDisplay();
}

void ToolBezPanel::OnComboSegment(wxCommandEvent&)
{
    m_tool.SelectSegment(m_segment->GetSelection());
    UpdateToolDisplay();
}

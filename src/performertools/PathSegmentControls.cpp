/*
 * Connects a column of widgets to edits of one segment of a Bezier path. Each user action goes to
 * the handler as an edit kind, the current segment and the state of the auto-adjust box, the same
 * three values that ApplySegmentEdit takes to change a path. Show works the other way and loads
 * the widgets from a path. The current segment counts from 0 and is written both by Show and by
 * the combo box, so Show should run again after an edit that changes the number of nodes.
 */
#include "performertools/PathSegmentControls.h"

#include "foundation/Bezier.h"
#include "tools/ToolPanel.h"
#include "tools/mySkinButtons.h"
#include "tools/mySkinCheckBox.h"
#include "tools/myStaticText.h"

#include <wx/combobox.h>
#include <wx/intl.h>

#include <algorithm>

namespace qvt::performertools {

namespace {

constexpr int kSegmentBorder = 5;

}  // namespace

void ApplySegmentEdit(Bezier& path, SegmentEdit edit, int segment, bool on)
{
    switch (edit) {
    case SegmentEdit::Line:
        path.SetSegmentTypeAfter(BezierPartLine, segment);
        break;
    case SegmentEdit::Curve:
        path.SetSegmentTypeAfter(BezierPartCurve, segment);
        break;
    case SegmentEdit::AllSegments:
        // The type of the given segment is read first and then spread over the whole path, so that
        // segment serves as the model.
        path.SetAllSegmentTypes(path.GetSegmentType(segment));
        break;
    case SegmentEdit::Split:
        path.SplitSegment(segment);
        break;
    case SegmentEdit::Delete:
        // Segment i runs from node i to node i + 1, and deleting it takes away its end node: for
        // segment 2, node 3 goes.
        path.RemoveNode(segment + 1);
        break;
    case SegmentEdit::AutoAdjust:
        path.SetAutoAdjust(on);
        break;
    case SegmentEdit::Select:
        path.SetSelectedSegment(segment);
        break;
    }
}

PathSegmentControls::PathSegmentControls(ToolPanel& panel, wxSizer& section, wxSizer& autoAdjustSizer,
                                         Handler handler)
    : m_handler(std::move(handler))
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new myStaticText(&panel, wxID_ANY, _("Current Segment:")), 0, wxALL, kSegmentBorder);
    m_combo = new wxComboBox(&panel, kComboId, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0, nullptr,
                             wxCB_READONLY, wxDefaultValidator, "comboBox");
    column->Add(m_combo, 0, wxALL, kSegmentBorder);
    m_line = new mySkinRadioButton(&panel, kLineId, _(" Line"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_curve = new mySkinRadioButton(&panel, kCurveId, _(" Curve"));
    column->Add(m_line, 0, wxALL, kSegmentBorder);
    column->Add(m_curve, 0, wxALL, kSegmentBorder);
    m_autoAdjust = new mySkinCheckBox(&panel, kAutoAdjustId, _("Auto Adjust"));
    // Passing the same sizer for both parameters puts the box inside the column, between the radio
    // buttons and the push buttons; a different sizer receives it directly.
    if (&autoAdjustSizer == &section)
        column->Add(m_autoAdjust, 0, wxALIGN_CENTRE_HORIZONTAL);
    else
        autoAdjustSizer.Add(m_autoAdjust, 0, wxALIGN_CENTRE_HORIZONTAL);
    m_allSegments = new myPropertiesButton(&panel, kAllSegmentsId, _("Set to All Segments"));
    m_split = new myPropertiesButton(&panel, kSplitId, _("Split Segment"));
    m_delete = new myPropertiesButton(&panel, kDeleteId, _("Delete Segment"));
    for (qvt::platform::SkinButton* button : {m_allSegments, m_split, m_delete})
        column->Add(button, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, kSegmentBorder);
    section.Add(column, 0, wxEXPAND);

    // The segment and the box are read when the event fires, not when it is bound. The lambdas
    // keep the this pointer, so this object must stay at its address for as long as the controls
    // can send events.
    auto send = [this](SegmentEdit edit) { m_handler(edit, m_currentSegment, m_autoAdjust->GetValue()); };
    m_line->GetControl()->Bind(wxEVT_RADIOBUTTON, [send](wxCommandEvent&) { send(SegmentEdit::Line); });
    m_curve->GetControl()->Bind(wxEVT_RADIOBUTTON, [send](wxCommandEvent&) { send(SegmentEdit::Curve); });
    m_autoAdjust->GetControl()->Bind(wxEVT_CHECKBOX, [send](wxCommandEvent&) { send(SegmentEdit::AutoAdjust); });
    m_allSegments->Bind(wxEVT_BUTTON, [send](wxCommandEvent&) { send(SegmentEdit::AllSegments); });
    m_split->Bind(wxEVT_BUTTON, [send](wxCommandEvent&) { send(SegmentEdit::Split); });
    m_delete->Bind(wxEVT_BUTTON, [send](wxCommandEvent&) { send(SegmentEdit::Delete); });
    m_combo->Bind(wxEVT_COMBOBOX, [this, send](wxCommandEvent&) {
        // The selection is -1 when no item is chosen, which becomes segment 0. The member is
        // updated before sending, because send passes it on as the segment to select.
        m_currentSegment = std::max(0, m_combo->GetSelection());
        send(SegmentEdit::Select);
    });
}

qvt::platform::SkinButton* PathSegmentControls::GetButton(int id) const
{
    switch (id) {
    case kAllSegmentsId:
        return m_allSegments;
    case kSplitId:
        return m_split;
    case kDeleteId:
        return m_delete;
    default:
        return nullptr;
    }
}

void PathSegmentControls::Show(const Bezier* path)
{
    // Without a path the widgets and the current segment keep what they showed last.
    if (!path)
        return;
    m_combo->Clear();
    // A path of n nodes has n - 1 segments, labelled from 1: four nodes give "1", "2" and "3",
    // where item 0 stands for segment 0.
    for (int i = 1; i < path->GetNodeCount(); ++i)
        m_combo->Append(wxString::Format("%d", i));
    m_currentSegment = path->GetSelectedSegment();
    // A selected segment outside the list leaves the combo box without a selection, yet the number
    // is still kept and passed on with later edits.
    if (m_currentSegment >= 0 && m_currentSegment < static_cast<int>(m_combo->GetCount()))
        m_combo->SetSelection(m_currentSegment);
    ShowSegmentType(*path);
    m_autoAdjust->SetValue(path->GetAutoAdjust());
}

void PathSegmentControls::ShowSegmentType(const Bezier& path)
{
    // A type that is neither curve nor line leaves both radio buttons as they were.
    const int type = path.GetSegmentType(m_currentSegment);
    if (type == BezierPartCurve) {
        m_curve->SetValue(true);
        m_line->SetValue(false);
    } else if (type == BezierPartLine) {
        m_line->SetValue(true);
        m_curve->SetValue(false);
    }
}

}  // namespace qvt::performertools

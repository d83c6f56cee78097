#pragma once
// The segment controls that the paths and follow-the-leader panels share: the current segment (a combo listing
// the segments from 1 while the selection is the 0-based index), " Line" and " Curve" for its type, "Auto
// Adjust", and "Set to All Segments", "Split Segment" and "Delete Segment". They show a curve and hand each
// change to their owner, which makes it (with its undo step or its re-application) through ApplySegmentEdit.

#include <functional>

class Bezier;
class ToolPanel;
class mySkinCheckBox;
class mySkinRadioButton;
class wxComboBox;
class wxSizer;
namespace qvt::platform {
class SkinButton;
}

namespace qvt::performertools {

enum class SegmentEdit { Line, Curve, AllSegments, Split, Delete, AutoAdjust, Select };

// The curve's change for one edit of segment; on is the Auto Adjust box's state. Delete removes the node that
// ends the segment (a curve keeps at least two nodes); Select only makes the segment the curve's selected one.
void ApplySegmentEdit(Bezier& path, SegmentEdit edit, int segment, bool on);

class PathSegmentControls {
public:
    static constexpr int kComboId = 526;
    static constexpr int kLineId = 2;
    static constexpr int kCurveId = 3;
    static constexpr int kAutoAdjustId = 543;
    static constexpr int kAllSegmentsId = 1070;
    static constexpr int kSplitId = 3005;
    static constexpr int kDeleteId = 542;

    using Handler = std::function<void(SegmentEdit edit, int segment, bool on)>;

    // The controls in a column of the section; the Auto Adjust box goes into autoAdjustSizer (the section's own
    // when it is the same sizer). Each change goes to the handler, after the current segment follows the combo.
    PathSegmentControls(ToolPanel& panel, wxSizer& section, wxSizer& autoAdjustSizer, Handler handler);

    // The curve's segments, its selected segment and that segment's type, and its Auto Adjust flag; without a
    // curve the controls keep what they show.
    void Show(const Bezier* path);
    // The radios from the current segment's type: 3 curve, 2 line, anything else leaves both.
    void ShowSegmentType(const Bezier& path);
    int GetCurrentSegment() const { return m_currentSegment; }

    wxComboBox* GetCombo() const { return m_combo; }
    mySkinRadioButton* GetLine() const { return m_line; }
    mySkinRadioButton* GetCurve() const { return m_curve; }
    mySkinCheckBox* GetAutoAdjust() const { return m_autoAdjust; }
    qvt::platform::SkinButton* GetButton(int id) const;

private:
    Handler m_handler;
    int m_currentSegment = 0;
    wxComboBox* m_combo = nullptr;
    mySkinRadioButton* m_line = nullptr;
    mySkinRadioButton* m_curve = nullptr;
    mySkinCheckBox* m_autoAdjust = nullptr;
    qvt::platform::SkinButton* m_allSegments = nullptr;
    qvt::platform::SkinButton* m_split = nullptr;
    qvt::platform::SkinButton* m_delete = nullptr;
};

}  // namespace qvt::performertools

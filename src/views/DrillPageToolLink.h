#pragma once
// What the drill page asks of the tools: switching tools and handing a press over to the performer-label tool
// (821), the print text-box tool (840) or the print-arrow tool (841). The tool framework installs its link when
// those tools exist; the defaults stand for a program without them: no tool can be opened, so a press on a label,
// an arrow node or a text box is not handed over.

#include "foundation/ToolIds.h"
#include "foundation/Vector.h"

#include <wx/gdicmn.h>

#include <memory>

class Bezier;
class DrillTextCtrlObj;
class Performer;

class DrillPageToolLink {
public:
    virtual ~DrillPageToolLink() = default;

    virtual int GetCurrentToolId() const { return 0; }
    // Opens the tool; true when it is open afterwards (also when it already was).
    virtual bool SetTool(int /*id*/) { return false; }
    virtual void UpdateToolDisplay() {}
    // The open tool's drag: a move and the release, in field units.
    virtual void OnMouseMotion(const VECTOR3& /*field*/) {}
    virtual void OnLeftMouseUp(const VECTOR3& /*field*/) {}

    // ---- 821, the performer-label tool ---------------------------------------------------------------------------
    virtual bool LabelToolHasPerformer() const { return false; }
    virtual void SetLabelPerformer(const std::shared_ptr<Performer>& /*performer*/, int /*index*/) {}

    // ---- 840, the print text-box tool; 841, the print-arrow tool -------------------------------------------------
    // A new box or arrow is being placed, or a box, a handle or a node is being dragged.
    virtual bool IsAdding(int /*tool*/) const { return false; }
    virtual bool IsDragging(int /*tool*/) const { return false; }
    virtual bool TextToolHasSelection() { return false; }
    // Selects a box (or none) with the grabbed handle (0 the body; 903-908 the handles).
    virtual void TextToolSetSelection(DrillTextCtrlObj* /*box*/, int /*handle*/) {}
    virtual void TextToolLeftMouseDown(const wxPoint& /*page*/, const VECTOR3& /*field*/) {}
    virtual void TextToolMouseUp(const wxPoint& /*page*/, const VECTOR3& /*field*/) {}
    virtual void ArrowToolLeftMouseDown(const wxPoint& /*page*/, const VECTOR3& /*field*/) {}
    virtual void ArrowToolSelectArrow(const std::shared_ptr<Bezier>& /*arrow*/, int /*node*/) {}
    virtual void ArrowToolMouseUp(const wxPoint& /*page*/, const VECTOR3& /*field*/) {}
};

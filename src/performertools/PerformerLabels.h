#pragma once
// The performer-label tool's edits without a window: where the labels of the selected performers sit at the
// current set and subset (an angle, a longer or shorter leader, a drag on the drill page), their placement by the
// forms they stand on (a side and an alternation), and the copy of one placement into every set and subset. Each
// edit is one step of the history, so the drill counts as changed; an edit that moved no label records nothing.
//
// A label is placed by a direction (a unit vector) and a length in hundredths of a field unit: it sits at the
// performer's position minus direction x length / 100. An angle of t degrees stands for (0, 1) turned
// counter-clockwise by t, that is (-sin t, cos t): 0 puts the label in front of the performer (below its dot on
// the drill page), 90 to its right (+x), 180 behind it, 270 to its left. A label that nothing has placed yet is
// drawn 40 below its dot (Performer::GetShownLabel); the edits start from there, so that no label jumps away
// from where the user sees it.

#include "edits/EditCommit.h"
#include "foundation/Vector.h"

#include <memory>
#include <vector>

class Form;
class Performer;
class PerformerGroup;
class wxWindow;

namespace qvt::performertools {

// The font dialog, starting from the performers' label font: OK takes the chosen font as one step, cancel
// changes nothing. True when the font changed.
bool ChooseLabelFont(wxWindow* parent);

// (0, 1) turned counter-clockwise by the angle.
VECTOR2 LabelDirectionAt(double degrees);

// The selected performers, in selection order; empty without a selection.
std::vector<std::shared_ptr<Performer>> SelectedPerformers();

class LabelPlacement {
public:
    // What "+" and "-" add to the length, in field units (a foot and a half).
    static constexpr float kLengthStep = 0.15f;

    // The selected labels point at the angle and keep their lengths. With extend, the change joins the step of
    // the last angle while that step is the newest (a spin control turned on and on).
    bool ApplyAngle(double degrees, bool extend = false);
    // Lengthens (shortens) the selected labels by delta field units; no length goes below 0.
    static bool ChangeLength(float delta);
    // Each selected performer's placement at the current subset goes to every set and subset of its drill.
    static bool UpdateAllSets();

    // Placement by forms. The side and alternation are the panel's own: each new placement starts with side 1
    // and no alternation and is never read back from the forms.
    bool IsSide1() const { return m_side1; }
    bool IsAlternate() const { return m_alternate; }
    // The forms the selected performers stand on take the side and re-aim those performers' labels.
    bool FollowForm();
    // Sets the side (also without a selection), then follows the forms.
    bool ChooseSide(bool side1);
    // Turns the alternation over (also without a selection); the forms take it and re-aim the selected labels.
    bool ToggleAlternate();

    // The forms of the current subset that hold members of the group, each once, in the order of its first
    // member; a form met again logs a warning.
    static std::vector<std::shared_ptr<Form>> FindAttachedForms(const PerformerGroup& group);

private:
    // Applies change to the selection's forms (through the form's flags) and re-aims the labels.
    template <class Change>
    bool prv_PlaceByForms(Change change);

    bool m_side1 = true;
    bool m_alternate = false;
    std::unique_ptr<edits::EditCommit> m_angleCommit;
};

// A label dragged on the drill page. The grabbed label follows the pointer; when its performer is selected, the
// labels of the whole selection move with it in parallel, else its label moves alone. The drag is one step of
// the history, pushed on release (nothing when no label moved).
class LabelDrag {
public:
    LabelDrag() = default;
    // A drag cut short (the tool closes under it) keeps what it moved.
    ~LabelDrag() { Release(); }
    LabelDrag(const LabelDrag&) = delete;
    LabelDrag& operator=(const LabelDrag&) = delete;

    // Takes the label of the performer, grabbed at the field point.
    void Grab(const std::shared_ptr<Performer>& performer, const VECTOR3& at);
    // One step to the field point (z ignored); nothing unless a label is grabbed.
    void Step(const VECTOR3& to);
    // Lets the label go; true when the drag moved a label (its step is pushed).
    bool Release();
    // Lets go of everything without a step: the drill under the drag was replaced.
    void Forget();
    const std::shared_ptr<Performer>& GetGrabbed() const { return m_grabbed; }

private:
    std::shared_ptr<Performer> m_grabbed;
    std::vector<std::shared_ptr<Performer>> m_moved;
    std::unique_ptr<edits::EditCommit> m_commit;
    VECTOR3 m_last;
    bool m_changed = false;
};

}  // namespace qvt::performertools

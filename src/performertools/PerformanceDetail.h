#pragma once
// The performance-detail tool without windows: the count events it gives the selected performers (body angles
// and facing type, marching style, instrument poses and equipment moves, lower-body animations, equipment, drum
// set or flag, uniform), spread over the tools' From/Until range in selection order (EventSpread.h), each edit one
// undo step that gives back what the new events replaced; the step timing and holds of the current subset; the
// turn of the upper bodies by the rotate handle; and what the panel shows for the first selected performer.
//
// The lists the panel offers hold values (ids and names), never pointers into the figures' or the equipment's
// lists, which may be rebuilt while the panel is open.

#include "performertools/EventSpread.h"

#include "edits/EditCommit.h"

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

class CountEvent;
class Performer;

namespace qvt::performertools {

// A row of the panel's action lists: an instrument pose (1710 attention, 1711 playing, 1712 pop) or a named
// animation (1713) of the equipment carried (upper body) or of the legs (lower body).
struct PerformanceAction {
    int id = 0;
    wxString name;      // the animation handed to the event; empty for the three poses
    float fadeIn = 0.5f;
    bool propagate = true;
    wxString text;      // as the list shows it
};

// An equipment record as the equipment choice offers it.
struct EquipmentChoice {
    int id = 0;
    wxString text;
};

class PerformanceDetail {
public:
    // ---- The tools' range ---------------------------------------------------------------------------------------
    // Both ends on the current moment, unsnapped and unlocked: every selected performer's event lands there
    // until the user widens the range on the timeline. The timeline is told.
    static void CollapseRange();

    // ---- Edits: each one undo step, none when nothing was selected or changed ---------------------------------
    // The number of performers that got an event; 0 and nothing recorded without a selection.
    static int ApplyUpperBodyAngle(float degrees, int facingType);
    static int ApplyLowerBodyAngle(float degrees);
    // Every selected performer at its spread count, without a delay.
    static int ApplyMarchingStyle(int style);
    // These four reach only the performers of the first selected performer's figure; the others keep their place
    // in the spread.
    static int ApplyUpperAction(const PerformanceAction& action);
    static int ApplyEquipment(int equipmentId);
    // A drum set for the drum-line figure ("James"), a flag for the guard's.
    static int ApplyEquipmentTexture(const wxString& name);
    enum class UniformResult { Applied, NoSelection, NotFound };
    // The uniform is looked up (and loaded) among the figure's; NotFound records nothing.
    static UniformResult ApplyUniform(const wxString& name);
    static int ApplyLowerAction(const PerformanceAction& action);

    // The step multiplier of the selection's motion in the current subset; false without a selection.
    static bool ApplyStepTiming(float multiplier);
    // The hold that starts (ends) the current subset for each selected performer; the other hold shrinks so that
    // at least one count of movement is left. False without a selection.
    static bool SetStepoffCount(int counts);
    static bool SetEndingHoldLength(int counts);

    // ---- What the panel shows for a performer at (set, count) -------------------------------------------------
    // The angles of the nearest count entry at or before the count; 0 when that entry holds none of the kind.
    static float UpperAngleAt(const Performer& performer, int set, int count);
    static float LowerAngleAt(const Performer& performer, int set, int count);
    // The facing type of that entry's upper-body event, else the one in force when the set begins.
    static int FacingTypeAt(const Performer& performer, int set, int count);
    // The marching style in force when the set begins.
    static int MarchingStyleAt(const Performer& performer, int set);
    // The step-timing choice for a multiplier: 1021..1025 for 0.5, 0.75, 1, 1.5 and 2, 1026 for any other.
    static int StepTimingChoice(float multiplier);
    static float StepTimingMultiplier(int choice);

    // ---- The lists, for the performer's figure ---------------------------------------------------------------
    static std::vector<PerformanceAction> UpperActions(const Performer& performer);
    // "None" first, the others by name.
    static std::vector<PerformanceAction> LowerActions(const Performer& performer);
    static std::vector<EquipmentChoice> EquipmentChoices(const Performer& performer);
    static std::vector<wxString> UniformNames(const Performer& performer);
    // The drum sets for the drum-line figure, the flags for the guard's; isDrum tells which.
    static std::vector<wxString> EquipmentTextureNames(const Performer& performer, bool& isDrum);
    // What the performer wears and carries now.
    static wxString CurrentEquipmentName(const Performer& performer);
    static wxString CurrentUniform(const Performer& performer);
    static wxString CurrentEquipmentTexture(const Performer& performer);
};

// A drag of the rotate handle: every move turns the upper bodies of the whole selection (every figure, facing
// type "Directional") at their spread counts. The first move records one undo step that gives back what the
// drag replaced; the later moves write over it, so a drag cut short (the tool closed under it) still leaves its
// one step.
class UpperBodyTurn {
public:
    UpperBodyTurn();
    // Writes the angle; false without a selection.
    bool Turn(float degrees);
    // The drag ends: the next move starts a new step.
    void End();
    // The drill under the drag went away: its step stays with the old drill's history.
    void Forget() { End(); }
    bool IsTurning() const { return m_turning; }

private:
    edits::EditCommit m_commit;
    bool m_turning = false;
};

}  // namespace qvt::performertools

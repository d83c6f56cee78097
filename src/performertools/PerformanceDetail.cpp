/*
 * Turns each choice of the panel into count events or path changes for the selected performers,
 * and reads back what the panel shows. An event edit builds one model event; RecordEvent has
 * SpreadEvent clone it for the members at the moments the tools' range gives them, then pushes one
 * undo step and refreshes the timeline. Path edits go through EditSubsetPaths, which does the same
 * for the current subset's paths. Both stage before they write, because the commit has to hold the
 * old state. The reading functions take their values from a performer's set data, its current
 * state or the lists of its figure.
 */
#include "performertools/PerformanceDetail.h"

#include "edits/CountEventEdits.h"
#include "edits/PathEdits.h"
#include "field/EquipmentTexture.h"
#include "field/Gui.h"
#include "figures/DrumSet.h"
#include "figures/Flag.h"
#include "figures/DrumSetSingleton.h"
#include "figures/FlagSingleton.h"
#include "figures/ModelGroup.h"
#include "groups/PerformerGroup.h"
#include "motion/MotionControl.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "performertools/ToolRangeTarget.h"
#include "setdata/CEAngleLowerBody.h"
#include "setdata/CEAngleUpperBody.h"
#include "setdata/CEAnimation.h"
#include "setdata/CEEquipmentChange.h"
#include "setdata/CEEquipmentTexture.h"
#include "setdata/CEInstrumentPose.h"
#include "setdata/CEMarchingTechnique.h"
#include "setdata/CEUniformChange.h"
#include "setdata/CountControl.h"
#include "setdata/CountEventState.h"
#include "setdata/PerformerSetData.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/intl.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace qvt::performertools {

namespace {

DrillSetListSingleton& DetailSets()
{
    return *DrillSetListSingleton::GetInstance();
}

// An empty selection counts as none, so a caller tests one pointer and can then rely on at least
// one member.
PerformerGroup* SelectionToSpread()
{
    PerformerGroup* selection = PerformerListSingleton::GetInstance()->GetSelection(false);
    return selection && !selection->IsEmpty() ? selection : nullptr;
}

// This performer's model decides the drum-or-flag choice and the figure a uniform is looked up in.
// Null without a selection.
std::shared_ptr<Performer> FirstSelected()
{
    const PerformerGroup* selection = SelectionToSpread();
    return selection ? selection->GetPerformerAt<Performer>(0) : nullptr;
}

ModelGroup* FigureOf(const Performer& performer)
{
    return Gui::GetInstance()->GetModelGroup(performer.GetModel());
}

// The defaults, a kept delay and no limit to one figure, serve the body angles and the lower-body
// action; the other edits each change one of the two fields.
struct SpreadRule {
    bool withDelay = true;   // the fraction of a count left over becomes the event's delay
    bool sameFigure = false; // only the performers of the first selected performer's figure
};

// Writes a copy of the event for each selected performer at its moment of the spread over the tools' range; with
// a commit, what each copy replaces is staged first. The number of performers written.
int SpreadEvent(const CountEvent& event, SpreadRule rule, edits::EditCommit* commit)
{
    const PerformerGroup* selection = SelectionToSpread();
    if (!selection)
        return 0;
    // A reference to the shared range, so the spread follows whatever CollapseRange or the
    // timeline last put there.
    const TimeRange& range = ToolRange();
    const EventSpread spread(range.GetStart(), range.GetEnd(), selection->GetNumberOfMembers());
    const std::shared_ptr<Performer> first = selection->GetPerformerAt<Performer>(0);
    const wxString figure = first ? first->GetModel() : wxString();
    int written = 0;
    for (int i = 0; i < selection->GetNumberOfMembers(); ++i) {
        // Worked out for every member, so that one left out keeps its place in the spread.
        const EventTime time = spread.GetEventTime(i);
        const std::shared_ptr<Performer> performer = selection->GetPerformerAt<Performer>(i);
        // The set data is looked up at the member's own moment, since the range may cross sets. A
        // performer without data there has nowhere to keep the event, so it is skipped and not
        // counted.
        if (!performer || (rule.sameFigure && performer->GetModel() != figure) || !performer->GetSetData(time.set))
            continue;
        // Each member needs its own copy: the delay differs from one to the next, and the write
        // below takes the copy over. The model event stays unchanged.
        CountEvent::Ptr copy = event.Clone();
        copy->SetDelay(rule.withDelay ? time.delay : 0.0f);
        // Has to come before the write, which replaces the event of this type at that count. The
        // later moves of a drag pass no commit, because their first move already staged the old
        // events.
        if (commit)
            edits::StageEventAtCount(*commit, time.set, time.count, *performer, event.GetType());
        edits::WriteEventAtCount(*performer, time.set, time.count, std::move(copy));
        ++written;
    }
    return written;
}

// One edit of the panel: the spread as one undo step.
int RecordEvent(const wxString& label, const CountEvent& event, SpreadRule rule = SpreadRule())
{
    edits::EditCommit commit(label.ToStdString());
    const int written = SpreadEvent(event, rule, &commit);
    commit.Push();
    // The timeline is refreshed only when at least one performer got an event.
    if (written > 0)
        DetailSets().UpdateTimeline();
    return written;
}

// Stages the selection's paths of the current subset, changes them member by member and pushes one step.
bool EditSubsetPaths(const wxString& label, const std::function<void(Performer&, int set, int subset)>& change)
{
    PerformerGroup* selection = SelectionToSpread();
    if (!selection)
        return false;
    int subset = 0;
    // The subset comes back through the pointer. Both values are read once, so that the staging,
    // the changes and the reset of the moment below speak of the same place.
    const int set = DetailSets().GetCurrentSet(&subset);
    edits::EditCommit commit(label.ToStdString());
    // The paths of the whole selection are staged before the first one changes, so a single undo
    // restores all of them together.
    edits::StageGroupPaths(commit, set, subset, *selection);
    for (int i = 0; i < selection->GetNumberOfMembers(); ++i)
        if (const std::shared_ptr<Performer> performer = selection->GetPerformerAt<Performer>(i))
            change(*performer, set, subset);
    commit.Push();
    // The performers stand where the changed paths put them at the moment.
    DetailSets().SetCurrentSetAndCount(set, DetailSets().GetCurrentCount());
    return true;
}

// Null when the performer has no data for the set, which the two angle readers turn into 0.
const CountControl* EventsIn(const Performer& performer, int set)
{
    const PerformerSetData* data = performer.GetSetData(set);
    return data ? data->GetMotionControl()->GetCountControl() : nullptr;
}

}  // namespace

// ---- The tools' range ---------------------------------------------------------------------------------------------

void PerformanceDetail::CollapseRange()
{
    // Snapping goes off before the ends are given, so that they are set to the exact count and not
    // under the snapping rule. UpdateToolRange comes last, when both ends and the lock are in
    // place, so that the timeline isn't told of a half-changed range.
    TimeRange& range = ToolRange();
    const SetSubsetCount now = DetailSets().GetCurrentSetSubsetCount();
    range.SetSnapToSets(false);
    range.SetStart(now);
    range.SetEnd(now);
    range.SetLocked(false);
    UpdateToolRange();
}

// ---- Edits ----------------------------------------------------------------------------------------------------

int PerformanceDetail::ApplyUpperBodyAngle(float degrees, int facingType)
{
    // The event is a temporary that lives until RecordEvent returns, which is enough because the
    // performers receive clones.
    return RecordEvent(_("Upper Body Facing"), CEAngleUpperBody(degrees, facingType));
}

int PerformanceDetail::ApplyLowerBodyAngle(float degrees)
{
    return RecordEvent(_("Lower Body Facing"), CEAngleLowerBody(degrees));
}

int PerformanceDetail::ApplyMarchingStyle(int style)
{
    SpreadRule rule;
    // A style starts on the count itself: a member due halfway through count 4 gets it at count 4
    // with a delay of 0.
    rule.withDelay = false;
    return RecordEvent(_("Marching Style"), CEMarchingTechnique(style), rule);
}

int PerformanceDetail::ApplyUpperAction(const PerformanceAction& action)
{
    SpreadRule rule;
    // The actions come from a list made for one figure (poses for one model, equipment moves for
    // another), so members of other figures are left out.
    rule.sameFigure = true;
    return RecordEvent(_("Upper Body Action"), CEInstrumentPose(action.id, 0.0f, action.name, action.propagate),
                       rule);
}

int PerformanceDetail::ApplyLowerAction(const PerformanceAction& action)
{
    // The default rule applies, so unlike an upper-body action this one goes by name to every
    // figure in the selection.
    return RecordEvent(_("Lower Body Action"), CEAnimation(0.0f, action.name, action.fadeIn, action.propagate));
}

// Takes an id from EquipmentChoices. Those records are listed per model, hence the limit to the
// first performer's figure.
int PerformanceDetail::ApplyEquipment(int equipmentId)
{
    SpreadRule rule;
    rule.sameFigure = true;
    return RecordEvent(_("Change Equipment"), CEEquipmentChange(equipmentId), rule);
}

int PerformanceDetail::ApplyEquipmentTexture(const wxString& name)
{
    // The first performer is needed before the event can be built, because its model decides the
    // kind.
    const std::shared_ptr<Performer> first = FirstSelected();
    if (!first)
        return 0;
    SpreadRule rule;
    rule.sameFigure = true;
    // The kind goes into the event and also picks the undo label, so the two agree.
    const int kind = first->GetModel() == "James" ? EQ_TYPE_DRUMSET : EQ_TYPE_FLAG;
    return RecordEvent(kind == EQ_TYPE_DRUMSET ? _("Change Drum") : _("Change Flag"), CEEquipmentTexture(name, kind),
                       rule);
}

PerformanceDetail::UniformResult PerformanceDetail::ApplyUniform(const wxString& name)
{
    const std::shared_ptr<Performer> first = FirstSelected();
    if (!first)
        return UniformResult::NoSelection;
    wxString uniform = name;
    // The lookup comes before any staging, so an unknown name leaves the performers and the undo
    // history as they were. When it succeeds, the event carries the name the figure itself uses.
    // Without a figure the given name is used as it is.
    if (ModelGroup* figure = FigureOf(*first)) {
        const Uniform* found = figure->GetUniformByName(name);
        if (!found)
            return UniformResult::NotFound;
        uniform = found->GetName();
    }
    SpreadRule rule;
    rule.sameFigure = true;
    RecordEvent(_("Change Uniform"), CEUniformChange(uniform), rule);
    // Applied says that the name was accepted; the number of performers written is not passed on.
    return UniformResult::Applied;
}

bool PerformanceDetail::ApplyStepTiming(float multiplier)
{
    // The multiplier is captured by value; set and subset are supplied by EditSubsetPaths, so only
    // the current subset's motion changes.
    return EditSubsetPaths(_("Step Timing"), [multiplier](Performer& performer, int set, int subset) {
        performer.SetStepMultiplier(set, subset, multiplier);
    });
}

bool PerformanceDetail::SetStepoffCount(int counts)
{
    return EditSubsetPaths(_("Stepoff Count"), [counts](Performer& performer, int set, int subset) {
        const int length = DetailSets().GetCountsForSubset(set, subset);
        // Keeps one count of movement between the holds. With a length of 16, an ending hold of 4
        // and counts 14, 16 - (4 + 14) is -2, so the ending hold becomes 16 - 14 - 1 = 1. With
        // counts 10 two counts remain and the ending hold stays 4. At counts 15 it shrinks to 0.
        if (length - (performer.GetSubholdEnd(set, subset) + counts) < 1)
            performer.SetSubholdEnd(set, subset, length - counts - 1);
        // Set after the other hold has shrunk, so the two don't add up to more than the subset
        // between the calls.
        performer.SetSubholdStart(set, subset, counts);
    });
}

bool PerformanceDetail::SetEndingHoldLength(int counts)
{
    return EditSubsetPaths(_("Ending Hold Length"), [counts](Performer& performer, int set, int subset) {
        const int length = DetailSets().GetCountsForSubset(set, subset);
        // The mirror of SetStepoffCount: here the starting hold gives way. With a length of 8, a
        // starting hold of 2 and counts 6, 8 - (2 + 6) is 0, so the starting hold becomes 8 - 6 -
        // 1 = 1.
        if (length - (performer.GetSubholdStart(set, subset) + counts) < 1)
            performer.SetSubholdStart(set, subset, length - counts - 1);
        performer.SetSubholdEnd(set, subset, counts);
    });
}

// ---- What the panel shows ---------------------------------------------------------------------------------------

float PerformanceDetail::UpperAngleAt(const Performer& performer, int set, int count)
{
    // 0 also stands for a performer without data in the set, so a caller can't tell that case from
    // an angle of 0.
    const CountControl* events = EventsIn(performer, set);
    return events ? events->GetUpperBodyAngle(static_cast<short>(count)) : 0.0f;
}

float PerformanceDetail::LowerAngleAt(const Performer& performer, int set, int count)
{
    const CountControl* events = EventsIn(performer, set);
    return events ? events->GetLowerBodyAngle(static_cast<short>(count)) : 0.0f;
}

int PerformanceDetail::FacingTypeAt(const Performer& performer, int set, int count)
{
    const PerformerSetData* data = performer.GetSetData(set);
    if (!data)
        return FACING_NONE;
    const CountEvent* event =
        data->GetMotionControl()->GetCountControl()->GetEvent(static_cast<short>(count), CE_TYPE_ANGLE_UPPER_BODY);
    // The cast gives null for a missing event too, so one test covers both cases and the answer
    // falls through to the set's start state.
    if (const auto* upper = dynamic_cast<const CEAngleUpperBody*>(event))
        return upper->GetFacingType();
    return data->GetStartState().GetAngleUpperBody()->GetFacingType();
}

int PerformanceDetail::MarchingStyleAt(const Performer& performer, int set)
{
    const PerformerSetData* data = performer.GetSetData(set);
    // Only the start state is read, so a style event later in the set doesn't show here. Without
    // data the answer is the straight-leg style.
    return data ? data->GetStartState().GetMarchingTechnique()->GetStyle() : MARCH_STRAIGHT_LEG;
}

namespace {

// Choice ids run in step with kStepMultipliers: id 1021 is index 0 and 1025 is index 4. Adding or
// reordering a multiplier means moving the ids, the literal 5 in both functions below and
// kOtherStepTiming with it.
constexpr int kFirstStepTiming = 1021;
constexpr int kOtherStepTiming = 1026;
constexpr float kStepMultipliers[] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};

}  // namespace

int PerformanceDetail::StepTimingChoice(float multiplier)
{
    for (int i = 0; i < 5; ++i)
        if (multiplier == kStepMultipliers[i])
            return kFirstStepTiming + i;
    return kOtherStepTiming;
}

float PerformanceDetail::StepTimingMultiplier(int choice)
{
    // The inverse of StepTimingChoice: 1023 gives index 2 and so 1.0. 1026 gives index 5, outside
    // the table, and the answer 0 tells the caller that the choice names no multiplier.
    const int index = choice - kFirstStepTiming;
    return index >= 0 && index < 5 ? kStepMultipliers[index] : 0.0f;
}

// ---- The lists ------------------------------------------------------------------------------------------------

std::vector<PerformanceAction> PerformanceDetail::UpperActions(const Performer& performer)
{
    std::vector<PerformanceAction> actions;
    if (performer.GetModel() == "James") {
        const std::pair<int, const char*> poses[] = {
            {POSE_ATTENTION, "Attention"}, {POSE_PLAYING, "Playing"}, {POSE_POP, "Pop"}};
        for (const auto& [id, text] : poses) {
            // Only the id and the text are filled in; the id alone says which pose, and fade-in
            // and propagation keep their defaults.
            PerformanceAction action;
            action.id = id;
            action.text = wxGetTranslation(text);
            actions.push_back(action);
        }
    } else if (performer.GetModel() == "Sally") {
        ModelGroup* figure = FigureOf(performer);
        // The list depends on what the performer carries now: the part is found by the name of the
        // current equipment. Without a figure or a matching part the list stays empty, as it does
        // for any other model.
        UniformPart* part = figure ? figure->GetUniformPartByName(CurrentEquipmentName(performer)) : nullptr;
        if (part)
            for (const AnimationEntry& entry : part->animations) {
                PerformanceAction action;
                // All named animations share this id, so it is the name that tells them apart.
                action.id = POSE_OTHER3;
                // The untranslated name goes into the event; only the text for the list is
                // translated.
                action.name = entry.name;
                action.propagate = entry.IsRepeat();
                action.text = wxGetTranslation(entry.name);
                actions.push_back(action);
            }
    }
    return actions;
}

std::vector<PerformanceAction> PerformanceDetail::LowerActions(const Performer& performer)
{
    std::vector<PerformanceAction> actions;
    ModelGroup* figure = FigureOf(performer);
    if (!figure)
        return actions;
    for (const auto& [name, entry] : figure->GetLowerBodyAnimations()) {
        PerformanceAction action;
        action.id = POSE_OTHER3;
        action.name = entry.name;
        action.fadeIn = entry.GetFadeIn();
        action.propagate = entry.IsRepeat();
        action.text = wxGetTranslation(entry.name);
        // Moves this entry to the front wherever the figure's collection has it; the rest keep the
        // collection's order.
        if (entry.name == "None")
            actions.insert(actions.begin(), action);
        else
            actions.push_back(action);
    }
    return actions;
}

std::vector<EquipmentChoice> PerformanceDetail::EquipmentChoices(const Performer& performer)
{
    std::vector<EquipmentChoice> choices;
    for (const EquipmentTexture* record : Gui::GetInstance()->GetEquipmentTexturesForModel(performer.GetModel()))
        choices.push_back({record->id, wxGetTranslation(record->name)});
    return choices;
}

std::vector<wxString> PerformanceDetail::UniformNames(const Performer& performer)
{
    std::vector<wxString> names;
    // The names stay untranslated, because ApplyUniform looks them up again in the figure.
    if (ModelGroup* figure = FigureOf(performer))
        for (const std::unique_ptr<Uniform>& uniform : figure->GetUniforms())
            names.push_back(uniform->GetName());
    return names;
}

std::vector<wxString> PerformanceDetail::EquipmentTextureNames(const Performer& performer, bool& isDrum)
{
    std::vector<wxString> names;
    // Set before any list is built, so the caller can read it even when the result is empty. False
    // covers the flags as well as a figure that has neither.
    isDrum = performer.GetModel() == "James";
    if (isDrum) {
        const DrumSetSingleton& drums = *DrumSetSingleton::GetInstance();
        // Missing profiles are skipped, so a row's position need not be the profile's index; pass
        // the name on, not the position.
        for (int i = 0; i < drums.GetDrumSetCount(); ++i)
            if (const DrumSet* drumSet = drums.GetDrumSetProfileAt(i))
                names.push_back(drumSet->GetName());
    } else if (performer.GetModel() == "Sally") {
        const FlagSingleton& flags = *FlagSingleton::GetInstance();
        for (int i = 0; i < flags.GetFlagCount(); ++i)
            if (const Flag* flag = flags.GetFlagProfileAt(i))
                names.push_back(flag->GetName());
    }
    return names;
}

// Goes from the equipment id in the current state to the record's name, which UpperActions then
// uses to find the figure's part.
wxString PerformanceDetail::CurrentEquipmentName(const Performer& performer)
{
    return Gui::GetInstance()->GetEquipmentTextureName(
        performer.GetCurrentStateValues().GetEquipmentChange()->GetEquipmentId());
}

wxString PerformanceDetail::CurrentUniform(const Performer& performer)
{
    return performer.GetCurrentStateValues().GetUniformChange()->GetUniform();
}

wxString PerformanceDetail::CurrentEquipmentTexture(const Performer& performer)
{
    return performer.GetCurrentStateValues().GetEquipmentTexture()->GetName();
}

// ---- The rotate handle's drag ----------------------------------------------------------------------------------

UpperBodyTurn::UpperBodyTurn() : m_commit(_("Turn Upper Bodies").ToStdString()) {}

// The spread is worked out anew on each move, so writing over the last move's events relies on the
// selection and the range staying the same during the drag.
bool UpperBodyTurn::Turn(float degrees)
{
    const CEAngleUpperBody event(degrees, FACING_NONE);
    // The first move stages what the drag replaces and keeps it as the step; each later move writes over the
    // events of the one before, at the same moments.
    const int written = SpreadEvent(event, SpreadRule(), m_turning ? nullptr : &m_commit);
    // Pushed at the first move and not at the end. A move that writes nothing leaves m_turning
    // false, so the next one stages and pushes again.
    if (!m_turning)
        m_commit.Push();
    m_turning = m_turning || written > 0;
    if (written > 0)
        DetailSets().UpdateTimeline();
    return written > 0;
}

void UpperBodyTurn::End()
{
    // The step was already pushed, so only the flag is cleared; the next Turn stages into the same
    // commit object as a new step.
    m_turning = false;
}

}  // namespace qvt::performertools

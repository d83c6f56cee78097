#include "performertools/SetProperties.h"

#include "drillfile/DrillDocument.h"
#include "edits/SetEdits.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Group.h"
#include "sets/Groups.h"
#include "sets/PerformerFocus.h"
#include "sets/Subset.h"
#include "setdata/ProductionSegment.h"

#include <wx/intl.h>

#include <algorithm>

namespace qvt::performertools {

namespace {

Subset* CurrentSubset()
{
    return Sets().GetSubset(-1, -1);
}

// The production segment of the open drill, which keeps the first rehearsal letter; null when the drill has none.
ProductionSegment* CurrentSegment()
{
    return DrillDocument::GetInstance()->GetCurrentSegment();
}

bool UsesMusicTimes()
{
    const DrillSetListSingleton::TimelineLink* timeline = Sets().GetTimelinePanel();
    return timeline && timeline->IsUsingMusicTimes();
}

// A change of the current subset that no step records; the timeline shows halts and rehearsal marks.
bool Changed(bool updateTimeline)
{
    edits::MarkDrillChanged();
    if (updateTimeline)
        Sets().UpdateTimeline();
    return true;
}

void AddGroupNames(std::vector<wxString>& names, const Groups& groups, const Groups* replacedBy)
{
    for (const Group* group : groups.GetGroups()) {
        const std::string& name = group->GetName();
        if (name == "COPY" || (replacedBy && replacedBy->GetGroup(name)))
            continue;
        names.emplace_back(name);
    }
}

}  // namespace

std::vector<wxString> SetProperties::FocusNames()
{
    std::vector<wxString> names{PerformerFocus::kNone};
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    AddGroupNames(names, *performers->CreateInstrumentGroups(), nullptr);
    // The subset's groups follow the list's own; a subset group of the same name as one of the list's stands in
    // its place, as if copied over it. Read only: copying them into the list and out again would delete a group
    // of the list that shares a name with one of the subset's.
    const Subset* subset = CurrentSubset();
    const Groups* subsetGroups = subset ? &subset->GetPerformerGroups() : nullptr;
    AddGroupNames(names, performers->GetPerformerGroups(), subsetGroups);
    if (subsetGroups)
        AddGroupNames(names, *subsetGroups, nullptr);
    return names;
}

SetPropertiesState SetProperties::Read()
{
    SetPropertiesState state;
    DrillSetListSingleton* sets = &Sets();
    state.sets = sets->GetNumberOfSets();
    state.set = sets->GetCurrentSet(&state.subset);
    const Subset* subset = sets->GetSubset(state.set, state.subset);
    const bool last = state.set == state.sets;
    const bool first = state.subset == 0;
    state.setLabel = sets->GetSetSubsetLabel(state.set, state.subset);

    state.nextEnabled = !last;
    // In a drill of one set, stepping back from its start stays possible (and stays there).
    state.previousEnabled = last || state.set != 1 || !first;
    state.countsEnabled = !last;
    state.tempoEnabled = !last && first && !UsesMusicTimes();
    // The last set's counts and tempo take no part in the timing and are shown disabled; still the set's own, not
    // numbers the drill does not have.
    state.counts = sets->GetCountsForSet(state.set);
    state.tempo = static_cast<int>(sets->GetTempo(state.set));

    const ProductionSegment* segment = CurrentSegment();
    state.letterEnabled = segment != nullptr;
    state.letterIndex = std::clamp(segment ? segment->GetStartingRehearsalMarkLetter() - 'A' : 0, 0, 25);

    state.rehearsalMark = subset->GetRehearsalMark();
    if (state.rehearsalMark) {
        state.overrideText = subset->GetRehearsalMarkOverride().value_or(wxString());
        state.rehearsalCaption = _("Rehearsal Mark: ") + sets->GetRehearsalMarkLabel(state.set, state.subset);
    } else {
        state.rehearsalCaption = _("Rehearsal Mark: ") + _("None");
    }
    state.measures = subset->GetMusicalMeasures();
    state.haltEnabled = !first;
    state.halt = subset->IsHalt();
    state.isSet = first;
    state.typeEnabled = !(first && (state.set == 1 || last));
    state.notes = subset->GetNotes();
    state.focusNames = FocusNames();
    state.focus1 = subset->GetPerformerFocus().focus1;
    state.focus2 = subset->GetPerformerFocus().focus2;
    return state;
}

bool SetProperties::SetCounts(int counts)
{
    return edits::SetCountsOfCurrentSet(std::clamp(counts, kMinCounts, kMaxCounts));
}

bool SetProperties::SetTempo(int tempo)
{
    return edits::SetTempoOfCurrentSet(std::clamp(tempo, kMinTempo, kMaxTempo));
}

bool SetProperties::MakeSet()
{
    return edits::ConvertCurrentSubsetToSet();
}

bool SetProperties::MakeSubset()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    if (subset == 0 && !edits::JoinFitsTheSetBeforeOrTell(set))
        return false;
    return edits::ConvertCurrentSetToSubsets();
}

bool SetProperties::SetHalt(bool halt)
{
    int index = 0;
    Sets().GetCurrentSet(&index);
    Subset* subset = CurrentSubset();
    if (index == 0 || subset->IsHalt() == halt)
        return false;
    subset->SetHalt(halt);
    return Changed(true);
}

bool SetProperties::SetRehearsalMark(bool mark)
{
    Subset* subset = CurrentSubset();
    if (subset->GetRehearsalMark() == mark)
        return false;
    // Clearing the mark keeps its override, shown again when the mark comes back.
    subset->SetRehearsalMark(mark);
    return Changed(true);
}

bool SetProperties::SetRehearsalOverride(const wxString& text)
{
    Subset* subset = CurrentSubset();
    const std::optional<wxString> value = text.empty() ? std::nullopt : std::optional<wxString>(text);
    if (subset->GetRehearsalMarkOverride() == value)
        return false;
    subset->SetRehearsalMarkOverride(value);
    return Changed(false);
}

bool SetProperties::SetStartingLetter(wxUniChar letter)
{
    ProductionSegment* segment = CurrentSegment();
    if (!segment || letter < 'A' || letter > 'Z')
        return false;
    const char value = static_cast<char>(letter.GetValue());
    if (segment->GetStartingRehearsalMarkLetter() == value)
        return false;
    segment->SetStartingRehearsalMarkLetter(value);
    return Changed(true);
}

bool SetProperties::SetMeasures(const wxString& text)
{
    Subset* subset = CurrentSubset();
    if (subset->GetMusicalMeasures() == text)
        return false;
    subset->SetMusicalMeasures(text);
    return Changed(false);
}

bool SetProperties::SetFocus(int which, const wxString& name)
{
    PerformerFocus& focus = CurrentSubset()->GetPerformerFocus();
    const wxString& current = which == ID_FOCUS_PRIMARY ? focus.focus1 : focus.focus2;
    if ((which != ID_FOCUS_PRIMARY && which != ID_FOCUS_SECONDARY) || current == name)
        return false;
    focus.SetFocus(which, name);
    return Changed(true);
}

bool SetProperties::SetNotes(const wxString& text)
{
    Subset* subset = CurrentSubset();
    if (subset->GetNotes() == text)
        return false;
    subset->SetNotes(text);
    return Changed(false);
}

void SetProperties::StepSubset(bool forward)
{
    Sets().StepSubset(forward);
}

}  // namespace qvt::performertools

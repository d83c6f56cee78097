/*
 * Holds the ordered sets of a drill and its current moment, steps that moment, and converts
 * between positions, running counts and subset indexes. NextCount, PreviousCount, StepSubset and
 * the subset-based setters work out a target and hand it to SetCurrentSetAndCount, the one place
 * here that assigns m_currentSet and m_currentCount. That method stores the moment and the set's
 * current subset first, then tells the performers, then the timeline and labels. Subset walks rest
 * on GetNextSubset and GetPreviousSubset, which give back the same position at an end of the
 * drill. FindSet answers null for a missing set, while GetDrillSetAt clamps the number and fills
 * an empty list.
 */
#include "sets/DrillSetListSingleton.h"

#include "forms/Form.h"
#include "forms/FormPod.h"
#include "foundation/WidgetRotate.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ProgramServices.h"
#include "groups/ObjectGroup.h"
#include "sets/DrillSet.h"
#include "sets/Subset.h"

#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>

DrillSetListSingleton* DrillSetListSingleton::s_instance = nullptr;

// ---- Lifetime -------------------------------------------------------------------------------------------------

DrillSetListSingleton::DrillSetListSingleton()
    : m_formSelection(std::make_unique<FormPod>()), m_formClipboard(std::make_unique<FormPod>()),
      m_rotateWidget(std::make_unique<WidgetRotate>(0.0))
{
    m_formSelection->GetGroup()->SetName("FORM_SELECTION");
    m_formSelection->GetGroup()->SetShouldPop(false);
    m_formClipboard->GetGroup()->SetName("FORM COPY");
    m_formClipboard->GetGroup()->SetFullDelete(true);
    // Reserves room only; the number of sets stays 0. Growth past 32 moves the owning pointers and
    // not the sets, so a DrillSet pointer stays good until its set is removed.
    m_sets.reserve(32);
}

// Defined here because the header only forward-declares DrillSet, FormPod and WidgetRotate, and
// the unique_ptr members need the complete types to delete them.
DrillSetListSingleton::~DrillSetListSingleton() = default;

DrillSetListSingleton* DrillSetListSingleton::GetInstance()
{
    if (!s_instance)
        s_instance = new DrillSetListSingleton();
    return s_instance;
}

void DrillSetListSingleton::Shutdown()
{
    if (!s_instance)
        return;
    // Clearing the list also sends first set number 1 to the segment link, so a link that is still
    // set must be alive at this point.
    s_instance->ClearSetList();
    s_instance->m_clickPickList.clear();
    DestroyInstance();
}

void DrillSetListSingleton::DestroyInstance()
{
    // Deleting null does nothing, so a second call, or one before the first GetInstance, is
    // harmless.
    delete s_instance;
    s_instance = nullptr;
}

// Ownership crosses in both directions: the list handed in is deleted by a later DestroyInstance,
// and the list handed back belongs to the caller until it is put back.
DrillSetListSingleton* DrillSetListSingleton::ExchangeInstance(DrillSetListSingleton* list)
{
    return std::exchange(s_instance, list);
}

void DrillSetListSingleton::RefreshDisplay()
{
    qvt::GetProgramServices().RefreshDisplay();
}

bool DrillSetListSingleton::IsPlaying() const
{
    return m_performers && m_performers->IsPlaying();
}

// ---- Sets and subsets -----------------------------------------------------------------------------------------

DrillSet* DrillSetListSingleton::FindSet(int set) const
{
    // Set n lies at index n - 1. On an empty list the upper bound is 0, so every number gives
    // null, and 0 and -1 are not taken as the current set here.
    if (set < 1 || set > GetNumberOfSets())
        return nullptr;
    return m_sets[set - 1].get();
}

// With 5 sets, 9 gives set 5 and 0 or -1 gives the current set. Since an empty list is filled
// here, use FindSet or IsValidSubset for a mere question about the list.
DrillSet* DrillSetListSingleton::GetDrillSetAt(int set)
{
    if (set <= 0)
        set = GetCurrentSet();
    if (set > GetNumberOfSets())
        set = GetNumberOfSets();
    if (m_sets.empty()) {
        wxLogError("DLS::GetDrillSetAt() Set list was EMPTY! This should never happen.");
        wxLogWarning("DLS::GetDrillSetAt %i", set);
        wxLogWarning("DLS::GetDrillSetAt Size %i", GetNumberOfSets());
        AddDefaultSet();
        // On an empty list the clamp above has brought the number down to 0, which would index
        // before the first element.
        set = 1;
    }
    return m_sets[set - 1].get();
}

Subset* DrillSetListSingleton::GetSubset(int set, int subset)
{
    return GetDrillSetAt(set)->GetSubset(subset);
}

wxString DrillSetListSingleton::GetMusicalMeasures(int set, int subset)
{
    return GetSubset(set, subset)->GetMusicalMeasures();
}

// Asks FindSet, so a missing set gives false and the list is left as it was.
bool DrillSetListSingleton::IsValidSubset(int set, int subset) const
{
    const DrillSet* drillSet = FindSet(set);
    return drillSet && drillSet->IsValidSubset(subset);
}

void DrillSetListSingleton::SetFirstSetNumber(int number)
{
    m_firstSetNumber = number;
    if (m_segment)
        m_segment->SetSegmentStartingSet(number);
}

char DrillSetListSingleton::GetSegmentStartingRehearsalMark() const
{
    return m_segment ? m_segment->GetSegmentStartingRehearsalMark() : 'A';
}

int DrillSetListSingleton::GetCountsForSet(int set)
{
    if (set == -1)
        set = GetCurrentSet();
    DrillSet* drillSet = FindSet(set);
    return drillSet ? drillSet->GetTotalCounts() : -1;
}

void DrillSetListSingleton::ClearSetList()
{
    SetFirstSetNumber(1);
    // The selection goes before the sets because the selected forms are owned by subsets that the
    // next step destroys.
    ClearFormSelection();
    m_sets.clear();
}

// The number is swapped directly and not through SetFirstSetNumber, so the segment link is not
// told. The current set and count are not part of the exchange and may not fit the new sets until
// the moment is set again.
void DrillSetListSingleton::SwapDrillContent(DrillContent& held)
{
    m_sets.swap(held.sets);
    std::swap(m_version, held.version);
    std::swap(m_firstSetNumber, held.firstSetNumber);
}

int DrillSetListSingleton::CurrentSubsetOf(int set) const
{
    const DrillSet* drillSet = FindSet(set);
    return drillSet ? drillSet->GetCurrentSubset() : 0;
}

// A set of -1 overrides whatever subset was passed: (-1, 3) becomes the current set with its own
// current subset. With current set 2 standing at subset 1, (4, -1) becomes (4, 1), which set 4
// need not have, so callers still check the pair.
void DrillSetListSingleton::Resolve(int& set, int& subset) const
{
    if (set == -1) {
        set = GetCurrentSet(&subset);
        return;
    }
    if (subset == -1)
        subset = CurrentSubsetOf(GetCurrentSet());
}

bool DrillSetListSingleton::IsHaltAt(int set, int subset)
{
    DrillSet* drillSet = FindSet(set);
    // The index is checked first because GetSubset answers a missing index with subset 0, whose
    // halt flag would then be reported for the wrong subset.
    return drillSet && drillSet->IsValidSubset(subset) && drillSet->GetSubset(subset)->IsHalt();
}

// ---- The current moment ---------------------------------------------------------------------------------------

int DrillSetListSingleton::GetCurrentSet(int* subset) const
{
    const DrillSet* drillSet = FindSet(m_currentSet);
    // On this path the subset output is not written, so callers set it to 0 beforehand.
    if (!drillSet) {
        wxLogError("DrillSetListSingleton::GetCurrentSet: out of range. currentSet=%i", m_currentSet);
        return 1;
    }
    if (subset)
        *subset = drillSet->GetCurrentSubset();
    return m_currentSet;
}

int DrillSetListSingleton::GetCurrentCountInSubset()
{
    return GetDrillSetAt(m_currentSet)->GetCountInSubset(m_currentCount);
}

void DrillSetListSingleton::SetCurrentSetAndCount(int set, int count)
{
    if (set == 0) {
        wxLogError("DrillSetListSingleton::SetCurrentSetAndCount: _currentSet should never be 0.");
        set = 1;
    }
    qvt::ProgramServices& program = qvt::GetProgramServices();
    // A restricted program does not return early: the request is replaced by the present moment,
    // and the selection is still cleared and the views refreshed below.
    if (program.IsFunctionalityRestricted()) {
        program.Beep();
        set = m_currentSet;
        count = m_currentCount;
    }

    // Read before the moment is overwritten, since the comparison that yields subsetChanged needs
    // the position being left.
    int previousSubset = 0;
    const int previousSet = GetCurrentSet(&previousSubset);
    const bool playing = IsPlaying();

    // The selected forms belong to the subset being left, so they are let go while it is still the
    // current one.
    ClearFormSelection();
    ClearFormHighlight();

    const int numberOfSets = GetNumberOfSets();
    if (set <= 0)
        set = 1;
    // The max keeps the number at 1 when the list is empty, as set numbers start at 1.
    if (set > numberOfSets)
        set = std::max(numberOfSets, 1);
    m_currentSet = set;

    DrillSet* drillSet = FindSet(set);
    int subset = 0;
    const int total = drillSet ? drillSet->GetTotalCounts() : 0;
    // In a set of 8 counts that is not the last, count 3 makes the next moment count 4 of the same
    // set, and count 7 makes it count 0 of the following set. Count 8 or a negative count does not
    // run over into a neighbour: it falls to count 0, as any count of the last set does, and the
    // next moment is then the same as the current one.
    if (drillSet && set != numberOfSets && count >= 0 && count < total) {
        // Called for the subset index alone; its returned count is not needed.
        drillSet->GetCountInSubset(count, &subset);
        m_currentCount = count;
        if (count == total - 1) {
            m_nextSet = set + 1;
            m_nextCount = 0;
        } else {
            m_nextSet = set;
            m_nextCount = count + 1;
        }
    } else {
        m_currentCount = 0;
        m_nextSet = set;
        m_nextCount = 0;
    }

    const bool subsetChanged = !IsSameSubset(set, subset, previousSet, previousSubset);
    if (!playing && subsetChanged) {
        if (drillSet)
            drillSet->DeSelectAllForms(std::string());
        else
            wxLogWarning("DLS::SetCurentSetAndCount drillset %i, %i doesn't exist.", previousSet, previousSubset);
    }
    // Must come before the timeline update below, because the labels written there read the
    // current subset back from the set.
    if (drillSet)
        drillSet->SetCurrentSubset(subset);

    // While playing, only the new moment is passed on. At rest MoveToMoment is used, which by
    // default also has the performers update their positions.
    if (m_performers) {
        if (playing)
            m_performers->SetCurrentSetAndCount(m_currentSet, m_currentCount);
        else
            m_performers->MoveToMoment(m_currentSet, m_currentCount);
    }
    // Comes after the performers have the new moment; it also rewrites the set, count and tempo
    // labels.
    UpdateTimeline();

    if (!playing) {
        program.UpdateToolDisplay();
        if (subsetChanged && m_performers)
            m_performers->UpdateSelectionWidgets(true, true);
    }
    program.SetDrillPageSet(set);
    program.SetDrillPageRedrawFlag(true);
}

// An invalid pair is dropped without a change or a refresh, unlike SetCurrentSetAndCount, which
// clamps.
void DrillSetListSingleton::SetCurrentSetSubsetAndCount(int set, int subset, int countInSubset)
{
    if (!IsValidSubset(set, subset))
        return;
    SetCurrentSetAndCount(set, FindSet(set)->GetCountInSet(subset, countInSubset));
}

void DrillSetListSingleton::SetCurrentCountInSubset(int countInSubset)
{
    int subset = 0;
    const int set = GetCurrentSet(&subset);
    // With subsets of 4 and 8 counts and the second one current, count 2 in the subset becomes
    // count 6 in the set.
    SetCurrentSetAndCount(set, GetDrillSetAt(set)->GetCountInSet(subset, countInSubset));
}

void DrillSetListSingleton::NextCount()
{
    // From the last count this asks for the set after it. On the last set that number is clamped
    // back, so the moment stays at its count 0.
    if (m_currentCount + 1 >= GetCountsForSet(m_currentSet))
        SetCurrentSetAndCount(m_currentSet + 1, 0);
    else
        SetCurrentSetAndCount(m_currentSet, m_currentCount + 1);
    if (m_timeline)
        m_timeline->KeepPlayheadInView();
}

void DrillSetListSingleton::PreviousCount()
{
    if (m_currentCount == 0) {
        // From count 0 of set 3, with 8 counts in set 2, this goes to count 7 of set 2. At count 0
        // of set 1 the moment stays, though the playhead is still brought into view.
        if (m_currentSet > 1)
            SetCurrentSetAndCount(m_currentSet - 1, GetCountsForSet(m_currentSet - 1) - 1);
    } else if (m_currentCount > 0) {
        SetCurrentSetAndCount(m_currentSet, m_currentCount - 1);
    }
    if (m_timeline)
        m_timeline->KeepPlayheadInView();
}

void DrillSetListSingleton::StepSubset(bool forward)
{
    int subset = 0;
    const int set = GetCurrentSet(&subset);
    int toSet = set;
    int toSubset = subset;
    if (forward)
        GetNextSubset(set, subset, toSet, toSubset);
    else
        GetPreviousSubset(set, subset, toSet, toSubset);
    // At either end of the drill the target is the subset already current, so the step goes back
    // to that subset's first count.
    SetCurrentSetSubsetAndCount(toSet, toSubset, 0);
    if (m_timeline)
        m_timeline->KeepPlayheadInView();
}

void DrillSetListSingleton::GetNextSubset(int set, int subset, int& outSet, int& outSubset)
{
    Resolve(set, subset);
    // A position that does not exist is answered with the last subset of the drill, or with (1, 0)
    // when there are no sets.
    if (!IsValidSubset(set, subset)) {
        const DrillSet* last = FindSet(GetNumberOfSets());
        outSet = last ? GetNumberOfSets() : 1;
        outSubset = last ? last->GetNumberOfSubsets() - 1 : 0;
        return;
    }
    // Preset to the starting position: when neither test below succeeds, the unchanged pair tells
    // callers that the drill ends here.
    outSet = set;
    outSubset = subset;
    if (IsValidSubset(set, subset + 1)) {
        outSubset = subset + 1;
    } else if (IsValidSubset(set + 1, 0)) {
        outSet = set + 1;
        outSubset = 0;
    }
}

void DrillSetListSingleton::GetPreviousSubset(int set, int subset, int& outSet, int& outSubset)
{
    Resolve(set, subset);
    // A position that does not exist is answered with the start of the drill, the mirror of
    // GetNextSubset.
    if (!IsValidSubset(set, subset)) {
        outSet = 1;
        outSubset = 0;
        return;
    }
    outSet = set;
    outSubset = subset;
    if (IsValidSubset(set, subset - 1)) {
        // Stepping back inside the set comes first; only from subset 0 does the walk enter the set
        // before. From (3, 0), with three subsets in set 2, the result is (2, 2).
        outSubset = subset - 1;
    } else if (const DrillSet* previous = FindSet(set - 1)) {
        outSet = set - 1;
        outSubset = previous->GetNumberOfSubsets() - 1;
    }
}

// When the drill ends in halts the walk stops on the last one, so the result can itself be a halt.
void DrillSetListSingleton::GetNextNonHaltSubset(int set, int subset, int& outSet, int& outSubset)
{
    GetNextSubset(set, subset, outSet, outSubset);
    while (IsHaltAt(outSet, outSubset)) {
        // The step is taken into separate variables so that it can be compared with the position
        // it started from; without that comparison a halt at the end of the drill would loop for
        // good.
        int nextSet = outSet;
        int nextSubset = outSubset;
        GetNextSubset(outSet, outSubset, nextSet, nextSubset);
        if (nextSet == outSet && nextSubset == outSubset)
            break; // the drill's last subset
        outSet = nextSet;
        outSubset = nextSubset;
    }
}

void DrillSetListSingleton::GetPreviousNonHaltSubset(int set, int subset, int& outSet, int& outSubset)
{
    GetPreviousSubset(set, subset, outSet, outSubset);
    // Subset 0 ends the walk whatever its halt flag says, in keeping with the counting of moving
    // subsets, where the first subset of a set is included.
    while (outSubset > 0 && IsHaltAt(outSet, outSubset)) {
        int previousSet = outSet;
        int previousSubset = outSubset;
        GetPreviousSubset(outSet, outSubset, previousSet, previousSubset);
        if (previousSet == outSet && previousSubset == outSubset)
            break;
        outSet = previousSet;
        outSubset = previousSubset;
    }
}

void DrillSetListSingleton::GetNextSubsetBySetting(int set, int subset, int& outSet, int& outSubset)
{
    if (GlobalSettings::GetInstance()->GetSkipHalts())
        GetNextNonHaltSubset(set, subset, outSet, outSubset);
    else
        GetNextSubset(set, subset, outSet, outSubset);
}

void DrillSetListSingleton::UpdateTimeline()
{
    if (m_timeline) {
        if (IsPlaying()) {
            // The playhead is placed before it is scrolled into view and before UpdateMomentLabels
            // reads its time.
            m_timeline->SetPlayhead(m_currentSet, m_currentCount);
            if (GlobalSettings::GetInstance()->GetAutoScroll())
                m_timeline->KeepPlayheadInView();
        } else {
            m_timeline->CalculateSetAndCount();
            m_timeline->UpdatePlaybackRange();
        }
    }
    UpdateMomentLabels();
}

// Every edit of sets, counts, tempos or set times ends in UpdateTimeline, as every change of the moment does: the
// labels are written there, so that they never show a tempo or counts the set had before an edit.
void DrillSetListSingleton::UpdateMomentLabels()
{
    int subset = 0;
    const int set = GetCurrentSet(&subset);
    const DrillSet* drillSet = FindSet(set);
    const int total = drillSet ? drillSet->GetTotalCounts() : 0;
    // The set is shown by its display number, but the count as stored, from 0: the fourth count of
    // an 8-count set reads 3/8.
    SetSetCountLabel(wxGetTranslation("Set: ") + GetSetSubsetLabel(set, subset) +
                     wxGetTranslation("         Count: ") + wxString::Format("%i/%i", m_currentCount, total));
    wxString tempo;
    if (m_timeline) {
        // %l is milliseconds. As the format has no hours, wxTimeSpan puts them into the minutes,
        // so 1 hour 5 minutes starts with 65.
        tempo = m_timeline->GetPlayheadTimeSpan().Format("%M:%S:%l") + "   " + wxGetTranslation("Tempo:") + " " +
                wxString::Format("%3.1f", drillSet ? drillSet->GetTempo() : 0.0f);
    } else {
        tempo = wxString("00:00:00") + "   " + wxGetTranslation("Tempo:") + " 0";
    }
    SetTempoLabel(tempo);
}

// ---- Labels ---------------------------------------------------------------------------------------------------

void DrillSetListSingleton::SetSetCountLabel(const wxString& text)
{
    qvt::GetProgramServices().SetInfoLabel(qvt::InfoLabel::SetCount, text);
}

void DrillSetListSingleton::SetTempoLabel(const wxString& text)
{
    qvt::GetProgramServices().SetInfoLabel(qvt::InfoLabel::Tempo, text);
}

void DrillSetListSingleton::SetRotationLabel(const wxString& text)
{
    qvt::GetProgramServices().SetInfoLabel(qvt::InfoLabel::Rotation, text);
}

void DrillSetListSingleton::TurnRotateHandle(WidgetRotate& handle, double angle)
{
    if (handle.SetAngle(angle) != 0.0)
        SetRotationLabel(handle.GetRotateText());
}

void DrillSetListSingleton::SetPositionLabels(const wxString& horizontal, const wxString& vertical)
{
    qvt::GetProgramServices().SetInfoLabel(qvt::InfoLabel::HorizontalPosition, horizontal);
    qvt::GetProgramServices().SetInfoLabel(qvt::InfoLabel::VerticalPosition, vertical);
}

void DrillSetListSingleton::SetLargestStepLabel(const wxString& text)
{
    qvt::GetProgramServices().SetInfoLabel(qvt::InfoLabel::LargestStep, wxGetTranslation("Largest Step: ") + text);
}

void DrillSetListSingleton::SetSelectedCountLabel(const wxString& text)
{
    qvt::GetProgramServices().SetInfoLabel(qvt::InfoLabel::SelectedCount, text);
    // Setting this label therefore also refreshes the timeline and rewrites the set, count and
    // tempo labels.
    UpdateTimeline();
}

wxString DrillSetListSingleton::GetSubsetLabel(int set, int subset, bool withWord)
{
    if (subset == 0)
        return wxString();
    const wxString prefix = withWord ? wxGetTranslation(" Subset ") : wxString();
    Subset* sub = GetSubset(set, subset);
    if (sub->IsHalt())
        return prefix + wxGetTranslation("Halt");
    // Halts use up no letter, so a subset's letter can lag behind its index. The count starts at 1
    // for the first lettered subset: 64 + 1 is 'A', 64 + 2 is 'B'.
    const int letter = GetDrillSetAt(set)->CountNonHaltSubsets(subset);
    return prefix + wxString(wxUniChar(64 + letter));
}

wxString DrillSetListSingleton::GetSetSubsetLabel(int set, int subset)
{
    // With first set number 10, set 3 is shown as 12.
    return wxString::Format("%i", GetDisplaySetNumber(set)) + GetSubsetLabel(set, subset, false);
}

// ---- Counting -------------------------------------------------------------------------------------------------

SetSubsetCount DrillSetListSingleton::GetCurrentSetSubsetCount() const
{
    return SetSubsetCount(m_currentSet, m_currentCount, CurrentSubsetOf(m_currentSet));
}

// The value always ends at the first count of a subset. Once it stands at the start of the drill's
// last subset, a further step leaves it equal, which the counting loops below use to stop.
void DrillSetListSingleton::StepToNextSubset(SetSubsetCount& value)
{
    int set = value.GetSet();
    int subset = value.GetSubset();
    GetNextSubset(value.GetSet(), value.GetSubset(), set, subset);
    value.Set(set, GetCountInSet(set, subset, 0), subset);
}

void DrillSetListSingleton::StepToPreviousSubset(SetSubsetCount& value)
{
    int set = value.GetSet();
    int subset = value.GetSubset();
    GetPreviousSubset(value.GetSet(), value.GetSubset(), set, subset);
    value.Set(set, GetCountInSet(set, subset, 0), subset);
}

int DrillSetListSingleton::GetCountsForSubset(int set, int subset)
{
    Resolve(set, subset);
    return GetDrillSetAt(set)->GetCountsForSubset(subset);
}

int DrillSetListSingleton::GetCountInSet(int set, int subset, int countInSubset)
{
    Resolve(set, subset);
    if (!IsValidSubset(set, subset))
        return 1;
    return FindSet(set)->GetCountInSet(subset, countInSubset);
}

int DrillSetListSingleton::GetCountInSubset(int set, int countInSet, int* subset)
{
    return GetDrillSetAt(set)->GetCountInSubset(countInSet, subset);
}

int DrillSetListSingleton::GetCountsBeforeSet(int set)
{
    // With sets of 8, 16 and 1 counts, set 2 gives 8. The last set, 0 and any number out of range
    // give 24, everything ahead of the final picture. On an empty list the bound is -1 and the sum
    // stays 0.
    const int last = (set > 0 && set < GetNumberOfSets()) ? set - 1 : GetNumberOfSets() - 1;
    int sum = 0;
    for (int i = 0; i < last; ++i)
        sum += m_sets[i]->GetTotalCounts();
    return sum;
}

int DrillSetListSingleton::GetCountsBetween(int setA, int subsetA, int setB, int subsetB)
{
    const DrillSet* a = FindSet(setA);
    const DrillSet* b = FindSet(setB);
    // A subset index equal to the number of subsets is allowed and means the end of that set.
    // Missing sets and a reversed order of sets give 0.
    if (!a || !b || setA > setB || subsetA < 0 || subsetB < 0 || subsetA > a->GetNumberOfSubsets() ||
        subsetB > b->GetNumberOfSubsets())
        return 0;
    // The range leaves out its end, so the subset at the later position adds nothing.
    auto countsOf = [](const DrillSet* set, int from, int to) {
        int sum = 0;
        for (int i = from; i < to; ++i)
            sum += set->GetSubset(i)->GetCounts();
        return sum;
    };
    if (setA == setB)
        return subsetB <= subsetA ? 0 : countsOf(a, subsetA, subsetB);
    // From (1, 1) to (3, 0), with subsets of 4 and 8 counts in set 1 and 16 counts in set 2, this
    // gives 8 + 16 + 0 = 24.
    int sum = countsOf(a, subsetA, a->GetNumberOfSubsets());
    for (int set = setA + 1; set < setB; ++set)
        sum += m_sets[set - 1]->GetTotalCounts();
    return sum + countsOf(b, 0, subsetB);
}

int DrillSetListSingleton::GetCountsToNextSubset(int set, int subset)
{
    // Resolved here, ahead of the walk, so that the walk and the sum start from the same real
    // position; GetCountsBetween does not know the -1 rules. At the end of the drill both
    // positions are equal and the answer is 0.
    Resolve(set, subset);
    int nextSet = set;
    int nextSubset = subset;
    GetNextSubsetBySetting(set, subset, nextSet, nextSubset);
    return GetCountsBetween(set, subset, nextSet, nextSubset);
}

int DrillSetListSingleton::GetCountsFromPreviousSubset(int set, int subset)
{
    Resolve(set, subset);
    int previousSet = set;
    int previousSubset = subset;
    if (GlobalSettings::GetInstance()->GetSkipHalts())
        GetPreviousNonHaltSubset(set, subset, previousSet, previousSubset);
    else
        GetPreviousSubset(set, subset, previousSet, previousSubset);
    return GetCountsBetween(previousSet, previousSubset, set, subset);
}

int DrillSetListSingleton::GetTotalSubsets() const
{
    int sum = 0;
    for (const auto& set : m_sets)
        sum += set->GetNumberOfSubsets();
    return sum;
}

int DrillSetListSingleton::GetNumberOfSubsets() const
{
    int sum = 0;
    for (const auto& set : m_sets)
        sum += set->CountMovingSubsets();
    return sum;
}

// With 2 subsets in set 1, (2, 1) gives 2 + 1 = 3. The subset is added unchecked, so the caller
// must pass a valid one.
int DrillSetListSingleton::GetAbsoluteSubsetIndex(int set, int subset) const
{
    int sum = 0;
    for (int i = 1; i < set && i <= GetNumberOfSets(); ++i)
        sum += m_sets[i - 1]->GetNumberOfSubsets();
    return sum + subset;
}

int DrillSetListSingleton::GetCurrentAbsoluteSubsetIndex() const
{
    return GetAbsoluteSubsetIndex(m_currentSet, CurrentSubsetOf(m_currentSet));
}

int DrillSetListSingleton::GetAbsoluteSubsetNumber(int set, int subset) const
{
    int sum = 0;
    for (int i = 1; i < set && i <= GetNumberOfSets(); ++i)
        sum += m_sets[i - 1]->CountMovingSubsets();
    // Within the set itself only the non-halt subsets up to the given one count, so a halt does
    // not get a number of its own.
    const DrillSet* drillSet = FindSet(set);
    return sum + (drillSet ? drillSet->CountNonHaltSubsets(subset) : 0);
}

bool DrillSetListSingleton::GetSetAndSubsetFromIndex(int index, int& set, int& subset) const
{
    if (index < 0)
        return false;
    int sum = 0;
    for (int i = 1; i <= GetNumberOfSets(); ++i) {
        const int subsets = m_sets[i - 1]->GetNumberOfSubsets();
        sum += subsets;
        if (sum > index) {
            set = i;
            // The sum already includes this set, so it is taken off again. With sets of 2 and 3
            // subsets, index 3 stops at set 2 with sum 5, giving 3 + 3 - 5 = 1.
            subset = subsets + index - sum;
            return true;
        }
    }
    return false;
}

bool DrillSetListSingleton::GetSetAndSubsetFromNumber(int number, int& set, int& subset) const
{
    if (number < 0)
        return false;
    int sum = 0;
    for (int i = 1; i <= GetNumberOfSets(); ++i) {
        DrillSet* drillSet = m_sets[i - 1].get();
        const int moving = drillSet->CountMovingSubsets();
        sum += moving;
        if (sum > number) {
            int found = 0;
            // The argument is the number within this set: with 2 moving subsets in each of two
            // sets, number 3 gives 2 + 3 - 4 = 1. The result goes to a local first, so that a
            // failure leaves the outputs untouched.
            if (!drillSet->GetSubsetByNumber(moving + number - sum, &found))
                return false; // a set whose numbering disagrees with its halts
            set = i;
            subset = found;
            return true;
        }
    }
    return false;
}

int DrillSetListSingleton::CountSubsetsBetween(SetSubsetCount& a, const SetSubsetCount& b)
{
    // Starts at 1 for the subset a stands in, so the answer is 1 when a is not before b.
    int count = 1;
    while (a < b) {
        const SetSubsetCount before = a;
        StepToNextSubset(a);
        // Ends the loop when b lies beyond the last subset, which a can never reach.
        if (a == before)
            break;
        ++count;
    }
    return count;
}

int DrillSetListSingleton::CountNonHaltSubsetsBetween(SetSubsetCount& a, const SetSubsetCount& b)
{
    int count = 0;
    while (a < b) {
        if (!GetSubsetAt(a)->IsHalt())
            ++count;
        const SetSubsetCount before = a;
        StepToNextSubset(a);
        if (a == before)
            break;
    }
    // The loop stops before b, so b is counted here. When a is not before b, this is the only
    // subset looked at.
    if (!GetSubsetAt(b)->IsHalt())
        ++count;
    return count;
}

bool DrillSetListSingleton::IsSubsetStart(int set, int count)
{
    // The current count is used even when another set is named. A set of -1 needs no handling
    // here, since GetDrillSetAt takes it as the current set.
    if (count == -1)
        count = m_currentCount;
    return GetDrillSetAt(set)->IsSubsetStart(count);
}

double DrillSetListSingleton::GetTempo(int set)
{
    if (set == -1)
        set = GetCurrentSet();
    const DrillSet* drillSet = FindSet(set);
    return drillSet ? drillSet->GetTempo() : 0.0;
}

float DrillSetListSingleton::ClampTempo(double tempo)
{
    if (!(tempo >= kMinTempo)) // also a tempo that is not a number
        return kMinTempo;
    if (tempo > kMaxTempo)
        return kMaxTempo;
    return static_cast<float>(tempo);
}

void DrillSetListSingleton::SetTempo(double tempo, int set)
{
    // Clamped before it is stored, so a set changed through this method holds a tempo within the
    // limits even when the input is not a number.
    const float clamped = ClampTempo(tempo);
    if (set == -1)
        set = GetCurrentSet();
    if (DrillSet* drillSet = FindSet(set))
        drillSet->SetTempo(clamped);
    UpdateTimeline();
}

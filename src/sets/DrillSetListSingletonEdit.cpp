// Changes of the set structure: adding, prepending and deleting sets, turning sets into subsets and back, moving
// subset boundaries, set lengths and halt flags. None records an undo action; the calling commands do, and their
// undo actions call these same operations back. Each operation that renumbers sets or subsets ends by renaming
// the forms of the sets it moved ("Form <n> Set <s> Subset <ss>").

#include "sets/DrillSetListSingleton.h"

#include "sets/DrillSet.h"
#include "sets/Subset.h"

#include <wx/log.h>

#include <algorithm>
#include <memory>

namespace {

// A new subset 0 takes the print page of another set's subset 0.
void CopyPrintPage(DrillSet& to, DrillSet& from)
{
    Subset* target = to.GetSubset(0);
    const Subset* source = from.GetSubset(0);
    if (!target || !source)
        return;
    const std::pair<double, double> scale = source->GetPrintUserScale();
    target->SetPrintUserScale(scale.first, scale.second);
    target->SetPrintOrigin(source->GetPrintOrigin());
}

} // namespace

void DrillSetListSingleton::AddNewSet(int counts, int set, bool adjustPerformers, bool append)
{
    if (m_sets.empty() || append) {
        auto drillSet = std::make_unique<DrillSet>();
        drillSet->SetTotalCounts(counts);
        m_sets.push_back(std::move(drillSet));
        return;
    }

    if (set == -1)
        set = GetCurrentSet();
    wxLogStatus("DLS::AddNewSet counts=%i, set=%i", counts, set);
    set = std::clamp(set, 1, GetNumberOfSets() + 1);

    DrillSet* model = m_sets[set > 1 ? set - 2 : 0].get();
    const int newCounts = model->GetTotalCounts();

    auto owned = std::make_unique<DrillSet>();
    DrillSet* drillSet = owned.get();
    drillSet->SetTempo(model->GetTempo());
    CopyPrintPage(*drillSet, *m_sets[std::min(set, GetNumberOfSets()) - 1]);
    m_sets.insert(m_sets.begin() + (set - 1), std::move(owned));

    if (!SwapFirstSubsets(set, set + 1))
        wxLogError("DLS::AddNewSet Swaping first subsets failed");
    drillSet->SetTotalCounts(newCounts);

    if (adjustPerformers && m_performers)
        m_performers->AddSet(newCounts, set);
    AdjustDrillFormNamesFrom(set);
    if (m_timeline)
        m_timeline->RecalculateAllTempos();
}

void DrillSetListSingleton::AddSetAfter(int set)
{
    if (m_sets.empty()) {
        AddNewSet(8, -1, m_performers != nullptr, true);
        return;
    }
    set = std::clamp(set, 1, GetNumberOfSets());
    wxLogStatus("DLS::AddSetAfter set=%i", set);
    DrillSet& model = *m_sets[set - 1];
    const int counts = model.GetTotalCounts();
    auto drillSet = std::make_unique<DrillSet>();
    drillSet->SetTempo(model.GetTempo());
    CopyPrintPage(*drillSet, model);
    drillSet->SetTotalCounts(counts);
    m_sets.insert(m_sets.begin() + set, std::move(drillSet));
    if (m_performers)
        m_performers->AddSet(counts, set + 1);
    AdjustDrillFormNamesFrom(set + 1);
    if (m_timeline)
        m_timeline->RecalculateAllTempos();
}

void DrillSetListSingleton::PrependSet()
{
    if (m_sets.empty()) {
        AddNewSet(8, -1, false, true);
        return;
    }
    DrillSet* first = m_sets.front().get();
    const int total = first->GetTotalCounts();

    auto drillSet = std::make_unique<DrillSet>();
    drillSet->SetTempo(first->GetTempo());
    CopyPrintPage(*drillSet, *first);
    m_sets.insert(m_sets.begin(), std::move(drillSet));
    m_sets.front()->SetTotalCounts(total);

    if (m_performers)
        m_performers->AddSet(total, 1);
    AdjustDrillFormNamesFrom(2);
    if (m_timeline)
        m_timeline->RecalculateAllTempos();
}

void DrillSetListSingleton::DeleteSet(int set)
{
    if (GetNumberOfSets() < 2) {
        wxLogWarning("DLS::DeleteSet - Attempting to delete set when less than 2 sets.");
        return;
    }
    if (set < 1 || set > GetNumberOfSets()) {
        wxLogWarning("DLS::DeleteSet - set %i doesn't exist.", set);
        return;
    }
    if (set == GetNumberOfSets()) // the new last set is a single picture
        m_sets[set - 2]->ClearSubsetList(false);

    // Out of the list before it is deleted: the forms it deletes tell their performers, who may ask the list.
    std::unique_ptr<DrillSet> removed = std::move(m_sets[set - 1]);
    m_sets.erase(m_sets.begin() + (set - 1));
    removed.reset();

    if (set <= GetNumberOfSets())
        AdjustDrillFormNamesFrom(set);

    // Deleting the current set or one before it moves the number back, so that it keeps naming the same moment
    // (the set before, when the current set itself went); a later set leaves it alone.
    if (set <= m_currentSet) {
        --m_currentSet;
        if (m_currentSet == 0) {
            wxLogError("DrillSetListSingleton::DeleteSet: _currentSet should never be 0.");
            m_currentSet = 1;
        }
    }

    SetCurrentSetAndCount(m_currentSet, 0);
    if (m_timeline)
        m_timeline->RecalculateAllTempos();
    UpdateTimeline();
    if (m_timeline)
        m_timeline->UpdatePlaybackRange();
}

void DrillSetListSingleton::ConvertSetToSubset(int set, bool halt)
{
    if (set == -1)
        set = GetCurrentSet();
    if (set <= 1 || set > GetNumberOfSets())
        return;

    SetCurrentSetAndCount(set, 0);
    DrillSet* drillSet = m_sets[set - 1].get();
    DrillSet* previous = m_sets[set - 2].get();
    drillSet->GetSubset(0)->SetHalt(halt);
    const int lastOfPrevious = previous->GetNumberOfSubsets() - 1;
    previous->TakeSubsetsFrom(*drillSet);
    DeleteSet(set);

    if (m_timeline)
        m_timeline->DeleteSetTime(set);
    if (m_performers)
        m_performers->ConvertSetToSubset(set, lastOfPrevious);
    AdjustDrillFormNamesFrom(set - 1);
    UpdateTimeline();
    SetCurrentSetSubsetAndCount(set - 1, lastOfPrevious + 1, 0);
}

void DrillSetListSingleton::ConvertSubsetToSet(int set, int subset)
{
    Resolve(set, subset);
    if (subset <= 0 || !IsValidSubset(set, subset))
        return;

    SetCurrentSetSubsetAndCount(set, subset - 1, 0);
    DrillSet* drillSet = m_sets[set - 1].get();
    const int total = drillSet->GetTotalCounts();
    const int firstCount = drillSet->GetCountInSet(subset, 0);
    if (m_timeline)
        m_timeline->InsertSetTimeAtCount(set, firstCount + 1);
    wxLogStatus("DLS::ConvertSubsetToSet");

    AddNewSet(total - firstCount, set + 1, false, false);
    if (m_performers)
        m_performers->ConvertSubsetToSet(set, subset, firstCount);
    // The following set takes back the first subset that the new set borrowed from it.
    if (set + 2 <= GetNumberOfSets())
        SwapFirstSubsets(set + 1, set + 2);
    MoveSubsetsToNextSet(set, subset);

    AdjustDrillFormNamesFrom(set + 1);
    m_sets[set]->GetSubset(0)->SetHalt(false);
    if (m_timeline) {
        m_timeline->CalculateTempoForSet(set);
        m_timeline->CalculateTempoForSet(set + 1);
    }
    SetCurrentSetAndCount(set + 1, 0);
}

void DrillSetListSingleton::RemoveSubset(int set, int subset)
{
    Resolve(set, subset);
    if (!IsValidSubset(set, subset))
        return;
    m_sets[set - 1]->MergeSubsetIntoPrevious(subset);
    AdjustDrillFormNamesFrom(set);
    UpdateTimeline();
}

void DrillSetListSingleton::MoveSubsetStart(int count, int set, int subset)
{
    Resolve(set, subset);
    if (subset < 1 || !IsValidSubset(set, subset))
        return; // subset 0 has no boundary before it
    DrillSet* drillSet = m_sets[set - 1].get();
    const int shift = count - drillSet->GetCountInSet(subset, 0);
    Subset* previous = drillSet->GetSubset(subset - 1);
    Subset* moved = drillSet->GetSubset(subset);
    previous->SetCounts(previous->GetCounts() + shift);
    moved->SetCounts(moved->GetCounts() - shift);
    SetCurrentSetSubsetAndCount(set, subset, 0);
}

bool DrillSetListSingleton::SwapFirstSubsets(int setA, int setB)
{
    if (!IsValidSubset(setA, 0) || !IsValidSubset(setB, 0))
        return false;
    if (setA == setB)
        return true;
    DrillSet& a = *m_sets[setA - 1];
    DrillSet& b = *m_sets[setB - 1];
    const int currentA = a.GetCurrentSubset();
    const int currentB = b.GetCurrentSubset();
    std::vector<std::unique_ptr<Subset>> restA = a.DetachSubsets(1);
    std::vector<std::unique_ptr<Subset>> restB = b.DetachSubsets(1);
    std::unique_ptr<Subset> firstA = std::move(a.DetachSubsets(0).front());
    std::unique_ptr<Subset> firstB = std::move(b.DetachSubsets(0).front());

    // Each set's first subset keeps the length its set had.
    const int countsA = firstA->GetCounts();
    firstA->SetCounts(firstB->GetCounts());
    firstB->SetCounts(countsA);

    a.AppendSubset(std::move(firstB));
    for (std::unique_ptr<Subset>& subset : restA)
        a.AppendSubset(std::move(subset));
    b.AppendSubset(std::move(firstA));
    for (std::unique_ptr<Subset>& subset : restB)
        b.AppendSubset(std::move(subset));
    // Detaching pulled the current subsets back to 0; the sets keep the ones they had.
    a.SetCurrentSubset(currentA);
    b.SetCurrentSubset(currentB);
    return true;
}

int DrillSetListSingleton::MoveSubsetsToNextSet(int set, int fromSubset)
{
    DrillSet* drillSet = FindSet(set);
    DrillSet* next = FindSet(set + 1);
    if (!drillSet)
        return 0;
    const int before = drillSet->GetNumberOfSubsets();
    // Moving subset 0 would leave the set empty, and moving nothing would leave the next set empty.
    if (!next || fromSubset < 1 || fromSubset >= before)
        return before;
    next->ClearSubsetList(true);
    for (std::unique_ptr<Subset>& subset : drillSet->DetachSubsets(fromSubset))
        next->AppendSubset(std::move(subset));
    return before;
}

void DrillSetListSingleton::SetCountsForSet(int set, int counts)
{
    if (set <= 0 || set > GetNumberOfSets())
        set = GetCurrentSet();
    if (m_currentCount >= counts)
        SetCurrentSetAndCount(GetCurrentSet(), counts - 1);
    DrillSet* drillSet = GetDrillSetAt(set);
    drillSet->SetTotalCounts(counts);
    if (m_timeline && m_timeline->IsUsingMusicTimes())
        m_timeline->CalculateTempoForSet(set);
    // The paths take the total the set has now: its last subset keeps at least one count, so the total may be
    // more than asked, and a path fitted to less than its earlier subsets would end in negative counts.
    if (m_performers)
        m_performers->SetCountsForSet(set, drillSet->GetTotalCounts());
    UpdateTimeline();
}

int DrillSetListSingleton::SplitSubsetAt(int set, int countInSet)
{
    return GetDrillSetAt(set)->SplitSubsetAt(countInSet);
}

void DrillSetListSingleton::UpdateHaltFlags()
{
    for (int set = 1; set < GetNumberOfSets(); ++set) {
        DrillSet* drillSet = m_sets[set - 1].get();
        for (int subset = 0; subset < drillSet->GetNumberOfSubsets(); ++subset) {
            const bool halt = m_performers ? m_performers->IsHaltForAll(set, subset) : true;
            drillSet->GetSubset(subset)->SetHalt(halt);
        }
    }
}

void DrillSetListSingleton::AdjustDrillFormNamesFrom(int set)
{
    wxLogStatus("DLS::AdjustDrillFormNamesFrom(set=%i)", set);
    for (int number = GetNumberOfSets(); number >= std::max(set, 1); --number)
        m_sets[number - 1]->RenameForms(number);
}

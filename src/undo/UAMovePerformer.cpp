/*
 * Records performers' positions, labels and form places at one set and subset, and exchanges them
 * with the live values at each call. SetAll fills m_records in sorted order, which FindRecord
 * relies on for its binary search. SetNewDotData can then add the form places after the move, and
 * SetChangeForm can attach a change of the form itself. HandleUndo takes the performers off their
 * forms, runs that form change, and then puts each performer back. Records name their forms by
 * index into m_formNames.
 */
#include "undo/UAMovePerformer.h"

#include "forms/Form.h"
#include "foundation/ProgramServices.h"
#include "performerlist/PerformerListSingleton.h"
#include "performerlist/PerformerNumber.h"
#include "performers/Performer.h"
#include "groups/PerformerGroup.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "undo/UAChangeForm.h"
#include "undo/UndoPerformers.h"

#include <wx/log.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The form of that name in the subset of the set, or null.
std::shared_ptr<Form> FindForm(int set, int subset, const std::string& name)
{
    // An empty name is how "no form" is recorded, so it is answered without a search.
    if (name.empty())
        return nullptr;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (sets->GetNumberOfSets() == 0)
        return nullptr;
    DrillSet* drillSet = sets->GetDrillSetAt(set);
    Subset* owner = drillSet ? drillSet->GetSubset(subset) : nullptr;
    return owner ? owner->GetForm(name) : nullptr;
}

// Records are kept in the order of the performers' names as texts ("10" before "9"), the order in which they
// are put back.
bool NameLess(std::int32_t a, std::int32_t b)
{
    // The longest 32-bit number, -2147483648, takes 11 characters. std::to_chars writes no
    // terminator, so the zero fill is what ends the text for strcmp.
    char textA[16] = {};
    char textB[16] = {};
    std::to_chars(textA, textA + sizeof textA - 1, a);
    std::to_chars(textB, textB + sizeof textB - 1, b);
    return std::strcmp(textA, textB) < 0;
}

bool RecordLess(const UAMovePerformer::MoveRecord& a, const UAMovePerformer::MoveRecord& b)
{
    return NameLess(a.number, b.number);
}

} // namespace

UAMovePerformer::UAMovePerformer() : UndoAction("UAMovePerformer") {}

UAMovePerformer::UAMovePerformer(int set, int subset, const Group* group) : UndoAction("UAMovePerformer")
{
    SetAll(set, subset, group);
}

UAMovePerformer::~UAMovePerformer() = default;

const UAMovePerformer::MoveRecord* UAMovePerformer::FindRecord(std::int32_t number) const
{
    // Only the number needs filling in, since RecordLess compares nothing else.
    MoveRecord key;
    key.number = number;
    const auto found = std::lower_bound(m_records.begin(), m_records.end(), key, RecordLess);
    // lower_bound gives the first record not ordered before the key, which may belong to another
    // performer, so the number is compared as well.
    return found != m_records.end() && found->number == number ? &*found : nullptr;
}

UAMovePerformer::MoveRecord* UAMovePerformer::RecordToChange(std::int32_t number)
{
    // The cast is sound because this method is called on a non-const action. Callers must leave
    // the record's number alone, or the sort order breaks.
    return const_cast<MoveRecord*>(static_cast<const UAMovePerformer*>(this)->FindRecord(number));
}

const std::string& UAMovePerformer::GetFormName(std::uint32_t form) const
{
    // An index past the end falls back to entry 0, the empty name.
    return form < m_formNames.size() ? m_formNames[form] : m_formNames.front();
}

std::uint32_t UAMovePerformer::FormIndex(const std::string& name)
{
    const auto found = std::find(m_formNames.begin(), m_formNames.end(), name);
    if (found != m_formNames.end())
        return static_cast<std::uint32_t>(found - m_formNames.begin());
    // Names are only ever appended, so indices already held by records stay valid.
    m_formNames.push_back(name);
    return static_cast<std::uint32_t>(m_formNames.size() - 1);
}

void UAMovePerformer::SetAll(int set, int subset, const Group* group)
{
    m_set = set;
    m_subset = subset;
    const std::vector<std::shared_ptr<Performer>> performers = qvt::undo::PerformersOf(group);
    std::vector<MoveRecord> fresh;
    // Leaves room for the new records and for all the earlier ones that may be carried over.
    fresh.reserve(performers.size() + m_records.size());
    std::string formName;
    for (const std::shared_ptr<Performer>& performer : performers) {
        if (subset != 0 && !performer->HasSubset(set, subset))
            continue;
        // A performer without a number cannot be found again, so there would be nothing to put back.
        MoveRecord record;
        if (!qvt::perf::ParseNumber(performer->GetName(), record.number))
            continue;
        record.position = performer->GetPosition(set, subset);
        performer->GetFormName(formName, set, subset);
        record.form = FormIndex(formName);
        // When no form is found, dotIndex keeps its default of -1.
        if (std::shared_ptr<Form> form = FindForm(set, subset, formName))
            record.dotIndex = form->GetDotIndexOfPerformer(performer->GetName());
        performer->GetLabelDirection(record.labelDirection, set, subset);
        record.labelLength = performer->GetLabelLength(set, subset);
        fresh.push_back(record);
    }
    // A performer recorded twice keeps its later record; records of an earlier SetAll that this group does not
    // name stay.
    std::stable_sort(fresh.begin(), fresh.end(), RecordLess);
    // Sorted numbers 10, 10, 9 become 10, 9 with kept = 2: the second 10 overwrites the first, and
    // the stable sort has made sure that it is the later record.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        if (kept > 0 && fresh[kept - 1].number == fresh[i].number)
            fresh[kept - 1] = fresh[i];
        else
            fresh[kept++] = fresh[i];
    }
    fresh.resize(kept);
    // The search covers just the first kept entries, which are sorted; the records appended behind
    // them are not in order until the sort after the loop.
    for (const MoveRecord& held : m_records)
        if (!std::binary_search(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(kept), held, RecordLess))
            fresh.push_back(held);
    std::sort(fresh.begin(), fresh.end(), RecordLess);
    fresh.shrink_to_fit();
    m_records = std::move(fresh);
}

void UAMovePerformer::SetNewDotData(const Group* group)
{
    std::string formName;
    for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(group)) {
        std::int32_t number = 0;
        // Members that SetAll did not record are passed over, so this adds no records and the
        // order of m_records stays intact.
        MoveRecord* record = qvt::perf::ParseNumber(performer->GetName(), number) ? RecordToChange(number) : nullptr;
        if (!record)
            continue;
        performer->GetFormName(formName, m_set, m_subset);
        record->newForm = FormIndex(formName);
        if (std::shared_ptr<Form> form = FindForm(m_set, m_subset, formName)) {
            record->newDotIndex = form->GetDotIndexOfPerformer(performer->GetName());
        } else {
            wxLogWarning("UAMovePerformer::SetNewDotData form doesn't exist");
            record->newDotIndex = -1;
        }
    }
}

void UAMovePerformer::SetChangeForm(const std::shared_ptr<Form>& form)
{
    m_changeForm.reset();
    if (form)
        m_changeForm = std::make_unique<UAChangeForm>(form);
}

void UAMovePerformer::HandleUndo()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* list = PerformerListSingleton::GetInstance();
    sets->SetCurrentSetSubsetAndCount(m_set, m_subset, 0);
    qvt::GetProgramServices().RefreshDisplay();
    // The count within the set at which the subset begins, needed below for inserting the subset
    // and for the current position.
    const int count = sets->GetCountInSet(m_set, m_subset, 0);

    // The recorded performers that still exist, in record order.
    std::vector<std::shared_ptr<Performer>> people;
    people.reserve(m_records.size());
    auto group = std::make_unique<PerformerGroup>();
    // A working group: its members are not told of it, so their group names stay as they are.
    group->SetShouldPop(false);
    for (const MoveRecord& record : m_records) {
        // A performer that is gone still gets a null entry, so that people[i] belongs to
        // m_records[i].
        people.push_back(qvt::undo::FindPerformer(record.number));
        if (people.back())
            group->AddMember(people.back());
    }
    // Old places are given up before the form change runs and before the loop hands out the
    // recorded dots.
    list->DetachFromForms(group.get(), m_set, m_subset);
    if (m_changeForm)
        m_changeForm->HandleUndo();

    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const std::shared_ptr<Performer>& performer = people[i];
        if (!performer)
            continue;
        MoveRecord& record = m_records[i];
        performer->InsertSubset(m_set, m_subset, count);
        // The live position is read before it is overwritten, and stored in the record once the
        // performer is back in place.
        const VECTOR3 livePosition = performer->GetPosition(m_set, m_subset);
        performer->SetPosition(record.position, m_set, m_subset);
        // If the form no longer exists, the performer still gets its recorded position but no dot.
        if (std::shared_ptr<Form> form = FindForm(m_set, m_subset, GetFormName(record.form)))
            form->PutPerformerOnDot(performer->GetName(), record.dotIndex);

        VECTOR2 liveDirection;
        performer->GetLabelDirection(liveDirection, m_set, m_subset);
        const float liveLength = performer->GetLabelLength(m_set, m_subset);
        performer->SetLabel(record.labelDirection, record.labelLength, m_set, m_subset);
        record.labelDirection = liveDirection;
        record.labelLength = liveLength;

        performer->SetCurrentPosition(m_set, count);
        record.position = livePosition;
        // A performer moved from form 1, dot 5 to form 2, dot 3 has those pairs as old and new.
        // This call puts it on dot 5 and swaps the pairs, so the next call puts it on dot 3 of
        // form 2.
        std::swap(record.form, record.newForm);
        std::swap(record.dotIndex, record.newDotIndex);
    }

    list->UpdateSelectionWidgets(true, true);
    qvt::GetProgramServices().RefreshDisplay();
}

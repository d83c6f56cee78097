#include "undo/UAMovePerformer.h"

#include "forms/Form.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "performers/PerformerGroup.h"
#include "sets/DrillSet.h"
#include "sets/DrillSetListSingleton.h"
#include "sets/Subset.h"
#include "undo/UAChangeForm.h"
#include "undo/UndoFrameLink.h"
#include "undo/UndoPerformers.h"

#include <wx/log.h>

namespace {

// The form of that name in the subset of the set, or null.
std::shared_ptr<Form> FindForm(int set, int subset, const std::string& name)
{
    if (name.empty())
        return nullptr;
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    if (sets->GetNumberOfSets() == 0)
        return nullptr;
    DrillSet* drillSet = sets->GetDrillSetAt(set);
    Subset* owner = drillSet ? drillSet->GetSubset(subset) : nullptr;
    return owner ? owner->GetForm(name) : nullptr;
}

} // namespace

UAMovePerformer::UAMovePerformer() : UndoAction("UAMovePerformer") {}

UAMovePerformer::UAMovePerformer(int set, int subset, const Group* group) : UndoAction("UAMovePerformer")
{
    SetAll(set, subset, group);
}

UAMovePerformer::~UAMovePerformer() = default;

void UAMovePerformer::SetAll(int set, int subset, const Group* group)
{
    m_set = set;
    m_subset = subset;
    for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(group)) {
        if (subset != 0 && !performer->HasSubset(set, subset))
            continue;
        MoveRecord record;
        record.position = performer->GetPosition(set, subset);
        performer->GetFormName(record.formName, set, subset);
        if (std::shared_ptr<Form> form = FindForm(set, subset, record.formName))
            record.dotIndex = form->GetDotIndexOfPerformer(performer->GetName());
        performer->GetLabelDirection(record.labelDirection, set, subset);
        record.labelLength = performer->GetLabelLength(set, subset);
        m_records[performer->GetName()] = record;
    }
}

void UAMovePerformer::SetNewDotData(const Group* group)
{
    for (const std::shared_ptr<Performer>& performer : qvt::undo::PerformersOf(group)) {
        auto found = m_records.find(performer->GetName());
        if (found == m_records.end())
            continue;
        MoveRecord& record = found->second;
        performer->GetFormName(record._newFormName, m_set, m_subset);
        if (std::shared_ptr<Form> form = FindForm(m_set, m_subset, record._newFormName)) {
            record.newDotIndex = form->GetDotIndexOfPerformer(performer->GetName());
        } else {
            wxLogWarning("UAMovePerformer::SetNewDotData form doesn't exist");
            record.newDotIndex = -1;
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
    qvt::undo::FrameLink::Get().RefreshDisplay();
    const int count = sets->GetCountInSet(m_set, m_subset, 0);

    std::vector<std::string> names;
    for (const auto& entry : m_records)
        names.push_back(entry.first);
    std::unique_ptr<PerformerGroup> group = qvt::undo::GroupOfNames(names);
    list->DetachFromForms(group.get(), m_set, m_subset);
    if (m_changeForm)
        m_changeForm->HandleUndo();

    for (auto& [name, record] : m_records) {
        std::shared_ptr<Performer> performer = qvt::undo::FindPerformer(name);
        if (!performer)
            continue;
        performer->InsertSubset(m_set, m_subset, count);
        const VECTOR3 livePosition = performer->GetPosition(m_set, m_subset);
        performer->SetPosition(record.position, m_set, m_subset);
        if (std::shared_ptr<Form> form = FindForm(m_set, m_subset, record.formName))
            form->PutPerformerOnDot(name, record.dotIndex);

        VECTOR2 liveDirection;
        performer->GetLabelDirection(liveDirection, m_set, m_subset);
        const float liveLength = performer->GetLabelLength(m_set, m_subset);
        performer->SetLabel(record.labelDirection, record.labelLength, m_set, m_subset);
        record.labelDirection = liveDirection;
        record.labelLength = liveLength;

        performer->SetCurrentPosition(m_set, count);
        record.position = livePosition;
        std::swap(record.formName, record._newFormName);
        std::swap(record.dotIndex, record.newDotIndex);
    }

    list->UpdateSelectionWidgets(true, true);
    qvt::undo::FrameLink::Get().RefreshDisplay();
}

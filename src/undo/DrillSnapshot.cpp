#include "undo/DrillSnapshot.h"

#include "foundation/BoostArchive.h"
#include "groups/PerformerGroup.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "timing/TimeAxis.h"

#include <wx/log.h>

#include <sstream>
#include <string>
#include <vector>

namespace qvt::undo {

namespace {

// The timeline's axis linked to the set list; null when none is.
TimeAxis* LinkedAxis()
{
    return dynamic_cast<TimeAxis*>(DrillSetListSingleton::GetInstance()->GetTimelinePanel());
}

}  // namespace

void DrillSnapshot::Capture()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    std::ostringstream out;
    {
        qvt::TextOArchive ar(out);
        ar << *PerformerListSingleton::GetInstance();
        ar << *sets;
    }
    m_text = out.str();
    const TimeAxis* axis = LinkedAxis();
    m_hasSetTimes = axis != nullptr;
    m_setTimes = axis ? axis->GetSetTimes() : std::vector<int>();
    m_set = sets->GetCurrentSet(&m_subset);
    m_count = sets->GetCurrentCountInSubset();
}

bool DrillSnapshot::Restore() const
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    // The selection is no part of the drill, and the read empties it: the performers selected stay selected, as
    // every other step keeps them.
    std::vector<std::string> selected;
    if (const PerformerGroup* selection = performers->GetSelection(false))
        for (const PerformerGroupMember& member : selection->GetMembers())
            selected.push_back(member.name);
    try {
        std::istringstream in(m_text);
        qvt::TextIArchive ar(in);
        performers->LoadFromArchive(ar);
        sets->ClearSetList();
        ar >> *sets;
    } catch (const std::exception& e) {
        wxLogError("DrillSnapshot::Restore - the drill could not be put back: %s", e.what());
        return false;
    }
    // Exactly as captured: no orphan pass, unlike a drill being opened.
    sets->AdjustDrillFormNamesFrom(1);
    if (TimeAxis* axis = LinkedAxis(); axis && m_hasSetTimes)
        axis->SetSetTimes(m_setTimes);
    sets->UpdateTimeline();
    sets->SetCurrentSetSubsetAndCount(m_set, m_subset, m_count);
    for (const std::string& name : selected)
        if (performers->FindPerformer(name))
            performers->SelectPerformer(name, false);
    performers->UpdateSelectionWidgets(true, true);
    performers->ShowSelectedCount();
    return true;
}

}  // namespace qvt::undo

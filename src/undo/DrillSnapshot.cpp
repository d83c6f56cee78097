#include "undo/DrillSnapshot.h"

#include "foundation/BoostArchive.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"

#include <wx/log.h>

#include <sstream>

namespace qvt::undo {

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
    m_set = sets->GetCurrentSet(&m_subset);
    m_count = sets->GetCurrentCountInSubset();
}

bool DrillSnapshot::Restore() const
{
    DrillSetListSingleton* sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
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
    sets->UpdateTimeline();
    sets->SetCurrentSetSubsetAndCount(m_set, m_subset, m_count);
    return true;
}

}  // namespace qvt::undo

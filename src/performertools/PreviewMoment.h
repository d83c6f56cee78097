#pragma once
// The moment (set and count) that a previewing tool found when it opened, for it to put back when it closes without
// applying its preview: the tool moved the moment to the start of the subset for the preview, and taking the
// preview's paths back shows the moment those paths lead from (the set before), so that the user, who changed
// nothing, would find the drill somewhere else.

#include "sets/DrillSetListSingleton.h"

namespace qvt::performertools {

class PreviewMoment {
public:
    PreviewMoment()
        : m_set(DrillSetListSingleton::GetInstance()->GetCurrentSet()),
          m_count(DrillSetListSingleton::GetInstance()->GetCurrentCount())
    {
    }
    void Restore() const { DrillSetListSingleton::GetInstance()->SetCurrentSetAndCount(m_set, m_count); }

private:
    int m_set;
    int m_count;
};

}  // namespace qvt::performertools

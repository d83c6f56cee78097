#pragma once
// Where each selected performer's count event lands when an edit spreads the selection over the tools'
// From/Until range: the first performer's at From, the last one's at Until, the others at equal steps between
// them, in selection order, each with the fraction of a count left over as its delay. Counts are carried across
// set boundaries by the lengths of the sets; the subsets take no part. A collapsed range, or a single performer,
// puts every event at From with no delay.
//
// The steps are worked out in whole counts and a remainder (i x span / (n - 1)), so the last performer lands on
// Until exactly, however the span divides. Nothing lands beyond the drill's final picture (the last set's count
// 0): a range that ends on it puts its last event there.

#include "sets/SetSubsetCount.h"

namespace qvt::performertools {

struct EventTime {
    int set = 1;
    int count = 0;
    float delay = 0.0f;  // in counts, below 1

    bool operator==(const EventTime& other) const
    {
        return set == other.set && count == other.count && delay == other.delay;
    }
};

class EventSpread {
public:
    // The range from `from` to `until` over `performers` selected performers, in the set list's current drill.
    EventSpread(const SetSubsetCount& from, const SetSubsetCount& until, int performers);

    // The moment of the performer at that index of the selection (from 0).
    EventTime GetEventTime(int index) const;

private:
    int m_start = 0;        // From, as a count of the whole drill
    int m_span = 0;         // Until minus From, in counts
    int m_divisions = 0;    // performers - 1; 0 when every event lands at From
    int m_lastCount = 0;    // the final picture, as a count of the whole drill
};

}  // namespace qvt::performertools

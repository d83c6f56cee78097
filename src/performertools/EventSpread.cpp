/*
 * Turns an index in a selection into a set, a count and a fractional delay by interpolating on one
 * running count of the whole drill. The constructor flattens both ends of the range to such
 * counts; GetEventTime steps between them, clamps to the drill and walks the set lengths to get
 * back to a set and its count.
 */
#include "performertools/EventSpread.h"

#include "sets/DrillSetListSingleton.h"

#include <algorithm>

namespace qvt::performertools {

namespace {

DrillSetListSingleton& SetList()
{
    return *DrillSetListSingleton::GetInstance();
}

int DrillCount(const SetSubsetCount& moment)
{
    return SetList().GetCountsBeforeSet(moment.GetSet()) + moment.GetCount();
}

}  // namespace

EventSpread::EventSpread(const SetSubsetCount& from, const SetSubsetCount& until, int performers)
    : m_start(DrillCount(from)),
      m_span(DrillCount(until) - m_start),
      m_divisions(m_span != 0 && performers > 1 ? performers - 1 : 0),
      m_lastCount(SetList().GetCountsBeforeSet(SetList().GetNumberOfSets()))
{
}

EventTime EventSpread::GetEventTime(int index) const
{
    int whole = 0;
    float delay = 0.0f;
    if (m_divisions > 0) {
        const long long steps = static_cast<long long>(index) * m_span;
        // Rounded down, so that a range that runs backwards still leaves a delay between 0 and 1.
        long long quotient = steps / m_divisions;
        long long remainder = steps % m_divisions;
        // Division truncates toward zero, so a negative remainder is shifted: span -3, 2 divisions
        // and index 1 give -1 remainder -1, corrected to -2 and 1, hence a delay of 0.5 and a
        // position 1.5 counts before the start.
        if (remainder < 0) {
            --quotient;
            remainder += m_divisions;
        }
        whole = static_cast<int>(quotient);
        delay = static_cast<float>(remainder) / static_cast<float>(m_divisions);
    }
    int count = m_start + whole;
    if (count < 0 || count > m_lastCount) {
        count = std::clamp(count, 0, m_lastCount);
        delay = 0.0f;
    }
    EventTime time;
    const int sets = SetList().GetNumberOfSets();
    time.set = 1;
    // A count equal to a set's length becomes count 0 of the next set: with lengths 8 and 16,
    // count 10 ends as set 2 count 2. The last set is not left, and a negative length stops the
    // walk.
    for (int length = SetList().GetCountsForSet(1); time.set < sets && length >= 0 && count >= length;
         length = SetList().GetCountsForSet(time.set)) {
        count -= length;
        ++time.set;
    }
    time.count = count;
    time.delay = delay;
    return time;
}

}  // namespace qvt::performertools

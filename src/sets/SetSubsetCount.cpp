/*
 * Builds and compares moments of the drill. MakeNormalised asks the set list how long the subset
 * is, carries an excess count over into the next one and then turns the count within the subset
 * into a count within the set; the comparisons use the stored numbers alone.
 */
#include "sets/SetSubsetCount.h"

#include "sets/DrillSetListSingleton.h"

SetSubsetCount& SetSubsetCount::MakeNormalised(int set, int countInSubset, int subset)
{
    DrillSetListSingleton* list = DrillSetListSingleton::GetInstance();
    int counts = list->GetCountsForSubset(set, subset);
    // With 8 counts in the subset, count 10 becomes count 2 of the next one, and count 8 becomes
    // its count 0.
    if (countInSubset >= counts) {
        int nextSet = set;
        int nextSubset = subset;
        list->GetNextSubset(set, subset, nextSet, nextSubset);
        set = nextSet;
        subset = nextSubset;
        countInSubset -= counts;
    }
    m_set = set;
    m_subset = subset;
    m_count = list->GetCountInSet(set, subset, countInSubset);
    return *this;
}

void SetSubsetCount::Set(int set, int count, int subset)
{
    m_set = set;
    m_count = count;
    if (subset >= 0)
        m_subset = subset;
}

bool SetSubsetCount::operator>(const SetSubsetCount& other) const
{
    if (m_set != other.m_set)
        return m_set > other.m_set;
    return m_count > other.m_count || m_subset > other.m_subset;
}

bool SetSubsetCount::operator<(const SetSubsetCount& other) const
{
    if (m_set != other.m_set)
        return m_set < other.m_set;
    return m_count < other.m_count || m_subset < other.m_subset;
}

bool SetSubsetCount::operator==(const SetSubsetCount& other) const
{
    return m_set == other.m_set && m_subset == other.m_subset && m_count == other.m_count;
}

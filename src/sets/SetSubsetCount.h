#pragma once
// A moment of the drill: a set (from 1), a subset index within the set (from 0) and a count within the set (not
// within the subset, from 0). Passed and stored by value.
//
// The subset is redundant with the count: it is the subset that contains the count. MakeNormalised and the set
// list's stepping operations produce consistent values; whoever builds a value with the constructor or Set keeps
// the two in agreement.

class SetSubsetCount {
public:
    SetSubsetCount() = default;
    // Note the order: set, count, subset.
    SetSubsetCount(int set, int count, int subset) : m_set(set), m_subset(subset), m_count(count) {}

    // Builds the value from a count within a subset, using the set list's current structure. A count that is not
    // below the subset's counts moves the value once into the next subset (only one carry is made).
    SetSubsetCount& MakeNormalised(int set, int countInSubset, int subset);

    // Stores set and count, and the subset only when it is 0 or more.
    void Set(int set, int count, int subset);

    int GetSet() const { return m_set; }
    int GetSubset() const { return m_subset; }
    int GetCount() const { return m_count; }
    void SetSet(int set) { m_set = set; }
    void SetSubset(int subset) { m_subset = subset; }
    void SetCount(int count) { m_count = count; }

    // Ordered by set, then count, then subset. The subset test does not ask for equal counts, so values whose
    // subset and count disagree can be both less and greater than one another.
    bool operator>(const SetSubsetCount& other) const;
    bool operator<(const SetSubsetCount& other) const;
    bool operator==(const SetSubsetCount& other) const;
    bool operator!=(const SetSubsetCount& other) const { return !(*this == other); }
    bool operator>=(const SetSubsetCount& other) const { return *this > other || *this == other; }
    bool operator<=(const SetSubsetCount& other) const { return *this < other || *this == other; }

private:
    int m_set = 1;
    int m_subset = 0;
    int m_count = 0;
};

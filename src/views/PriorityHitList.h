#pragma once
// The choice among the hits of one GL pick. The selection buffer holds one record per hit: the number of names
// n, the near and far depth, then the n names from the outermost. Each hit gets a kind: 800 for the open tool's
// handles, the form's handle code (the fourth name) when the second name is 201, else the second name. The hit
// whose kind comes first in the order 800, 1, 902, 0, 909, 2, 3, 200, 525, 526, 527 wins; among equal kinds the
// earlier hit in the buffer; when no kind is listed, the first hit. Depth plays no part.

#include <cstddef>
#include <vector>

struct PickHit {
    int kind = -1;
    double nearDepth = 0.0;
    double farDepth = 0.0;
    std::vector<unsigned int> names;
};

class PriorityHitList {
public:
    // Reads count records from the buffer (of size entries); a record that runs past the end is dropped with
    // the rest, as is every record after a negative (overflowed) count. A record too short for the kind rule
    // (no names; a second name missing; a form's handle code missing) is skipped and the next one read.
    PriorityHitList(int count, const unsigned int* buffer, std::size_t size);

    const std::vector<PickHit>& GetCandidates() const { return m_candidates; }
    // The winner's names; throws std::out_of_range("Hitlist is empty") when there is no candidate.
    const std::vector<unsigned int>& GetHighestPriorityHit() const;

    static int KindOf(const std::vector<unsigned int>& names);
    // Whether the names carry what the kind rule reads: the tool's name alone, else a second name, and for a
    // form's part (second name 201) its handle code as the fourth.
    static bool IsComplete(const std::vector<unsigned int>& names);

private:
    void prv_AddHits(int count, const unsigned int* buffer, std::size_t size);
    int prv_Rank(int kind) const;

    std::vector<int> m_priorities;
    std::vector<PickHit> m_candidates;
};

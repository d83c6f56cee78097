/*
 * Turns a raw GL selection buffer into a list of hits and picks one by the rank of its kind. The
 * constructor parses once and keeps only complete records, so the later choice can rely on every
 * candidate having a kind read from its names.
 */
#include "views/PriorityHitList.h"

#include "foundation/PickNames.h"

#include <wx/log.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

PriorityHitList::PriorityHitList(int count, const unsigned int* buffer, std::size_t size)
    : m_priorities{800, 1, 902, 0, 909, 2, 3, 200, 525, 526, 527}
{
    prv_AddHits(count, buffer, size);
}

int PriorityHitList::KindOf(const std::vector<unsigned int>& names)
{
    if (names.empty())
        return -1;
    if (names[0] == kPickTool)
        return kPickTool;
    // For a form's part the fourth name decides: names 5, 201, 7, 909 give kind 909, not 201.
    if (names.size() >= 4 && names[1] == kPickForm)
        return static_cast<int>(names[3]);
    return names.size() >= 2 ? static_cast<int>(names[1]) : -1;
}

bool PriorityHitList::IsComplete(const std::vector<unsigned int>& names)
{
    if (names.empty())
        return false;
    if (names[0] == kPickTool)
        return true;
    return names.size() >= 2 && (names[1] != kPickForm || names.size() >= 4);
}

void PriorityHitList::prv_AddHits(int count, const unsigned int* buffer, std::size_t size)
{
    std::size_t at = 0;
    for (int i = 0; i < count && buffer; ++i) {
        if (at + 3 > size)
            return;
        const std::size_t n = buffer[at];
        // Compares n with the entries left instead of adding it to the position, so a huge n
        // cannot wrap round. With size 10 and at 0, seven names fit and eight end the reading.
        if (n > size - at - 3)
            return;
        PickHit hit;
        hit.nearDepth = buffer[at + 1];
        hit.farDepth = buffer[at + 2];
        hit.names.assign(buffer + at + 3, buffer + at + 3 + n);
        // Moves on before the completeness test, so that a skipped record still leaves the
        // position at the next one.
        at += 3 + n;
        if (!IsComplete(hit.names)) {
            wxLogWarning("PriorityHitList: a pick record of %d names is too short for its kind; skipped.",
                         static_cast<int>(n));
            continue;
        }
        hit.kind = KindOf(hit.names);
        m_candidates.push_back(std::move(hit));
    }
}

// A lower rank wins: 800 has rank 0, 902 rank 2, and an unlisted kind ranks behind all listed
// ones.
int PriorityHitList::prv_Rank(int kind) const
{
    const auto found = std::find(m_priorities.begin(), m_priorities.end(), kind);
    return found == m_priorities.end() ? std::numeric_limits<int>::max()
                                       : static_cast<int>(found - m_priorities.begin());
}

const std::vector<unsigned int>& PriorityHitList::GetHighestPriorityHit() const
{
    if (m_candidates.empty()) {
        wxLogError("PriorityHitList::GetHighestPriorityIndex Candidate list is empty.");
        throw std::out_of_range("Hitlist is empty");
    }
    std::size_t best = 0;
    int bestRank = prv_Rank(m_candidates[0].kind);
    for (std::size_t i = 1; i < m_candidates.size(); ++i) {
        const int rank = prv_Rank(m_candidates[i].kind);
        // Strictly less, so the earlier hit keeps a tie.
        if (rank < bestRank) {
            best = i;
            bestRank = rank;
        }
    }
    // The reference points into m_candidates and is good only as long as this object lives.
    return m_candidates[best].names;
}

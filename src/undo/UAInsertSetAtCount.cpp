/*
 * Pairs a subset split with a set conversion and replays the two in opposite orders for undo and
 * redo.
 */
#include "undo/UAInsertSetAtCount.h"

#include "groups/PerformerGroup.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateSubset.h"

UAInsertSetAtCount::UAInsertSetAtCount(int set, int subset, int count, bool forward)
    : m_create(std::make_unique<UACreateSubset>(set, subset + 1, count, true)), m_set(set), m_subset(subset),
      m_forward(forward)
{
}

UAInsertSetAtCount::~UAInsertSetAtCount() = default;

void UAInsertSetAtCount::AddConvertUndo()
{
    // For set 3, subset 0, m_create was given subset 1 of set 3, while this gets set 4 and subset
    // 1.
    m_convert = std::make_unique<UAConvertSetToSubset>(m_set + 1, m_subset + 1, false, false, nullptr);
}

void UAInsertSetAtCount::HandleUndo()
{
    // The conversion is undone first, because the subset to delete exists only after that.
    if (m_forward) {
        if (m_convert)
            m_convert->HandleUndo();
        m_create->HandleUndo();
    } else {
        m_create->HandleUndo();
        if (m_convert)
            m_convert->HandleUndo();
    }
    m_forward = !m_forward;
}

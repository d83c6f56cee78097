#pragma once
// Small actions for the undo tests: one that swaps an int with a live value, one that records when it is
// handled and deleted.

#include "undo/UndoAction.h"

#include <string>
#include <utility>
#include <vector>

namespace qvt::test {

// Records a change of *live to a new value: holds the old value and swaps on every handling.
class SwapIntAction : public UndoAction {
public:
    SwapIntAction(int& live, int newValue) : m_live(live), m_stored(live) { live = newValue; }
    void HandleUndo() override { std::swap(m_stored, m_live); }

private:
    int& m_live;
    int m_stored;
};

// Appends its tag to a journal when handled and to another when deleted.
class TaggedAction : public UndoAction {
public:
    TaggedAction(std::string tag, std::vector<std::string>& handled, std::vector<std::string>* deleted = nullptr)
        : m_tag(std::move(tag)), m_handled(handled), m_deleted(deleted)
    {
    }
    ~TaggedAction() override
    {
        if (m_deleted)
            m_deleted->push_back(m_tag);
    }
    void HandleUndo() override { m_handled.push_back(m_tag); }

private:
    std::string m_tag;
    std::vector<std::string>& m_handled;
    std::vector<std::string>* m_deleted;
};

} // namespace qvt::test

#include "edits/ValueEdits.h"

#include "edits/History.h"
#include "undo/UndoAction.h"

namespace qvt::edits {

namespace {

// The undo action of every value: its swap exchanges the kept value with the live one.
class UAValueAsItWas : public UndoAction {
public:
    explicit UAValueAsItWas(std::unique_ptr<ValueHistory::Swap> swap) : m_swap(std::move(swap)) {}
    void HandleUndo() override { m_swap->Exchange(); }

private:
    std::unique_ptr<ValueHistory::Swap> m_swap;
};

}  // namespace

ValueHistory::ValueHistory(History& history) : m_history(history) {}

ValueHistory::~ValueHistory() = default;

bool ValueHistory::JoinsBurst(const void* key, bool merge) const
{
    // A burst is of one setting: without its key a change could join another setting's step, whose undo would
    // never give this one back.
    return merge && key && m_burst && key == m_burstKey && m_burst->IsNewestStep() && !m_history.CanRedo();
}

void ValueHistory::Record(const std::string& label, std::unique_ptr<Swap> swap, const void* key, bool merge)
{
    auto commit = std::make_unique<EditCommit>(label, m_history.GetStack());
    commit->Stage(std::make_unique<UAValueAsItWas>(std::move(swap)));
    commit->Push();
    m_burst = merge ? std::move(commit) : nullptr;
    m_burstKey = merge ? key : nullptr;
}

void ValueHistory::EndBurst()
{
    m_burst.reset();
    m_burstKey = nullptr;
}

}  // namespace qvt::edits

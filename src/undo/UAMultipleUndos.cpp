/*
 * Runs a list of owned actions as one step and turns the replay order round after every call.
 */
#include "undo/UAMultipleUndos.h"

UAMultipleUndos::UAMultipleUndos() : UndoAction("UndoAction") {}

UAMultipleUndos::UAMultipleUndos(std::unique_ptr<UndoAction> first) : UndoAction("UndoAction")
{
    AddUndo(std::move(first));
}

UAMultipleUndos::~UAMultipleUndos() = default;

void UAMultipleUndos::AddUndo(std::unique_ptr<UndoAction> action)
{
    if (action)
        _undos.push_back(std::move(action));
}

UndoAction* UAMultipleUndos::GetUndoAt(int index) const
{
    // An index outside the list gives null; otherwise the list still owns what the pointer refers
    // to.
    if (index < 0 || index >= GetNumberOfUndos())
        return nullptr;
    return _undos[static_cast<size_t>(index)].get();
}

void UAMultipleUndos::HandleUndo()
{
    // Children A, B, C run as C, B, A first and as A, B, C next.
    if (!_undone) {
        for (auto it = _undos.rbegin(); it != _undos.rend(); ++it)
            (*it)->HandleUndo();
    } else {
        for (const std::unique_ptr<UndoAction>& action : _undos)
            action->HandleUndo();
    }
    _undone = !_undone;
}

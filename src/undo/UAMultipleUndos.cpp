#include "undo/UAMultipleUndos.h"

UAMultipleUndos::UAMultipleUndos() : UndoAction("UndoAction") {}

UAMultipleUndos::UAMultipleUndos(UndoAction* first) : UndoAction("UndoAction")
{
    AddUndo(first);
}

UAMultipleUndos::~UAMultipleUndos()
{
    for (UndoAction* action : _undos)
        delete action;
}

void UAMultipleUndos::AddUndo(UndoAction* action)
{
    if (action)
        _undos.push_back(action);
}

UndoAction* UAMultipleUndos::GetUndoAt(int index) const
{
    if (index < 0 || index >= GetNumberOfUndos())
        return nullptr;
    return _undos[static_cast<size_t>(index)];
}

void UAMultipleUndos::HandleUndo()
{
    if (!_undone) {
        for (auto it = _undos.rbegin(); it != _undos.rend(); ++it)
            if (*it)
                (*it)->HandleUndo();
    } else {
        for (UndoAction* action : _undos)
            if (action)
                action->HandleUndo();
    }
    _undone = !_undone;
}

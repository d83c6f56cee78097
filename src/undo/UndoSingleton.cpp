/*
 * Keeps the undo and redo stacks and a saved depth that is compared with the undo count. Undo and
 * Redo both take the newest action off one stack, call the same HandleUndo and put it on the
 * other, so an action has to turn itself round each time it is handled. Revisions come from one
 * counter shared by all instances, so two stacks cannot draw the same number.
 */
#include "undo/UndoSingleton.h"

#include "undo/UAMultipleUndos.h"

#include <wx/log.h>

#include <utility>

UndoSingleton* UndoSingleton::s_instance = nullptr;
std::uint64_t UndoSingleton::s_changes = 0;

UndoSingleton::UndoSingleton()
{
    // The push in AddAction comes before the trim, so the stack briefly holds one action more than its bound.
    _undoList.reserve(kMaxUndos + 1);
    _redoList.reserve(kMaxUndos + 1);
    prv_Changed();
}

UndoSingleton::~UndoSingleton() = default;

UndoSingleton* UndoSingleton::GetInstance()
{
    if (!s_instance)
        s_instance = new UndoSingleton();
    return s_instance;
}

void UndoSingleton::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void UndoSingleton::Swap(UndoSingleton& other)
{
    // The revisions are not exchanged with the stacks: both sides draw new numbers, so anything
    // worked out from either before the exchange counts as stale.
    _undoList.swap(other._undoList);
    _redoList.swap(other._redoList);
    std::swap(_saved, other._saved);
    std::swap(_savedDepth, other._savedDepth);
    prv_Changed();
    other.prv_Changed();
}

void UndoSingleton::AddAction(std::unique_ptr<UndoAction> action)
{
    if (!action) {
        wxLogError("UndoSingleton::AddAction - null action ignored");
        return;
    }
    // When the saved point lies ahead on the redo stack, clearing that stack below cuts the way back to it.
    const bool savedPointOnRedo = _savedDepth != kUnreachable && _savedDepth > GetUndoCount();

    _saved = false;
    prv_Changed();
    _undoList.push_back(std::move(action));
    if (!_redoList.empty())
        ClearRedo();
    // Saved at 3 and undone to 2, the push brings the count back to 3, and ClearRedo's own test (3
    // > 3) misses the saved point. The flag taken before the push catches it.
    if (savedPointOnRedo)
        _savedDepth = kUnreachable;

    if (GetUndoCount() > kMaxUndos) {
        _undoList.erase(_undoList.begin());
        // The saved point lies one step lower now; at depth 0 it was the state before the trimmed action,
        // which no undo can bring back.
        if (_savedDepth > 0)
            --_savedDepth;
        else if (_savedDepth == 0)
            _savedDepth = kUnreachable;
    }
}

bool UndoSingleton::AmendNewest(const UndoAction* step, std::unique_ptr<UndoAction> action)
{
    auto* group = _undoList.empty() ? nullptr : dynamic_cast<UAMultipleUndos*>(_undoList.back().get());
    if (!action || !group || group != step)
        return false;
    group->AddUndo(std::move(action));
    _saved = false;
    prv_Changed();
    // A lower saved depth can still be reached by undoing; a higher one is dropped by ClearRedo.
    if (_savedDepth == GetUndoCount())
        _savedDepth = kUnreachable;
    ClearRedo();
    return true;
}

void UndoSingleton::Undo()
{
    if (!_undoList.empty()) {
        std::unique_ptr<UndoAction> action = std::move(_undoList.back());
        _undoList.pop_back();
        action->HandleUndo();
        _redoList.push_back(std::move(action));
        prv_Changed();
    }
    UpdateSaved();
}

void UndoSingleton::Redo()
{
    if (!_redoList.empty()) {
        std::unique_ptr<UndoAction> action = std::move(_redoList.back());
        _redoList.pop_back();
        action->HandleUndo();
        _undoList.push_back(std::move(action));
        prv_Changed();
    }
    UpdateSaved();
}

void UndoSingleton::ClearAll()
{
    // The undo stack is emptied before SetSaved(true), which takes the count at that moment, 0, as
    // the saved depth.
    _undoList.clear();
    ClearRedo();
    SetSaved(true);
    prv_Changed();
}

void UndoSingleton::ClearRedo()
{
    _redoList.clear();
    if (_savedDepth != kUnreachable && _savedDepth > GetUndoCount())
        _savedDepth = kUnreachable;
}

UndoAction* UndoSingleton::GetUndoAt(int index) const
{
    if (index < 0 || index >= GetUndoCount())
        return nullptr;
    return _undoList[static_cast<size_t>(index)].get();
}

void UndoSingleton::SetSaved(bool saved)
{
    // With false the saved depth stays, so a later UpdateSaved can find the data saved again.
    _saved = saved;
    if (saved)
        _savedDepth = GetUndoCount();
}

void UndoSingleton::MarkChangedOutsideHistory()
{
    prv_Changed();
    _saved = false;
    _savedDepth = kUnreachable;
}

void UndoSingleton::UpdateSaved()
{
    _saved = _savedDepth != kUnreachable && _savedDepth == GetUndoCount();
}

void UndoSingleton::RevertToSaved()
{
    if (_saved)
        return;
    if (_savedDepth == kUnreachable) {
        wxLogStatus("UndoSingleton::RevertToSaved - the saved state can no longer be reached");
        return;
    }
    // Saved at 3 with 5 steps done, this undoes twice; with 1 done, it redoes twice. Each step
    // ends in UpdateSaved, which sets the flag on arrival.
    if (_savedDepth < GetUndoCount()) {
        while (GetUndoCount() > _savedDepth && CanUndo())
            Undo();
    } else {
        while (GetUndoCount() < _savedDepth && CanRedo())
            Redo();
    }
}

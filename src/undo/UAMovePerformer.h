#pragma once
// Performers moved at one set and subset (dragged, nudged, pasted, flipped, reverted): swaps each performer's
// start position, label and place on a form with the live ones. The action is recorded before the move; when a
// drag ends on a form marked invalid, the canvas completes it with the form's change and the places on it after
// the move.

#include "foundation/Vector.h"
#include "undo/UndoAction.h"

#include <map>
#include <memory>
#include <string>

class Form;
class Group;
class UAChangeForm;

class UAMovePerformer : public UndoAction {
public:
    struct MoveRecord {
        VECTOR3 position;
        std::string formName;
        int dotIndex = -1;
        VECTOR2 labelDirection;
        float labelLength = 0.0f;
        std::string _newFormName;
        int newDotIndex = -1;
    };

    // Set 1, subset 0, nothing recorded; SetAll fills it.
    UAMovePerformer();
    UAMovePerformer(int set, int subset, const Group* group);
    ~UAMovePerformer() override;

    // Records every member of the group that has the subset (every member for subset 0).
    void SetAll(int set, int subset, const Group* group);
    // Completes the records of the group's members with the form and dot they stand on after the move.
    void SetNewDotData(const Group* group);
    // Replaces the attached form change by one of the form (none for a null form).
    void SetChangeForm(const std::shared_ptr<Form>& form);
    void HandleUndo() override;

    int GetSet() const { return m_set; }
    int GetSubset() const { return m_subset; }
    const std::map<std::string, MoveRecord>& GetRecords() const { return m_records; }
    bool HasChangeForm() const { return m_changeForm != nullptr; }

private:
    int m_set = 1;
    int m_subset = 0;
    std::map<std::string, MoveRecord> m_records;
    std::unique_ptr<UAChangeForm> m_changeForm;
};

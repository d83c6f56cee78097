#pragma once
// Performers moved at one set and subset (dragged, nudged, pasted, flipped, reverted): swaps each performer's
// start position, label and place on a form with the live ones. The action is recorded before the move; when a
// drag ends on a form marked invalid, the canvas completes it with the form's change and the places on it after
// the move.
//
// A full undo stack can hold a hundred drags of a whole band, so a record is small and plain: the performer's
// number, its values, and the forms it stood on as indices into the action's own short list of form names.

#include "foundation/Vector.h"
#include "undo/UndoAction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Form;
class Group;
class UAChangeForm;

class UAMovePerformer : public UndoAction {
public:
    struct MoveRecord {
        std::int32_t number = 0;
        VECTOR3 position;
        VECTOR2 labelDirection;
        float labelLength = 0.0f;
        std::int32_t dotIndex = -1;
        std::int32_t newDotIndex = -1;
        // Indices into the action's form names (GetFormName); 0 is no form.
        std::uint32_t form = 0;
        std::uint32_t newForm = 0;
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
    // In the order of the performers' names as texts, one per performer.
    const std::vector<MoveRecord>& GetRecords() const { return m_records; }
    // The record of the performer of that number; null when there is none.
    const MoveRecord* FindRecord(std::int32_t number) const;
    // The name of a record's form index; empty for 0.
    const std::string& GetFormName(std::uint32_t form) const;
    bool HasChangeForm() const { return m_changeForm != nullptr; }

private:
    MoveRecord* RecordToChange(std::int32_t number);
    std::uint32_t FormIndex(const std::string& name);

    int m_set = 1;
    int m_subset = 0;
    std::vector<MoveRecord> m_records;
    // Entry 0 is the empty name: no form.
    std::vector<std::string> m_formNames{std::string()};
    std::unique_ptr<UAChangeForm> m_changeForm;
};

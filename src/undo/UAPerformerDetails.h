#pragma once
// A performer's descriptive details changed in the performer editor: its display name, tag, instrument, chair,
// relative ability, base uniform and marker. Undo and redo exchange the kept details with the live ones.

#include "undo/UndoAction.h"

#include <wx/string.h>

#include <cstdint>
#include <string>

class Performer;

class UAPerformerDetails : public UndoAction {
public:
    explicit UAPerformerDetails(const Performer& performer);
    void HandleUndo() override;

private:
    struct Details {
        wxString displayName;
        std::string tag;
        wxString instrument;
        wxString chair;
        std::int16_t ability = 0;
        wxString baseUniform;
        wxString marker;
    };
    static Details Read(const Performer& performer);
    static void Write(Performer& performer, const Details& details);

    std::string m_name;
    Details m_details;
};

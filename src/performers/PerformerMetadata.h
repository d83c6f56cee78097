#pragma once
// One performer of an ensemble file, as the new-drill wizard, the new-performer tool and the show manager read it
// before any drill exists: seven texts, each read from the JSON key of its own name.
//
// Ensemble file (UTF-8): {"type": "QuorvantEnsemble", "performers": [ performer, ... ]}, each performer written
// by Performer::EmitJsonRapid ("type" "musician", "guard", "prop" or "", "id", "name", "tag", "instrument",
// "chair", "marker", ...). The production document of a JSON drill has the same "performers" array.

#include <rapidjson/document.h>
#include <wx/string.h>

class PerformerMetadata {
public:
    PerformerMetadata() = default;
    // Every member empty, then ParseRapid.
    explicit PerformerMetadata(const rapidjson::Value& performer);

    // Each member whose key is present as a string takes its text (UTF-8); any other value leaves it as it was. A
    // value that is no object leaves every member as it was.
    void ParseRapid(const rapidjson::Value& performer);
    // The record at debug level, as one message of seven lines ("type: ...", "id: ", ... "marker: ").
    void Log() const;

    wxString type;        // "musician" or "guard": the list the record goes to
    wxString id;
    wxString name;
    wxString tag;
    wxString instrument;  // records are grouped by it
    wxString chair;       // written through the narrow code page: text that is no UTF-8 is read through it
    wxString marker;
};

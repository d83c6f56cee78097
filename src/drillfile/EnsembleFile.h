#pragma once
// Ensemble files: the performers of a band, as the JSON forms of the performers without positions or set data.
//
// Layout (UTF-8, indented two spaces per level): {"type": "QuorvantEnsemble", "performers": [ performer, ... ]}
// with each performer written by Performer::EmitJsonRapid ("type" "musician", "guard", "prop" or "", "id",
// "name", "tag", "instrument", "chair", "marker", ...). "performers" is absent for a drill without performers.
// The production document of a JSON drill has the same "performers" array, so it reads as an ensemble too.
//
// Reading keeps seven texts per performer and sorts the records into musicians and guards; other types (props,
// an empty type) are dropped. The root's "type" is not examined.

#include <rapidjson/document.h>
#include <wx/string.h>

#include <vector>

namespace qvt::drillfile {

struct PerformerMetadata {
    wxString type;
    wxString id;
    wxString name;
    wxString tag;
    wxString instrument;
    wxString chair;
    wxString marker;

    // Members that are missing or not strings leave their text empty.
    void ParseRapid(const rapidjson::Value& performer);
};

class PerformerMetadataList {
public:
    // Reads the root's "performers" array; false (logged, and the user told) when it is missing or no array.
    bool ParseRapid(const rapidjson::Value& root);

    const std::vector<PerformerMetadata>& GetMusicians() const { return m_musicians; }
    const std::vector<PerformerMetadata>& GetGuards() const { return m_guards; }

private:
    std::vector<PerformerMetadata> m_musicians;
    std::vector<PerformerMetadata> m_guards;
};

extern const char* const kEnsembleType;  // "QuorvantEnsemble"

}  // namespace qvt::drillfile

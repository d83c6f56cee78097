#pragma once
// The performers of one ensemble file, split into musicians and guards and grouped by instrument, for those who
// create performers section by section. Records of any other type (props, an empty type, "Guard") are dropped.

#include "performers/PerformerMetadata.h"

#include <map>
#include <vector>

class PerformerMetadataList {
public:
    using Section = std::vector<PerformerMetadata>;
    // Instrument text to its records in file order, the keys ordered by plain text comparison.
    using Sections = std::map<wxString, Section>;

    // Appends the records of the root's "performers" array (records of an earlier call stay). False when the
    // member is missing or no array: logged, the user told through the prompt (naming the file it came from,
    // when given), nothing added.
    bool ParseRapid(const rapidjson::Value& root, const wxString& file = wxString());

    // The records of the instrument among the musicians, else among the guards; null when neither has it.
    const Section* GetSection(const wxString& instrument) const;
    const Sections& GetMusicians() const { return m_musicians; }
    const Sections& GetGuards() const { return m_guards; }
    // Every record at debug level, musicians then guards, key by key: "Performer Metadata: " and the record's
    // running number, then the record.
    void Log() const;

private:
    Sections m_musicians;
    Sections m_guards;
};

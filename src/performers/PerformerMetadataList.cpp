/*
 * Sorts the performers of a parsed JSON document by type and then by instrument. Parsing fills two
 * maps that are not cleared first, so later calls add to them; lookup and logging walk musicians
 * before guards.
 */
#include "performers/PerformerMetadataList.h"

#include "platform/Prompt.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

bool PerformerMetadataList::ParseRapid(const rapidjson::Value& root, const wxString& file)
{
    const rapidjson::Value* performers = nullptr;
    if (root.IsObject()) {
        const auto member = root.FindMember("performers");
        if (member != root.MemberEnd() && member->value.IsArray())
            performers = &member->value;
    }
    // Still null in three cases: the root is no object, the member is missing, or it is no array.
    if (!performers) {
        wxLogError("PerformerMetadataList::ParseRapid: performers object must be an array");
        const wxString message = _("Unable to parse file; 'performers' field must be an array.");
        qvt::platform::GetPrompt().MessageBox(file.empty() ? message : message + "\n" + file, "Message",
                                              wxOK | wxCENTRE);
        return false;
    }
    for (const rapidjson::Value& element : performers->GetArray()) {
        // An element that is no object gives an empty record, whose type matches neither branch
        // below.
        PerformerMetadata record(element);
        if (record.type == "guard")
            m_guards[record.instrument].push_back(record);
        else if (record.type == "musician")
            m_musicians[record.instrument].push_back(record);
    }
    return true;
}

const PerformerMetadataList::Section* PerformerMetadataList::GetSection(const wxString& instrument) const
{
    for (const Sections* sections : {&m_musicians, &m_guards}) {
        const auto found = sections->find(instrument);
        // The pointer leads into the map; a later parse may lengthen that section and move its
        // records.
        if (found != sections->end())
            return &found->second;
    }
    return nullptr;
}

void PerformerMetadataList::Log() const
{
    // Runs on across both maps: after two musicians, numbered 0 and 1, the first guard is 2.
    int number = 0;
    for (const Sections* sections : {&m_musicians, &m_guards})
        for (const auto& [instrument, records] : *sections)
            for (const PerformerMetadata& record : records) {
                wxLogDebug("Performer Metadata: %d", number++);
                record.Log();
            }
}

/*
 * Reads performer records out of a parsed JSON document and sorts them by type into musicians and
 * guards. The list finds the array and lets each record fill itself from its element, and the
 * record's type text then decides where it goes. Malformed elements are dropped quietly, while a
 * missing array is logged and shown to the user.
 */
#include "drillfile/EnsembleFile.h"

#include "foundation/wxStringBoostSerialization.h"
#include "platform/Prompt.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace qvt::drillfile {

const char* const kEnsembleType = "QuorvantEnsemble";

namespace {

wxString ReadText(const rapidjson::Value& object, const char* name, bool narrowFallback)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return wxString();
    // The length is passed along, so a zero byte inside the text does not cut it short. FromUTF8
    // answers an empty text for malformed bytes, which is how the fallback below recognises them.
    const std::string bytes(member->value.GetString(), member->value.GetStringLength());
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // The chair is written through the narrow code page; text that is no UTF-8 is read back through it.
    if (text.empty() && !bytes.empty() && narrowFallback)
        text = qvt::FromArchiveString(bytes);
    return text;
}

}  // namespace

void PerformerMetadata::ParseRapid(const rapidjson::Value& performer)
{
    // The fields keep what they held; in a fresh record the type stays empty, so the list drops
    // it.
    if (!performer.IsObject())
        return;
    type = ReadText(performer, "type", false);
    id = ReadText(performer, "id", false);
    name = ReadText(performer, "name", false);
    tag = ReadText(performer, "tag", false);
    instrument = ReadText(performer, "instrument", false);
    chair = ReadText(performer, "chair", true);
    marker = ReadText(performer, "marker", false);
}

// Records are appended, so a second call on the same list adds to what the first one read.
bool PerformerMetadataList::ParseRapid(const rapidjson::Value& root)
{
    // Only an object has members to look among: asked of a number or an array, the reader asserts.
    const rapidjson::Value* performers = nullptr;
    if (root.IsObject()) {
        const auto member = root.FindMember("performers");
        if (member != root.MemberEnd() && member->value.IsArray())
            performers = &member->value;
    }
    if (!performers) {
        wxLogError("PerformerMetadataList::ParseRapid: performers object must be an array");
        qvt::platform::GetPrompt().MessageBox(_("Unable to parse file; 'performers' field must be an array."),
                                              "Message", wxOK);
        return false;
    }
    for (const rapidjson::Value& element : performers->GetArray()) {
        PerformerMetadata record;
        record.ParseRapid(element);
        if (record.type == "musician")
            m_musicians.push_back(record);
        else if (record.type == "guard")
            m_guards.push_back(record);
    }
    return true;
}

}  // namespace qvt::drillfile

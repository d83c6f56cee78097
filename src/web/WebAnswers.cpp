/*
 * Turns parsed JSON answers into plain structs, and those into an update decision or a history
 * row. The readers report no failure: a missing member leaves a default, a recorded key or a state
 * that the caller can examine. Two helpers fetch texts and differ on null, which PresentText
 * passes on as the word "null" and NotNullText treats like a missing member. ReadNotifications
 * builds its list with ReadNotification, whose records MakeHistoryRow can then format.
 */
#include "web/WebAnswers.h"

#include "foundation/Misc.h"
#include "web/WebJson.h"

namespace qvt::web {

namespace {

// A present member's text form, "null" for a JSON null; nothing when missing.
std::optional<wxString> PresentText(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = FindMember(object, key);
    if (!value)
        return std::nullopt;
    return misc::JsonValueText(*value);
}

// A present member that is not null, in its text form; empty otherwise.
wxString NotNullText(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = FindMember(object, key);
    return value && !value->IsNull() ? misc::JsonValueText(*value) : wxString();
}

std::string Utf8(const wxString& text)
{
    // The converter is named because ToStdString would otherwise use the encoding of the current
    // locale.
    return text.ToStdString(wxConvUTF8);
}

}  // namespace

UpdateAnswer ReadUpdateAnswer(const rapidjson::Value& root)
{
    // Takes the place of a missing wrapper, so the reads below need no second path and all five
    // text keys are then listed as missing.
    static const rapidjson::Value kEmpty(rapidjson::kObjectType);
    const rapidjson::Value* found = FindMember(root, "QuorvantUpdateResponse");
    const rapidjson::Value& response = found ? *found : kEmpty;
    UpdateAnswer answer;
    // The order of the calls to read is the order of missingKeys. A null member counts as present,
    // and the three numbers are not recorded when they are missing.
    const auto read = [&](const char* key) {
        const std::optional<wxString> text = PresentText(response, key);
        if (!text)
            answer.missingKeys.push_back(key);
        return text.value_or(wxString());
    };
    answer.version = Utf8(read("version"));
    answer.downloadUrl = Utf8(read("downloadUrl"));
    answer.filename = Utf8(read("filename"));
    answer.releaseNotes = read("releaseNotes");
    answer.releaseNotesHtml = read("releaseNotesHtml");
    answer.major = MemberInt(response, "major");
    answer.minor = MemberInt(response, "minor");
    answer.revision = MemberInt(response, "revision");
    return answer;
}

UpdateDecision Decide(const UpdateAnswer& answer)
{
    // Tested before the version, so an answer with neither address nor version means no update,
    // not missing information.
    if (answer.downloadUrl.empty())
        return UpdateDecision::NoUpdateNeeded;
    // MemberInt gives 0 for missing or non-integer numbers, so such an answer ends up here too.
    // One number other than 0 is enough for an offer: 0.0.1 passes.
    if (answer.major == 0 && answer.minor == 0 && answer.revision == 0)
        return UpdateDecision::NoVersionInformation;
    return UpdateDecision::Offer;
}

ReleaseNotes ReadReleaseNotes(const rapidjson::Value& root)
{
    ReleaseNotes notes;
    // The presence of the wrapper alone decides the form. If it is there but null, both texts stay
    // empty and the flat keys are not tried.
    if (const rapidjson::Value* wrapped = FindMember(root, "QuorvantUpdateResponse")) {
        notes.wrapped = true;
        notes.html = NotNullText(*wrapped, "releaseNotesHtml");
        notes.plain = NotNullText(*wrapped, "releaseNotes");
    } else {
        notes.html = NotNullText(root, "release_notes_html");
        notes.plain = NotNullText(root, "release_notes");
    }
    return notes;
}

Notification ReadNotification(const rapidjson::Value& record)
{
    Notification notification;
    notification.id = MemberInt(record, "id");
    notification.title = misc::GetNotificationTitle(record);
    // The same member as title, but without the translated default; the history row shows this
    // form.
    notification.titleText = PresentText(record, "title").value_or("null");
    notification.contentHtml = misc::GetNotificationContentHtml(record);
    notification.contentPlain = misc::GetNotificationContentPlain(record);
    notification.linkUrl = misc::GetNotificationLinkUrl(record);
    notification.linkText = misc::GetNotificationLinkText(record);
    // Left unset when the member is missing, so that a missing date can be told from an empty one.
    if (const std::optional<wxString> date = PresentText(record, "publishDateUtc"))
        notification.publishDateUtc = Utf8(*date);
    notification.actionText = PresentText(record, "action").value_or("null");
    return notification;
}

NotificationList ReadNotifications(const rapidjson::Value& root)
{
    NotificationList list;
    const rapidjson::Value* array = FindMember(root, "notifications");
    if (!array)
        return list;
    // IsArray has to come first, because RapidJSON asserts when Empty is called on a value that is
    // no array.
    if (!array->IsArray() || array->Empty()) {
        list.state = NotificationList::State::Empty;
        return list;
    }
    list.state = NotificationList::State::Records;
    for (const rapidjson::Value& record : array->GetArray())
        list.records.push_back(ReadNotification(record));
    return list;
}

HistoryRow MakeHistoryRow(const Notification& record)
{
    HistoryRow row;
    row.title = record.titleText;
    // Decoded as UTF-8 because ReadNotification stored it that way.
    row.date = record.publishDateUtc ? wxString::FromUTF8(*record.publishDateUtc) : wxString();
    row.status = record.actionText;
    // "DISMISSED" becomes "Dismissed", and the "null" of a missing action becomes "Null".
    if (!row.status.empty())
        row.status = row.status.Left(1).Upper() + row.status.Mid(1).Lower();
    row.id = record.id;
    return row;
}

}  // namespace qvt::web

/*
 * Carries a subset's two focus names between the choice controls, JSON and the text archive, and
 * works out where their labels sit on the timeline. Shown and Stored are two halves of one rule:
 * the untranslated name is what is kept, and translation happens only on the way to the user. The
 * two readers differ on gaps: the JSON one keeps the present name when a key is missing or not a
 * string, while the archive one reads both strings in the order save wrote them.
 */
#include "sets/PerformerFocus.h"

#include "foundation/BoostArchive.h"
#include "foundation/wxStringBoostSerialization.h"
#include "sets/Subset.h"

#include <wx/translation.h>

#include <memory>
#include <string>

void PerformerFocus::SetFocus(int controlId, const wxString& name)
{
    if (controlId == ID_FOCUS_PRIMARY)
        focus1 = name;
    else if (controlId == ID_FOCUS_SECONDARY)
        focus2 = name;
}

const char* const PerformerFocus::kNone = "None";

wxString PerformerFocus::Shown(const wxString& name)
{
    return name == kNone ? wxGetTranslation(kNone) : name;
}

wxString PerformerFocus::Stored(int row, const wxString& shown)
{
    // The row decides, not the text, since row 0 shows None translated and that text must not be
    // stored.
    return row == 0 ? wxString(kNone) : shown;
}

void PerformerFocus::SetLabelExtent(int sectionStart, int sectionEnd)
{
    // A section from 100 to 200 gives left 104, right 186 and width 82. A short one from 100 to
    // 110 gives width -8, which is raised to 5.
    labelLeft = sectionStart + 4;
    labelRight = sectionEnd - 14;
    labelWidth = sectionEnd - sectionStart - 18;
    if (labelWidth < 5)
        labelWidth = 5;
}

void PerformerFocus::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    // The buffers keep the UTF-8 bytes alive until the allocator has copied them into the JSON
    // values.
    const wxScopedCharBuffer first = focus1.utf8_str();
    const wxScopedCharBuffer second = focus2.utf8_str();
    object.AddMember("focus1", rapidjson::Value(first.data(), first.length(), allocator), allocator);
    object.AddMember("focus2", rapidjson::Value(second.data(), second.length(), allocator), allocator);
}

void PerformerFocus::ImportJsonRapid(const rapidjson::Value& object)
{
    if (!object.IsObject())
        return;
    auto it = object.FindMember("focus1");
    if (it != object.MemberEnd() && it->value.IsString())
        focus1 = wxString::FromUTF8(it->value.GetString(), it->value.GetStringLength());
    it = object.FindMember("focus2");
    if (it != object.MemberEnd() && it->value.IsString())
        focus2 = wxString::FromUTF8(it->value.GetString(), it->value.GetStringLength());
}

template <class Archive>
void PerformerFocus::save(Archive& ar, const unsigned int /*version*/) const
{
    const std::string first = qvt::ToArchiveString(focus1);
    const std::string second = qvt::ToArchiveString(focus2);
    ar << first;
    ar << second;
}

template <class Archive>
void PerformerFocus::load(Archive& ar, const unsigned int version)
{
    std::string first;
    std::string second;
    ar >> first;
    ar >> second;
    focus1 = qvt::FromArchiveString(first);
    focus2 = qvt::FromArchiveString(second);
    if (version < 1) {
        // Subsets are never tracked, so the stored pointer reads as a subset object of its own (or null). It is
        // not the owner: drop it; the owning subset links itself right after reading its focus.
        Subset* stored = nullptr;
        ar >> stored;
        std::unique_ptr<Subset> dropped(stored);
        subset = nullptr;
    }
}

template void PerformerFocus::save(boost::archive::text_oarchive&, const unsigned int) const;
template void PerformerFocus::load(qvt::TextIArchive&, const unsigned int);

/*
 * Keeps one table row per name, holding its JSON key and three texts, and finds the row by the
 * same index that addresses m_names. Defaults and panel labels pass through the message catalog at
 * each call, while import fallbacks are taken as written. Export writes under the keys that import
 * looks up, so an emitted object read back gives the same names.
 */
#include "foundation/GridNames.h"

#include <wx/intl.h>

namespace {

// wxTRANSLATE only marks a literal for the message catalog and leaves it unchanged, so the table
// can be built before a language is chosen; the lookup happens in the getters.
struct GridNameRow {
    const char* key;
    const char* defaultText;   // translated when used
    const char* importText;    // used as written
    const char* panelLabel;    // translated when used
};

// The import fallbacks are a table of their own and differ from the defaults in several rows.
const GridNameRow kRows[GridNames::kCount] = {
    {"sidelineFront", wxTRANSLATE("Front Sideline"), "Sideline Front", wxTRANSLATE("Front Sideline")},
    {"sidelineBack", wxTRANSLATE("Back Sideline"), "Sideline Back", wxTRANSLATE("Back Sideline")},
    {"stageRight", wxTRANSLATE("Stage Right"), "Stage Right", wxTRANSLATE("Stage Right")},
    {"stageLeft", wxTRANSLATE("Stage Left"), "Stage Left", wxTRANSLATE("Stage Left")},
    {"stageFront", wxTRANSLATE("Stage Front"), "Stage Front", wxTRANSLATE("Stage Front")},
    {"stageBack", wxTRANSLATE("Stage Back"), "Stage Back", wxTRANSLATE("Stage Back")},
    {"inside", wxTRANSLATE("Inside"), "Inside", wxTRANSLATE("Inside")},
    {"outside", wxTRANSLATE("Outside"), "Outside", wxTRANSLATE("Outside")},
    {"inFront", wxTRANSLATE("In Front"), "In Front", wxTRANSLATE("In Front")},
    {"behind", wxTRANSLATE("Behind"), "Behind", wxTRANSLATE("Behind")},
    {"backHash", wxTRANSLATE("Back Hash"), "Back Hash", wxTRANSLATE("Back Hash")},
    {"frontHash", wxTRANSLATE("Front Hash"), "Front Hash", wxTRANSLATE("Front Hash")},
    {"shortSidelineFront", wxTRANSLATE("FS"), "S.Front", wxTRANSLATE("Front Sideline Abbr.")},
    {"shortSidelineBack", wxTRANSLATE("BS"), "S.Back", wxTRANSLATE("Back Sideline Abbr.")},
    {"shortStageRight", wxTRANSLATE("St.R"), "S.Right", wxTRANSLATE("Stage Right Abbr.")},
    {"shortStageLeft", wxTRANSLATE("St.L"), "S.Left", wxTRANSLATE("Stage Left Abbr.")},
    {"shortStageFront", wxTRANSLATE("St.F"), "S.Front", wxTRANSLATE("Stage Front Abbr.")},
    {"shortStageBack", wxTRANSLATE("St.B"), "S.Back", wxTRANSLATE("Stage Back Abbr.")},
    {"shortInside", wxTRANSLATE("In"), "Inside", wxTRANSLATE("Inside Abbr.")},
    {"shortOutside", wxTRANSLATE("Out"), "Outside", wxTRANSLATE("Outside Abbr.")},
    {"shortInFront", wxTRANSLATE("F"), "I.Front", wxTRANSLATE("In Front Abbr.")},
    {"shortBehind", wxTRANSLATE("B"), "Behind", wxTRANSLATE("Behind Abbr.")},
    {"shortBackHash", wxTRANSLATE("BH"), "B.Hash", wxTRANSLATE("Back Hash Abbr.")},
    {"shortFrontHash", wxTRANSLATE("FH"), "F.Hash", wxTRANSLATE("Front Hash Abbr.")},
};

}  // namespace

// The index is not checked here or in the three getters below, so it must lie in 0..23. The
// pointer refers to a literal and stays valid for the whole run.
const char* GridNames::GetKey(int index) { return kRows[index].key; }
wxString GridNames::GetDefault(int index) { return wxGetTranslation(kRows[index].defaultText); }
// Fallbacks are not unique: rows 12 and 16 both give "S.Front", so a name cannot be traced back to
// its index by this text.
wxString GridNames::GetImportFallback(int index) { return wxString::FromUTF8(kRows[index].importText); }
wxString GridNames::GetPanelLabel(int index) { return wxGetTranslation(kRows[index].panelLabel); }

void GridNames::SetDefaults()
{
    // The translated text itself is stored, so a later change of language leaves the names as they
    // are until this runs again.
    for (int i = 0; i < kCount; ++i)
        m_names[i] = GetDefault(i);
}

void GridNames::ImportJsonRapid(const rapidjson::Value& object)
{
    if (!object.IsObject())
        return;
    // No earlier name survives an import: an empty object sets all 24 to fallbacks, index 0
    // becoming "Sideline Front" and not the default "Front Sideline".
    for (int i = 0; i < kCount; ++i) {
        const auto member = object.FindMember(kRows[i].key);
        // The end test must come first, since the end iterator has no value to read. An empty
        // string counts as present and is stored.
        if (member != object.MemberEnd() && member->value.IsString())
            m_names[i] = wxString::FromUTF8(member->value.GetString(), member->value.GetStringLength());
        else
            m_names[i] = GetImportFallback(i);
    }
}

void GridNames::EmitJsonRapid(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const
{
    value.SetObject();
    for (int i = 0; i < kCount; ++i) {
        const wxScopedCharBuffer utf8 = m_names[i].utf8_str();
        // The UTF-8 buffer dies with this pass of the loop, so the allocator is given to make the
        // value copy the text. The key below is only referenced, which suffices for a literal.
        rapidjson::Value text(utf8.data(), static_cast<rapidjson::SizeType>(utf8.length()), allocator);
        value.AddMember(rapidjson::StringRef(kRows[i].key), text, allocator);
    }
}

/*
 * Turns stored text and JSON objects into fonts, and fonts into JSON. SetStringFontData tries the
 * toolkit's own description first and hands whatever is refused to ParseStringFontData, which
 * looks for a size in one foreign form after another and for a face in a property list. The JSON
 * pair writes and reads the same member names, with FamilyName and StyleName matched by
 * FamilyFromName and StyleFromName. The import changes the caller's font in place, and the order
 * of its steps matters because a face that is not installed leaves the font invalid.
 */
#include "foundation/FontData.h"

#include <wx/fontutil.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Used when no number can be read from a description and also when the number lies outside the two
// limits below.
constexpr long kDefaultPointSize = 22;
constexpr long kMinPointSize = 1;
constexpr long kMaxPointSize = 200;

// Sizes and weights read from JSON are kept where the toolkit can draw them.
constexpr int kMinJsonPointSize = 1;
// JSON sizes are clamped to this limit, unlike sizes from text descriptions, where a value out of
// range gives way to the default.
constexpr int kMaxJsonPointSize = 1000;
constexpr int kMaxNumericWeight = 1000;

const char kPlistMarker[] = "<plist";
const char kSizeKey[] = "<key>NSFontSizeAttribute</key>";
const char kFamilyKey[] = "<key>NSFontFamilyAttribute</key>";
const char kNameKey[] = "<key>NSFontNameAttribute</key>";
const char kRealTag[] = "<real>";
const char kIntegerTag[] = "<integer>";
const char kStringTag[] = "<string>";

// Whether the toolkit takes the description as one of its own, and if so the font it describes.
//
// wxGTK hands every non-empty description to Pango, which never refuses one: "Arial;12", "Helvetica-14" or a
// macOS property list all become Pango's default face at the default size. So here a description counts as
// native only when Pango finds a point size in it and it has none of the marks of the forms that the Windows
// and macOS builds write (semicolon-separated fields, a property list). Pango's own descriptions never contain
// either: they are "[family,...] [style options] [size]".
bool ReadNativeDescription(const wxString& description, wxNativeFontInfo& info)
{
    if (description.empty())
        return false;
#ifdef __WXGTK__
    if (description.find(';') != wxString::npos || description.find(kPlistMarker) != wxString::npos)
        return false;
    if (!info.FromString(description))
        return false;
    return info.GetFractionalPointSize() > 0;
#else
    return info.FromString(description);
#endif
}

// The text after `start` up to the next '<', or to the end.
wxString ValueUpToTag(const wxString& text, size_t start)
{
    // In "12</real>" the value ends at the closing tag and gives "12". The second argument of
    // substr is a length, hence the subtraction.
    const size_t end = text.find('<', start);
    return text.substr(start, end == wxString::npos ? wxString::npos : end - start);
}

// The text between the first `separator` and the next one, or the end.
wxString FirstField(const wxString& text, wxUniChar separator)
{
    // The separator must occur in the text, which the callers check first. For "0;12;-16" the
    // separators are at 1 and 4, so two characters from position 2 are taken: "12". Two separators
    // in a row give an empty field, and the caller then tries its next form.
    const size_t first = text.find(separator);
    const size_t next = text.find(separator, first + 1);
    return text.substr(first + 1, next == wxString::npos ? wxString::npos : next - first - 1);
}

bool IsDigit(wxUniChar c)
{
    // Only the ASCII digits count, so digits of other scripts never reach the number conversion.
    return c >= '0' && c <= '9';
}

// The whole text as a signed 32-bit decimal number.
bool ToInt32(const wxString& text, long& value)
{
    long long number = 0;
    // ToLongLong refuses trailing text and numbers too long for 64 bits. The explicit limits give
    // the same answer where long has 64 bits as where it has 32. On failure the value is left
    // untouched.
    if (text.empty() || !text.ToLongLong(&number, 10) || number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<long>(number);
    return true;
}

// Truncates toward zero; values beyond the range of int end at its limits instead of overflowing.
int TruncateToInt(double value)
{
    // NaN has to be caught first, because clamp would hand it through and converting it to int is
    // undefined.
    if (std::isnan(value))
        return 0;
    // Clamping comes before the cast, since casting a double that int cannot hold is undefined. So
    // 1e12 gives INT_MAX and -3.7 gives -3.
    return static_cast<int>(std::trunc(std::clamp(value, double(INT_MIN), double(INT_MAX))));
}

const char* FamilyName(wxFontFamily family)
{
    switch (family) {
    case wxFONTFAMILY_DECORATIVE: return "Decorative";
    case wxFONTFAMILY_ROMAN: return "Roman";
    case wxFONTFAMILY_SCRIPT: return "Script";
    case wxFONTFAMILY_SWISS: return "Swiss";
    case wxFONTFAMILY_MODERN: return "Modern";
    case wxFONTFAMILY_TELETYPE: return "Teletype";
    // The default and unknown families are written as Roman as well, so they come back from JSON
    // as wxFONTFAMILY_ROMAN.
    default: return "Roman";
    }
}

wxFontFamily FamilyFromName(const wxString& name)
{
    if (name == "Decorative")
        return wxFONTFAMILY_DECORATIVE;
    if (name == "Script")
        return wxFONTFAMILY_SCRIPT;
    if (name == "Swiss")
        return wxFONTFAMILY_SWISS;
    if (name == "Modern")
        return wxFONTFAMILY_MODERN;
    if (name == "Teletype")
        return wxFONTFAMILY_TELETYPE;
    // "Roman" itself and every name not listed above end here. The comparison is case-sensitive,
    // so "swiss" also becomes Roman.
    return wxFONTFAMILY_ROMAN;
}

const char* StyleName(wxFontStyle style)
{
    switch (style) {
    case wxFONTSTYLE_ITALIC: return "italic";
    case wxFONTSTYLE_SLANT: return "slant";
    default: return "normal";
    }
}

wxFontStyle StyleFromName(const wxString& name)
{
    if (name == "italic")
        return wxFONTSTYLE_ITALIC;
    if (name == "slant")
        return wxFONTSTYLE_SLANT;
    // A missing match is not an error: "normal" and unknown names alike give the upright style.
    return wxFONTSTYLE_NORMAL;
}

wxString StringMember(const rapidjson::Value& value)
{
    // Invalid UTF-8 gives the empty text.
    return wxString::FromUTF8(value.GetString(), value.GetStringLength());
}

const rapidjson::Value* FindMember(const rapidjson::Value& object, const char* name)
{
    // RapidJSON requires an object here, so callers check IsObject first. The returned pointer
    // leads into that object and holds only while its members are not changed.
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

} // namespace

void SetStringFontData(const wxString& description, wxFont& font)
{
    wxLogDebug("SetStringFontData - Loading Font data: '%s'", description);
    try {
        // The description is read into a separate object, so a refused one does not touch the font
        // before the fallback starts.
        wxNativeFontInfo info;
        if (ReadNativeDescription(description, info)) {
            font.SetNativeFontInfo(info);
            wxLogStatus("SetStringFontData - loading wxFont - setting font info was okay.");
            return;
        }
        wxLogWarning("SetStringFontData - Loading Font failed! Possible incompatability with another OS. "
                     "Setting font to default.");
        ParseStringFontData(description, font);
    } catch (...) {
        // An exception from the native route ends in the same fallback as a refusal, so the caller
        // still gets a point size.
        wxLogError("SetStringFontData - Error setting font info");
        ParseStringFontData(description, font);
    }
}

// Every step takes what it can and leaves the rest to the next; the size always ends in 1..200.
void ParseStringFontData(const wxString& description, wxFont& font)
{
    wxLogDebug("ParseStringFontData - Original font data: '%s'", description);
    wxString sizeText;
    wxString faceText;

    // macOS writes an XML property list of the font descriptor's attributes.
    if (description.find(kPlistMarker) != wxString::npos) {
        wxLogDebug("ParseStringFontData - Detected plist format, extracting from NSFontSizeAttribute and "
                   "NSFontFamilyAttribute/NSFontNameAttribute");
        // The marker found above guarantees a '<'. Only the text up to and including the first one
        // is dropped, so the keys further on keep their brackets and can be matched whole.
        const wxString body = description.AfterFirst('<');

        const size_t sizeKey = body.find(kSizeKey);
        if (sizeKey != wxString::npos) {
            // The search for a value starts at the key, so numbers belonging to earlier attributes
            // are passed over.
            const wxString rest = body.substr(sizeKey);
            const size_t real = rest.find(kRealTag);
            const size_t integer = rest.find(kIntegerTag);
            if (real != wxString::npos) {
                sizeText = ValueUpToTag(rest, real + std::strlen(kRealTag));
                wxLogDebug("ParseStringFontData - Found real value: '%s'", sizeText);
            } else if (integer != wxString::npos) {
                sizeText = ValueUpToTag(rest, integer + std::strlen(kIntegerTag));
                wxLogDebug("ParseStringFontData - Found integer value: '%s'", sizeText);
            }
        }

        size_t faceKey = body.find(kFamilyKey);
        // The family is preferred, and the font name is looked up only when the list has no family
        // key.
        if (faceKey == wxString::npos)
            faceKey = body.find(kNameKey);
        if (faceKey != wxString::npos) {
            const wxString rest = body.substr(faceKey);
            const size_t tag = rest.find(kStringTag);
            if (tag != wxString::npos) {
                faceText = ValueUpToTag(rest, tag + std::strlen(kStringTag));
                wxLogDebug("ParseStringFontData - Found font name: '%s'", faceText);
            }
        }
    }

    // Reached for Windows descriptions and for a property list that gave no size. In "0;12;-16;0"
    // the second field, 12, is the point size.
    if (sizeText.empty() && description.find(';') != wxString::npos) {
        wxLogDebug("ParseStringFontData - Trying semicolon-separated format");
        sizeText = FirstField(description, ';');
        wxLogDebug("ParseStringFontData - Size string (semicolon): '%s'", sizeText);
    }

    // Tried only while no size text has been found, so the minus signs inside semicolon fields do
    // no harm. "Helvetica-14" gives "14".
    if (sizeText.empty() && description.find('-') != wxString::npos) {
        wxLogDebug("ParseStringFontData - Trying dash-separated format");
        sizeText = FirstField(description, '-');
        wxLogDebug("ParseStringFontData - Size string (dash): '%s'", sizeText);
    }

    if (sizeText.empty()) {
        wxLogDebug("ParseStringFontData - Trying to extract any number from string");
        // The last resort takes the first unbroken run of digits: "Arial 16 bold 2" gives "16".
        const auto first = std::find_if(description.begin(), description.end(), IsDigit);
        if (first != description.end()) {
            const auto end = std::find_if_not(first, description.end(), IsDigit);
            sizeText = wxString(first, end);
            wxLogDebug("ParseStringFontData - Extracted number: '%s'", sizeText);
        }
    }

    if (faceText.empty()) {
        wxLogDebug("ParseStringFontData - No font name extracted, using default font family");
    } else {
        wxLogDebug("ParseStringFontData - Attempting to set font name: '%s'", faceText);
        // The face is tried on a scratch font first, so a name that cannot make a font at all
        // leaves the caller's font as it was.
        const wxFont test(wxFontInfo().FaceName(faceText));
        if (test.IsOk()) {
            // The face-name setter leaves the font invalid when no installed font has that face.
            font.SetFaceName(faceText);
            if (font.IsOk()) {
                wxLogDebug("ParseStringFontData - Successfully set font name: '%s'", faceText);
            } else {
                wxLogWarning("ParseStringFontData - Invalid font name '%s', using default font family", faceText);
                // Giving the font a family makes it usable again, which has to happen before the
                // point size is set at the end.
                font.SetFamily(wxFONTFAMILY_DEFAULT);
            }
        } else {
            wxLogWarning("ParseStringFontData - Invalid font name '%s', using default font family", faceText);
        }
    }

    // Every digit counts, so "12.5" is 125 and "-5" is 5.
    wxString digits;
    for (const wxUniChar c : sizeText)
        if (IsDigit(c))
            digits += c;
    // Text without a single digit is kept as it is. The conversion below then fails on it, and the
    // warning can show what was found.
    if (!digits.empty()) {
        sizeText = digits;
        wxLogDebug("ParseStringFontData - Cleaned size string: '%s'", sizeText);
    }

    long size = kDefaultPointSize;
    // Fails for empty text, for text without digits and for numbers beyond 32 bits, such as
    // 99999999999. All of them end at the default.
    if (!ToInt32(sizeText, size)) {
        wxLogWarning("ParseStringFontData could not convert size to long from '%s', using default %ld", sizeText,
                     kDefaultPointSize);
        size = kDefaultPointSize;
    } else {
        wxLogDebug("ParseStringFontData - Successfully parsed size: %ld", size);
    }

    // A size out of range is replaced, not moved to the nearest limit: both 0 and 500 become 22.
    if (size < kMinPointSize || size > kMaxPointSize) {
        wxLogWarning("ParseStringFontData - Invalid size %ld, using default %ld", size, kDefaultPointSize);
        size = kDefaultPointSize;
    }

    wxLogDebug("ParseStringFontData - Final size: %ld", size);
    font.SetPointSize(static_cast<int>(size));
}

void EmitFontToJsonRapid(const wxFont& font, rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator)
{
    wxLogDebug("EmitFontToJsonRapid - Exporting font to RapidJSON");
    if (!font.IsOk()) {
        wxLogWarning("EmitFontToJsonRapid - Font is not valid, skipping export");
        return;
    }

    // The toolkit may report no face name, and the member is then left out rather than written
    // empty.
    const wxString faceName = font.GetFaceName();
    if (!faceName.empty()) {
        const wxScopedCharBuffer utf8 = faceName.utf8_str();
        // The text is copied into the allocator because the UTF-8 buffer ends with this block. The
        // allocator must be the one of the document that owns the object. AddMember does not look
        // for an existing member of the same name, so the object should not hold a font yet.
        object.AddMember("faceName", rapidjson::Value(utf8.data(), utf8.length(), allocator), allocator);
        wxLogDebug("EmitFontToJsonRapid - Exported faceName: '%s'", faceName);
    }

    const char* family = FamilyName(font.GetFamily());
    const int size = font.GetPointSize();
    const char* style = StyleName(font.GetStyle());
    object.AddMember("family", rapidjson::Value(family, allocator), allocator);
    object.AddMember("size", size, allocator);
    object.AddMember("style", rapidjson::Value(style, allocator), allocator);

    const int weight = font.GetNumericWeight();
    // The other members are already in the object at this point and stay there. An import of that
    // object leaves the font's weight alone.
    if (weight < 1) {
        wxLogWarning("EmitFontToJsonRapid - Font weight is not valid, skipping export");
        return;
    }
    object.AddMember("weight", weight, allocator);
    wxLogDebug("EmitFontToJsonRapid - Exported font: family='%s', size=%d, style='%s', weight=%d", family, size,
               style, weight);
}

void ImportFontFromJsonRapid(const rapidjson::Value& object, wxFont& font)
{
    wxLogDebug("ImportFontFromJsonRapid - Importing font from RapidJSON");
    // Looking up members in anything but an object breaks RapidJSON's precondition, so other
    // values leave the font unchanged.
    if (!object.IsObject()) {
        wxLogDebug("ImportFontFromJsonRapid - Final font state: IsOk=%s", font.IsOk() ? "true" : "false");
        return;
    }

    if (const rapidjson::Value* face = FindMember(object, "faceName"); face && face->IsString()) {
        const wxString name = StringMember(*face);
        wxLogDebug("ImportFontFromJsonRapid - Attempting to set faceName: '%s'", name);
        // The face-name setter leaves the font invalid when no installed font has that face.
        font.SetFaceName(name);
        if (font.IsOk())
            wxLogDebug("ImportFontFromJsonRapid - Successfully set faceName: '%s'", name);
        else
            wxLogWarning("ImportFontFromJsonRapid - Invalid faceName '%s', will fall back to family", name);
    }

    // The family counts only while the font is invalid, for instance after a face that is not
    // installed; a face that was found is not overridden. This comes before size, style and
    // weight, because a font made anew from a family would not carry values set earlier.
    if (const rapidjson::Value* family = FindMember(object, "family");
        !font.IsOk() && family && family->IsString()) {
        const wxString name = StringMember(*family);
        wxLogDebug("ImportFontFromJsonRapid - Setting family: '%s'", name);
        font.SetFamily(FamilyFromName(name));
    }

    if (const rapidjson::Value* size = FindMember(object, "size"); size && size->IsNumber()) {
        // Fractions are cut off, so 12.9 gives 12. A size of 0 is then raised to 1, and 5000 is
        // lowered to 1000.
        const int points = TruncateToInt(size->GetDouble());
        const int kept = std::clamp(points, kMinJsonPointSize, kMaxJsonPointSize);
        if (kept != points)
            wxLogWarning("ImportFontFromJsonRapid - Size %d out of range, using %d", points, kept);
        font.SetPointSize(kept);
        wxLogDebug("ImportFontFromJsonRapid - Set size: %d", kept);
    }

    if (const rapidjson::Value* style = FindMember(object, "style"); style && style->IsString()) {
        const wxString name = StringMember(*style);
        font.SetStyle(StyleFromName(name));
        wxLogDebug("ImportFontFromJsonRapid - Set style: '%s'", name);
    }

    if (const rapidjson::Value* weight = FindMember(object, "weight"); weight && weight->IsNumber()) {
        const int value = TruncateToInt(weight->GetDouble());
        // Zero and negative weights say nothing about boldness, so they become normal (400)
        // instead of the lightest weight. Values above the limit are lowered to it, as 1200 to
        // 1000.
        if (value <= 0) {
            wxLogWarning("ImportFontFromJsonRapid - Invalid numeric weight: %d, using default", value);
            font.SetNumericWeight(wxFONTWEIGHT_NORMAL);
        } else {
            const int kept = std::min(value, kMaxNumericWeight);
            font.SetNumericWeight(kept);
            wxLogDebug("ImportFontFromJsonRapid - Set numeric weight: %d", kept);
        }
    }

    wxLogDebug("ImportFontFromJsonRapid - Final font state: IsOk=%s", font.IsOk() ? "true" : "false");
}

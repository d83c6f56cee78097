#include "foundation/wxStringBoostSerialization.h"

#include "foundation/FontData.h"

#include <wx/strconv.h>

namespace qvt {

namespace {

wxCSConv& ArchiveCodePage()
{
    static wxCSConv conv(wxFONTENCODING_CP1252);
    return conv;
}

} // namespace

bool ToArchiveBytes(const wxString& text, std::string& bytes)
{
    bytes.clear();
    if (text.empty())
        return true;
    const wxCharBuffer buffer = text.mb_str(ArchiveCodePage());
    if (buffer.length() == 0)
        return false;
    bytes.assign(buffer.data(), buffer.length());
    return true;
}

namespace {

// Bytes in 1..127 stand for the same characters in Windows-1252 as in Unicode; such is nearly every text of a
// drill, and the code page's converter would take three blocks of memory for each.
bool WidenPlainText(const std::string& bytes, wxString& text)
{
    constexpr std::size_t kShort = 256;
    if (bytes.size() > kShort)
        return false;
    wchar_t wide[kShort];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0 || byte >= 0x80)
            return false;
        wide[i] = static_cast<wchar_t>(byte);
    }
    text.assign(wide, bytes.size());
    return true;
}

} // namespace

bool FromArchiveBytes(const std::string& bytes, wxString& text)
{
    text.clear();
    if (bytes.empty() || WidenPlainText(bytes, text))
        return true;
    const wxString decoded(bytes.data(), ArchiveCodePage(), bytes.size());
    if (decoded.empty())
        return false;
    text = decoded;
    return true;
}

std::string ToArchiveString(const wxString& text)
{
    std::string bytes;
    if (!ToArchiveBytes(text, bytes))
        wxLogWarning("ToArchiveString - text has characters outside the Windows-1252 code page and is written as "
                     "empty: %s", text);
    return bytes;
}

wxString FromArchiveString(const std::string& bytes)
{
    wxString text;
    FromArchiveBytes(bytes, text);
    return text;
}

std::string NarrowToUtf8(const std::string& narrow)
{
    const wxString text = FromArchiveString(narrow);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

std::string Utf8ToNarrow(const std::string& utf8)
{
    return ToArchiveString(wxString::FromUTF8(utf8.data(), utf8.size()));
}

} // namespace qvt

namespace boost {
namespace serialization {

void SaveArchiveText(const wxString& text, std::string& bytes)
{
    // The file receives the empty text; the text in memory is kept as it is, so nothing is lost until the
    // drill is closed.
    if (!qvt::ToArchiveBytes(text, bytes))
        wxLogWarning("wxString serialize - text has characters outside the Windows-1252 code page and is written "
                     "as empty: %s", text);
}

void SaveFontDescription(const wxFont& font, wxString& description)
{
    wxLogStatus("saving wxFont");
    description = font.IsOk() ? font.GetNativeFontInfoDesc() : wxString();
    const int pointSize = font.IsOk() ? font.GetPointSize() : 0;
    const wxSize pixelSize = font.IsOk() ? font.GetPixelSize() : wxSize(0, 0);
    wxLogStatus("saving wxFont 2: %s, pointSize:%d, pixelSize:(%d, %d)", description, pointSize, pixelSize.x,
                pixelSize.y);
}

void LoadFontDescription(const wxString& description, wxFont& font)
{
    SetStringFontData(description, font);
}

} // namespace serialization
} // namespace boost

/*
 * Keeps one text box of a drill: its text, font, corners and turn, with an optional wxTextCtrl for
 * the text. While a control exists, its value is the text; without one, `content` is, which is why
 * saving goes through GetText. JSON import and archive loading both read the font first, then
 * create the control, which takes its font at that moment, and put the text in last. Stored text
 * carries a substitute character for line breaks, which both readers turn back. Ids come from one
 * counter shared by the boxes.
 */
#include "sets/DrillTextCtrlObj.h"

#include "foundation/BoostArchive.h"
#include "foundation/FontData.h"
#include "foundation/ProgramServices.h"
#include "foundation/wxStringBoostSerialization.h"

#include <wx/log.h>
#include <wx/window.h>

#include <string>

namespace {

// Stands for '\n' in stored text. EmitJsonRapid and save put it in, ImportJsonRapid and load take
// it out, so a change here would break the line breaks of files already written.
constexpr wxChar kStoredLineBreak = 15;

int& IdCounter()
{
    static int counter = 0;
    return counter;
}

wxString Replace(wxString text, wxChar from, wxChar to)
{
    text.Replace(wxString(from), wxString(to));
    return text;
}

// RapidJSON keeps 12 as an integer and 12.5 as a double, so both kinds are asked for. 3000000000
// does not fit an int and is caught by the 64-bit case; what is no number gives 0.
float ReadFloat(const rapidjson::Value& value)
{
    if (value.IsDouble())
        return static_cast<float>(value.GetDouble());
    if (value.IsInt())
        return static_cast<float>(value.GetInt());
    if (value.IsInt64())
        return static_cast<float>(value.GetInt64());
    return 0.0f;
}

} // namespace

// Without withId the counter does not advance, so a temporary box uses up no number.
DrillTextCtrlObj::DrillTextCtrlObj(bool withId)
    : font(wxSize(0, 12), wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString,
           wxFONTENCODING_DEFAULT)
{
    if (withId)
        id = NextId();
}

// The copy has the same id and refers to the same control as the original. Sharing is possible
// because a box does not own its control.
DrillTextCtrlObj::DrillTextCtrlObj(const DrillTextCtrlObj& other)
    : id(other.id),
      font(other.font),
      textCtrl(other.textCtrl),
      rect(other.rect),
      selected(other.selected),
      widgetExpand(other.widgetExpand),
      rotateCenter(other.rotateCenter),
      rotateAngle(other.rotateAngle),
      fontFieldSize(other.fontFieldSize),
      content(other.content)
{
}

// Takes over the id and the control too, but unlike the copy constructor leaves this box's
// `selected` and `content` as they are.
DrillTextCtrlObj& DrillTextCtrlObj::operator=(const DrillTextCtrlObj& other)
{
    if (&other == this)
        return *this;
    id = other.id;
    font = other.font;
    textCtrl = other.textCtrl;
    rect = other.rect;
    widgetExpand = other.widgetExpand;
    rotateCenter = other.rotateCenter;
    rotateAngle = other.rotateAngle;
    fontFieldSize = other.fontFieldSize;
    return *this;
}

// The control belongs to its window; the box only lets go of it.
DrillTextCtrlObj::~DrillTextCtrlObj() = default;

// Counts up before returning, so the first id after a reset is 1.
int DrillTextCtrlObj::NextId()
{
    return ++IdCounter();
}

void DrillTextCtrlObj::ResetIdCounter()
{
    IdCounter() = 0;
}

// Takes over looks, place and, if asked, text. The id, the control and the selected state stay
// this box's own, unlike in an assignment.
void DrillTextCtrlObj::CopyFrom(const DrillTextCtrlObj& other, bool withText)
{
    if (&other == this)
        return;
    font = other.font;
    rect = other.rect;
    widgetExpand = other.widgetExpand;
    rotateCenter = other.rotateCenter;
    rotateAngle = other.rotateAngle;
    fontFieldSize = other.fontFieldSize;
    if (!withText)
        return;
    wxString text;
    // A control's value counts even when it is empty, and then empties this box's text too.
    if (other.textCtrl) {
        text = other.textCtrl->GetValue();
    } else {
        // A box without control and without text gives none: this box keeps its own.
        if (other.content.empty())
            return;
        text = other.content;
    }
    // Written to both places, so GetText gives the same answer with or without a control.
    // ChangeValue, unlike SetValue, sends no text event.
    content = text;
    if (textCtrl)
        textCtrl->ChangeValue(text);
}

// Leaves the turn centre where it was; CenterRotateWidget has to follow if it should lie in the
// middle of the new corners.
void DrillTextCtrlObj::SetCorners(const VECTOR2& minCorner, const VECTOR2& maxCorner)
{
    widgetExpand.SetMinCorner(minCorner.x, minCorner.y);
    widgetExpand.SetMaxCorner(maxCorner.x, maxCorner.y);
}

void DrillTextCtrlObj::CenterRotateWidget()
{
    const VECTOR3 centre = widgetExpand.GetCenter();
    rotateCenter = VECTOR2(centre.x, centre.y);
}

void DrillTextCtrlObj::CreateTextCtrl()
{
    // Without a parent window no control is made, and the text lives in `content` alone.
    wxWindow* parent = qvt::GetProgramServices().GetTextBoxParent();
    if (!parent)
        return;
    // The parent window owns the control and destroys it. It starts empty, so the caller has to
    // put the text in.
    auto* control = new wxTextCtrl(parent, kTextCtrlId, wxEmptyString, rect.GetPosition(), rect.GetSize(),
                                   wxTE_MULTILINE | wxTE_RICH | wxTE_NO_VSCROLL | wxBORDER_SIMPLE,
                                   wxDefaultValidator, "text");
    textCtrl = control;
    control->SetFont(font);
    // Read back, because the control may settle on a font that differs from the one asked for.
    font = control->GetFont();
    control->Hide();
}

// Goes one way, from `content` to the control: text typed since then is overwritten.
void DrillTextCtrlObj::UpdateTextCtrl()
{
    if (textCtrl)
        textCtrl->ChangeValue(content);
}

wxString DrillTextCtrlObj::GetText() const
{
    return textCtrl ? textCtrl->GetValue() : content;
}

// --- JSON ------------------------------------------------------------------------------------------------------

void DrillTextCtrlObj::EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const
{
    // AddMember does not look for an existing name, so an object passed in must not yet hold the
    // members added below.
    if (!object.IsObject())
        object.SetObject();
    const wxString stored = Replace(GetText(), '\n', kStoredLineBreak);
    const wxScopedCharBuffer text = stored.utf8_str();
    // Given the allocator, the value copies the bytes, so the document does not depend on the
    // local buffer. The length is in UTF-8 bytes, not characters.
    object.AddMember("content", rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.length()),
                                                 allocator),
                     allocator);
    rapidjson::Value fontObject(rapidjson::kObjectType);
    EmitFontToJsonRapid(font, fontObject, allocator);
    object.AddMember("font", fontObject, allocator);

    // Holds the corners of widgetExpand, in drill coordinates, and not `rect`, which places the
    // control in its window.
    rapidjson::Value textRect(rapidjson::kObjectType);
    rapidjson::Value position;
    widgetExpand.GetMinCorner3D().EmitJsonRapid(position, allocator);
    textRect.AddMember("position", position, allocator);
    textRect.AddMember("width", static_cast<double>(widgetExpand.GetWidth()), allocator);
    textRect.AddMember("height", static_cast<double>(widgetExpand.GetHeight()), allocator);
    object.AddMember("textRect", textRect, allocator);
    object.AddMember("fontFieldSize", static_cast<double>(fontFieldSize), allocator);
}

void DrillTextCtrlObj::ImportJsonRapid(const rapidjson::Value& object)
{
    // Each member is optional: if it is missing or of the wrong type, the box keeps its present
    // value.
    if (object.IsObject()) {
        auto it = object.FindMember("content");
        if (it != object.MemberEnd() && it->value.IsString())
            content = Replace(wxString::FromUTF8(it->value.GetString(), it->value.GetStringLength()),
                              kStoredLineBreak, '\n');
        it = object.FindMember("font");
        if (it != object.MemberEnd() && it->value.IsObject())
            ImportFontFromJsonRapid(it->value, font);
        it = object.FindMember("textRect");
        if (it != object.MemberEnd() && it->value.IsObject())
            ImportTextRectFromJsonRapid(it->value);
        it = object.FindMember("fontFieldSize");
        if (it != object.MemberEnd() && it->value.IsNumber())
            fontFieldSize = ReadFloat(it->value);
    }
    // Comes after the font has been read, since the control takes its font on creation.
    CreateTextCtrl();
    if (textCtrl)
        textCtrl->ChangeValue(content);
}

void DrillTextCtrlObj::ImportTextRectFromJsonRapid(const rapidjson::Value& object)
{
    wxLogDebug("DrillTextCtrlObj::ImportTextRectFromJsonRapid - Importing textRect from JSON (drill coordinates)");
    VECTOR3 position;
    auto it = object.FindMember("position");
    if (it != object.MemberEnd() && it->value.IsArray()) {
        position.ImportJsonRapid(it->value);
        wxLogDebug("DrillTextCtrlObj::ImportTextRectFromJsonRapid - Set position: [%f, %f]", position.x,
                   position.y);
    } else {
        wxLogWarning("DrillTextCtrlObj::ImportTextRectFromJsonRapid - Missing position array");
    }
    float width = 0.0f;
    it = object.FindMember("width");
    if (it != object.MemberEnd() && it->value.IsNumber()) {
        width = ReadFloat(it->value);
        wxLogDebug("DrillTextCtrlObj::ImportTextRectFromJsonRapid - Set width: %f", width);
    } else {
        wxLogWarning("DrillTextCtrlObj::ImportTextRectFromJsonRapid - Missing width property");
    }
    float height = 0.0f;
    it = object.FindMember("height");
    if (it != object.MemberEnd() && it->value.IsNumber()) {
        height = ReadFloat(it->value);
        wxLogDebug("DrillTextCtrlObj::ImportTextRectFromJsonRapid - Set height: %f", height);
    } else {
        wxLogWarning("DrillTextCtrlObj::ImportTextRectFromJsonRapid - Missing height property");
    }
    // Position [10, 20] with width 30 and height 5 gives the corners (10, 20) and (40, 25). A
    // missing width or height counts as 0.
    widgetExpand.SetMinCorner(position.x, position.y);
    widgetExpand.SetMaxCorner(position.x + width, position.y + height);
    CenterRotateWidget();
    wxLogDebug("DrillTextCtrlObj::ImportTextRectFromJsonRapid - Recalculated widgetRotate center");
}

// --- Archive ---------------------------------------------------------------------------------------------------

template <class Archive>
void DrillTextCtrlObj::save(Archive& ar, const unsigned int /*version*/) const
{
    // The order of these writes is the file format: load reads the same values in the same order,
    // so a new one needs a version check there.
    ar << font;
    const int x = rect.x;
    const int y = rect.y;
    const int width = rect.width;
    const int height = rect.height;
    ar << x << y << width << height;
    ar << fontFieldSize;
    ar << widgetExpand;
    // A box whose control is gone still has its text in `content`; writing nothing would lose it.
    const std::string text = qvt::ToArchiveString(Replace(GetText(), '\n', kStoredLineBreak));
    ar << text;
}

template <class Archive>
void DrillTextCtrlObj::load(Archive& ar, const unsigned int version)
{
    if (version < 2) {
        wxString description;
        ar >> description;
        // Old archives describe the font by a string. The point size is kept aside and put back,
        // so the description does not change it.
        const int pointSize = font.GetPointSize();
        SetStringFontData(description, font);
        font.SetPointSize(pointSize);
    } else {
        ar >> font;
    }
    VECTOR2 a;
    VECTOR2 b;
    // Versions 1 and 2 do not use these corners, but they must still be read, or the numbers after
    // them would be taken from the wrong place.
    if (version < 3) {
        ar >> a;
        ar >> b;
    }
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    ar >> x >> y >> width >> height;
    rect = wxRect(x, y, width, height);
    ar >> fontFieldSize;
    if (version >= 1) {
        ar >> widgetExpand;
    } else {
        // Version 0 has no widget, so its corners are built from a and b: a = (2, 9) and b = (7,
        // 4) give the minimum (2, 4) and the maximum (7, 9).
        widgetExpand.SetMaxCorner(b.x, a.y);
        widgetExpand.SetMinCorner(a.x, b.y);
    }
    // The centre is not in the archive, so it is worked out from the corners just read.
    CenterRotateWidget();
    CreateTextCtrl();
    std::string stored;
    ar >> stored;
    // The text is kept in the model too, so it survives the control.
    content = Replace(qvt::FromArchiveString(stored), kStoredLineBreak, '\n');
    if (textCtrl)
        textCtrl->ChangeValue(content);
}

// The templates are defined in this source file, so they are instantiated here for the archives in
// use. Another archive type needs its own line, or linking fails.
template void DrillTextCtrlObj::save(boost::archive::text_oarchive&, const unsigned int) const;
template void DrillTextCtrlObj::load(qvt::TextIArchive&, const unsigned int);

#pragma once
// A block of free text placed on the printed drill page of a subset.
//
// The box's rectangle is held in field units by a scale handle, which the text-box tool drags; a rotate handle
// sits at its centre. For editing and display the box refers, without owning it, to a multi-line text control on
// the drill page; the drill page places, shows and hides those controls. The text lives in the model: while a
// live control exists its value is the text, and when there is none (no drill page yet, or the control was
// destroyed) `content` is.
//
// Archive form (class version 3, never tracked): font, rect (4 ints), fontFieldSize (float), the scale handle
// (WidgetExpand: max corner, min corner as VECTOR2 objects, class version 0), the text (plain byte string, line
// breaks as char 15).
//   v0-v1: the font as a native description text (the point size is kept); v0-v2: two points A and B before the
//   rect; v0: no scale handle, the corners come from A and B.
// JSON object: "content" (line breaks as U+000F), "font", "textRect" {"position", "width", "height"},
// "fontFieldSize".

#include "foundation/Vector.h"
#include "foundation/WidgetExpand.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>
#include <list>

class wxWindow;

// The box's two corners in field units, as values.
struct TextBoxCorners {
    VECTOR2 minCorner;
    VECTOR2 maxCorner;
};

class DrillTextCtrlObj {
public:
    // The window id and name of every text box's control.
    static constexpr int kTextCtrlId = 1250;

    // With an id, the box takes the next number of the text-box counter (1 for the first); readers make boxes
    // without one (id 0) and number them after reading.
    explicit DrillTextCtrlObj(bool withId = false);
    DrillTextCtrlObj(const DrillTextCtrlObj& other);
    // Copies id, font, control, rect, scale handle, rotate handle and fontFieldSize; never `selected` or `content`.
    DrillTextCtrlObj& operator=(const DrillTextCtrlObj& other);
    ~DrillTextCtrlObj();

    // The next number of the process-wide text-box counter; reset for tests.
    static int NextId();
    static void ResetIdCounter();

    // Applies another box's settings; withText also takes its text when it has one.
    void CopyFrom(const DrillTextCtrlObj& other, bool withText);
    void CenterRotateWidget();
    void CreateTextCtrl();
    // Gives a live control the box's content, without a text-change event.
    void UpdateTextCtrl();
    // The box's text: the live control's value, else `content`.
    wxString GetText() const;

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    const wxFont& GetFont() const { return font; }
    void SetFont(const wxFont& value) { font = value; }
    wxTextCtrl* GetTextCtrl() const { return textCtrl.get(); }
    const wxRect& GetRect() const { return rect; }
    void SetRect(const wxRect& value) { rect = value; }
    bool IsSelected() const { return selected; }
    void SetSelected(bool value) { selected = value; }
    // The box's rectangle in field units, which the text-box tool drags.
    WidgetExpand& GetWidgetExpand() { return widgetExpand; }
    const WidgetExpand& GetWidgetExpand() const { return widgetExpand; }
    TextBoxCorners GetFrame() const { return {widgetExpand.GetMinCorner(), widgetExpand.GetMaxCorner()}; }
    void SetCorners(const VECTOR2& minCorner, const VECTOR2& maxCorner);
    const VECTOR2& GetRotateCenter() const { return rotateCenter; }
    double GetRotateAngle() const { return rotateAngle; }
    void SetRotateAngle(double angle) { rotateAngle = angle; }
    float GetFontFieldSize() const { return fontFieldSize; }
    void SetFontFieldSize(float value) { fontFieldSize = value; }
    const wxString& GetContent() const { return content; }
    void SetContent(const wxString& value) { content = value; }

    void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const;
    void ImportJsonRapid(const rapidjson::Value& object);
    void ImportTextRectFromJsonRapid(const rapidjson::Value& object);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    int id = 0;
    wxFont font;
    wxWeakRef<wxTextCtrl> textCtrl;
    wxRect rect;
    bool selected = false;
    WidgetExpand widgetExpand;
    VECTOR2 rotateCenter;
    double rotateAngle = 0.0;
    float fontFieldSize = 0.0f;
    wxString content;
};

// A subset's text boxes. A list, not a vector: removing a box must never assign one box over another, since
// assignment leaves `content` and `selected` behind.
using TextCtrlList = std::list<DrillTextCtrlObj>;

BOOST_CLASS_VERSION(DrillTextCtrlObj, 3)
BOOST_CLASS_TRACKING(DrillTextCtrlObj, boost::serialization::track_never)

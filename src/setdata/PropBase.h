#pragma once
// What a prop performer carries instead of a figure: one Prop (a box, a model or a cutout) or a PropMulti of
// several props placed and turned relative to the carrier. Drawn on the drill page and in the 3D view, and
// possibly standable: performers standing on it are raised to its top.
//
// JSON: the carrier's object holds "props", an array of one prop object per part.
// Archive: props are stored as pointers to PropBase under the export keys "Prop" and "PropMulti"; PropBase itself
//   (class version 4, export key "PropBase") has no fields. Prop classes are never tracked.
// Prop file (".prp"): a text archive holding one PropBase pointer; an older form holds one Prop object directly.

#include "foundation/Vector.h"

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <rapidjson/document.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class wxDC;

class PropBase {
public:
    enum Kind { kSingle = 0, kMulti = 1 };

    PropBase() = default;
    virtual ~PropBase() = default;

    // Reads a prop object (Prop) or the "props" array (PropMulti).
    virtual void LoadJsonRapid(const rapidjson::Value& value) = 0;
    // Draws the prop on the drill page at the carrier's canvas point (100 canvas units per field unit, y down).
    virtual void Draw2D(wxDC& dc, bool plain, bool selected, float baseAngle, const wxPoint& canvasOffset) const = 0;
    // Draws the prop in the 3D view in the carrier's frame; needs the view's GL context.
    virtual void Draw(int pass, bool highlighted, const VECTOR3& highlightColour, float lineWidth) = 0;
    // Adds "props" to the carrier's object.
    virtual void EmitJsonRapid(rapidjson::Value& object, rapidjson::Document::AllocatorType& allocator) const = 0;
    virtual int GetKind() const = 0;
    // The height a performer at point stands at on this prop, carried at origin and turned by baseAngle degrees.
    virtual float GetStandHeightAt(const VECTOR2& point, const VECTOR2& origin, float baseAngle) const = 0;
    virtual bool IsMulti() const = 0;
    virtual bool IsStandable() const = 0;
    virtual void SetStandable(bool standable) = 0;
    // A new copy of the same kind.
    virtual std::unique_ptr<PropBase> Clone() const = 0;

    // The prop file: WriteFile writes the prop as one PropBase pointer into a temporary file beside path and puts
    // it in place only when every write succeeded (a failure leaves the old file untouched). ReadFile reads such a
    // file, or the older form holding one Prop object; null on failure with the errors in errorText (the
    // reader's error message, the file's path, then a line for each attempt) and the log. Face images named by the
    // file must lie in the content folders or beside the file.
    static bool WriteFile(const wxString& path, const PropBase& prop);
    static std::unique_ptr<PropBase> ReadFile(const wxString& path, wxString& errorText);

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version);
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(PropBase)
BOOST_CLASS_VERSION(PropBase, 4)
BOOST_CLASS_TRACKING(PropBase, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY(PropBase)

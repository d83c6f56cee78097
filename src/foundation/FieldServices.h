#pragma once
// What the lower model asks of the field state (Gui): rebuilds of the field after a settings change, the grid
// that forms snap to and step by, the names of the equipment textures that count events refer to, and the
// field state's GL shapes (marbles, markers, highlight shapes, glyph text) that the model's 3D drawing uses. The field
// state installs its implementation when it is created and takes it back when it goes; until then (and in tests
// without one) the defaults below stand for a field that does not exist.

#include "foundation/Vector.h"

#include <wx/string.h>

namespace qvt {

class FieldServices {
public:
    virtual ~FieldServices() = default;

    // Rebuilds of the field state from the current settings.
    virtual void CreateSkyboxTextures() {}
    virtual void CreateField() {}
    virtual void CreateGrid() {}

    // The point snapped to the field's grid when snapping is on.
    virtual VECTOR3 SnapToGrid(const VECTOR3& point) const { return point; }
    // The grid's major distance over its divisions across the field (axis 0) or up it (axis 1), in feet.
    virtual float GetGridMinorDistance(int /*axis*/) const { return 1.875f; }

    // The equipment texture of that name (0: none) and the name of that id ("None": none).
    virtual int GetEquipmentTextureId(const wxString& /*name*/) const { return 0; }
    virtual wxString GetEquipmentTextureName(int /*id*/) const { return "None"; }

    // ---- GL shapes, each at the current GL origin; a current context is the caller's -------------------------
    enum class Marble { Blue, Green, Orange, Red, Yellow };
    virtual void DrawMarble(Marble /*colour*/, const VECTOR3& /*position*/) {}
    // The performer marker of that file name, in the current GL colour.
    virtual void DrawPerformerMarker(const wxString& /*name*/) {}
    // A text centred at the origin, written with glyph markers.
    virtual void DrawGLChars(const wxString& /*text*/) {}
    // A performer's label centred at the origin: the text in the colour on a plate that sets it off.
    virtual void DrawLabelText(const wxString& /*text*/, const VECTOR4& /*colour*/) {}
    virtual void DrawHighlightCircle() {}
    virtual void DrawHighlightDiamond() {}
    // A form dot.
    virtual void DrawDot() {}
    // The marker under a performer in focus, pointing up the field before the caller turns it.
    virtual void DrawFocusMarker() {}
};

// The installed services, else the defaults.
FieldServices& GetFieldServices();
// Installs services (not owned; nullptr goes back to the defaults) and returns the ones it replaces.
FieldServices* SetFieldServices(FieldServices* services);

}  // namespace qvt

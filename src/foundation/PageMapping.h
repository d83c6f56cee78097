#pragma once
// How a printed page (the drill page) maps field positions: to the canvas units in which the field is drawn and to
// page pixels, where clicks arrive. The drill page implements it; the transform handles draw and hit-test through
// it.

#include <wx/gdicmn.h>

class PageMapping {
public:
    virtual ~PageMapping() = default;
    virtual wxPoint FieldToCanvasPoint(float x, float y) = 0;
    virtual wxPoint FieldToPanelPoint(float x, float y) = 0;
    virtual wxSize FieldToPanelSize(float width, float height) = 0;
};

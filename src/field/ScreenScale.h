#pragma once
// How much the performers' shapes grow in the top views so that they stay readable when the field is zoomed out.
// At the size the marker images give (a 64-pixel marker is 0.28125 field units wide, about a step and a half) a
// whole field on a laptop screen shows each performer a few pixels wide; below a least on-screen size the markers,
// their highlights and their labels grow with the zoom instead. Zoomed in, and in the perspective view, they keep
// their field size.

namespace qvt::field {

// The factor (at least 1) that makes a shape of worldSize field units cover minPixels on screen in the top views
// (702 and 703, orthographic at orthoZoom field units per pixel); 1 in any other view.
float MinimumScreenScale(int viewType, float orthoZoom, float worldSize, float minPixels);

// The factors for the field state's camera: a performer's marker cell and its highlights, and the glyphs of its
// label. 1 while there is no field state or camera.
float PerformerMarkerScale();
float LabelGlyphScale();

} // namespace qvt::field

#pragma once
// The interface colours of the program's artwork (tools/artwork/Palette.h), for what windows draw themselves:
// dock sashes and caption texts, pane grounds, labels on the dark panels.

#include <wx/colour.h>

namespace qvt::platform::palette {

inline wxColour Panel() { return wxColour(0x23, 0x27, 0x2E); }
inline wxColour Surface() { return wxColour(0x2E, 0x33, 0x3B); }
inline wxColour Sunken() { return wxColour(0x1B, 0x1E, 0x23); }
inline wxColour Border() { return wxColour(0x4A, 0x52, 0x5E); }
inline wxColour Text() { return wxColour(0xE8, 0xEB, 0xF0); }
inline wxColour Muted() { return wxColour(0x9A, 0xA3, 0xAF); }
inline wxColour Accent() { return wxColour(0x3B, 0x82, 0xF6); }

}  // namespace qvt::platform::palette

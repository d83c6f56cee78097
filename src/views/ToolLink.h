#pragma once
// What the field views ask of the open tool, through one generic link that the frame installs on both views.

namespace qvt::views {

// What the drag after a press that the open tool consumed moves: nothing, the form handle the tool grabbed, or
// the tool itself (its drag and release).
enum class PressDrag { None, FormHandle, Tool };

}  // namespace qvt::views

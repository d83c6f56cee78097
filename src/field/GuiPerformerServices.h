#pragma once
// What the performers ask of the field state (figure instances, marker bitmaps), answered by whichever field
// state exists at the time of the call: performers keep the services they were built with, so the answer must
// outlive any one Gui.

namespace qvt::field {

// Installs the field state's answers unless other services are installed (tests install their own).
void InstallGuiPerformerServices();

} // namespace qvt::field

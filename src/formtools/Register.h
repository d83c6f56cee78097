#pragma once

namespace qvt::formtools {

// Registers the form tools' classes in the tool catalog and installs the hand-over between the form selection
// and the tools.
void RegisterTools();

}  // namespace qvt::formtools

#pragma once
// The program's version and the drill-file versions it writes and reads.
//
// The version text joins the major and minor numbers and the revision padded to two digits with points
// ("2.2.00"). The drill-file version is written first in every archive drill; a file whose version is above
// the program's comes from a newer program. The version of the last archive drill read is kept here for the
// open that follows the read.

#include <wx/string.h>

namespace qvt::app {

constexpr int kVersionMajor = 2;
constexpr int kVersionMinor = 2;
constexpr int kVersionRevision = 0;
constexpr int kDrillFileVersion = 32;

// major.minor. and the revision with a "0" before it when it is 9 or less (2, 3, 5 give 2.3.05).
wxString MakeVersionText(int major, int minor, int revision);
wxString GetVersionString();
int GetDrillFileVersion();

// Recorded by the archive drill reader: 0 for files that carry no version.
void SetLoadFileVersion(int version);
int GetLoadFileVersion();

}  // namespace qvt::app

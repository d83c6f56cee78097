/*
 * Builds the program's version text from its compiled-in numbers and holds, in one process-wide
 * variable that starts at 0, the file version last passed to SetLoadFileVersion.
 */
#include "foundation/AppVersion.h"

namespace qvt::app {

namespace {
int g_loadFileVersion = 0;
}

wxString MakeVersionText(int major, int minor, int revision)
{
    return wxString::Format("%d.%d.%s%d", major, minor, revision < 10 ? "0" : "", revision);
}

wxString GetVersionString()
{
    return MakeVersionText(kVersionMajor, kVersionMinor, kVersionRevision);
}

int GetDrillFileVersion()
{
    return kDrillFileVersion;
}

void SetLoadFileVersion(int version)
{
    g_loadFileVersion = version;
}

int GetLoadFileVersion()
{
    return g_loadFileVersion;
}

}  // namespace qvt::app

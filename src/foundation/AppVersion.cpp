#include "foundation/AppVersion.h"

namespace qvt::app {

namespace {
int g_loadFileVersion = 0;
}

wxString GetVersionString()
{
    return wxString::Format("%d.%d.%02d", kVersionMajor, kVersionMinor, kVersionRevision);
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

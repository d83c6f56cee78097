#include "foundation/ProgramServices.h"

#include <wx/utils.h>

namespace qvt {

namespace {

ProgramServices* g_installed = nullptr;

}  // namespace

void ProgramServices::Beep()
{
    wxBell();
}

ProgramServices& GetProgramServices()
{
    static ProgramServices defaults;
    return g_installed ? *g_installed : defaults;
}

ProgramServices* SetProgramServices(ProgramServices* services)
{
    ProgramServices* previous = g_installed;
    g_installed = services;
    return previous;
}

}  // namespace qvt

#include "foundation/ProgramServices.h"

namespace qvt {

namespace {

ProgramServices* g_installed = nullptr;

}  // namespace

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

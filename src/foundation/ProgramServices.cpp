/*
 * Keeps the installed services in the slot InstalledServices holds for this type; the default beep
 * is the toolkit's bell.
 */
#include "foundation/ProgramServices.h"

#include "foundation/InstalledServices.h"

#include <wx/utils.h>

namespace qvt {

void ProgramServices::Beep()
{
    wxBell();
}

ProgramServices& GetProgramServices()
{
    return InstalledServices<ProgramServices>::Get();
}

ProgramServices* SetProgramServices(ProgramServices* services)
{
    return InstalledServices<ProgramServices>::Set(services);
}

}  // namespace qvt

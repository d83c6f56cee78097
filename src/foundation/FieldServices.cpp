/*
 * Both functions go through InstalledServices for the same type, so Get answers what Set last
 * installed.
 */
#include "foundation/FieldServices.h"

#include "foundation/InstalledServices.h"

namespace qvt {

FieldServices& GetFieldServices()
{
    return InstalledServices<FieldServices>::Get();
}

FieldServices* SetFieldServices(FieldServices* services)
{
    return InstalledServices<FieldServices>::Set(services);
}

}  // namespace qvt

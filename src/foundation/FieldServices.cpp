#include "foundation/FieldServices.h"

namespace qvt {

namespace {

FieldServices* g_installed = nullptr;

}  // namespace

FieldServices& GetFieldServices()
{
    static FieldServices defaults;
    return g_installed ? *g_installed : defaults;
}

FieldServices* SetFieldServices(FieldServices* services)
{
    FieldServices* previous = g_installed;
    g_installed = services;
    return previous;
}

}  // namespace qvt

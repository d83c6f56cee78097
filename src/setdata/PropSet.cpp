/*
 * Builds a model prop from a resource-relative path, storing the name before applying the type.
 */
#include "setdata/PropSet.h"

#include "foundation/ResourcePaths.h"

std::unique_ptr<Prop> PropSet::MakeModelProp(const char* relativePath)
{
    auto prop = std::make_unique<Prop>();
    prop->SetModelName(qvt::ResourcePaths::GetPath(relativePath));
    prop->SetType(PROP_MODEL);
    return prop;
}

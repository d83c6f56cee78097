/*
 * Keeps one default ToolLink, built on first call and shared by its callers.
 */
#include "views/ToolLink.h"

namespace qvt::views {

ToolLink& NoToolLink()
{
    static ToolLink none;
    return none;
}

}  // namespace qvt::views

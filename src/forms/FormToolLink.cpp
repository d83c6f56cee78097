/*
 * Passes both calls on to the slot that InstalledServices keeps for this link.
 */
#include "forms/FormToolLink.h"

namespace qvt::forms {

FormToolLink& GetFormToolLink()
{
    return InstalledServices<FormToolLink>::Get();
}

FormToolLink* SetFormToolLink(FormToolLink* link)
{
    return InstalledServices<FormToolLink>::Set(link);
}

}  // namespace qvt::forms

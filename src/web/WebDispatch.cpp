/*
 * Looks up the event's request id among the registered handlers and runs the match before
 * returning to the caller.
 */
#include "web/WebDispatch.h"

#include <wx/log.h>

namespace qvt::web {

bool WebDispatch::Dispatch(WebRequestEvent& event) const
{
    wxLogDebug("webrequest ID %d", event.GetRequestId());
    const auto found = m_handlers.find(event.GetRequestId());
    if (found == m_handlers.end())
        return false;
    found->second(event);
    return true;
}

}  // namespace qvt::web

#pragma once
// The answers of the web service reach their readers by request id alone: each reader is registered for its id,
// and the state of a request with any other id is ignored.

#include "web/WebRequests.h"

#include <functional>
#include <map>

namespace qvt::web {

class WebDispatch {
public:
    using Handler = std::function<void(WebRequestEvent&)>;

    void Register(int id, Handler handler) { m_handlers[id] = std::move(handler); }
    // Hands the event to the handler of its id; false when there is none.
    bool Dispatch(WebRequestEvent& event) const;

private:
    std::map<int, Handler> m_handlers;
};

}  // namespace qvt::web

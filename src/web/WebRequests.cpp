/*
 * Runs GET and POST transfers one at a time on a worker thread and reports each outcome to a
 * wxWidgets event handler. Start and StartPost hand a Job to Queue, Run takes jobs from the front
 * of the deque, and StateOf turns the response into the event's state. The mutex guards the deque,
 * the running count and the stop flag, and is released during a transfer.
 */
#include "web/WebRequests.h"

#include <utility>

namespace qvt::web {

wxDEFINE_EVENT(EVT_WEB_REQUEST_STATE, WebRequestEvent);

namespace {
constexpr long kHttpUnauthorized = 401;
constexpr long kHttpForbidden = 403;
}  // namespace

WebRequestEvent::WebRequestEvent(int requestId, WebState state, std::string body, std::string error, long status)
    : wxEvent(requestId, EVT_WEB_REQUEST_STATE),
      m_state(state),
      m_body(std::move(body)),
      m_error(std::move(error)),
      m_status(status)
{
}

WebState StateOf(const platform::HttpResponse& response)
{
    if (response.ok)
        return WebState::Completed;
    if (response.cancelled)
        return WebState::Cancelled;
    // Reached only when the answer is neither ok nor cancelled, so a cancelled transfer is
    // reported as such whatever its status.
    if (response.status == kHttpUnauthorized || response.status == kHttpForbidden)
        return WebState::Unauthorized;
    return WebState::Failed;
}

WebRequests::WebRequests(wxEvtHandler& target) : m_target(target) {}

WebRequests::~WebRequests()
{
    Stop();
}

bool WebRequests::Start(int id, const std::string& url, const platform::HttpOptions& options)
{
    return Queue(Job{id, url, options, false, {}, {}});
}

bool WebRequests::StartPost(int id, const std::string& url, std::string body, const std::string& contentType,
                            const platform::HttpOptions& options)
{
    return Queue(Job{id, url, options, true, std::move(body), contentType});
}

bool WebRequests::Queue(Job job)
{
    if (platform::HttpClient::CheckUrl(job.url, job.options.protocols) != platform::HttpClient::kUrlOk)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping)
        return false;
    m_jobs.push_back(std::move(job));
    // The worker starts with the first accepted job; later jobs find it joinable and only wake it.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
    m_wake.notify_one();
    return true;
}

void WebRequests::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
        // The running job's options point to this flag, which is how a transfer learns of the stop
        // while the join below waits for it.
        m_cancel = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

size_t WebRequests::Pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.size() + m_running;
}

void WebRequests::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping)
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Counted before the lock is released, so that Pending still includes the job that has
        // just left the deque.
        ++m_running;
        lock.unlock();

        job.options.cancel = &m_cancel;
        const platform::HttpResponse response =
            job.post ? platform::HttpClient::Post(job.url, job.body, job.contentType, job.options)
                     : platform::HttpClient::Get(job.url, job.options);

        lock.lock();
        --m_running;
        // After Stop nothing is queued: the handler may be on its way out.
        if (m_stopping)
            return;
        m_target.QueueEvent(
            new WebRequestEvent(job.id, StateOf(response), response.body, response.error, response.status));
    }
}

}  // namespace qvt::web

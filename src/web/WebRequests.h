#pragma once
// The web service's requests run on one worker thread of their own, one after another in the order they were
// started, so that the start of the program never waits for the network. Each request's final state (completed,
// failed, cancelled, unauthorized) comes back as an event to the handler given (the application object), on the
// GUI thread, carrying the request's id, by which it is dispatched (WebDispatch.h). Stop abandons the transfer
// under way and those still waiting, and joins the thread: no event is queued after it returns.

#include "platform/HttpClient.h"

#include <wx/event.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace qvt::web {

enum class WebState { Completed, Failed, Cancelled, Unauthorized };

class WebRequestEvent : public wxEvent {
public:
    WebRequestEvent(int requestId, WebState state, std::string body, std::string error, long status);
    wxEvent* Clone() const override { return new WebRequestEvent(*this); }

    int GetRequestId() const { return GetId(); }
    WebState GetState() const { return m_state; }
    const std::string& GetBody() const { return m_body; }
    // Why the request failed, for the log.
    const std::string& GetError() const { return m_error; }
    long GetStatus() const { return m_status; }

private:
    WebState m_state;
    std::string m_body;
    std::string m_error;
    long m_status;
};

wxDECLARE_EVENT(EVT_WEB_REQUEST_STATE, WebRequestEvent);

// The state a finished transfer reports.
WebState StateOf(const platform::HttpResponse& response);

class WebRequests {
public:
    explicit WebRequests(wxEvtHandler& target);
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Queues a GET of url with id; false, nothing queued, when url is no usable address for the options'
    // protocols or the requests have stopped.
    bool Start(int id, const std::string& url, const platform::HttpOptions& options);
    // Queues a POST of body to url with id, on the same terms.
    bool StartPost(int id, const std::string& url, std::string body, const std::string& contentType,
                   const platform::HttpOptions& options);
    // Abandons what runs and waits; joins the worker.
    void Stop();
    // Requests queued or running.
    size_t Pending() const;

private:
    struct Job {
        int id;
        std::string url;
        platform::HttpOptions options;
        bool post = false;
        std::string body;
        std::string contentType;
    };
    bool Queue(Job job);
    void Run();

    wxEvtHandler& m_target;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    size_t m_running = 0;
    bool m_stopping = false;
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};

}  // namespace qvt::web

#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of web requests. It listens on a free port, answers one
// connection at a time from a table of canned responses (404 for anything else), records every request,
// and stops when the object goes or, at the latest, after its lifetime. Given a certificate and its key it speaks
// HTTPS (OpenSSL); a client that refuses the certificate leaves no request behind.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qvt::test {

class LocalHttpServer {
public:
    struct Response {
        enum class Kind { Answer, Silent, Hangup };
        Kind kind = Kind::Answer;  // Silent: read the request, never answer; Hangup: close without a word
        int status = 200;
        std::string reason = "OK";
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        int delayMs = 0;  // the answer waits this long after the request came (the next connection too)
    };
    struct Request {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    struct Tls {
        std::string certFile;  // PEM
        std::string keyFile;   // PEM, unencrypted
    };

    explicit LocalHttpServer(std::chrono::seconds lifetime = std::chrono::seconds(30));
    explicit LocalHttpServer(const Tls& tls, std::chrono::seconds lifetime = std::chrono::seconds(30));
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Set(const std::string& target, const Response& response);
    // A 200 answer with this body.
    void Set(const std::string& target, const std::string& body);
    // For a target without an answer of its own: a 200 answer with the body given for it (none: 404), after
    // delayMs.
    void SetFallback(std::function<std::string(const std::string& target)> fallback, int delayMs = 0);

    int Port() const { return m_port; }
    std::string Url(const std::string& target) const;
    std::vector<Request> Requests() const;

private:
    LocalHttpServer(std::chrono::seconds lifetime, const Tls& tls);
    void Run();
    void Serve(int connection);
    // The connection's bytes, through TLS when the server speaks it.
    long Receive(int connection, char* buffer, size_t size);
    bool SendAll(int connection, const std::string& data);
    // Waits up to ms unless the server stops first.
    void Pause(int ms);
    // Waits until fd can be read; false once the server stops or its lifetime is over.
    bool WaitReadable(int fd);

    int m_listener = -1;
    int m_wake[2] = {-1, -1};  // a pipe: written once to stop the server's waits at once
    int m_port = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Response> m_responses;
    std::function<std::string(const std::string&)> m_fallback;
    int m_fallbackDelayMs = 0;
    std::vector<Request> m_requests;
    std::thread m_thread;
    struct TlsState;
    std::unique_ptr<TlsState> m_tls;
};

} // namespace qvt::test

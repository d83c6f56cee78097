/*
 * Answers HTTP or HTTPS requests on the loopback interface with responses that a test has set
 * beforehand, and keeps the requests it received. The constructor opens the socket and starts a
 * thread that accepts connections one after another, reading one request and sending one answer on
 * each. The responses, the fallback and the list of requests are shared with the test's thread
 * under one mutex. Waiting for a client goes through WaitReadable, which gives up at the deadline
 * or when the destructor writes to the wake pipe.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <stdexcept>

namespace qvt::test {

namespace {

// Header names are stored in lower case, so "Content-Length" and "content-length" from a client
// end up under the same key.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text)
{
    // For " 12\t" first is 1 and last is 2, which keeps two characters, "12". Text of blanks only
    // has no first and gives an empty string.
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

// Owns the context only; the connection is made and freed by Run for each client.
struct LocalHttpServer::TlsState {
    SSL_CTX* context = nullptr;
    SSL* connection = nullptr;  // of the connection being served
    ~TlsState() { SSL_CTX_free(context); }
};

LocalHttpServer::LocalHttpServer(const Tls& tls, std::chrono::seconds lifetime)
    : LocalHttpServer(lifetime, tls)
{
}

LocalHttpServer::LocalHttpServer(std::chrono::seconds lifetime) : LocalHttpServer(lifetime, Tls{}) {}

LocalHttpServer::LocalHttpServer(std::chrono::seconds lifetime, const Tls& tls)
    : m_deadline(std::chrono::steady_clock::now() + lifetime)
{
    if (!tls.certFile.empty()) {
        // OpenSSL writes to the socket itself: a client that hung up must not end the tests with SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
        m_tls = std::make_unique<TlsState>();
        m_tls->context = SSL_CTX_new(TLS_server_method());
        // The key is loaded after the certificate, so OpenSSL also refuses a key that does not
        // belong to it.
        if (!m_tls->context || SSL_CTX_use_certificate_chain_file(m_tls->context, tls.certFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(m_tls->context, tls.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("LocalHttpServer: cannot use the certificate " + tls.certFile);
    }
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        throw std::runtime_error("LocalHttpServer: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, so servers running side by side do not collide;
    // getsockname reads the choice back for Url.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listener, 8) != 0
        || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(m_listener);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    if (pipe(m_wake) != 0) {
        close(m_listener);
        throw std::runtime_error("LocalHttpServer: no pipe");
    }
    // Started last, because Run uses the listener, the pipe and the TLS state at once, and a
    // constructor that throws must not leave a running thread.
    m_thread = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The flag stops loops that are between waits, and the byte wakes a poll already waiting.
    // Nothing reads the byte, so the pipe stays readable and later waits end at once too. The
    // descriptors are closed only after the join, when the thread no longer uses them.
    m_stop = true;
    const char stop = 's';
    [[maybe_unused]] const ssize_t written = write(m_wake[1], &stop, 1);
    m_thread.join();
    close(m_listener);
    close(m_wake[0]);
    close(m_wake[1]);
}

void LocalHttpServer::Set(const std::string& target, const Response& response)
{
    // The server is already running, so responses can be set or replaced between requests. The
    // target has to match the request's exactly, query included.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responses[target] = response;
}

void LocalHttpServer::Set(const std::string& target, const std::string& body)
{
    Response response;
    response.body = body;
    Set(target, response);
}

void LocalHttpServer::SetFallback(std::function<std::string(const std::string& target)> fallback, int delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fallback = std::move(fallback);
    m_fallbackDelayMs = delayMs;
}

std::string LocalHttpServer::Url(const std::string& target) const
{
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + target;
}

// Gives the number of bytes read, or zero or less when the client closed, the read failed, the
// deadline passed or the server is stopping.
long LocalHttpServer::Receive(int connection, char* buffer, size_t size)
{
    if (!m_tls)
        return WaitReadable(connection) ? recv(connection, buffer, size, 0) : -1;
    // OpenSSL may already hold decrypted bytes from an earlier read. The socket would then show
    // nothing new, and polling it first could wait for data that has already arrived.
    if (SSL_pending(m_tls->connection) == 0 && !WaitReadable(connection))
        return -1;
    return SSL_read(m_tls->connection, buffer, static_cast<int>(size));
}

// A single call may take only part of the data, so the loop goes on from the first unsent byte.
bool LocalHttpServer::SendAll(int connection, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        const long count = m_tls ? SSL_write(m_tls->connection, data.data() + sent, static_cast<int>(data.size() - sent))
                                 : send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        sent += static_cast<size_t>(count);
    }
    return true;
}

// Waits on the wake pipe instead of sleeping, so that the destructor does not have to sit out a
// long delay.
void LocalHttpServer::Pause(int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_stop) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return;
        pollfd waiting = {m_wake[0], POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(left)) > 0)
            return;
    }
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool LocalHttpServer::WaitReadable(int fd)
{
    while (!m_stop) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline -
                                                                                 std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd waiting[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // A timeout or an interrupted poll goes round again, where the time left is worked out
        // afresh and decides whether to give up.
        if (poll(waiting, 2, static_cast<int>(left.count())) <= 0)
            continue;
        // Checked before the client's socket, so that stopping wins even when data is waiting.
        if (waiting[1].revents != 0)
            return false;
        // A hang-up or error counts as readable as well; the read or accept that follows reports
        // it.
        if (waiting[0].revents != 0)
            return true;
    }
    return false;
}

void LocalHttpServer::Run()
{
    while (WaitReadable(m_listener)) {
        const int connection = accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        if (m_tls) {
            m_tls->connection = SSL_new(m_tls->context);
            SSL_set_fd(m_tls->connection, connection);
            // Waiting first keeps a client that connects and sends nothing from holding the thread
            // in the handshake, which the deadline and the wake pipe cannot interrupt.
            if (WaitReadable(connection) && SSL_accept(m_tls->connection) == 1) {
                Serve(connection);
                SSL_shutdown(m_tls->connection);
            }
            // The error queue belongs to the thread, not the connection, so entries of a failed
            // handshake would still be there for the next client.
            ERR_clear_error();
            // Does not close the socket, which SSL_set_fd leaves to the caller; the close below
            // does.
            SSL_free(m_tls->connection);
            m_tls->connection = nullptr;
        } else {
            Serve(connection);
        }
        close(connection);
    }
}

void LocalHttpServer::Serve(int connection)
{
    // Read the head, then as much body as Content-Length announces.
    std::string data;
    Request request;
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    char buffer[4096];
    // With the head ending at offset 50 and a Content-Length of 10, reading goes on until 50 + 4 +
    // 10 = 64 bytes are there.
    while (headEnd == std::string::npos || data.size() < headEnd + 4 + wanted) {
        const long count = Receive(connection, buffer, sizeof buffer);
        if (count <= 0)
            return;
        data.append(buffer, static_cast<size_t>(count));
        // Searches everything read so far, so a blank line split between two reads is found. Once
        // found, the head is not parsed again.
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            size_t lineStart = data.find("\r\n") + 2;
            const std::string requestLine = data.substr(0, lineStart - 2);
            const size_t space1 = requestLine.find(' ');
            // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the two characters
            // from 4, "/a".
            const size_t space2 = requestLine.find(' ', space1 + 1);
            request.method = requestLine.substr(0, space1);
            request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
            // The last header's line break is the one at headEnd, so lineStart then passes headEnd
            // and the loop ends; a head without headers skips it.
            while (lineStart < headEnd) {
                const size_t lineEnd = data.find("\r\n", lineStart);
                const std::string line = data.substr(lineStart, lineEnd - lineStart);
                const size_t colon = line.find(':');
                if (colon != std::string::npos)
                    request.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
                lineStart = lineEnd + 2;
            }
            if (request.headers.count("content-length"))
                wanted = std::stoul(request.headers["content-length"]);
        }
    }
    request.body = data.substr(headEnd + 4, wanted);

    Response response;
    response.status = 404;
    response.reason = "Not Found";
    response.body = "not found";
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before anything is sent, so a client that has its answer can count on finding
        // its request in Requests, even if that answer was a 404.
        m_requests.push_back(request);
        const auto found = m_responses.find(request.target);
        if (found != m_responses.end()) {
            // Copied, so the lock is not held through the delay and the sending.
            response = found->second;
        } else if (m_fallback) {
            // Runs on the server's thread with the mutex held, so the fallback must not call Set,
            // SetFallback or Requests on this server. An empty result keeps the 404.
            const std::string body = m_fallback(request.target);
            if (!body.empty())
                response = Response{Response::Kind::Answer, 200, "OK", body, {}, m_fallbackDelayMs};
        }
    }

    if (response.kind == Response::Kind::Hangup)
        return;
    if (response.kind == Response::Kind::Silent) {
        // Whatever else the client sends is discarded until it closes, or until the deadline or
        // the destructor ends the wait; other clients are not served meanwhile.
        while (Receive(connection, buffer, sizeof buffer) > 0) {
        }
        return;  // the client gave up
    }
    if (response.delayMs > 0)
        Pause(response.delayMs);

    std::string answer = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& [name, value] : response.headers)
        answer += name + ": " + value + "\r\n";
    // The length is added here from the body, so a response's own headers should not carry one.
    answer += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    answer += response.body;
    SendAll(connection, answer);
}

} // namespace qvt::test

#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace qvt::test {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

LocalHttpServer::LocalHttpServer(std::chrono::seconds lifetime)
    : m_deadline(std::chrono::steady_clock::now() + lifetime)
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        throw std::runtime_error("LocalHttpServer: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
    m_thread = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer()
{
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
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responses[target] = response;
}

void LocalHttpServer::Set(const std::string& target, const std::string& body)
{
    Response response;
    response.body = body;
    Set(target, response);
}

std::string LocalHttpServer::Url(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + target;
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
        if (poll(waiting, 2, static_cast<int>(left.count())) <= 0)
            continue;
        if (waiting[1].revents != 0)
            return false;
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
        Serve(connection);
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
    while (headEnd == std::string::npos || data.size() < headEnd + 4 + wanted) {
        if (!WaitReadable(connection))
            return;
        const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0)
            return;
        data.append(buffer, static_cast<size_t>(count));
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            size_t lineStart = data.find("\r\n") + 2;
            const std::string requestLine = data.substr(0, lineStart - 2);
            const size_t space1 = requestLine.find(' ');
            const size_t space2 = requestLine.find(' ', space1 + 1);
            request.method = requestLine.substr(0, space1);
            request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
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
        m_requests.push_back(request);
        const auto found = m_responses.find(request.target);
        if (found != m_responses.end())
            response = found->second;
    }

    if (response.kind == Response::Kind::Hangup)
        return;
    if (response.kind == Response::Kind::Silent) {
        while (WaitReadable(connection))
            if (recv(connection, buffer, sizeof buffer, 0) <= 0)
                return;  // the client gave up
        return;
    }

    std::string answer = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& [name, value] : response.headers)
        answer += name + ": " + value + "\r\n";
    answer += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    answer += response.body;
    size_t sent = 0;
    while (sent < answer.size()) {
        const ssize_t count = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return;
        sent += static_cast<size_t>(count);
    }
}

} // namespace qvt::test

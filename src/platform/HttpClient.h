// Web requests through libcurl (the toolkit here is built without its own web requests). Calls block the
// calling thread until the answer is in or a timeout strikes; run them on a worker thread where the GUI
// must stay responsive. Each call is independent, so several threads may make requests at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace qvt::platform {

struct HttpOptions {
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;                      // the whole transfer
    std::size_t maxBodyBytes = 4 * 1024 * 1024;  // a longer answer fails
    std::string protocols = "http,https";        // libcurl's protocol list, also for redirects
    long maxRedirects = 5;
    // The certificates trusted for https, as a PEM file; empty: the system's. Peer and host are always checked.
    std::string caFile;
    // Set by another thread to abandon the transfer at once (the answer then fails as cancelled).
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponse {
    bool ok = false;    // transfer complete and, for HTTP, a 2xx status
    long status = 0;    // HTTP status; 0 when no answer came
    std::string body;   // the bytes received (also for a failed status)
    std::string error;  // why it failed, for the log; empty when ok
    bool cancelled = false;  // abandoned through Options::cancel
};

class HttpClient {
public:
    // How an address was judged before any request, numbered like the toolkit's URL errors.
    enum UrlCheck { kUrlOk = 0, kUrlSyntaxError = 1, kUrlUnsupportedProtocol = 2, kUrlNoHost = 3 };

    using Options = HttpOptions;
    using Response = HttpResponse;

    // Judges url: an http or https address with a host (or a protocol of `protocols`).
    static UrlCheck CheckUrl(const std::string& url, const std::string& protocols = "http,https");
    // The host of url as written (an address without brackets); empty when it has none or is no address.
    static std::string HostOf(const std::string& url);
    // Escapes every byte of text but letters, digits and "-._~" as %XX, for a value inside a query.
    static std::string EscapeQueryValue(const std::string& text);

    static Response Get(const std::string& url, const Options& options = Options());
    static Response Post(const std::string& url, const std::string& body, const std::string& contentType,
                         const Options& options = Options());
};

}  // namespace qvt::platform

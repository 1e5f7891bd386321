#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequestOptions {
    std::string caFile;                // trusted CA bundle (PEM); empty means the system's bundle
    long connectTimeoutSeconds = 10;   // reaching the server, TLS handshake included
    long timeoutSeconds = 30;          // the whole transfer, connection included
    // A caller that reports the outcome itself (and may drop it unread) turns the client's own line off.
    bool logFailure = true;
};

// One request in flight. Filled in by HttpClient::Poll on the main thread; read it once IsDone().
class HttpRequest {
public:
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const { return done_; }
    // The transfer completed and the server answered with a 2xx status.
    bool Succeeded() const { return succeeded_; }
    long Status() const { return status_; }              // 0 until a response was received
    const std::string& Error() const { return error_; }  // human readable, empty on success
    const std::string& Body() const { return body_; }

private:
    friend class HttpClient;
    HttpRequest() = default;

    bool done_ = false;
    bool succeeded_ = false;
    long status_ = 0;
    std::string error_;
    std::string body_;
};

// HTTPS form posts driven from the main loop: no thread of our own, Poll() never blocks. libcurl is loaded
// by the first request; without it every request fails at once with a readable error.
class HttpClient {
public:
    static HttpClient& GetInstance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Posts the fields as application/x-www-form-urlencoded. Only https:// URLs are accepted; anything else
    // completes at once with an error. The server certificate and host name are always verified.
    // The request keeps running when the caller drops its pointer.
    std::shared_ptr<HttpRequest> PostForm(const std::string& url,
                                          const std::vector<std::pair<std::string, std::string>>& fields,
                                          const HttpRequestOptions& options = {});
    void Poll();  // the engine calls it every frame
    bool HasPending() const;

    // "name=value&name=value", every byte but A-Z a-z 0-9 - . _ ~ percent-encoded (space as %20).
    static std::string UrlEncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

    // libcurl is loaded by the first request, trying these names (empty: the usual ones). Ends every transfer
    // in flight; the next request loads again.
    void UseLibraryNames(std::vector<std::string> names);

private:
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once
#include <openssl/ssl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestPki.h"

namespace nettest {

// A tiny HTTPS/1.1 server on 127.0.0.1 (ephemeral port) in its own thread, one connection at a time.
// It records every request it reads and answers by path:
//   "/status/NNN"  answers status NNN;  "/silent"  reads the request and never answers;  anything else  200.
// ForceAnswer gives every path the same answer instead (for clients whose path is fixed).
// Every answer has the body "stored" and closes the connection. Socket reads and writes give up after 3 s.
class TlsTestServer {
public:
    struct Request {
        std::string requestLine;                     // "POST /api/stats HTTP/1.1"
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    explicit TlsTestServer(const Credentials& credentials);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    int Port() const { return port_; }
    static constexpr int BY_PATH = 0;
    static constexpr int NEVER_ANSWER = -1;
    // A status for every request, NEVER_ANSWER, or BY_PATH again.
    void ForceAnswer(int status) { forcedAnswer_ = status; }
    std::vector<Request> Requests() const;

private:
    void Run();
    void Serve(int fd);

    SSL_CTX* ctx_ = nullptr;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> forcedAnswer_{BY_PATH};
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace nettest

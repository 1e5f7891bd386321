/*
 * Terminates TLS on a loopback port for one client at a time and keeps a copy of each request read
 * in full. The constructor binds the socket before it starts the thread, so the port is known when
 * it returns. Run accepts connections and hands each socket to Serve, which shakes hands, reads
 * head and body, stores the request and only then answers. The server thread and the test's thread
 * share the stored requests, guarded by the mutex, and two atomics, the stop flag and the forced
 * answer.
 */
#include "TlsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <stdexcept>

namespace nettest {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char above 0x7f can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

TlsTestServer::Request ParseHead(const std::string& head) {
    TlsTestServer::Request request;
    std::size_t start = 0;
    bool first = true;
    while (start <= head.size()) {
        std::size_t end = head.find("\r\n", start);
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(start, end - start);
        if (first) {
            request.requestLine = line;
            first = false;
        } else if (const auto colon = line.find(':'); colon != std::string::npos) {
            request.headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
        }
        // On the last line end equals head.size(), so start moves past the size and the loop
        // stops.
        start = end + 2;
    }
    return request;
}

// For "POST /api/stats HTTP/1.1" the spaces are at 4 and 15, so 10 characters from index 5 are
// taken: "/api/stats". Without a second space the rest of the line is the path.
std::string PathOf(const std::string& requestLine) {
    const auto first = requestLine.find(' ');
    if (first == std::string::npos) return {};
    const auto second = requestLine.find(' ', first + 1);
    return requestLine.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

TlsTestServer::TlsTestServer(const Credentials& credentials) {
    std::signal(SIGPIPE, SIG_IGN);  // a client that hung up must not kill the test program
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (!ctx_ || SSL_CTX_use_certificate(ctx_, credentials.cert.get()) != 1 ||
        SSL_CTX_use_PrivateKey(ctx_, credentials.key.get()) != 1 || SSL_CTX_check_private_key(ctx_) != 1) {
        // A constructor that throws never reaches the destructor, so each failure path frees what
        // it has made. SSL_CTX_free accepts null.
        SSL_CTX_free(ctx_);
        throw std::runtime_error("test server: TLS context");
    }
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads the choice back into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenFd_, 16) != 0 || getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listenFd_ >= 0) close(listenFd_);
        SSL_CTX_free(ctx_);
        throw std::runtime_error("test server: listening socket");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because Run uses the context and the listening socket at once.
    thread_ = std::thread([this] { Run(); });
}

// The thread must be joined before the socket and the context go, since it uses both. A connection
// being served is finished first.
TlsTestServer::~TlsTestServer() {
    stop_ = true;
    thread_.join();
    close(listenFd_);
    SSL_CTX_free(ctx_);
}

std::vector<TlsTestServer::Request> TlsTestServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void TlsTestServer::Run() {
    while (!stop_) {
        pollfd listening{listenFd_, POLLIN, 0};
        // The 20 ms limit lets an idle loop notice stop_ soon; a blocking accept would hold up the
        // destructor's join.
        if (poll(&listening, 1, 20) <= 0) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        timeval limit{3, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        Serve(fd);
        close(fd);
    }
}

// Run keeps ownership of fd: SSL_set_fd does not make SSL_free close it, so each return here frees
// only ssl.
void TlsTestServer::Serve(int fd) {
    SSL* ssl = SSL_new(ctx_);
    if (!ssl) return;
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {  // e.g. the client refused our certificate
        SSL_free(ssl);
        return;
    }
    std::string data;
    char buffer[4096];
    // False means the stream ended, failed or timed out, or that data has reached 1 MiB; in that
    // last case the bytes just read are already appended.
    auto readMore = [&] {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
        return data.size() < (1u << 20);
    };
    std::size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore()) {
            SSL_free(ssl);
            return;
        }
    }
    Request request = ParseHead(data.substr(0, headEnd));
    const std::size_t contentLength = std::stoul(request.headers.count("content-length")
                                                     ? request.headers["content-length"]
                                                     : std::string("0"));
    // A read may have gone past the head, so what is left is the start of the body.
    data.erase(0, headEnd + 4);
    // If reading stops early, the short body is recorded as it is.
    while (data.size() < contentLength && readMore()) {
    }
    request.body = data;
    const std::string path = PathOf(request.requestLine);
    {
        // Stored before any answer is sent, so a client that has its answer can count on finding
        // the request in Requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }

    // Loaded once, so a ForceAnswer call in the middle cannot give the two checks below different
    // values.
    const int forced = forcedAnswer_.load();
    if (path == "/silent" || forced == NEVER_ANSWER) {
        while (SSL_read(ssl, buffer, sizeof buffer) > 0) {
        }  // until the client gives up (or our 3 s read limit)
        SSL_free(ssl);
        return;
    }
    int status = 200;
    // A forced status beats the path. Otherwise "/status/503" gives 503, the text after the 8
    // characters of the prefix.
    if (forced > 0)
        status = forced;
    else if (path.rfind("/status/", 0) == 0)
        status = std::stoi(path.substr(8));
    const std::string body = "stored";
    const std::string response = "HTTP/1.1 " + std::to_string(status) +
                                 " Test\r\nContent-Type: text/plain\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    SSL_write(ssl, response.data(), static_cast<int>(response.size()));
    SSL_shutdown(ssl);
    SSL_free(ssl);
}

}  // namespace nettest

/*
 * Runs HttpClient's form post against real local sockets: a TLS server with certificates made for
 * the test, a port that refuses and a port that stays silent. A test posts a form, polls the
 * shared client until the request is done, then checks both ends: the result held by the request
 * and the requests the server recorded. The client is one object shared by all tests, so the
 * fixture's teardown waits until no transfer is pending before it takes the server away. Several
 * tests send a marker value and check that it does not show up in the log.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "TestPki.h"
#include "TlsTestServer.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpRequestOptions;
using Fields = std::vector<std::pair<std::string, std::string>>;
using namespace std::chrono_literals;

const char* const SECRET = "do-not-log-this-value";

// Polls the client the way the main loop does, until the request ends or the limit passes.
bool PollUntilDone(const HttpRequest& request, std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        HttpClient::GetInstance().Poll();
        std::this_thread::sleep_for(1ms);
    }
    return request.IsDone();
}

// Waits on the client as a whole rather than on one request, which also covers requests whose
// caller has dropped them.
bool PollUntilIdle(std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (HttpClient::GetInstance().HasPending() && std::chrono::steady_clock::now() < deadline) {
        HttpClient::GetInstance().Poll();
        std::this_thread::sleep_for(1ms);
    }
    return !HttpClient::GetInstance().HasPending();
}

// A 127.0.0.1 port that is bound but not listening: a connection there is refused at once.
class ClosedPort {
public:
    // The zeroed address has port 0, so bind lets the system choose a free one, and getsockname
    // reads back which. The socket stays open for the object's lifetime so that no other program
    // can take the port and start answering on it.
    ClosedPort() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("closed port");
        port_ = ntohs(address.sin_port);
    }
    ~ClosedPort() { close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A 127.0.0.1 port that takes connections into its backlog but never speaks: the TLS handshake never ends.
class MutePort {
public:
    // Set up like ClosedPort, but listening. The kernel completes TCP connections into the backlog
    // without any accept call, so a client connects and then waits for a TLS answer that never
    // comes.
    MutePort() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 4) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("mute port");
        port_ = ntohs(address.sin_port);
    }
    ~MutePort() { close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Each test gets its own directory, two CAs and a server certified by the first. The second CA
// signs nothing; its file only serves as the wrong one to trust. trusted_ is the set of options
// that works, and tests copy it before changing anything.
class HttpsPost : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array.
        char pattern[] = "/tmp/trenchline-net-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        testCa_.WriteCaPem((dir_ / "test-ca.pem").string());
        otherCa_.WriteCaPem((dir_ / "other-ca.pem").string());
        server_.emplace(testCa_.IssueServer("127.0.0.1"));
        trusted_.caFile = (dir_ / "test-ca.pem").string();
        trusted_.timeoutSeconds = 5;
        engine::Log::SetQuiet(true);
        // Log::Contains and LastLine look at remembered lines, so those of earlier tests have to
        // go first.
        engine::Log::ClearMemory();
    }
    void TearDown() override {
        // The wait comes before the server goes away, so an unfinished transfer can still end
        // normally and is not carried into the next test.
        EXPECT_TRUE(PollUntilIdle()) << "a transfer was left running";
        engine::Log::SetQuiet(false);
        server_.reset();
        std::filesystem::remove_all(dir_);
    }

    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(server_->Port()) + path;
    }

    std::filesystem::path dir_;
    nettest::TestPki testCa_{"Trenchline Test CA"};
    nettest::TestPki otherCa_{"Trenchline Other CA"};
    std::optional<nettest::TlsTestServer> server_;
    HttpRequestOptions trusted_;
};

TEST_F(HttpsPost, TrustedServerReceivesExactlyTheEncodedForm) {
    const Fields fields = {{"general", "Old Guard"}, {"relics", ""}, {"army", "3,0,2;7,1,5"},
                           {"note", "a&b=c+d \xC3\xA9"}, {"signature", SECRET}};
    auto request = HttpClient::GetInstance().PostForm(Url("/api/stats"), fields, trusted_);
    // PostForm returns with the transfer still open; it does not wait for the answer.
    EXPECT_TRUE(HttpClient::GetInstance().HasPending());
    ASSERT_TRUE(PollUntilDone(*request));

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Body(), "stored");
    EXPECT_FALSE(HttpClient::GetInstance().HasPending());

    const auto received = server_->Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].requestLine, "POST /api/stats HTTP/1.1");
    EXPECT_EQ(received[0].body,
              "general=Old%20Guard&relics=&army=3%2C0%2C2%3B7%2C1%2C5&note=a%26b%3Dc%2Bd%20%C3%A9&signature=" +
                  std::string(SECRET));
    EXPECT_EQ(received[0].body, HttpClient::UrlEncodeForm(fields));
    EXPECT_EQ(received[0].headers.at("content-type"), "application/x-www-form-urlencoded");
    // libcurl can add an Expect: 100-continue header to a POST and then hold the body back until
    // the server replies; none may be sent here.
    EXPECT_EQ(received[0].headers.count("expect"), 0u);
}

TEST_F(HttpsPost, ServerCertificateFromAnotherCaIsRefused) {
    HttpRequestOptions options = trusted_;
    options.caFile = (dir_ / "other-ca.pem").string();
    auto request = HttpClient::GetInstance().PostForm(Url("/api/stats"), {{"signature", SECRET}}, options);
    ASSERT_TRUE(PollUntilDone(*request));

    EXPECT_FALSE(request->Succeeded());
    // Status 0 means that no HTTP answer was received, as the connection already failed during the
    // handshake.
    EXPECT_EQ(request->Status(), 0);
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    EXPECT_TRUE(server_->Requests().empty()) << "the form went to an unverified server";
}

TEST_F(HttpsPost, CertificateForAnotherHostIsRefused) {
    // Signed by the trusted CA, but issued to 127.0.0.2 while the URL names 127.0.0.1.
    nettest::TlsTestServer impostor(testCa_.IssueServer("127.0.0.2"));
    auto request = HttpClient::GetInstance().PostForm(
        "https://127.0.0.1:" + std::to_string(impostor.Port()) + "/api/stats", {{"signature", SECRET}}, trusted_);
    ASSERT_TRUE(PollUntilDone(*request));

    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    EXPECT_TRUE(impostor.Requests().empty()) << "the form went to a server with the wrong name";
}

class HttpsPostStatus : public HttpsPost, public ::testing::WithParamInterface<int> {};

TEST_P(HttpsPostStatus, NonSuccessStatusIsAReadableErrorAndLogsNoValues) {
    // The server takes its answer from the path, so for 503 the URL ends in /status/503 and the
    // error must read HTTP 503.
    const int status = GetParam();
    auto request = HttpClient::GetInstance().PostForm(Url("/status/" + std::to_string(status)),
                                                      {{"deviceId", SECRET}}, trusted_);
    ASSERT_TRUE(PollUntilDone(*request));

    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), status);
    EXPECT_EQ(request->Error(), "HTTP " + std::to_string(status));
    ASSERT_EQ(server_->Requests().size(), 1u);  // it did reach the server
    // trusted_ leaves logFailure at its default, under which the client writes the failure to the
    // log itself.
    EXPECT_TRUE(engine::Log::Contains("HTTP " + std::to_string(status)));
    EXPECT_FALSE(engine::Log::Contains(SECRET));
}

// 3xx counts as a failure too: redirects are not followed.
INSTANTIATE_TEST_SUITE_P(Statuses, HttpsPostStatus, ::testing::Values(500, 503, 404, 302));

TEST_F(HttpsPost, StatusesOfTheSuccessClassSucceed) {
    auto request = HttpClient::GetInstance().PostForm(Url("/status/204"), {{"day", "3"}}, trusted_);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 204);
}

TEST_F(HttpsPost, RefusedConnectionIsAnError) {
    ClosedPort closed;
    auto request = HttpClient::GetInstance().PostForm(
        "https://127.0.0.1:" + std::to_string(closed.Port()) + "/api/stats", {{"signature", SECRET}}, trusted_);
    ASSERT_TRUE(PollUntilDone(*request));

    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Status(), 0);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_TRUE(engine::Log::Contains(request->Error()));
    EXPECT_FALSE(engine::Log::Contains(SECRET));
}

TEST_F(HttpsPost, SilentServerTimesOut) {
    HttpRequestOptions options = trusted_;
    options.timeoutSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    auto request = HttpClient::GetInstance().PostForm(Url("/silent"), {{"day", "3"}}, options);
    ASSERT_TRUE(PollUntilDone(*request, 4s));

    // Ending before 3 s shows the 1 s limit at work, as trusted_ would have allowed 5.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->Error().empty());
}

struct RefusedUrl {
    const char* what;
    std::string url;
};

class HttpsPostRefusedUrl : public HttpsPost, public ::testing::WithParamInterface<RefusedUrl> {};

TEST_P(HttpsPostRefusedUrl, CompletesAtOnceWithoutContactingAnyone) {
    std::string url = GetParam().url;
    // The parameters are made before the server exists, so the URLs carry the word PORT and the
    // real number goes in here. For the last two URLs of the list find returns npos and nothing is
    // replaced.
    const auto at = url.find("PORT");
    if (at != std::string::npos) url.replace(at, 4, std::to_string(server_->Port()));

    auto request = HttpClient::GetInstance().PostForm(url, {{"signature", SECRET}}, trusted_);
    EXPECT_TRUE(request->IsDone()) << GetParam().what;  // no Poll needed
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->Error().empty());
    EXPECT_FALSE(HttpClient::GetInstance().HasPending());
    EXPECT_FALSE(engine::Log::Contains(SECRET));

    // Leaves time for a connection made by mistake to reach the server before its list is checked.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(server_->Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Urls, HttpsPostRefusedUrl,
                         ::testing::Values(RefusedUrl{"plain http", "http://127.0.0.1:PORT/api/stats"},
                                           RefusedUrl{"other scheme", "ftp://127.0.0.1:PORT/api/stats"},
                                           RefusedUrl{"no scheme", "127.0.0.1:PORT/api/stats"},
                                           RefusedUrl{"scheme only", "https://"},
                                           RefusedUrl{"empty", ""}));

TEST_F(HttpsPost, ConcurrentRequestsEachGetTheirOwnResult) {
    auto accepted = HttpClient::GetInstance().PostForm(Url("/status/200"), {{"n", "1"}}, trusted_);
    // Both are posted before the first Poll, so they are open together, and waiting for the first
    // one also drives the second.
    auto failed = HttpClient::GetInstance().PostForm(Url("/status/500"), {{"n", "2"}}, trusted_);
    ASSERT_TRUE(PollUntilDone(*accepted));
    ASSERT_TRUE(PollUntilDone(*failed));

    EXPECT_TRUE(accepted->Succeeded()) << accepted->Error();
    EXPECT_EQ(accepted->Status(), 200);
    EXPECT_FALSE(failed->Succeeded());
    EXPECT_EQ(failed->Status(), 500);
    EXPECT_EQ(server_->Requests().size(), 2u);
}

TEST_F(HttpsPost, RequestDroppedByItsCallerStillCompletes) {
    // Fire and forget: the caller's scene may be gone before the answer arrives.
    HttpClient::GetInstance().PostForm(Url("/api/stats"), {{"day", "9"}}, trusted_).reset();
    // With the handle gone only the client can say when the transfer ends. That the form arrives
    // whole shows the client keeps what it needs itself.
    ASSERT_TRUE(PollUntilIdle());
    const auto received = server_->Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, "day=9");
}

}  // namespace

// libcurl counts the TLS handshake as part of connecting. With 1 s for that and 10 s for the whole
// transfer, an end before 4 s has to come from the connect limit.
TEST_F(HttpsPost, AServerThatNeverCompletesTheHandshakeHitsTheConnectTimeout) {
    MutePort mute;
    HttpRequestOptions options = trusted_;
    options.connectTimeoutSeconds = 1;
    options.timeoutSeconds = 10;
    const auto start = std::chrono::steady_clock::now();
    auto request = HttpClient::GetInstance().PostForm(
        "https://127.0.0.1:" + std::to_string(mute.Port()) + "/api/stats", {{"day", "3"}}, options);
    ASSERT_TRUE(PollUntilDone(*request, 5s));

    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s) << "the connect limit, not the whole transfer's";
    EXPECT_FALSE(request->Succeeded());
    // Leaves out the first letter so that both Connect and connect match.
    EXPECT_NE(request->Error().find("onnect"), std::string::npos) << request->Error();
}

// Covers both kinds of failure, one answered by the server and one refused before sending. An
// empty last line means nothing was logged since SetUp cleared the memory.
TEST_F(HttpsPost, ACallerThatReportsItselfGetsNoLineFromTheClient) {
    HttpRequestOptions options = trusted_;
    options.logFailure = false;
    auto request = HttpClient::GetInstance().PostForm(Url("/status/500"), {{"day", "3"}}, options);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->Error(), "HTTP 500");
    auto refused = HttpClient::GetInstance().PostForm("http://127.0.0.1/api/stats", {{"day", "3"}}, options);
    EXPECT_TRUE(refused->IsDone());
    EXPECT_FALSE(refused->Succeeded());
    EXPECT_EQ(engine::Log::LastLine(), "");
}

/*
 * Gives a test a complete upload target and takes it away again afterwards. The constructor writes
 * the CA files, starts the server, writes the settings and sets the upload options, then begins
 * keeping log lines. A test then starts an upload, pumps frames until the log shows an outcome,
 * and decodes the body the server received. Settings, upload options, log sink and kept lines
 * belong to the whole process, so only one instance may be alive at a time.
 */
#pragma once
// A statistics endpoint of the test's own: the local HTTPS test server on 127.0.0.1 with a throw-away CA, a
// settings file naming it, the upload pointed at its port with short timeouts, and every log line kept.
// Header only: the test programs that use it also build tests/net's server (see tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestPki.h"
#include "TlsTestServer.h"
#include "meta/stats/StatisticsServer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/net/HttpClient.h"

namespace support {

class UploadTestServer {
public:
    // 19 characters, as the endpoint expects.
    static constexpr const char* SALT = "pepper-and-salt-19!";
    using Fields = std::vector<std::pair<std::string, std::string>>;

    UploadTestServer() {
        // A writable array, because mkdtemp replaces the X's in place with the name it made.
        char pattern[] = "/tmp/trenchline-upload-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("no temp folder");
        dir_ = pattern;
        ca_.WriteCaPem(CaFile());
        otherCa_.WriteCaPem((dir_ / "other-ca.pem").string());
        server_.emplace(ca_.IssueServer("127.0.0.1"));
        WriteSettings(DefaultSettings());
        StatisticsServer::Options options;
        // The port is known only once the server exists, so the options come after it.
        options.port = server_->Port();
        options.connectTimeoutSeconds = 2;
        options.timeoutSeconds = 2;
        StatisticsServer::SetOptions(options);
        // The list outlives each instance, so lines from an earlier test are dropped before the
        // sink starts adding new ones.
        Lines().clear();
        engine::Log::SetSink(&Keep);
    }
    ~UploadTestServer() {
        // Pending requests are drained first, while the server, the settings and the sink they
        // depend on are still in place. The wait gives up after PumpUntil's default limit.
        PollUntilIdle();
        engine::Log::SetSink(nullptr);
        StatisticsServer::SetOptions({});
        engine::Settings::Reset();
        server_.reset();
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would undo the same process-wide state and delete the same folder a second time.
    UploadTestServer(const UploadTestServer&) = delete;
    UploadTestServer& operator=(const UploadTestServer&) = delete;

    nettest::TlsTestServer& Server() { return *server_; }
    const nettest::TestPki& Ca() const { return ca_; }
    std::string CaFile() const { return (dir_ / "test-ca.pem").string(); }
    std::string OtherCaFile() const { return (dir_ / "other-ca.pem").string(); }
    const std::filesystem::path& Dir() const { return dir_; }

    nlohmann::json DefaultSettings() const {
        return {{"stats", {{"host", "127.0.0.1"}, {"salt", SALT}, {"ca_file", CaFile()}}}};
    }
    void WriteSettings(const nlohmann::json& settings) { WriteSettingsText(settings.dump(2)); }
    // Takes any text, so a test can also write settings that are not valid JSON.
    void WriteSettingsText(const std::string& text) {
        const auto file = dir_ / "config" / "settings.json";
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // UseFile is given its path.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        engine::Settings::UseFile(file);
    }
    void UseTimeouts(long connectSeconds, long totalSeconds) {
        // Starts from the current options so that the server's port is kept.
        StatisticsServer::Options options = StatisticsServer::GetOptions();
        options.connectTimeoutSeconds = connectSeconds;
        options.timeoutSeconds = totalSeconds;
        StatisticsServer::SetOptions(options);
    }

    // Every line logged since the server was made (or since ClearLines).
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void ClearLines() { Lines().clear(); }
    // The lines from "Sending stats" on.
    static std::vector<std::string> UploadLines() {
        std::vector<std::string> out;
        // Stays on once set, so the marker line itself and everything after it are returned, later
        // uploads included.
        bool on = false;
        for (const auto& line : Lines()) {
            on = on || line == "Sending stats";
            if (on) out.push_back(line);
        }
        return out;
    }
    static bool Logged(const std::string& text) {
        for (const auto& line : Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Frames as the main loop runs them (routines, then the network), until `done` or the real-time limit.
    template <class Pred>
    static bool PumpUntil(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(6)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the first frame, so one already met costs no frame. It is
        // asked again on return, so it must give the same answer when repeated, and success on the
        // last frame still counts.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine::Engine::Get().Frame(engine::Time::fixedDeltaTime);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    static bool PollUntilIdle() {
        return PumpUntil([] { return !engine::HttpClient::GetInstance().HasPending(); });
    }
    // Until the upload logged its outcome (the line after "Sending stats").
    static bool PumpUntilOutcome() {
        // The marker is the first of the two lines. Lines of an earlier upload satisfy this at
        // once, so call ClearLines before a second upload.
        return PumpUntil([] { return UploadLines().size() >= 2; });
    }

    // The form as the server received it, decoded, in order.
    static Fields Decode(const std::string& body) {
        Fields fields;
        std::size_t start = 0;
        // The "<=" keeps an empty last field: "a=1&" gives ("a", "1") and ("", ""). An empty body
        // gives one pair of empty strings.
        while (start <= body.size()) {
            std::size_t end = body.find('&', start);
            if (end == std::string::npos) end = body.size();
            const std::string pair = body.substr(start, end - start);
            const std::size_t eq = pair.find('=');
            // Splitting comes before unescaping, so an escaped separator stays in its value:
            // "a=x%26y" gives "x&y". Only the first "=" splits, and a field without one gets an
            // empty value.
            fields.emplace_back(Unescape(pair.substr(0, eq)), eq == std::string::npos ? "" : Unescape(pair.substr(eq + 1)));
            start = end + 1;
        }
        return fields;
    }
    static std::string Unescape(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Both hex digits must be present: "%41" becomes "A", while a cut-off "%4" is copied
            // as it stands. A "+" is not turned into a space, and stoi throws when no hex digit
            // follows the percent sign.
            if (text[i] == '%' && i + 2 < text.size()) {
                out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    }
    // Order and repeated names are lost here; compare Fields where they matter.
    static std::map<std::string, std::string> AsMap(const Fields& fields) { return {fields.begin(), fields.end()}; }

private:
    // Copies the line, since a string_view does not own its text. It is static so that it can
    // serve as a plain function pointer.
    static void Keep(engine::Log::Level, std::string_view line) { Lines().emplace_back(line); }

    std::filesystem::path dir_;
    nettest::TestPki ca_{"Trenchline Upload Test CA"};
    // Did not issue the server's certificate, so a test can name its file as the CA and have
    // verification fail.
    nettest::TestPki otherCa_{"Trenchline Stranger CA"};
    // Optional because the certificate is issued in the constructor body, after the members are
    // built.
    std::optional<nettest::TlsTestServer> server_;
};

}  // namespace support

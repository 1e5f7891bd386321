// The upload against a local HTTPS server: what arrives, and how each way of failing ends in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "support/UploadTestServer.h"
#include "campaign/generals/General.h"
#include "effects/RelicId.h"
#include "meta/stats/StatisticsServer.h"
#include "platform/Device.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "presentation/SettingsDialog.h"
#include "support/StoreFixture.h"

namespace {

using U = UnitDescription::units;
using support::UploadTestServer;
using namespace std::chrono_literals;

// Builds the record that the tests in this file upload. The expected strings below repeat these
// values by hand: the two army entries, for instance, must arrive as the soldier's number with
// ,0,2, a semicolon, and the shotgun's number with ,1,5. A value changed here has to be changed
// there as well.
RunStatistics Record() {
    RunStatistics r;
    r.taken = true;
    r.general = 0;
    r.day = 9;
    r.money = 12;
    r.relics = {static_cast<RelicId>(52)};
    r.army = {{U::SOLDIER, 0, 2}, {U::SHOTGUN, 1, 5}};
    r.enemyArmy = {{U::SOLDIER, 13, 2}};
    r.allyCasualties = 3;
    r.enemyCasualties = 8;
    r.promotion = 1;
    return r;
}

// Adds a local HTTPS server and an object to run the upload on. The endpoint goes up after the
// store fixture and comes down before it. The owner is a plain pointer that this class never
// deletes; one test destroys it through the engine.
class StatisticsUploadTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        endpoint.emplace();
        owner = engine::CreateObject("SceneObject");
    }
    void TearDown() override {
        endpoint.reset();
        StoreFixture::TearDown();
    }
    // Looks through the whole log, not just the upload's lines, for the salt, the device id and
    // the host. It reads the id back from the preferences, so it must run after the upload had its
    // chance to create one.
    void ExpectNoSecretLogged() {
        const std::string deviceId = engine::PlayerPrefs::GetString(engine::Device::kInstallIdKey, "");
        for (const auto& line : UploadTestServer::Lines()) {
            EXPECT_EQ(line.find(UploadTestServer::SALT), std::string::npos) << line;
            // With no id stored the text is empty, and find of an empty string returns 0 rather
            // than npos, so the check would fail on every line.
            if (!deviceId.empty()) {
                EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
            }
            EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << "the host was logged: " << line;
        }
    }

    std::optional<UploadTestServer> endpoint;
    engine::GameObject* owner = nullptr;
};

TEST_F(StatisticsUploadTest, TheRecordArrivesAsTheSignedFormInItsOrder) {
    StatisticsServer::Push(owner, Record());
    ASSERT_TRUE(UploadTestServer::PumpUntilOutcome());
    EXPECT_EQ(UploadTestServer::UploadLines(), (std::vector<std::string>{"Sending stats", "Form upload complete!"}));

    const auto received = endpoint->Server().Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].requestLine, "POST /api/stats HTTP/1.1");
    EXPECT_EQ(received[0].headers.at("content-type"), "application/x-www-form-urlencoded");
    // Every value is encoded: the lists' separators travel as %3B and %2C.
    EXPECT_EQ(received[0].body.find(';'), std::string::npos) << received[0].body;
    EXPECT_EQ(received[0].body.find(','), std::string::npos) << received[0].body;

    const auto fields = UploadTestServer::Decode(received[0].body);
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.first);
    EXPECT_EQ(names, (std::vector<std::string>{"general", "day", "money", "relics", "army", "enemyArmy", "version",
                                               "allyCasualties", "enemyCasualties", "deviceId", "promotion",
                                               "signature"}));
    auto values = UploadTestServer::AsMap(fields);
    ASSERT_NE(General::GetGeneral(0), nullptr);
    EXPECT_EQ(values["general"], General::GetGeneral(0)->name);
    EXPECT_EQ(values["day"], "9");
    EXPECT_EQ(values["money"], "12");
    EXPECT_EQ(values["relics"], "52");
    const std::string soldier = std::to_string(static_cast<int>(U::SOLDIER));
    EXPECT_EQ(values["army"], soldier + ",0,2;" + std::to_string(static_cast<int>(U::SHOTGUN)) + ",1,5");
    EXPECT_EQ(values["enemyArmy"], soldier + ",13,2");
    EXPECT_EQ(values["version"], engine::Device::Version());
    EXPECT_EQ(values["allyCasualties"], "3");
    EXPECT_EQ(values["enemyCasualties"], "8");
    EXPECT_EQ(values["promotion"], "1");
    // The installation's own id, made once and kept.
    const std::string deviceId = engine::PlayerPrefs::GetString(engine::Device::kInstallIdKey, "");
    EXPECT_EQ(deviceId.size(), 32u);
    EXPECT_EQ(values["deviceId"], deviceId);
    // The signature is the MD5 of the day, a dot, the device id and the salt run together, so for
    // this record the hashed text starts with "9." and the id. The day and the id are also sent as
    // fields, while the salt is not.
    EXPECT_EQ(values["signature"], StatisticsServer::Md5Sum("9." + deviceId + UploadTestServer::SALT));
    EXPECT_EQ(received[0].body.find(UploadTestServer::SALT), std::string::npos) << "the salt itself is never sent";
    ExpectNoSecretLogged();
}

// An index with no general behind it, here 999, must neither stop the upload nor send an empty
// name: the form carries the name of general 0.
TEST_F(StatisticsUploadTest, AGeneralOutsideTheTableIsSentAsTheFirstOne) {
    RunStatistics r = Record();
    r.general = 999;
    StatisticsServer::Push(owner, r);
    ASSERT_TRUE(UploadTestServer::PumpUntilOutcome());
    const auto received = endpoint->Server().Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(UploadTestServer::AsMap(UploadTestServer::Decode(received[0].body))["general"], General::GetGeneral(0)->name);
}

// What a failure case may change: the settings, the local server, or a second server that answers instead.
struct Stage {
    UploadTestServer& endpoint;
    std::optional<nettest::TlsTestServer>& impostor;
};

// One way for the upload to fail. arrange is a plain function pointer, which only a lambda without
// captures converts to, so whatever a case needs has to reach it through Stage.
struct FailureCase {
    const char* name;
    void (*arrange)(Stage&);
    const char* error;    // a piece of the failure line
    bool formReachesServer;  // false: refused before anything was sent
};

// Holds the second server as a member because it has to go on answering after arrange returns,
// until the test has counted its requests. Cases that leave it empty use the endpoint's own
// server.
class StatisticsUploadFailure : public StatisticsUploadTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void TearDown() override {
        impostor.reset();
        StatisticsUploadTest::TearDown();
    }
    std::optional<nettest::TlsTestServer> impostor;
};

TEST_P(StatisticsUploadFailure, EndsInOneLineAndNothingElse) {
    const FailureCase& c = GetParam();
    Stage stage{*endpoint, impostor};
    // This has to come before Push: as the last test in this file shows, settings written later do
    // not reach an upload that is already made.
    c.arrange(stage);
    const auto start = std::chrono::steady_clock::now();
    StatisticsServer::Push(owner, Record());
    ASSERT_TRUE(UploadTestServer::PumpUntilOutcome()) << c.name;
    // NeverAnswers is the slow case: it shortens the timeouts so that even a silent server is
    // given up within this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    UploadTestServer::PollUntilIdle();
    UploadTestServer::PumpUntil([] { return false; }, 100ms);  // anything late would show now

    const auto lines = UploadTestServer::UploadLines();
    ASSERT_EQ(lines.size(), 2u) << lines.back();
    EXPECT_EQ(lines[0], "Sending stats");
    EXPECT_EQ(lines[1].rfind("Stats upload failed: ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(c.error), std::string::npos) << lines[1];
    EXPECT_EQ(UploadTestServer::Lines().size(), 2u) << "nothing before the upload either";
    ExpectNoSecretLogged();
    // With a second server in play the upload is pointed at its port, so its requests are the ones
    // to count: WrongHostName expects 0 there, while Http500 expects 1 at the endpoint.
    const auto& reached = impostor ? impostor->Requests() : endpoint->Server().Requests();
    EXPECT_EQ(reached.size(), c.formReachesServer ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StatisticsUploadFailure,
    ::testing::Values(
        FailureCase{"RefusedCertificate",
                    [](Stage& s) {
                        auto settings = s.endpoint.DefaultSettings();
                        settings["stats"]["ca_file"] = s.endpoint.OtherCaFile();
                        s.endpoint.WriteSettings(settings);
                    },
                    "certificate", false},
        FailureCase{"UnknownToTheSystemTrustStore",
                    [](Stage& s) {
                        // Without ca_file the check falls to the system's certificates, and the
                        // test's own CA is not among them.
                        auto settings = s.endpoint.DefaultSettings();
                        settings["stats"].erase("ca_file");
                        s.endpoint.WriteSettings(settings);
                    },
                    "certificate", false},
        // Signed by the trusted CA, but issued to 127.0.0.2 while the host is 127.0.0.1.
        FailureCase{"WrongHostName",
                    [](Stage& s) {
                        s.impostor.emplace(s.endpoint.Ca().IssueServer("127.0.0.2"));
                        // Only the port is changed and the host stays the same, so the name on the
                        // certificate cannot match. The failure line must show the word host in
                        // angle brackets where the address would stand.
                        auto options = StatisticsServer::GetOptions();
                        options.port = s.impostor->Port();
                        StatisticsServer::SetOptions(options);
                    },
                    "<host>", false},
        FailureCase{"Http500", [](Stage& s) { s.endpoint.Server().ForceAnswer(500); }, "HTTP 500", true},
        FailureCase{"NeverAnswers",
                    [](Stage& s) {
                        // The request is still received and counted, which is why this case
                        // expects the form to reach the server although it fails.
                        s.endpoint.Server().ForceAnswer(nettest::TlsTestServer::NEVER_ANSWER);
                        s.endpoint.UseTimeouts(2, 1);
                    },
                    "timed out", true}),
    [](const auto& p) { return std::string(p.param.name); });

// The request outlives the object the upload ran on: it still reaches the server, but nobody is
// left to log its outcome.
TEST_F(StatisticsUploadTest, ASceneLeftBeforeTheAnswerDropsItUnlogged) {
    endpoint->Server().ForceAnswer(nettest::TlsTestServer::NEVER_ANSWER);
    endpoint->UseTimeouts(2, 1);
    StatisticsServer::Push(owner, Record());
    engine::Destroy(owner);
    // No outcome line will come here, so the test waits until the client has no transfers left and
    // then pumps a little longer to catch a late line.
    ASSERT_TRUE(UploadTestServer::PollUntilIdle());
    UploadTestServer::PumpUntil([] { return false; }, 100ms);
    EXPECT_EQ(UploadTestServer::Lines(), (std::vector<std::string>{"Sending stats"}));
    EXPECT_EQ(endpoint->Server().Requests().size(), 1u) << "the request itself went out";
}

struct OffCase {
    const char* name;
    void (*arrange)(UploadTestServer&);
    const char* logged;
    std::size_t lines;  // a broken file is named first, then the upload is off
};

class StatisticsUploadOff : public StatisticsUploadTest, public ::testing::WithParamInterface<OffCase> {};

// There is no outcome to wait for, so the test pumps for the full 200 ms before it concludes that
// nothing was sent.
TEST_P(StatisticsUploadOff, SendsNothingAndSaysSoOnce) {
    GetParam().arrange(*endpoint);
    StatisticsServer::Push(owner, Record());
    UploadTestServer::PumpUntil([] { return false; }, 200ms);
    const auto& lines = UploadTestServer::Lines();
    ASSERT_EQ(lines.size(), GetParam().lines);
    EXPECT_TRUE(UploadTestServer::Logged(GetParam().logged));
    EXPECT_EQ(lines.back().rfind("Statistics upload off: ", 0), 0u) << lines.back();
    EXPECT_TRUE(endpoint->Server().Requests().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(engine::Device::kInstallIdKey)) << "no id is made for nothing";
    ExpectNoSecretLogged();
}

// The first two cases replace the settings text: one is valid JSON without a host, the other
// breaks off after the colon. The third leaves the endpoint's working settings alone, so only the
// player's switch can stop the upload.
INSTANTIATE_TEST_SUITE_P(
    Off, StatisticsUploadOff,
    ::testing::Values(OffCase{"NoHost", [](UploadTestServer& s) { s.WriteSettingsText("{}"); }, "no \"stats.host\"", 1},
                      OffCase{"BadJson", [](UploadTestServer& s) { s.WriteSettingsText("{\"stats\": "); },
                              "settings.json is not a JSON object", 2},
                      OffCase{"SwitchedOffByThePlayer",
                              [](UploadTestServer&) { SettingsDialog::SetStatsUploadEnabled(false); },
                              "switched off in the settings", 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StatisticsUploadTest, ValuesAreTakenWhenTheRoutineIsMade) {
    endpoint->Server().ForceAnswer(200);
    engine::Routine routine = StatisticsServer::PushStats(Record());
    // The caller deletes the run and a new device id could even appear: the record is already made.
    engine::PlayerPrefs::DeleteAll();
    // Read now, these settings would turn the upload off, as in the NoHost case; that it still
    // arrives shows they were read when the routine was made.
    endpoint->WriteSettingsText("{}");
    engine::Routines::Start(owner, std::move(routine), true);
    ASSERT_TRUE(UploadTestServer::PumpUntilOutcome());
    const auto received = endpoint->Server().Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(UploadTestServer::AsMap(UploadTestServer::Decode(received[0].body))["day"], "9");
}

}  // namespace

// Where the upload goes, from the settings file: each way of getting it wrong turns the upload off with one
// clear line, and the secret never reaches the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "meta/stats/StatisticsEndpoint.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/StoreFixture.h"

namespace {

// Nineteen ASCII characters, the one length the settings accept: ShortSalt below drops the final
// "!" for 18, LongSalt doubles it for 20. The cases spell this text out again inside their JSON,
// so a change here has to be repeated there, or the search for a logged salt looks for the wrong
// text.
constexpr const char* SALT = "pepper-and-salt-19!";

// Each test writes a real settings file, reads the endpoint from it and then looks at the log
// lines that reading produced.
class StatisticsEndpointTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The lines live in a function-local static, which outlasts the fixture object, so what an
        // earlier test logged has to be dropped first.
        Lines().clear();
        engine::Log::SetSink(&Keep);
    }
    void TearDown() override {
        // The sink goes first, so nothing logged during the rest of the teardown is kept; the base
        // class goes last because the settings file lies under Overlay().
        engine::Log::SetSink(nullptr);
        engine::Settings::Reset();
        StoreFixture::TearDown();
    }
    // Writes the settings file (nothing for a null text) and reads the endpoint from it.
    std::optional<StatisticsEndpoint> Read(const char* text) {
        const auto file = Overlay() / "config" / "settings.json";
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the settings read it. Truncating lets one test call Read several times.
        // With a null text the folder exists but the file does not.
        if (text) std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        engine::Settings::UseFile(file);
        return StatisticsEndpoint::FromSettings();
    }
    std::string CaFile() {
        const auto file = Overlay() / "ca.pem";
        // A header line without a certificate body. The good case expects this file to be
        // accepted, so reading the endpoint must not parse the certificate.
        std::ofstream(file) << "-----BEGIN CERTIFICATE-----\n";
        return file.string();
    }

    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // Static, so that it can be passed as a plain function pointer; it therefore has no fixture
    // object and stores through Lines(). The view is copied, as it need not outlive the call.
    static void Keep(engine::Log::Level, std::string_view line) { Lines().emplace_back(line); }
};

TEST_F(StatisticsEndpointTest, AGoodFileGivesTheHostTheSaltAndTheCaFile) {
    const std::string ca = CaFile();
    // The same three settings in two spellings: nested under "stats", and flat with dotted keys.
    // Both must give the same endpoint.
    for (const std::string& text :
         {R"({"stats": {"host": "stats.example.org", "salt": ")" + std::string(SALT) + R"(", "ca_file": ")" + ca + "\"}}",
          R"({"stats.host": "stats.example.org", "stats.salt": ")" + std::string(SALT) + R"(", "stats.ca_file": ")" + ca + "\"}"}) {
        Lines().clear();
        auto endpoint = Read(text.c_str());
        ASSERT_TRUE(endpoint) << text;
        EXPECT_EQ(endpoint->host, "stats.example.org");
        EXPECT_EQ(endpoint->salt, SALT);
        EXPECT_EQ(endpoint->caFile, ca);
        // The settings name only the host; the scheme, port 7071 and path come from Url().
        EXPECT_EQ(endpoint->Url(), "https://stats.example.org:7071/api/stats");
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(Lines().empty()) << Lines().front();
    }
    // Without a CA file the system's trust store is used.
    auto plain = Read(R"({"stats": {"host": "10.0.0.7", "salt": "pepper-and-salt-19!"}})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->caFile, "");
}

struct OffCase {
    const char* name;
    const char* settings;  // null: no file at all
    const char* logged;    // a piece of the one line that says why
};

// The parameter comes in through WithParamInterface because the fixture already derives from the
// test base class; TestWithParam would bring in a second one.
class StatisticsEndpointOff : public StatisticsEndpointTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(StatisticsEndpointOff, TheUploadIsOffWithALineSayingWhy) {
    const OffCase& c = GetParam();
    EXPECT_FALSE(Read(c.settings));
    // Stops the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(Lines().empty());
    // The reason is the last line: a broken file may put one line of its own before it.
    const std::string& last = Lines().back();
    EXPECT_NE(last.find("Statistics upload off"), std::string::npos) << last;
    EXPECT_NE(last.find(c.logged), std::string::npos) << last;
    EXPECT_LE(Lines().size(), 2u) << "a broken file is named once, then the upload is off";
    // Looks through every line, not just the last. HostWithScheme and HostWithPath hold the host
    // inside a rejected value, so the message may not quote that value.
    for (const auto& line : Lines()) {
        EXPECT_EQ(line.find(SALT), std::string::npos) << "the salt was logged: " << line;
        EXPECT_EQ(line.find("stats.example.org"), std::string::npos) << "the host was logged: " << line;
    }
}

// BadJson lacks its closing braces, so its host is not used and the reason is the same as for a
// missing one. SaltNotText has 19 digits but is a number, so it counts as missing, not as a wrong
// length. A bad "ca_file" turns the upload off instead of falling back to the system's trust
// store. The names become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Settings, StatisticsEndpointOff,
    ::testing::Values(
        OffCase{"NoFile", nullptr, "no \"stats.host\""},
        OffCase{"EmptyObject", "{}", "no \"stats.host\""},
        OffCase{"EmptyHost", R"({"stats": {"host": "", "salt": "pepper-and-salt-19!"}})", "no \"stats.host\""},
        OffCase{"BadJson", R"({"stats": {"host": "stats.example.org", "salt": "pepper-and-salt-19!")", "no \"stats.host\""},
        OffCase{"NotAnObject", R"(["stats.example.org"])", "no \"stats.host\""},
        OffCase{"HostNotText", R"({"stats": {"host": 7071, "salt": "pepper-and-salt-19!"}})", "no \"stats.host\""},
        OffCase{"HostWithScheme", R"({"stats": {"host": "https://stats.example.org", "salt": "pepper-and-salt-19!"}})",
                "bare host name"},
        OffCase{"HostWithPath", R"({"stats": {"host": "stats.example.org/x?y=", "salt": "pepper-and-salt-19!"}})",
                "bare host name"},
        OffCase{"NoSalt", R"({"stats": {"host": "stats.example.org"}})", "no \"stats.salt\""},
        OffCase{"ShortSalt", R"({"stats": {"host": "stats.example.org", "salt": "pepper-and-salt-19"}})", "19 characters"},
        OffCase{"LongSalt", R"({"stats": {"host": "stats.example.org", "salt": "pepper-and-salt-19!!"}})", "19 characters"},
        OffCase{"SaltNotText", R"({"stats": {"host": "stats.example.org", "salt": 1234567890123456789}})", "no \"stats.salt\""},
        OffCase{"MissingCaFile",
                R"({"stats": {"host": "stats.example.org", "salt": "pepper-and-salt-19!", "ca_file": "/nonexistent/ca.pem"}})",
                "/nonexistent/ca.pem"},
        OffCase{"CaFileNotText", R"({"stats": {"host": "stats.example.org", "salt": "pepper-and-salt-19!", "ca_file": true}})",
                "\"stats.ca_file\""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StatisticsEndpointTest, TheBrokenFileIsNamedInTheLog) {
    EXPECT_FALSE(Read("{ not json"));
    // One line for the file, then one for the upload being off, in that order.
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_NE(Lines()[0].find("settings.json"), std::string::npos) << Lines()[0];
    EXPECT_NE(Lines()[0].find("not a JSON object"), std::string::npos) << Lines()[0];
}

TEST_F(StatisticsEndpointTest, TheSaltIsCountedInCharacters) {
    // 17 ASCII characters and two of two bytes each: 19 characters, 21 bytes.
    EXPECT_TRUE(Read(R"({"stats": {"host": "h", "salt": "pepper-and-salt-x\u00e9\u00e9"}})"));
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the "a"
    // would join \xA9. Three bytes, two characters.
    EXPECT_EQ(StatisticsEndpoint::CountCharacters("\xC3\xA9" "a"), 2u);
}

TEST_F(StatisticsEndpointTest, OnlyBareHostsAreTaken) {
    for (const char* good : {"stats.example.org", "127.0.0.1", "a-b.c", "[::1]", "[2001:db8::7]"})
        EXPECT_TRUE(StatisticsEndpoint::IsBareHost(good)) << good;
    // A port is refused, as Url() adds its own; colons pass only inside a closed pair of brackets,
    // so "[::1" fails where "[::1]" is taken.
    for (const char* bad : {"", "-x.org", ".x.org", "x.org:443", "x.org/api", "user@x.org", "x org", "[::1", "x.org#",
                            "https://x.org"})
        EXPECT_FALSE(StatisticsEndpoint::IsBareHost(bad)) << bad;
}

}  // namespace

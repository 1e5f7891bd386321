#pragma once
#include <optional>
#include <string>

#include "presentation/SettingsDialog.h"

// Where the statistics record goes and the secret it is signed with, as the settings file gives them
// ("stats.host", "stats.salt", "stats.ca_file"). Nothing of it is ever written to the log.
struct StatisticsEndpoint {
    static constexpr const char* HOST_SETTING = SettingsDialog::STATS_HOST_SETTING;
    static constexpr const char* SALT_SETTING = "stats.salt";
    static constexpr const char* CA_FILE_SETTING = "stats.ca_file";
    static constexpr int PORT = 7071;
    static constexpr const char* PATH = "/api/stats";
    static constexpr std::size_t SALT_LENGTH = 19;  // characters, shared with the endpoint

    std::string host;    // a bare host name or address
    std::string salt;
    std::string caFile;  // empty: the system's trust store
    int port = PORT;

    std::string Url() const;

    // The endpoint, or none with one log line saying why the upload is off (no host, a malformed entry).
    static std::optional<StatisticsEndpoint> FromSettings();
    // A host name, an IPv4 address or a bracketed IPv6 address: nothing that could change the URL around it.
    static bool IsBareHost(const std::string& host);
    // Characters, not bytes: the salt is UTF-8 text.
    static std::size_t CountCharacters(const std::string& text);
};

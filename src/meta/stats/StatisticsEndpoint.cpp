/*
 * Turns the user's settings into a checked upload endpoint, or into nothing when the upload is to
 * stay off. FromSettings tests host, salt and the optional CA file in that order and stops at the
 * first failure, which Off logs with its reason. Host and salt are copied only after every check
 * has passed, so a caller never sees a half-filled endpoint.
 */
#include "meta/stats/StatisticsEndpoint.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace {
// A missing host is the usual case (no endpoint configured); anything else is a broken entry.
std::nullopt_t Off(const std::string& why, engine::Log::Level level = engine::Log::Level::Warning) {
    engine::Log::Write(level, "Statistics upload off: " + why);
    return std::nullopt;
}

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsIpv6Char(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}
}  // namespace

// An IPv6 host keeps its brackets, which separates its colons from the one before the port.
std::string StatisticsEndpoint::Url() const { return "https://" + host + ":" + std::to_string(port) + PATH; }

bool StatisticsEndpoint::IsBareHost(const std::string& h) {
    if (h.size() > 2 && h.front() == '[' && h.back() == ']')
        return std::all_of(h.begin() + 1, h.end() - 1, IsIpv6Char);
    return !h.empty() && h.size() <= 253 && h.front() != '-' && h.front() != '.' &&
           std::all_of(h.begin(), h.end(), IsHostChar);
}

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx): "é" is two bytes,
// C3 A9, and counts as one.
std::size_t StatisticsEndpoint::CountCharacters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<StatisticsEndpoint> StatisticsEndpoint::FromSettings() {
    const std::string file = engine::Settings::Path().string();
    const std::string where = " in the settings file " + (file.empty() ? std::string("(none)") : file);
    StatisticsEndpoint endpoint;
    const auto host = engine::Settings::GetString(HOST_SETTING);
    if (!host || host->empty()) return Off(std::string("no \"") + HOST_SETTING + "\"" + where, engine::Log::Level::Info);
    if (!IsBareHost(*host))
        return Off(std::string("\"") + HOST_SETTING + "\"" + where + " must be a bare host name, with no scheme, port or path");
    const auto salt = engine::Settings::GetString(SALT_SETTING);
    if (!salt || salt->empty()) return Off(std::string("no \"") + SALT_SETTING + "\"" + where);
    // The message names the required length but leaves the salt out of the log.
    if (CountCharacters(*salt) != SALT_LENGTH)
        return Off(std::string("\"") + SALT_SETTING + "\"" + where + " must be " + std::to_string(SALT_LENGTH) +
                   " characters long");
    if (engine::Settings::Has(CA_FILE_SETTING)) {
        const auto ca = engine::Settings::GetString(CA_FILE_SETTING);
        if (!ca) return Off(std::string("\"") + CA_FILE_SETTING + "\"" + where + " must be text");
        std::error_code ec;
        // An empty entry is accepted and leaves caFile empty. The error_code overload reports an
        // unreadable path as false instead of throwing, so it ends in the same log line.
        if (!ca->empty() && !std::filesystem::is_regular_file(*ca, ec))
            return Off(std::string("\"") + CA_FILE_SETTING + "\"" + where + " names no readable file: " + *ca);
        endpoint.caFile = *ca;
    }
    endpoint.host = *host;
    endpoint.salt = *salt;
    return endpoint;
}

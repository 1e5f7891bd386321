#include "meta/stats/StatisticsServer.h"

#include <memory>
#include <optional>
#include <utility>

#include "campaign/generals/General.h"
#include "meta/stats/StatisticsEndpoint.h"
#include "meta/stats/StatisticsForm.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/digest/Md5.h"
#include "platform/net/HttpClient.h"
#include "presentation/SettingsDialog.h"

namespace {

StatisticsServer::Options& TheOptions() {
    static StatisticsServer::Options options;
    return options;
}

// One record on its way, everything read when it was made.
struct Upload {
    std::string url;
    std::string host;  // kept out of the failure line
    StatisticsForm::Fields fields;
    engine::HttpRequestOptions http;

    // A member routine that holds its own upload: clang 14 with the sanitizers (the fuzzing build) fails on
    // coroutines that are free functions.
    engine::Routine Send(std::shared_ptr<const Upload> self) const;
};

std::string GeneralName(int index) {
    // The record keeps the stored number; one outside the table is led by general 0, as in the game.
    const General* general = General::GetGeneral(index);
    if (!general) general = General::GetGeneral(0);
    return general ? general->name : std::string();
}

std::optional<Upload> Prepare(const RunStatistics& record) {
    if (TheOptions().suppressed) return std::nullopt;
    std::optional<StatisticsEndpoint> endpoint = StatisticsEndpoint::FromSettings();
    if (!endpoint) return std::nullopt;
    if (!SettingsDialog::IsStatsUploadEnabled()) {
        engine::Log::Info("Statistics upload off: switched off in the settings");
        return std::nullopt;
    }
    const StatisticsServer::Options& options = TheOptions();
    endpoint->port = options.port;
    Upload upload;
    upload.url = endpoint->Url();
    upload.host = endpoint->host;
    const StatisticsForm::Sender sender{GeneralName(record.general), engine::Device::Version(),
                                        engine::Device::UniqueIdentifier()};
    upload.fields = StatisticsForm::Build(record, sender, endpoint->salt);
    upload.http.caFile = endpoint->caFile;
    upload.http.connectTimeoutSeconds = options.connectTimeoutSeconds;
    upload.http.timeoutSeconds = options.timeoutSeconds;
    // The outcome is logged here, once, and not at all when the scene is gone first.
    upload.http.logFailure = false;
    return upload;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// A failure text may name the host it could not reach or verify; only whole names are replaced, so a short
// host does not eat the letters of the message.
std::string WithoutHost(std::string text, const std::string& host) {
    if (host.empty()) return text;
    static const std::string MARK = "<host>";
    for (std::size_t at = text.find(host); at != std::string::npos; at = text.find(host, at)) {
        const std::size_t end = at + host.size();
        const bool whole = (at == 0 || !IsNameChar(text[at - 1])) && (end == text.size() || !IsNameChar(text[end]));
        if (!whole) {
            at = end;
            continue;
        }
        text.replace(at, host.size(), MARK);
        at += MARK.size();
    }
    return text;
}

engine::Routine Upload::Send(std::shared_ptr<const Upload> self) const {
    (void)self;
    engine::Log::Info("Sending stats");
    std::shared_ptr<engine::HttpRequest> request = engine::HttpClient::GetInstance().PostForm(url, fields, http);
    // Frame by frame rather than WaitUntil: a routine ended at its suspension (the scene left) must not run the
    // destructor of a temporary awaiter holding the request (GCC 12 destroys such temporaries twice).
    while (!request->IsDone()) co_await engine::NextFrame();
    if (request->Succeeded())
        engine::Log::Info("Form upload complete!");
    else
        engine::Log::Warning("Stats upload failed: " + WithoutHost(request->Error(), host));
}

}  // namespace

engine::Routine StatisticsServer::PushStats(const RunStatistics& record) {
    std::optional<Upload> upload = Prepare(record);
    if (!upload) return {};
    auto prepared = std::make_shared<const Upload>(std::move(*upload));
    return prepared->Send(prepared);
}

void StatisticsServer::Push(const engine::Object* owner, const RunStatistics& record) {
    engine::Routines::Start(owner, PushStats(record), true);
}

std::string StatisticsServer::Md5Sum(const std::string& strToEncrypt) { return engine::Md5Hex(strToEncrypt); }

void StatisticsServer::SetOptions(const Options& options) { TheOptions() = options; }

StatisticsServer::Options StatisticsServer::GetOptions() { return TheOptions(); }

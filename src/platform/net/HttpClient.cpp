/*
 * Sends HTTPS form posts without blocking, by driving libcurl's multi interface from the caller's
 * loop. PostForm checks the URL, loads the library on first use, fills a Transfer and hands its
 * easy handle to the multi handle. Poll advances the transfers and passes finished ones to
 * Complete, which fills the shared HttpRequest through Finish. The map of transfers owns the
 * buffers curl points at, so an entry must outlive its handle's stay in the multi handle. A post
 * that fails before that handover is finished at once.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/net/CurlLibrary.h"
#include "trenchline/Version.h"

namespace engine {
namespace {

// Read only when Ready() loads the library; a change has no effect until tried is reset.
std::vector<std::string>& LibraryNames() {
    static std::vector<std::string> names = CurlLibrary::DefaultNames();
    return names;
}

bool IsHttpsUrl(const std::string& url) {
    static constexpr std::string_view SCHEME = "https://";
    if (url.size() <= SCHEME.size()) return false;
    return std::equal(SCHEME.begin(), SCHEME.end(), url.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

// What a failure line may show of the URL: no query string, nothing that could carry a value.
std::string UrlForLog(const std::string& url) {
    // With neither mark present, find_first_of gives npos and substr keeps the whole URL.
    return url.substr(0, url.find_first_of("?#"));
}

void Escape(const std::string& text, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        // In some locales isalnum accepts bytes from 0x80 up; the second test makes sure these are
        // encoded.
        if (std::isalnum(b) && b < 0x80) {
            out.push_back(ch);
        } else if (ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out.push_back(ch);
        } else {
            // An é in UTF-8, bytes C3 A9, becomes %C3%A9.
            out.push_back('%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        }
    }
}

size_t AppendBody(char* data, size_t size, size_t count, void* userdata) {
    // An exception must not unwind through curl's C code, so a failed allocation is reported by
    // the returned count.
    try {
        static_cast<std::string*>(userdata)->append(data, size * count);
        return size * count;
    } catch (...) {
        return 0;  // curl aborts the transfer with a write error
    }
}

}  // namespace

// One easy handle and everything it points at, alive until the transfer leaves the multi handle.
struct Transfer {
    const CurlLibrary* curl = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string url;
    bool logFailure = true;
    std::string postBody;  // CURLOPT_POSTFIELDS does not copy
    std::string responseBody;
    // Starts zeroed, so an empty first byte tells Complete that curl wrote no message.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    // curl holds the addresses of members, and a copy would free both handles a second time.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle goes first, as it still refers to the header list.
        if (easy) curl->easy_cleanup(easy);
        if (headers) curl->slist_free_all(headers);
    }
};

struct HttpClient::Impl {
    std::unique_ptr<CurlLibrary> curl;
    bool tried = false;
    std::string unavailable;  // why there is no client, once loading failed
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

    // Loads libcurl on the first request; false (and `unavailable`) when it is not there.
    bool Ready() {
        if (!tried) {
            // Set before the attempt, so a missing library costs one try and one log line until
            // UseLibraryNames resets it.
            tried = true;
            std::string error;
            curl = CurlLibrary::Open(LibraryNames(), error);
            if (!curl) {
                unavailable = "libcurl is not available";
                Log::Warning("Uploads are off: libcurl could not be loaded (" + Log::Printable(error, 300) + ")");
            } else if (!(multi = curl->multi_init())) {
                unavailable = "HTTP client unavailable";
                Log::Error("curl_multi_init failed; HTTPS requests will fail");
            }
        }
        // Tests multi rather than curl, because the library can load and multi_init still fail.
        return multi != nullptr;
    }

    void Close() {
        // Handles leave the multi handle before their Transfers free them, and the multi handle
        // goes last. If nothing was loaded, the map is empty and multi is null, so curl is not
        // touched.
        for (auto& [easy, transfer] : transfers) curl->multi_remove_handle(multi, easy);
        transfers.clear();
        if (multi) curl->multi_cleanup(multi);
        multi = nullptr;
    }

    // Static, so it also serves requests that never became a transfer; those get status 0.
    static void Finish(HttpRequest& request, bool succeeded, long status, std::string error, std::string body,
                       const std::string& url, bool logFailure = true) {
        request.done_ = true;
        request.succeeded_ = succeeded;
        request.status_ = status;
        request.error_ = std::move(error);
        request.body_ = std::move(body);
        // Field values never reach the log: they may hold secrets.
        if (!succeeded && logFailure) Log::Warning("HTTP POST to " + UrlForLog(url) + " failed: " + request.error_);
    }

    void Complete(CURL* easy, CURLcode result) {
        auto it = transfers.find(easy);
        if (it == transfers.end()) return;
        // Ownership is taken out of the map before the erase, which keeps the easy handle and its
        // buffers alive until this function returns.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers.erase(it);
        curl->multi_remove_handle(multi, easy);

        long status = 0;
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (result != CURLE_OK) {
            // curl's own message for this transfer is preferred to the general text for the code.
            error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl->easy_strerror(result);
            while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
        } else if (status < 200 || status > 299) {
            // curl counts any completed exchange as a success, so a 404 arrives here and becomes
            // "HTTP 404". The body is still passed on.
            error = "HTTP " + std::to_string(status);
        }
        const bool succeeded = error.empty();  // before the move below
        Finish(*transfer->request, succeeded, status, std::move(error), std::move(transfer->responseBody),
               transfer->url, transfer->logFailure);
    }
};

HttpClient& HttpClient::GetInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() { impl_->Close(); }

void HttpClient::UseLibraryNames(std::vector<std::string> names) {
    // Close calls through curl, so it must run before the release leaves that pointer null.
    impl_->Close();
    // A library loaded before stays loaded (unloading one that set up TLS is not safe); it is only not used.
    static_cast<void>(impl_->curl.release());
    impl_->tried = false;
    impl_->unavailable.clear();
    LibraryNames() = names.empty() ? CurlLibrary::DefaultNames() : std::move(names);
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url,
                                                  const std::vector<std::pair<std::string, std::string>>& fields,
                                                  const HttpRequestOptions& options) {
    // make_shared cannot reach the private constructor; this class can, as a friend.
    std::shared_ptr<HttpRequest> request(new HttpRequest());
    if (!IsHttpsUrl(url)) {
        Impl::Finish(*request, false, 0, "refused URL: only https:// is allowed", {}, url, options.logFailure);
        return request;
    }
    if (!impl_->Ready()) {
        Impl::Finish(*request, false, 0, impl_->unavailable, {}, url, options.logFailure);
        return request;
    }
    const CurlLibrary& curl = *impl_->curl;

    auto transfer = std::make_unique<Transfer>();
    transfer->curl = &curl;
    transfer->request = request;
    transfer->url = url;
    transfer->logFailure = options.logFailure;
    transfer->postBody = UrlEncodeForm(fields);
    // From here on, an early return frees the handle and headers through Transfer's destructor.
    transfer->easy = curl.easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
        Impl::Finish(*request, false, 0, "could not create the transfer", {}, url, options.logFailure);
        return request;
    }
    transfer->headers = curl.slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    if (transfer->headers) {
        // No "Expect: 100-continue" round trip for larger forms.
        curl_slist* more = curl.slist_append(transfer->headers, "Expect:");
        if (more) transfer->headers = more;
    }

    static const std::string userAgent = std::string("Trenchline/") + TRENCHLINE_VERSION;
    // Clamping before multiplying keeps the product within long: 30 gives 30000, and a negative
    // value gives 0, which for curl means no overall limit.
    const long timeoutMs = std::clamp(options.timeoutSeconds, 0L, LONG_MAX / 1000) * 1000;
    const long connectTimeoutMs = std::clamp(options.connectTimeoutSeconds, 0L, LONG_MAX / 1000) * 1000;
    bool ok = true;
    // &= does not short-circuit, so the options are all attempted and one test below covers them.
    ok &= curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer) == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    // The scheme check above is not the only guard: curl itself refuses anything else, redirects included.
    ok &= curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!options.caFile.empty()) ok &= curl.easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str()) == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size())) ==
          CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str()) == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers) == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str()) == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody) == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->responseBody) == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok &= curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs) == CURLE_OK;
    // CURLOPT_NOSIGNAL stays off: the resolver is threaded (no alarm), and curl then keeps SIGPIPE from a
    // server that hung up away from the game process.
    if (!ok || !transfer->headers) {
        Impl::Finish(*request, false, 0, "could not set up the transfer", {}, url, options.logFailure);
        return request;
    }
    const CURLMcode added = curl.multi_add_handle(impl_->multi, easy);
    if (added != CURLM_OK) {
        Impl::Finish(*request, false, 0, curl.multi_strerror(added), {}, url, options.logFailure);
        return request;
    }
    // Moving the unique_ptr leaves the Transfer at its address, so the buffer pointers given to
    // curl stay valid.
    impl_->transfers.emplace(easy, std::move(transfer));
    return request;
}

void HttpClient::Poll() {
    // Also guards the dereference below: curl is null until a library has loaded.
    if (impl_->transfers.empty()) return;
    int running = 0;
    const CurlLibrary& curl = *impl_->curl;
    // rc is examined only after the finished transfers are collected, so those keep their real
    // results even if this call failed.
    const CURLMcode rc = curl.multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl.multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;  // the message dies with the handle's removal
        impl_->Complete(easy, result);
    }
    if (rc != CURLM_OK) {
        // The multi handle is broken; nothing would ever time out, so end what is left.
        const std::string error = std::string("HTTP client failure: ") + curl.multi_strerror(rc);
        auto transfers = std::move(impl_->transfers);
        // A moved-from map has unspecified contents; clearing it makes HasPending answer false.
        impl_->transfers.clear();
        for (auto& [easy, transfer] : transfers) {
            // Removal comes before the handle is freed, which happens when the local map goes out
            // of scope.
            curl.multi_remove_handle(impl_->multi, easy);
            Impl::Finish(*transfer->request, false, 0, error, {}, transfer->url, transfer->logFailure);
        }
    }
}

bool HttpClient::HasPending() const { return !impl_->transfers.empty(); }

std::string HttpClient::UrlEncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string form;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& [name, value] = fields[i];
        // No fields give an empty form; the pair "a b", "c&d" gives a%20b=c%26d, so a separator
        // inside a value cannot be mistaken for a real one.
        if (i > 0) form.push_back('&');
        Escape(name, form);
        form.push_back('=');
        Escape(value, form);
    }
    return form;
}

}  // namespace engine

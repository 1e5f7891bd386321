// HttpClient in the browser: the form post goes through the browser's fetch, which checks certificates and
// host names itself. Completions are collected by the fetch callbacks and handed out in Poll(), on the main
// loop, as on the desktop.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/net/HttpClient.h"

namespace engine {
namespace {

bool IsHttpsUrl(const std::string& url) {
    static constexpr std::string_view SCHEME = "https://";
    if (url.size() <= SCHEME.size()) return false;
    return std::equal(SCHEME.begin(), SCHEME.end(), url.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

// Cuts at the first '?' or '#', so "/p?k=v" is logged as "/p"; with neither present, find_first_of
// gives npos and substr keeps the whole URL.
std::string UrlForLog(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

bool Unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Works byte by byte: a space becomes "%20", not '+', and the UTF-8 bytes C3 A9 become "%C3%A9".
// The unsigned char keeps `c >> 4` within 0 to 15; a negative char would index outside HEX.
std::string Escape(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0x0f]);
        }
    }
    return out;
}

}  // namespace

// The fetch holds a raw pointer to this object as its userData, so it must stay at one address
// until the fetch is closed. The map therefore owns it through a unique_ptr.
struct WebTransfer {
    std::shared_ptr<HttpRequest> request;
    std::string url;
    std::string postBody;  // the fetch reads it after PostForm returns
    bool finished = false;
    bool succeeded = false;
    long status = 0;
    std::string error;
    std::string body;
};

struct HttpClient::Impl {
    std::unordered_map<emscripten_fetch_t*, std::unique_ptr<WebTransfer>> transfers;

    // The one place a request becomes done, used by PostForm for immediate failures and by Poll()
    // for the rest. The log line reads `request.error_` because `error` has already been moved
    // from.
    static void Finish(HttpRequest& request, bool succeeded, long status, std::string error, std::string body,
                       const std::string& url) {
        request.done_ = true;
        request.succeeded_ = succeeded;
        request.status_ = status;
        request.error_ = std::move(error);
        request.body_ = std::move(body);
        if (!succeeded) Log::Warning("HTTP POST to " + UrlForLog(url) + " failed: " + request.error_);
    }

    // Both fetch callbacks: note the outcome; Poll() hands it over.
    static void Done(emscripten_fetch_t* fetch) {
        auto* t = static_cast<WebTransfer*>(fetch->userData);
        t->finished = true;
        t->status = fetch->status;
        // Status 0 means no HTTP answer arrived. Success is then derived from the error text
        // staying empty: 204 succeeds, while 404 gives "HTTP 404" and still keeps its body.
        if (fetch->status == 0) t->error = "no response (network error, refused or timed out)";
        else if (fetch->status < 200 || fetch->status > 299) t->error = "HTTP " + std::to_string(fetch->status);
        t->succeeded = t->error.empty();
        // Copied, because closing the fetch in Poll() releases its data.
        if (fetch->data && fetch->numBytes > 0) t->body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
};

HttpClient& HttpClient::GetInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
    // Runs before impl_ is destroyed, so the post bodies and userData still exist while the
    // fetches close. Requests still in the map do not go through Finish.
    for (auto& [fetch, transfer] : impl_->transfers) emscripten_fetch_close(fetch);
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url,
                                                  const std::vector<std::pair<std::string, std::string>>& fields,
                                                  const HttpRequestOptions& options) {
    std::shared_ptr<HttpRequest> request(new HttpRequest());
    // The refused request comes back already finished and does not enter the map, so Poll() and
    // HasPending() know nothing of it.
    if (!IsHttpsUrl(url)) {
        Impl::Finish(*request, false, 0, "refused URL: only https:// is allowed", {}, url);
        return request;
    }
    auto transfer = std::make_unique<WebTransfer>();
    transfer->request = request;
    transfer->url = url;
    transfer->postBody = UrlEncodeForm(fields);

    // Names and values alternate, and the null pointer ends the list.
    static const char* headers[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = headers;
    attr.requestData = transfer->postBody.data();
    attr.requestDataSize = transfer->postBody.size();
    // A negative timeout becomes 0, and the upper bound keeps the product within long: with a
    // 32-bit long, 2147483 * 1000 still fits. 30 seconds gives 30000.
    attr.timeoutMSecs = static_cast<unsigned long>(std::clamp(options.timeoutSeconds, 0L, LONG_MAX / 1000) * 1000);
    attr.userData = transfer.get();
    attr.onsuccess = &Impl::Done;
    attr.onerror = &Impl::Done;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        Impl::Finish(*request, false, 0, "could not start the transfer", {}, url);
        return request;
    }
    // Moving the unique_ptr leaves the WebTransfer and its postBody where the fetch already
    // points. Done writes only to that object and does not need the map entry.
    impl_->transfers.emplace(fetch, std::move(transfer));
    return request;
}

void HttpClient::Poll() {
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
        WebTransfer& t = *it->second;
        if (!t.finished) {
            ++it;
            continue;
        }
        // The order matters: hand the results over, close the fetch, and only then erase the
        // entry, which frees the buffers the fetch was given. erase() returns the next iterator,
        // so the loop does not advance again.
        Impl::Finish(*t.request, t.succeeded, t.status, std::move(t.error), std::move(t.body), t.url);
        emscripten_fetch_close(it->first);
        it = impl_->transfers.erase(it);
    }
}

// A finished transfer still counts until Poll() has handed it over.
bool HttpClient::HasPending() const { return !impl_->transfers.empty(); }

// The pairs {a, "1 2"} and {b, ""} give "a=1%202&b="; no fields give an empty string. Order and
// duplicate names are kept.
std::string HttpClient::UrlEncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string form;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) form.push_back('&');
        form += Escape(fields[i].first);
        form.push_back('=');
        form += Escape(fields[i].second);
    }
    return form;
}

}  // namespace engine

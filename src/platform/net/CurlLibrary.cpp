// Desktop only: the browser build posts through the page (WebHttpClient).
#ifndef __EMSCRIPTEN__
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

// The cast is unchecked: the type of the member passed as out must match the library's real
// function, or calling it is undefined behaviour.
template <typename F>
bool Find(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

}  // namespace

const std::vector<std::string>& CurlLibrary::DefaultNames() {
    static const std::vector<std::string> names = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl-nss.so.4",
                                                   "libcurl.so"};
    return names;
}

// Each failed name adds an entry to error, joined by "; ". The text may therefore be filled even
// when a later name succeeds: test the pointer, not the text.
std::unique_ptr<CurlLibrary> CurlLibrary::Open(const std::vector<std::string>& names, std::string& error) {
    error.clear();
    for (const std::string& name : names) {
        void* lib = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            // dlerror clears its message when read, so it is called once and the result kept.
            const char* why = dlerror();
            error += (error.empty() ? "" : "; ") + std::string(why ? why : name + ": cannot be opened");
            continue;
        }
        auto c = std::make_unique<CurlLibrary>();
        // The chain stops at the first missing function and leaves the later pointers null; such
        // an object is never returned.
        bool ok = Find(lib, "curl_global_init", c->global_init) && Find(lib, "curl_easy_strerror", c->easy_strerror) &&
                  Find(lib, "curl_easy_init", c->easy_init) && Find(lib, "curl_easy_cleanup", c->easy_cleanup) &&
                  Find(lib, "curl_easy_setopt", c->easy_setopt) && Find(lib, "curl_easy_getinfo", c->easy_getinfo) &&
                  Find(lib, "curl_slist_append", c->slist_append) &&
                  Find(lib, "curl_slist_free_all", c->slist_free_all) && Find(lib, "curl_multi_init", c->multi_init) &&
                  Find(lib, "curl_multi_cleanup", c->multi_cleanup) &&
                  Find(lib, "curl_multi_add_handle", c->multi_add_handle) &&
                  Find(lib, "curl_multi_remove_handle", c->multi_remove_handle) &&
                  Find(lib, "curl_multi_perform", c->multi_perform) &&
                  Find(lib, "curl_multi_info_read", c->multi_info_read) &&
                  Find(lib, "curl_multi_strerror", c->multi_strerror);
        if (!ok) {
            error += (error.empty() ? "" : "; ") + name + " lacks a function the game uses";
            // Nothing in the library has been called yet, so it can be unloaded. The pointers in c
            // now dangle, but c is destroyed unused at the end of this pass.
            dlclose(lib);
            continue;
        }
        if (const CURLcode rc = c->global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
            error += (error.empty() ? "" : "; ") + name + ": curl_global_init failed: " + c->easy_strerror(rc);
            continue;  // it may hold state now: left loaded
        }
        return c;
    }
    // The loop adds no entry for an empty list, so the reason is given here.
    if (names.empty()) error = "no library name to try";
    return nullptr;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__

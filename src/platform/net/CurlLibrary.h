#pragma once
// libcurl, loaded when the first upload is made rather than at start: the game starts without it and its
// dozens of dependencies, and where it is missing only uploads fail.
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    const char* (*multi_strerror)(CURLMcode) = nullptr;

    // The library's names, most likely first.
    static const std::vector<std::string>& DefaultNames();
    // Loads the first of `names` that opens and has every function above, and initialises it; null (and
    // `error`, saying which names were tried and why) when none does. The library stays loaded.
    static std::unique_ptr<CurlLibrary> Open(const std::vector<std::string>& names, std::string& error);
};

}  // namespace engine

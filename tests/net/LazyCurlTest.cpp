/*
 * Checks that libcurl is loaded at run time from a list of names, and what happens when it cannot
 * be. The table drives CurlLibrary::Open by itself; the last test goes through the shared
 * HttpClient, first with a name that cannot load, then with the library back. That order matters,
 * since the client outlives the test and would otherwise keep failing for later ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpClient.h"

namespace {

using engine::CurlLibrary;
using engine::HttpClient;

struct OpenCase {
    const char* what;
    std::vector<std::string> names;
    const char* errorHas;  // null: it loads
};

// libm.so.6 does load but lacks libcurl's functions, so it tests the lookup of functions rather
// than of the file. In the last row the missing file is skipped and the next name used.
const OpenCase OPEN_CASES[] = {
    {"the usual names", CurlLibrary::DefaultNames(), nullptr},
    {"nothing to try", {}, "no library name"},
    {"a library that is not there", {"/nonexistent/libcurl-for-tests.so.4"}, "libcurl-for-tests.so.4"},
    {"a library that is not libcurl", {"libm.so.6"}, "libm.so.6 lacks a function"},
    {"the first that works is taken", {"/nonexistent/libcurl-for-tests.so.4", "libcurl.so.4"}, nullptr},
};

class CurlOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(CurlOpen, LoadsOrSaysWhyNot) {
    const OpenCase& c = GetParam();
    std::string error;
    auto curl = CurlLibrary::Open(c.names, error);
    if (!c.errorHas) {
        ASSERT_NE(curl, nullptr) << c.what << ": " << error;
        EXPECT_NE(curl->easy_init, nullptr);
        // Calling through the loaded pointer shows that it leads to the real function.
        EXPECT_STREQ(curl->easy_strerror(CURLE_OK), "No error");
    } else {
        EXPECT_EQ(curl, nullptr) << c.what;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.what << ": " << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CurlOpen, ::testing::ValuesIn(OPEN_CASES));

TEST(LazyCurl, WithoutTheLibraryAnUploadFailsAtOnceWithALine) {
    HttpClient& client = HttpClient::GetInstance();
    client.UseLibraryNames({"/nonexistent/libcurl-for-tests.so.4"});
    auto first = client.PostForm("https://127.0.0.1:9/api/stats", {{"day", "3"}});
    auto second = client.PostForm("https://127.0.0.1:9/api/stats", {{"day", "4"}});
    client.Poll();
    for (auto& r : {first, second}) {
        EXPECT_TRUE(r->IsDone());
        EXPECT_FALSE(r->Succeeded());
        EXPECT_EQ(r->Error(), "libcurl is not available");
    }
    EXPECT_FALSE(client.HasPending());
    EXPECT_TRUE(engine::Log::Contains("Uploads are off: libcurl could not be loaded")) << engine::Log::LastLine();
    EXPECT_TRUE(engine::Log::Contains("libcurl-for-tests.so.4"));

    // With the library back, the next request is made (and refused here, as nothing listens).
    client.UseLibraryNames({});
    engine::HttpRequestOptions options;
    options.connectTimeoutSeconds = 2;
    options.logFailure = false;
    auto after = client.PostForm("https://127.0.0.1:9/api/stats", {{"day", "5"}}, options);
    // Pending means the library was loaded this time. For the client an empty list brings a
    // working name back, whereas Open with an empty list is an error.
    EXPECT_TRUE(client.HasPending());
    // 3000 rounds of at least 1 ms outlast the connect limit of 2 s.
    for (int i = 0; i < 3000 && !after->IsDone(); ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(after->IsDone());
    EXPECT_NE(after->Error(), "libcurl is not available");
}

}  // namespace

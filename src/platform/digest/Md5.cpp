/*
 * Computes an MD5 digest through OpenSSL's EVP functions, looked up at run time. Library()
 * resolves them once and keeps the outcome, good or bad; Md5Hex checks it, runs init, update and
 * final on a fresh context, and turns the raw bytes into hex. A failure at either stage is logged
 * and gives an empty string.
 */
#include "platform/digest/Md5.h"

#include <dlfcn.h>
#include <openssl/evp.h>

#include <memory>

#include "platform/Log.h"

namespace engine {
namespace {

// The crypto library is loaded by the first digest (an upload's signature), not at start.
struct Crypto {
    EVP_MD_CTX* (*ctxNew)() = nullptr;
    void (*ctxFree)(EVP_MD_CTX*) = nullptr;
    const EVP_MD* (*md5)() = nullptr;
    int (*init)(EVP_MD_CTX*, const EVP_MD*, ENGINE*) = nullptr;
    int (*update)(EVP_MD_CTX*, const void*, size_t) = nullptr;
    int (*final)(EVP_MD_CTX*, unsigned char*, unsigned int*) = nullptr;
    // Set only when every pointer above was found; none of them may be called otherwise.
    bool ok = false;
};

template <typename F>
bool Find(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

const Crypto& Library() {
    // A local static is initialised once, even with several threads calling, so a failed load is
    // neither retried nor logged again.
    static const Crypto c = [] {
        Crypto k;
        void* lib = nullptr;
        for (const char* name : {"libcrypto.so.3", "libcrypto.so"})
            if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!lib) {
            const char* why = dlerror();
            Log::Error(std::string("The crypto library could not be loaded: ") + (why ? why : "not found"));
            return k;
        }
        k.ok = Find(lib, "EVP_MD_CTX_new", k.ctxNew) && Find(lib, "EVP_MD_CTX_free", k.ctxFree) &&
               Find(lib, "EVP_md5", k.md5) && Find(lib, "EVP_DigestInit_ex", k.init) &&
               Find(lib, "EVP_DigestUpdate", k.update) && Find(lib, "EVP_DigestFinal_ex", k.final);
        if (!k.ok) Log::Error("The crypto library lacks the MD5 digest functions");
        return k;
    }();
    return c;
}

}  // namespace

std::string Md5Hex(std::string_view data) {
    const Crypto& c = Library();
    if (!c.ok) return {};
    // The deleter comes from the same loaded library as the context; unique_ptr skips it when
    // ctxNew gave null.
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(c.ctxNew(), c.ctxFree);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ctx || c.init(ctx.get(), c.md5(), nullptr) != 1 || c.update(ctx.get(), data.data(), data.size()) != 1 ||
        c.final(ctx.get(), digest, &length) != 1) {
        Log::Error("MD5 digest failed in the crypto library");
        return {};
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3A becomes '3', then 'a'.
        hex.push_back(HEX[digest[i] >> 4]);
        hex.push_back(HEX[digest[i] & 0x0f]);
    }
    return hex;
}

}  // namespace engine

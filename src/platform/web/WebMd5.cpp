// Md5Hex in the browser build: libmd's MD5 (built from its Debian source) in place of the desktop's crypto
// library.
#include <sys/types.h>

#include <cstdint>

extern "C" {
#include <md/md5.h>
}

#include "platform/digest/Md5.h"

namespace engine {

std::string Md5Hex(std::string_view data) {
    MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, reinterpret_cast<const uint8_t*>(data.data()), data.size());
    uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &ctx);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(sizeof digest * 2);
    for (uint8_t b : digest) {
        hex.push_back(HEX[b >> 4]);
        hex.push_back(HEX[b & 0x0f]);
    }
    return hex;
}

}  // namespace engine

#include "platform/digest/FastHash.h"

#include <cstring>

namespace engine {

uint64_t FastHash(const void* data, size_t size) {
    constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
    uint64_t lane[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    const auto* p = static_cast<const unsigned char*>(data);
    const size_t blocks = size / 32;
    for (size_t b = 0; b < blocks; ++b, p += 32) {
        for (int l = 0; l < 4; ++l) {
            uint64_t w;
            std::memcpy(&w, p + 8 * l, 8);
            lane[l] = (lane[l] ^ w) * kPrime;
            lane[l] ^= lane[l] >> 29;
        }
    }
    // The tail, byte by byte (FNV-1a).
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size % 32; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    for (uint64_t l : lane) h = (h ^ l) * kPrime;
    return h ^ static_cast<uint64_t>(size);
}

}  // namespace engine

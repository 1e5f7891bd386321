/*
 * Folds each full 32-byte block into four separate lanes and the leftover bytes into a tail, then
 * combines tail, lanes and total length into one value.
 */
#include "platform/digest/FastHash.h"

#include <cstring>

namespace engine {
namespace {
constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
}

void FastHashStream::Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // 70 bytes make two blocks and six tail bytes. Leftovers are not held back for the next Add,
    // so a split off the 32-byte grid sends different bytes to the lanes.
    const size_t blocks = size / 32;
    for (size_t b = 0; b < blocks; ++b, p += 32) {
        for (int l = 0; l < 4; ++l) {
            uint64_t w;
            std::memcpy(&w, p + 8 * l, 8);
            lane_[l] = (lane_[l] ^ w) * kPrime;
            lane_[l] ^= lane_[l] >> 29;
        }
    }
    // The tail, byte by byte (FNV-1a).
    for (size_t i = 0; i < size % 32; ++i) {
        tail_ ^= p[i];
        tail_ *= 0x100000001b3ull;
    }
    total_ += size;
}

uint64_t FastHashStream::Finish() const {
    uint64_t h = tail_;
    for (uint64_t l : lane_) h = (h ^ l) * kPrime;
    return h ^ total_;
}

uint64_t FastHash(const void* data, size_t size) {
    FastHashStream s;
    s.Add(data, size);
    return s.Finish();
}

}  // namespace engine

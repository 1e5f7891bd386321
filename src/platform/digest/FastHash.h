#pragma once
// A quick 64-bit checksum for cache files (rendered sounds, rasterised pictures): four lanes over 8-byte words,
// so a 12 MB file is checked in about a millisecond. Any changed byte changes the result; not for secrecy.
#include <cstddef>
#include <cstdint>

namespace engine {

uint64_t FastHash(const void* data, size_t size);

// The same sum over data that comes in pieces: every piece but the last must be a multiple of 32 bytes.
class FastHashStream {
public:
    void Add(const void* data, size_t size);
    uint64_t Finish() const;

private:
    uint64_t lane_[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    uint64_t tail_ = 0xcbf29ce484222325ull;
    uint64_t total_ = 0;
};

}  // namespace engine

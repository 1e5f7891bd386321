#pragma once
// A quick 64-bit checksum for cache files (rendered sounds, rasterised pictures): four lanes over 8-byte words,
// so a 12 MB file is checked in about a millisecond. Any changed byte changes the result; not for secrecy.
#include <cstddef>
#include <cstdint>

namespace engine {

uint64_t FastHash(const void* data, size_t size);

}  // namespace engine

#pragma once
#include <string>
#include <string_view>

namespace engine {

// MD5 (RFC 1321) of the bytes of `data`, as 32 lowercase hex digits. Used to sign uploads, not for secrecy.
// Answers the empty text (and logs) only if the crypto library itself fails.
std::string Md5Hex(std::string_view data);

}  // namespace engine

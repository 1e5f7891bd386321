// The browser toolchain's libc++ has no floating-point from_chars. FromCharsDouble gives from_chars' rules
// (no leading space or '+', "0x" reads as 0, inf and nan accepted) on top of strtod in the "C" locale (the
// only locale a browser build has); the web build force-includes this header, which then adds it to std.
// The desktop tests compare it with the real from_chars.
#pragma once
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace trenchline_compat {

inline std::from_chars_result FromCharsDouble(const char* first, const char* last, double& value) {
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, std::errc::invalid_argument};
    const char* digits = (*first == '-') ? first + 1 : first;
    if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+' || *digits == '-')
        return {first, std::errc::invalid_argument};
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = (*first == '-') ? -0.0 : 0.0;  // only the leading 0 of "0x..." is a number here
        return {digits + 1, std::errc()};
    }
    const std::string copy(first, last);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE && (std::isinf(v) || v == 0.0)) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
}

}  // namespace trenchline_compat

#ifdef __EMSCRIPTEN__
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return trenchline_compat::FromCharsDouble(first, last, value);
}
}  // namespace std
#endif

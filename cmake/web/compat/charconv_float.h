// The browser toolchain's libc++ has no floating-point from_chars. This adds the one overload the engine
// uses, with from_chars' rules (no leading space or '+', no hex prefix), on top of strtod in the "C" locale
// (the only locale a browser build has). Force-included in the web build only.
#pragma once
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    if (first == last || isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, errc::invalid_argument};
    const char* digits = (*first == '-') ? first + 1 : first;
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // from_chars reads only the leading 0 of "0x..."
        value = (*first == '-') ? -0.0 : 0.0;
        return {digits + 1, errc()};
    }
    string copy(first, last);
    char* end = nullptr;
    errno = 0;
    double v = strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE && std::isinf(v)) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc()};
}
}  // namespace std

// The browser build reads numbers with a stand-in for floating-point from_chars; it must read every text
// the way the desktop's from_chars does, or a score or config would mean something else in the browser.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "../../../cmake/web/compat/charconv_float.h"

namespace {

struct Case {
    const char* text;
};

class CompatFromChars : public ::testing::TestWithParam<Case> {};

// Feeds the same text to both readers and compares error code, characters consumed and value, so
// the standard library serves as the expected result and nothing is written by hand.
TEST_P(CompatFromChars, ReadsLikeTheStandardOne) {
    const std::string text = GetParam().text;
    const char* b = text.data();
    const char* e = b + text.size();
    // An unlikely starting value in both, so that a failed read that still writes something is
    // noticed.
    double expected = -12345.0, actual = -12345.0;
    auto want = std::from_chars(b, e, expected);
    auto got = trenchline_compat::FromCharsDouble(b, e, actual);
    EXPECT_EQ(static_cast<int>(got.ec), static_cast<int>(want.ec)) << '"' << text << '"';
    // Shows where reading stopped: after 5 characters in 120.0bpm, and after the first 0 in 0x1p3.
    EXPECT_EQ(got.ptr - b, want.ptr - b) << '"' << text << '"';
    if (want.ec == std::errc()) {
        // NaN never equals itself, so it needs its own check.
        if (std::isnan(expected)) EXPECT_TRUE(std::isnan(actual)) << text;
        else EXPECT_EQ(actual, expected) << '"' << text << '"';
        // -0 and 0 compare equal, and only the sign bit tells them apart.
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << '"' << text << '"';
    } else {
        EXPECT_EQ(actual, -12345.0) << "a failed read leaves the value alone: \"" << text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CompatFromChars,
                         ::testing::Values(Case{"0"}, Case{"1"}, Case{"-2.5"}, Case{"0.125"}, Case{"1e3"},
                                           Case{"1.5E-2"}, Case{"120.0bpm"}, Case{"3."}, Case{".5"},
                                           Case{"-0"}, Case{"1e400"}, Case{"1e-400"}, Case{"inf"},
                                           Case{"-infinity"}, Case{"nan"}, Case{"0x1p3"}, Case{"-0x10"},
                                           Case{""}, Case{" 1"}, Case{"+1"}, Case{"-"}, Case{"--1"},
                                           Case{"-+1"}, Case{"abc"}, Case{"e5"}, Case{"1e"}, Case{"1e+"},
                                           Case{"0.1 0.2"}));

}  // namespace

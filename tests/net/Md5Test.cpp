#include <gtest/gtest.h>

#include <string>

#include "platform/digest/Md5.h"

namespace {

struct Md5Case {
    std::string input;
    std::string hex;
};

// The test suite of RFC 1321, appendix A.5.
const Md5Case RFC_1321_SUITE[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

class Md5Rfc1321 : public ::testing::TestWithParam<Md5Case> {};

TEST_P(Md5Rfc1321, MatchesReferenceDigest) {
    EXPECT_EQ(engine::Md5Hex(GetParam().input), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(Vectors, Md5Rfc1321, ::testing::ValuesIn(RFC_1321_SUITE));

TEST(Md5, HashesEveryByteOfTheView) {
    // A NUL byte is data, not the end of the text, and only the viewed bytes count.
    EXPECT_EQ(engine::Md5Hex(std::string_view("\0", 1)), "93b885adfe0da089cdf634904fd59f71");
    const std::string text = "abcdef";
    EXPECT_EQ(engine::Md5Hex(std::string_view(text).substr(0, 3)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, Utf8TextHashesItsBytes) {
    // "é" is the two bytes C3 A9; a digest of a wide or Latin-1 form would differ.
    EXPECT_EQ(engine::Md5Hex("\xC3\xA9"), engine::Md5Hex(std::string("\xC3\xA9", 2)));
    EXPECT_NE(engine::Md5Hex("\xC3\xA9"), engine::Md5Hex("\xE9"));
    const std::string hex = engine::Md5Hex("\xC3\xA9");
    ASSERT_EQ(hex.size(), 32u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace

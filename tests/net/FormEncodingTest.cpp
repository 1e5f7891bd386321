/*
 * Checks the percent-encoding of form bodies by running HttpClient::UrlEncodeForm, without any
 * connection, over a table in which each row becomes a test of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The fields are a vector of pairs and not a map, since their order is part of the result.
struct FormCase {
    const char* what;
    Fields fields;
    std::string encoded;
};

// Encoding works byte by byte: the euro sign is the three bytes E2 82 AC and becomes %E2%82%AC.
// The row with the NUL gives its length of 3 because a std::string made from the bare literal
// would end after the first letter.
const FormCase FORM_CASES[] = {
    {"no fields", {}, ""},
    {"plain pair", {{"day", "12"}}, "day=12"},
    {"pairs keep their order", {{"b", "2"}, {"a", "1"}, {"c", "3"}}, "b=2&a=1&c=3"},
    {"unreserved bytes stay", {{"v", "AZaz09-._~"}}, "v=AZaz09-._~"},
    {"space is %20, never +", {{"general", "Old Guard"}}, "general=Old%20Guard"},
    {"form delimiters", {{"v", "a&b=c+d"}}, "v=a%26b%3Dc%2Bd"},
    {"reserved characters", {{"v", "?/#%:@!$'()*,;[]"}},
     "v=%3F%2F%23%25%3A%40%21%24%27%28%29%2A%2C%3B%5B%5D"},
    {"army list separators", {{"army", "3,0,2;7,1,5"}}, "army=3%2C0%2C2%3B7%2C1%2C5"},
    {"UTF-8 bytes", {{"general", "H\xC3\xA9l\xC3\xA8ne \xE2\x82\xAC"}}, "general=H%C3%A9l%C3%A8ne%20%E2%82%AC"},
    {"empty value", {{"relics", ""}}, "relics="},
    {"empty values among others", {{"relics", ""}, {"army", ""}, {"day", "1"}}, "relics=&army=&day=1"},
    {"names are encoded too", {{"a b&c", "x"}}, "a%20b%26c=x"},
    {"control bytes and newlines", {{"v", "a\r\nb\t"}}, "v=a%0D%0Ab%09"},
    {"embedded NUL keeps the rest", {{"v", std::string("a\0b", 3)}}, "v=a%00b"},
};

class FormEncoding : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormEncoding, EncodesAsExpected) {
    EXPECT_EQ(engine::HttpClient::UrlEncodeForm(GetParam().fields), GetParam().encoded) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormEncoding, ::testing::ValuesIn(FORM_CASES));

}  // namespace

/*
 * Checks how outside text is made fit for a log line and how an overlong line is cut. One table of
 * values goes through Log::Quote, with a single look at Log::Printable; the second test writes
 * real lines and reads them back with LastLine.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

using engine::Log;

namespace {

// The limit counts bytes of the input, not of the escaped output: "abcdef" with limit 3 keeps
// "abc" and reports the other 3, while two stray bytes become eight characters.
TEST(LogQuoteTest, OutsideValuesAreQuotedShortAndPrintable) {
    struct Case {
        std::string value;
        size_t max;
        std::string expected;
    };
    const Case cases[] = {
        {"Soldier", 64, "\"Soldier\""},
        {"", 64, "\"\""},
        {"say \"hi\"\\", 64, "\"say \\\"hi\\\"\\\\\""},
        {"abcdef", 3, "\"abc\" (+3 bytes)"},
        {"caf\xc3\xa9", 64, "\"caf\xc3\xa9\""},                        // UTF-8 stays
        {"\xff\xfe", 64, "\"\\xff\\xfe\""},                            // stray bytes
        {"a\nb\x01", 64, "\"a\\x0ab\\x01\""},                         // control characters
        {"\xc3", 64, "\"\\xc3\""},                                     // a sequence cut short
        {"\xed\xa0\x80", 64, "\"\\xed\\xa0\\x80\""},                   // a surrogate
        {"\xe0\x80\xaf", 64, "\"\\xe0\\x80\\xaf\""},                   // overlong
        {std::string(10'000'000, 'x'), 8, "\"xxxxxxxx\" (+9999992 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Quote(c.value, c.max), c.expected) << c.expected;
    EXPECT_EQ(Log::Printable("a \"b\" \xff", 64), "a \"b\" \\xff");
}

TEST(LogLineTest, AHugeLineIsCutWithANoteOfWhatWasCut) {
    Log::SetQuiet(true);
    Log::ClearMemory();
    Log::Warning(std::string(5'000'000, 'n') + "END");
    const std::string& last = Log::LastLine();
    // The 64 bytes over the limit leave room for the note about the cut.
    EXPECT_LT(last.size(), Log::kMaxLine + 64);
    EXPECT_NE(last.find("bytes cut)"), std::string::npos);
    EXPECT_EQ(last.find("END"), std::string::npos);
    // A cut never splits a character.
    Log::Warning(std::string(Log::kMaxLine - 1, 'n') + "\xc3\xa9\xc3\xa9");
    // The first two-byte character starts on the last byte that fits, so its second byte would
    // fall past the limit; cutting between them would leave a lone \xc3.
    EXPECT_EQ(Log::LastLine().find('\xc3'), std::string::npos) << "the split character is cut whole";
    Log::Info("short line");
    EXPECT_EQ(Log::LastLine(), "short line");
}

}  // namespace

// The statistics record as text: the fields in their order, the joined lists and the signature.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/RelicId.h"
#include "meta/stats/StatisticsForm.h"
#include "meta/stats/StatisticsServer.h"

namespace {

using U = UnitDescription::units;
using Fields = StatisticsForm::Fields;

// A filled record with a different value in nearly every field, so that swapped fields show up.
// The general's number 1 does not appear in the expected form, where "general" is the sender's
// "Old Guard".
RunStatistics Record() {
    RunStatistics r;
    r.taken = true;
    r.general = 1;
    r.day = 14;
    r.money = 37;
    r.relics = {static_cast<RelicId>(3), static_cast<RelicId>(52)};
    r.army = {{U::SOLDIER, 0, 2}, {U::SHOTGUN, 1, 5}};
    r.enemyArmy = {{U::SOLDIER, 13, 2}};
    r.allyCasualties = 4;
    r.enemyCasualties = 21;
    r.promotion = 2;
    return r;
}

const StatisticsForm::Sender SENDER{"Old Guard", "0.1.0", "0123456789abcdef0123456789abcdef"};
constexpr const char* SALT = "nineteen-characters";

// Upper-case digits fail too, as does any length other than 32.
bool IsLowerHex32(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

TEST(StatisticsFormTest, TheFieldsComeInTheirOrderWithTheRecordsValues) {
    const Fields form = StatisticsForm::Build(Record(), SENDER, SALT);
    // Unit numbers are taken from the enum, so renumbering the units does not break the expected
    // text; the relics 3 and 52 are fixed in Record().
    const std::string soldier = std::to_string(static_cast<int>(U::SOLDIER));
    const std::string shotgun = std::to_string(static_cast<int>(U::SHOTGUN));
    // List entries are joined by ";" and the three numbers of an army entry by ",", with no
    // separator at the end. The signature is the MD5 of the day, a dot, the device id and the
    // salt, with nothing between the last two. Comparing the whole form also catches an added or
    // missing field.
    const Fields expected = {
        {"general", "Old Guard"},
        {"day", "14"},
        {"money", "37"},
        {"relics", "3;52"},
        {"army", soldier + ",0,2;" + shotgun + ",1,5"},
        {"enemyArmy", soldier + ",13,2"},
        {"version", "0.1.0"},
        {"allyCasualties", "4"},
        {"enemyCasualties", "21"},
        {"deviceId", "0123456789abcdef0123456789abcdef"},
        {"promotion", "2"},
        {"signature", StatisticsServer::Md5Sum("14.0123456789abcdef0123456789abcdef" + std::string(SALT))},
    };
    EXPECT_EQ(form, expected);
}

struct EmptyCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*change)(RunStatistics&);
    const char* field;
};

class StatisticsFormEmpty : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(StatisticsFormEmpty, AnEmptyListIsTheEmptyText) {
    RunStatistics r = Record();
    // Empties one list and leaves the others filled, so the empty text can only come from the list
    // under test.
    GetParam().change(r);
    const Fields form = StatisticsForm::Build(r, SENDER, SALT);
    auto it = std::find_if(form.begin(), form.end(), [](const auto& f) { return f.first == GetParam().field; });
    // Must stop the test on failure, because the next line dereferences the iterator.
    ASSERT_NE(it, form.end());
    EXPECT_EQ(it->second, "");
    EXPECT_EQ(form.size(), 12u) << "the field is sent all the same";
}

// DefeatOnDayOne also sets the day to 1, which changes the signature, but only the named field and
// the field count are checked here.
INSTANTIATE_TEST_SUITE_P(
    Lists, StatisticsFormEmpty,
    ::testing::Values(EmptyCase{"NoRelics", [](RunStatistics& r) { r.relics.clear(); }, "relics"},
                      EmptyCase{"DefeatOnDayOne", [](RunStatistics& r) { r.day = 1; r.enemyArmy.clear(); }, "enemyArmy"},
                      EmptyCase{"NoArmy", [](RunStatistics& r) { r.army.clear(); }, "army"}),
    [](const auto& p) { return std::string(p.param.name); });

// Changes one input at a time against the same base, so each inequality shows that this one input
// enters the digest.
TEST(StatisticsFormTest, TheSignatureCoversTheDayTheDeviceAndTheSalt) {
    const std::string base = StatisticsForm::Signature("14", "device", SALT);
    EXPECT_TRUE(IsLowerHex32(base)) << base;
    EXPECT_EQ(base, StatisticsServer::Md5Sum("14.device" + std::string(SALT)));
    EXPECT_NE(base, StatisticsForm::Signature("15", "device", SALT));
    EXPECT_NE(base, StatisticsForm::Signature("14", "other", SALT));
    // Also 19 characters long, so the digest differs through the salt's content and not its
    // length.
    EXPECT_NE(base, StatisticsForm::Signature("14", "device", "another-salt-of-19!"));
}

// The digest of the empty text holds the bytes 00, 04 and 09; printed without padding they would
// lose a digit each and leave 29 instead of 32.
TEST(StatisticsFormTest, Md5SumIsThirtyTwoLowercaseDigitsPaddedPerByte) {
    struct Known {
        const char* text;
        const char* digest;
    };
    // RFC 1321's test suite; the first has leading zero nibbles in several bytes.
    for (const Known& k : {Known{"", "d41d8cd98f00b204e9800998ecf8427e"}, Known{"a", "0cc175b9c0f1b6a831c399e269772661"},
                           Known{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                           Known{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"}})
        EXPECT_EQ(StatisticsServer::Md5Sum(k.text), k.digest) << k.text;
    // The text's UTF-8 bytes: "é" is the two bytes C3 A9.
    EXPECT_EQ(StatisticsServer::Md5Sum("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

}  // namespace

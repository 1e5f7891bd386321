/*
 * Turns a run's record and its sender into the ordered name and value pairs of the upload form.
 * Build calls the other functions: the joins flatten lists into single text values, and Signature
 * hashes the same day and device text that go out as fields. Nothing is kept between calls.
 */
#include "meta/stats/StatisticsForm.h"

#include "effects/RelicId.h"
#include "platform/digest/Md5.h"

std::string StatisticsForm::JoinRelics(const std::vector<RelicId>& relics) {
    std::string joined;
    for (std::size_t i = 0; i < relics.size(); ++i) {
        if (i > 0) joined += ';';
        joined += std::to_string(static_cast<int32_t>(relics[i]));
    }
    return joined;
}

// A type 3 unit at offsets 1 and 2, then a type 5 at 0 and 4, give "3,1,2;5,0,4"; an empty list
// gives an empty string.
std::string StatisticsForm::JoinPositions(const std::vector<UnitPosition>& positions) {
    std::string joined;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const UnitPosition& p = positions[i];
        if (i > 0) joined += ';';
        joined += std::to_string(static_cast<int32_t>(p.type)) + "," + std::to_string(p.xOffset) + "," +
                  std::to_string(p.yOffset);
    }
    return joined;
}

std::string StatisticsForm::Signature(const std::string& day, const std::string& deviceId, const std::string& salt) {
    // Only the day is followed by a dot: day 12, device ab and salt xy hash "12.abxy".
    return engine::Md5Hex(day + "." + deviceId + salt);
}

StatisticsForm::Fields StatisticsForm::Build(const RunStatistics& record, const Sender& sender, const std::string& salt) {
    const std::string day = std::to_string(record.day);
    return {
        {"general", sender.general},
        {"day", day},
        {"money", std::to_string(record.money)},
        {"relics", JoinRelics(record.relics)},
        {"army", JoinPositions(record.army)},
        {"enemyArmy", JoinPositions(record.enemyArmy)},
        {"version", sender.version},
        {"allyCasualties", std::to_string(record.allyCasualties)},
        {"enemyCasualties", std::to_string(record.enemyCasualties)},
        {"deviceId", sender.deviceId},
        {"promotion", std::to_string(record.promotion)},
        {"signature", Signature(day, sender.deviceId, salt)},
    };
}

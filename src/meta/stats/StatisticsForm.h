#pragma once
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleRun.h"

// The statistics record as the endpoint reads it: the form's fields in their fixed order, every value as
// text, and the signature that lets the endpoint check the day and the device went together.
class StatisticsForm {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // What the record does not hold: who led the run, and what this installation says of itself.
    struct Sender {
        std::string general;  // the general's name
        std::string version;
        std::string deviceId;
    };

    static Fields Build(const RunStatistics& record, const Sender& sender, const std::string& salt);
    // Relic numbers joined by ";".
    static std::string JoinRelics(const std::vector<RelicId>& relics);
    // "type,column,row" entries joined by ";".
    static std::string JoinPositions(const std::vector<UnitPosition>& positions);
    // The MD5 of day "." deviceId salt, 32 lowercase hex digits.
    static std::string Signature(const std::string& day, const std::string& deviceId, const std::string& salt);
};

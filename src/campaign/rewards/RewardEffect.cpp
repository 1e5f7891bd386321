/*
 * Routes a reward by its type text to the branch that edits the stored run. Slot and relic changes
 * work alike: read the stored list, change the local copy, write it back, then queue an event for
 * the next planning phase. Resource cards change a single stored value and queue nothing. A reward
 * that cannot be used is logged and answered with false.
 */
#include "campaign/rewards/RewardEffect.h"

#include <algorithm>

#include "battle/PreBattleQueue.h"
#include "campaign/PlayerRunData.h"
#include "campaign/PlayerTeamSave.h"
#include "effects/Relic.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"

namespace {
using Units = UnitDescription::units;
using Achievements = AchievementManager::ID;
constexpr int TEAM_ALLY = 1;

void Tell(PreBattleEvent::EventType type, nlohmann::json data) {
    PreBattleQueue::GetInstance().QueueEvent(type, std::move(data));
}

// The stored slot bar's first unit of the old type becomes the new type.
bool UpgradeSlot(Units from, Units to) {
    // The list is a local copy, so the change counts only once SetSlots stores it. With two slots
    // of the old type, only the first is changed; one card upgrades one unit.
    auto slots = PlayerRunData::GetSlots();
    auto it = std::find(slots.begin(), slots.end(), from);
    if (it == slots.end()) return false;
    *it = to;
    PlayerRunData::SetSlots(slots);
    Tell(PreBattleEvent::EventType::UPGRADE_UNIT_SLOT, {{"unitType", static_cast<int32_t>(to)}});
    return true;
}

// Upgrades of these types count toward the achievement that unlocks the next type.
void CountUpgrade(Units from) {
    // Left unset here because the default case returns before it is used. A further type that
    // should count needs its own case.
    Achievements id;
    switch (from) {
        case Units::SHOTGUN: id = Achievements::UPGRADE_3_SHOTGUNS; break;
        case Units::BAZOOKA: id = Achievements::UPGRADE_7_BAZOOKAS; break;
        case Units::TANK: id = Achievements::UPGRADE_15_TANKS; break;
        case Units::SPECIALIST: id = Achievements::UPGRADE_10_SPECIALISTS; break;
        default: return;
    }
    AchievementManager::GetInstance().AddProgress(id, 1);
}

bool ApplyUpgrade(const Reward& reward) {
    const auto from = static_cast<Units>(reward.GetInt("fromUnitType"));
    const auto to = static_cast<Units>(reward.GetInt("toUnitType"));
    // The roster's upgrade notice goes to the next battle's planning phase too.
    PlayerTeamSave::ConnectPreBattleQueue();
    // The order matters: the slot bar is tried only when the roster had no unit to upgrade, so one
    // card never upgrades both.
    const bool upgraded = PlayerTeamSave::TryUpgradeUnit(TEAM_ALLY, from, to) || UpgradeSlot(from, to);
    if (!upgraded) {
        engine::Log::Warning("Upgrade reward: no " + std::string(UnitDescription::GetTypeName(from)) +
                             " in the army, nothing upgraded");
        return false;
    }
    // Reached only after a successful upgrade and keyed by the old type, so a card that found no
    // unit adds no progress.
    CountUpgrade(from);
    return true;
}

bool ApplyRelic(const Reward& reward) {
    const int number = reward.GetInt("relicId");
    const Relic* relic = Relic::GetRelic(number);
    // The lookup needs the initialised catalogue, which Apply takes care of before it branches.
    if (!relic) {
        engine::Log::Warning("Relic reward: no relic has the id " + std::to_string(number) + ", skipped");
        return false;
    }
    auto relics = PlayerRunData::GetRelics(TEAM_ALLY);
    // Keeps the stored list free of duplicates; the check stands before the write and the event,
    // so a held relic causes neither.
    if (std::find(relics.begin(), relics.end(), relic->id) != relics.end()) {
        engine::Log::Warning("Relic reward: " + relic->name + " is held already");
        return false;
    }
    relics.push_back(relic->id);
    PlayerRunData::SetRelics(TEAM_ALLY, relics);
    Tell(PreBattleEvent::EventType::NEW_RELIC, {{"relicId", number}});
    return true;
}

bool ApplyPickup(const Reward& reward) {
    const std::string pickup = reward.GetString("pickup");
    if (pickup == Reward::SQUAD_SIZE_UPGRADE) {
        PlayerRunData::AddSquadSizeUpgrades(1);
    } else if (pickup == Reward::HEAL) {
        PlayerRunData::HealHealth(RewardEffect::HEAL_AMOUNT);
    } else if (pickup == Reward::MONEY) {
        // Adds to the stored credits: 25 before the card become 35 after it.
        PlayerRunData::SetMoney(PlayerRunData::GetMoney() + RewardEffect::MONEY_AMOUNT);
    } else {
        engine::Log::Warning("Resource reward \"" + pickup + "\" does nothing");
        return false;
    }
    return true;
}
}  // namespace

bool RewardEffect::Apply(const Reward& reward) {
    if (!Relic::IsInitialized()) Relic::Initialize();
    if (reward.type == Reward::NEW_UNIT) {
        const int type = reward.GetInt("unitType");
        PlayerRunData::RecruitUnit(static_cast<Units>(type));
        Tell(PreBattleEvent::EventType::NEW_UNIT, {{"unitType", type}});
        return true;
    }
    if (reward.type == Reward::UPGRADE_UNIT) return ApplyUpgrade(reward);
    if (reward.type == Reward::NEW_RELIC) return ApplyRelic(reward);
    if (reward.type == Reward::PICKUP) return ApplyPickup(reward);
    engine::Log::Warning("Unknown reward type \"" + reward.type + "\"");
    return false;
}

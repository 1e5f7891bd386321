/*
 * Keeps the reward screen as a small JSON text in the stored run. Begin writes it, Read rebuilds
 * the step from it and Finish removes it. Cards are stored as entry numbers only and looked up
 * again in the reward pool on reading, so their content comes from the current data.
 */
#include "campaign/rewards/RewardStep.h"

#include <algorithm>

#include "campaign/PlayerRunData.h"
#include "campaign/rewards/RewardEffect.h"
#include "campaign/rewards/RewardPool.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace {
constexpr int MAX_CARDS = 3;

}  // namespace

void RewardStep::Begin(const Pending& step) {
    nlohmann::json cards = nlohmann::json::array();
    for (const Reward& r : step.cards) cards.push_back(r.uuid);
    nlohmann::json text{{"cards", cards}, {"squadFell", step.squadFell}, {"paid", step.generalPaid}};
    PlayerRunData::SetRewardCards(text.dump());
}

bool RewardStep::IsPending() { return PlayerRunData::HasRewardCards(); }

std::optional<RewardStep::Pending> RewardStep::Read() {
    if (!IsPending()) return std::nullopt;
    // Each field keeps its default when the stored text lacks it or holds another kind of value.
    Pending step;
    const std::string text = PlayerRunData::GetRewardCards();
    // Parsing with exceptions off gives a discarded value for broken text, which the next test
    // catches.
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Warning("Stored reward cards cannot be read, the reward screen opens empty: " + engine::Log::Quote(text, 48));
        return step;
    }
    if (auto fell = root.find("squadFell"); fell != root.end() && fell->is_boolean()) step.squadFell = fell->get<bool>();
    if (auto paid = root.find("paid"); paid != root.end() && paid->is_number_integer())
        step.generalPaid = static_cast<int>(std::clamp<int64_t>(paid->get<int64_t>(), 0, 1000));
    auto cards = root.find("cards");
    if (cards == root.end() || !cards->is_array()) return step;
    for (const auto& uuid : *cards) {
        // Counts the cards kept so far, not those read: of four stored numbers with one unknown,
        // the other three all stay.
        if (static_cast<int>(step.cards.size()) == MAX_CARDS) {
            engine::Log::Warning("Stored reward cards: more than " + std::to_string(MAX_CARDS) + ", the rest is dropped");
            break;
        }
        const Reward* entry = uuid.is_number_integer() ? RewardPool::FindStoredEntry(static_cast<int>(uuid.get<int64_t>())) : nullptr;
        if (!entry) {
            engine::Log::Warning("Stored reward card " + uuid.dump() + " names no reward: dropped");
            continue;
        }
        step.cards.push_back(*entry);
    }
    return step;
}

void RewardStep::Finish(const Reward* chosen) {
    // Must live until the end of the function, so that the reward and the removal of the cards are
    // stored together. Written apart, a game killed in between could offer a reward already taken.
    engine::PlayerPrefs::Batch together;
    if (chosen) RewardEffect::Apply(*chosen);
    PlayerRunData::DeleteRewardCards();
}

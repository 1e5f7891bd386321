#pragma once
#include <functional>
#include <string>
#include <vector>

#include "campaign/rewards/Reward.h"
#include "campaign/rewards/RewardDraw.h"
#include "campaign/rewards/RewardStep.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {
class UIButton;
class UIImage;
class UIText;
}  // namespace engine
class RewardCard;

// The reward screen of a won battle: a heading that says how the battle went, up to three reward cards drawn
// for the promised kind, the line that explains the chosen card and the confirm button. Confirming hands the
// chosen reward (none when no card could be drawn) to `onTakeReward`, once.
class BattleWonOverlay : public engine::Component {
public:
    static constexpr float FADE_IN_RATE = 0.5f;
    static constexpr float MAX_FADE_IN = 0.65f;
    static constexpr float CARD_ALPHA_OTHER = 0.85f;

    std::vector<Reward> rewards;           // the pool, built on first use
    std::vector<Reward> generatedRewards;  // on the cards, in card order
    std::vector<engine::Ref<RewardCard>> rewardButtons;
    engine::Ref<engine::UIButton> confirmButton;
    engine::Ref<engine::UIText> rewardDescriptionText;
    engine::Ref<engine::UIText> heading;
    engine::Ref<engine::UIImage> backdrop;
    int selectedIndex = -1;
    std::function<void(const Reward*)> onTakeReward;

    void Awake() override;
    void FixedUpdate() override;

    // The battle was won: draws the cards for the army and stores them with how the battle went, so a
    // restart comes back to this screen. Nothing is shown yet.
    void BeginRewards(const RewardStep::Pending& outcome, const RewardDraw::Army& army, int promotion);
    // A restart on this screen: the stored cards and heading.
    void ResumeRewards(const RewardStep::Pending& stored);
    // Shows the screen and fades the cards in.
    void Show();

    void GenerateRewards(const RewardDraw::Army& army, int promotion);
    void PickFirstReward() { PickReward(0); }
    void PickSecondReward() { PickReward(1); }
    void PickThirdReward() { PickReward(2); }
    void PickReward(int index);
    void ConfirmReward();
    bool HasContinued() const { return continued_; }
    const Reward* SelectedReward() const;
    static int GetRewardCount(int promotion) { return RewardDraw::GetRewardCount(promotion); }
    // The heading for how the battle went.
    static std::string Heading(const RewardStep::Pending& outcome);

private:
    void ShowCards();
    void SetHeading(const RewardStep::Pending& outcome);
    engine::Routine FadeCardsIn();
    engine::Routine FadeOthersOut(int kept);
    bool continued_ = false;
};

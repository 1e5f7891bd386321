#pragma once
#include "app/simulate/SceneHandler.h"
#include "platform/Object.h"

class GameManager;
class NextDayButton;

// The bot in "GameScene": answers the commander, fills the placement columns from the slot bar (left to
// right, front column first, within the squad capacity; an army over it gives units back first), presses
// the start button, watches the battle, then takes the first reward card. The run ends here when the
// general falls or the last battle is won.
class BattleSceneHandler : public SceneHandler {
public:
    // Time for the placement effects to settle before the start button is pressed.
    static constexpr float PLACEMENT_WAIT = 1.0f;
    // The reward cards fade in before the bot picks one.
    static constexpr float REWARD_WAIT = 1.0f;

    void Step(SimRun& run, float sinceOpened) override;

    // Takes allies back to the slot bar, last in filling order first, while the squad is over its capacity;
    // the number taken back.
    static int TrimToCapacity(GameManager& game);
    // Places what fits from the slot bar; the number of units placed.
    static int FillPlacementColumns(GameManager& game);

private:
    void StartBattle(SimRun& run, GameManager& game);
    bool WatchOutcome(SimRun& run, GameManager& game);
    void TakeReward(SimRun& run, GameManager& game);

    bool placed_ = false;
    float placedAt_ = 0;
    bool started_ = false;
    int lastTurn_ = -1;
    float rewardShownAt_ = -1;
    bool rewardTaken_ = false;
    float now_ = 0;
    engine::Ref<NextDayButton> startButton_;
};

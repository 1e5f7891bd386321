#pragma once
#include <map>
#include <string>

#include "battle/BattleRun.h"
#include "campaign/victory/VictoryRecord.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The controller of "Victory", the end of a won campaign. It shows the record the won final battle took
// (or takes it when it wakes, for a run still stored); then it reveals the title, the
// promotion badge, the three counters counting up, and stamps the rank; next goes on to the achievement
// announcement or the general selection, once.
class VictoryManager : public engine::Component {
public:
    static VictoryManager* instance;
    static constexpr const char* SCENE_NAME = "Victory";
    static constexpr const char* MENU_SCENE = "Menu";
    static constexpr int MUSIC_SOURCE = 2;
    static constexpr const char* STAMP_TRIGGER = "Stamp";
    static constexpr const char* ALLY_PREFIX = "Ally casualties : ";
    static constexpr const char* ENEMY_PREFIX = "Enemy casualties : ";
    static constexpr const char* MONEY_PREFIX = "Remaining            : ";

    engine::Ref<engine::GameObject> title, nextButton, rankWrapperText, rank, promotionWrapper;
    engine::Ref<engine::UIText> allyCasualties, enemyCasualties, remainingMoney;
    engine::Ref<engine::UIText> rankText;
    engine::Ref<engine::UIImage> promotionImage;
    engine::Ref<engine::UIButton> nextButtonControl;
    std::map<int, std::string> promotionSpriteRefs;

    static VictoryManager* GetInstance() { return instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string GetRank() const;
    static std::string FormatNumber(int n);
    void OnContinue();
    static std::string NextScene();

    const VictoryRecord& Record() const { return record_; }
    // What the statistics upload sends for this victory; the upload joins here.
    const RunStatistics& Statistics() const { return record_.statistics; }
    bool IsAnimationDone() const { return animationDone_; }

private:
    engine::Routine Animate();
    engine::Routine CountUp(engine::UIText* text, const char* prefix, int target);
    VictoryRecord record_;
    bool leaving_ = false;
    bool animationDone_ = false;
};

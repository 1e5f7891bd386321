#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
}  // namespace engine
class RecapRelic;
class RecapUnit;
class Relic;
class RewardCard;
class UnitDescription;

// The army recap: the player's whole army (slot bar and placed squad, counted by type) and relics as two
// grids of icons, read from the store; a tap on an icon shows its card. It waits off screen until a button
// of its scene shows it.
class RecapDialog : public engine::Component {
public:
    static RecapDialog* instance;
    static constexpr int MAX_SLOTS = 18;
    static constexpr int COLUMNS = 9;
    static constexpr float ICON = 122;
    static constexpr float ICON_STEP = 144;  // 22 px between icons
    static constexpr engine::Vector2 HIDDEN_POSITION{0, -2000};

    engine::Ref<RewardCard> rewardCard;
    engine::Ref<engine::GameObject> relicList, unitList;
    std::vector<engine::Ref<RecapUnit>> unitIcons;    // in grid order, empty places left out
    std::vector<engine::Ref<RecapRelic>> relicIcons;  // in grid order, empty places left out
    engine::Ref<engine::UIButton> closeButton;

    void Start() override;
    void OnDestroy() override;

    void Show();
    void OnClose();
    bool IsShown() const;
    void OnClickUnit(const UnitDescription* record);
    void OnClickRelic(const Relic* relic);
    void ClearOutlines();
    // The icons again, from the store as it is now (Start and Show call it).
    void Refresh();

    // The whole dialog under `parent`, hidden; the templates of its icons are registered on the way.
    static RecapDialog* Build(engine::Transform* parent);
    // The button a screen shows the dialog with (the scene's dialog, whichever it is when tapped).
    static engine::UIButton* BuildOpenButton(engine::Transform* parent, engine::Vector2 pos);
    static void RegisterTemplates();

private:
    void ClearGrid(engine::GameObject* grid);
    static engine::Vector2 GridPosition(int index);
};

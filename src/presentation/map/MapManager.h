#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "campaign/map/CampaignMap.h"
#include "campaign/map/MapConfig.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class Transform;
class UIButton;
class UIText;
}  // namespace engine
class MapPath;

// The controller of "MapScene": lays the day's map out on the canvas (columns of nodes, scenery, the route
// walked, the pawn, the general's counters), lets the player pick one of today's nodes and enters it.
class MapManager : public engine::Component {
public:
    using NodeType = MapNodeTemplate;
    using Prop = MapProp;
    static MapManager* instance;
    static constexpr const char* SCENE_NAME = "MapScene";
    static constexpr int MAP_SOURCE = 2;
    // The map's units on the 1920 x 1080 canvas: yesterday's column near the left edge, rows 150 px apart
    // so the 130 px nodes keep their distance.
    static constexpr engine::Vector2 ORIGIN{-680, -330};
    static constexpr float SCALE = 1.2f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The map to show; Start opens it from the store when none was given.
    void SetMap(CampaignMap map) { map_ = std::move(map); }
    const CampaignMap* Map() const { return map_ ? &*map_ : nullptr; }

    // A tap on one of today's nodes: it is outlined and its panel and button shown. Others are ignored.
    void SelectMapNode(const std::string& id);
    const std::string& Selected() const { return selected_; }
    // The fight (or go) button: enters the selected node once; later taps are ignored.
    void OnFight();
    bool IsEntering() const { return entering_; }
    void HideOverlay();

    static engine::Vector2 ToCanvas(float x, float y) { return {ORIGIN.x + x * SCALE, ORIGIN.y + y * SCALE}; }
    // Today's path to a node (none for other nodes).
    MapPath* PathTo(const std::string& id) const;

private:
    void Build();
    void BuildProps(engine::Transform* root);
    MapPath* BuildPath(engine::Transform* root, engine::Vector2 from, engine::Vector2 to);
    void BuildNode(engine::Transform* root, const MapPlacement& p);
    void BuildCounters(engine::Transform* root);
    void BuildOverlay(engine::Transform* root);

    std::optional<CampaignMap> map_;
    std::string selected_;
    bool entering_ = false;
    std::map<std::string, engine::Ref<engine::GameObject>> nodeObjects_;
    std::map<std::string, engine::Ref<MapPath>> choicePaths_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::UIText> title_;
    engine::Ref<engine::UIText> description_;
    engine::Ref<engine::UIButton> fightButton_;
    engine::Ref<engine::UIText> fightLabel_;
};

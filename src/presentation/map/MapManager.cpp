/*
 * Builds the day's campaign map on the main canvas and takes the player from a tapped node to its
 * scene. Start opens the map unless SetMap gave one, then Build lays everything out once. A tap on
 * one of today's nodes runs SelectMapNode, and the overlay's button runs OnFight, which enters the
 * choice and changes the scene. nodeObjects_ and choicePaths_, both keyed by node id, let a
 * selection restyle what Build created. Positions are worked out in map units and turned into
 * canvas units by ToCanvas.
 */
#include "presentation/map/MapManager.h"

#include <cmath>
#include <exception>

#include "campaign/PlayerRunData.h"
#include "campaign/RunFlow.h"
#include "meta/menu/SettingsDialogView.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundManager.h"
#include "presentation/hud/RecapDialog.h"
#include "presentation/hud/UiKit.h"
#include "presentation/hud/RunCounters.h"
#include "presentation/map/MapPath.h"
#include "presentation/map/MapTexts.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

MapManager* MapManager::instance = nullptr;

namespace {
constexpr float NODE = 128, ICON = 84, REWARD_ICON = 56;  // rows are 150 apart: 22 px between nodes
constexpr float PROP_TILE = 64, PROP_LEFT = -200, PROP_TOP = 750;
constexpr float DOT = 14;
constexpr float CANVAS_LEFT = -1000, CANVAS_RIGHT = 1000, SCENERY_TOP = 420;
constexpr Vector2 PANEL_SIZE{470, 170};
constexpr Vector2 BUTTON_SIZE{260, 122};
const engine::Color PAPER_BACKDROP{0.914f, 0.886f, 0.812f, 1};
const engine::Color OUTLINE{0.851f, 0.663f, 0.231f, 1};

// Node types and rewards to their pictures; "NEW_RELIC" has none.
std::string SpriteOf(const std::string& key) {
    if (key == "SOLDIER") return "UI/map/soldier-enemy";
    if (key == "TANK") return "UI/map/tank-enemy";
    if (key == "SAMURAI") return "UI/map/samurai-enemy";
    if (key == "SHOP") return "UI/map/shop";
    if (key == "HOSPITAL") return "UI/map/hospital";
    if (key == "OUTPOST") return "UI/map/outpost";
    if (key == "EVENT") return "UI/map/event";
    if (key == "NEW_UNIT") return "UI/map/new-unit-reward";
    if (key == "UPGRADE_UNIT") return "UI/map/upgrade-reward";
    if (key == "PICKUP") return "UI/map/resource-reward";
    return "";
}

std::string PlateOf(MapNodeTemplate kind) {
    switch (kind) {
        case MapNodeTemplate::EMPTY: return "Sprites/map/node-empty";
        case MapNodeTemplate::NORMAL: return "Sprites/map/node";
        case MapNodeTemplate::ALLY: return "Sprites/map/node-ally";
        case MapNodeTemplate::ENEMY: return "Sprites/map/node-enemy";
    }
    // Reached only by a value outside the enumerators, which then looks like a normal node.
    return "Sprites/map/node";
}

std::string PropSprite(MapProp prop) {
    switch (prop) {
        case MapProp::TREE: return "Sprites/map/tree";
        case MapProp::TREES: return "Sprites/map/trees";
        case MapProp::TREES2: return "Sprites/map/trees-2";
        case MapProp::MOUNTAIN: return "Sprites/map/mountain";
        case MapProp::LAKE: return "Sprites/map/lake";
        case MapProp::EMPTY: break;
    }
    return "";
}

const char* PropName(MapProp prop) {
    switch (prop) {
        case MapProp::TREE: return "TREE";
        case MapProp::TREES: return "TREES";
        case MapProp::TREES2: return "TREES2";
        case MapProp::MOUNTAIN: return "MOUNTAIN";
        case MapProp::LAKE: return "LAKE";
        case MapProp::EMPTY: break;
    }
    return "EMPTY";
}

}  // namespace

void MapManager::Awake() {
    // The first live manager wins and a later one destroys its own object. An instance that is
    // dead or already marked destroyed does not count, so the manager of a newly loaded scene can
    // take over from it.
    if (instance && instance != this && instance->IsAlive() && !instance->gameObject()->IsDestroyed()) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void MapManager::OnDestroy() {
    // A duplicate removed by Awake also ends here, and it must not clear the pointer to the
    // manager that stays.
    if (instance == this) instance = nullptr;
}

void MapManager::Start() {
    // Keeps a rejected duplicate from building a second map.
    if (instance != this) return;
    PlayerRunData::SetActiveScene(SCENE_NAME);
    // A map handed over through SetMap before this point is kept, and the store is not read.
    if (!map_) {
        try {
            map_ = CampaignMap::Open();
        } catch (const std::exception& e) {
            // A broken data file: the screen stays empty rather than the game stopping.
            engine::Log::Error(std::string("Campaign map not built: ") + e.what());
            return;
        }
    }
    Build();
    MusicManager& music = MusicManager::GetInstance();
    music.PlayTrack(MusicManager::MAP_THEME, MAP_SOURCE);
    music.CrossFade(MAP_SOURCE);
}

void MapManager::Build() {
    GameObject* canvas = engine::Canvas::Main();
    // Without a canvas nothing is built, so the references to the panel, texts and button stay
    // empty; that is why the later methods test them before use.
    if (!canvas) return;
    Transform* root = &uikit::MakeObject("Map", &canvas->transform(), {0, 0})->transform();
    uikit::MakeImage(root, "Paper", "", {0, 0}, {1920, 1080})->color = PAPER_BACKDROP;
    BuildProps(root);

    const CampaignMap& map = *map_;
    // Finds a node's place in map units by its id. An id that has no placement gives nullopt, and
    // the path that needs it is left out.
    auto positionOf = [&](const std::string& id) -> std::optional<Vector2> {
        for (const auto& p : map.nodes)
            if (p.node.id == id) return Vector2{p.x, p.y};
        return std::nullopt;
    };
    // Joins each walked node to the one before it, so three walked ids give two paths and fewer
    // than two give none. These are lit at once and are not kept in choicePaths_, so a selection
    // leaves them alone.
    for (size_t i = 1; i < map.walked.size(); ++i) {
        auto a = positionOf(map.walked[i - 1]), b = positionOf(map.walked[i]);
        if (a && b) BuildPath(root, *a, *b)->SetPathActive(true);
    }
    // The pawn stands on yesterday's column, at the height it last walked to.
    const Vector2 pawn{CampaignMap::TODAY_X - CampaignMap::COLUMN_WIDTH, PlayerRunData::GetMapY()};
    // The paths to today's choices start dim; SelectMapNode lights the one that leads to the
    // selected node.
    for (const auto& c : map.choices)
        if (auto to = positionOf(c.node.id)) choicePaths_[c.node.id] = BuildPath(root, pawn, *to);
    for (const auto& p : map.nodes) BuildNode(root, p);
    uikit::MakeImage(root, "Pawn", "Sprites/map/pawn", ToCanvas(pawn.x, pawn.y + 40), {90, 90});

    BuildCounters(root);
    auto* hint = uikit::MakeText(root, "Hint", MapTexts::Get("hint"), {0, -480}, {1200, 60}, 36);
    hint->color = uikit::INK;
    BuildOverlay(root);
    // The panel and button have no node to stand beside until the first selection places and shows
    // them.
    HideOverlay();
    RecapDialog::BuildOpenButton(root, {-860, -460});
    RecapDialog::Build(root);
    BuildSettingsButton(root);
    BuildSettingsDialog(root);
}

void MapManager::BuildProps(Transform* root) {
    MapProps props;
    try {
        props = MapConfig::LoadProps();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Map scenery not shown: ") + e.what());
        // Broken scenery data costs only the scenery: Build goes on with paths and nodes.
        return;
    }
    engine::Log::Info("Tile data length " + std::to_string(props.data.size()));
    // Moves the scenery left by one column for each day. On day 1 the offset is 0, on day 3 it is
    // minus two column widths.
    const float containerX = CampaignMap::COLUMN_WIDTH - static_cast<float>(map_->day) * CampaignMap::COLUMN_WIDTH;
    for (int j = 0; j < props.height; ++j)
        for (int i = 0; i < props.width; ++i) {
            const MapProp prop = props.At(i, j);
            if (prop == MapProp::EMPTY) continue;
            engine::Log::Info(std::string("Spawn map prop ") + PropName(prop) + " at " + std::to_string(i) + ";" +
                              std::to_string(j) + " - " + std::to_string(j * props.width + i));
            // Row 0 is the top and rows go downwards. With PROP_TOP 750, row 0 lands at 750 * 1.2
            // - 330 = 570 and row 1 at 493.2, both above SCENERY_TOP and skipped below; row 2
            // lands at 416.4 and is the first one drawn.
            const Vector2 at = ToCanvas(containerX + static_cast<float>(i) * PROP_TILE + PROP_LEFT,
                                        PROP_TOP - static_cast<float>(j) * PROP_TILE);
            if (at.x < CANVAS_LEFT || at.x > CANVAS_RIGHT || at.y > SCENERY_TOP) continue;
            uikit::MakeImage(root, std::string("Prop") + PropName(prop), PropSprite(prop), at,
                             {PROP_TILE * SCALE, PROP_TILE * SCALE});
        }
}

MapPath* MapManager::BuildPath(Transform* root, Vector2 from, Vector2 to) {
    std::vector<Vector2> dots = MapPath::Dots(from, to);
    // The dots are offsets from the path's own object, so they are only scaled; adding ORIGIN as
    // ToCanvas does would shift them twice. The 40 unit step becomes 48 on the canvas.
    for (Vector2& d : dots) d = {d.x * SCALE, d.y * SCALE};
    return MapPath::Create(root, ToCanvas(from.x, from.y), dots, DOT, "Sprites/map/dot-dim", "Sprites/map/dot-lit");
}

void MapManager::BuildNode(Transform* root, const MapPlacement& p) {
    const Vector2 at = ToCanvas(p.x, p.y);
    // The margin of one whole node keeps plates that are partly over the edge. A node skipped here
    // gets no entry in nodeObjects_ and no button.
    if (at.x < CANVAS_LEFT - NODE || at.x > CANVAS_RIGHT + NODE) return;
    engine::UIImage* plate = uikit::MakeImage(root, "MapNode " + p.node.id, PlateOf(p.kind), at, {NODE, NODE});
    nodeObjects_[p.node.id] = plate->gameObject();
    Transform* node = &plate->transform();
    if (p.kind != MapNodeTemplate::EMPTY) {
        const std::string icon = SpriteOf(p.node.type);
        if (!icon.empty()) uikit::MakeImage(node, "Icon", icon, {0, 3}, {ICON, ICON});
    }
    if (p.kind != MapNodeTemplate::NORMAL) return;
    // Only today's nodes answer taps.
    plate->raycastTarget = true;
    auto* button = plate->gameObject()->AddComponent<engine::UIButton>();
    button->size = {NODE, NODE};
    // The handler outlives this call, so it captures its own copy of the id and not the placement
    // reference.
    const std::string id = p.node.id;
    button->onClick = [this, id] { SelectMapNode(id); };
    // Only battles promise a reward; a shop or an event keeps the unused default.
    if (const MapChoice* c = map_->FindChoice(id); c && MapConfig::IsBattleType(c->node.type)) {
        const std::string reward = SpriteOf(c->reward);
        if (!reward.empty()) uikit::MakeImage(node, "Reward", reward, {46, -46}, {REWARD_ICON, REWARD_ICON});
    }
}

void MapManager::BuildCounters(Transform* root) { RunCounters::Build(root); }

void MapManager::BuildOverlay(Transform* root) {
    // The panel and the button are both children of root, not of each other, so SelectMapNode has
    // to place and show each and HideOverlay has to hide each. The two panel texts start empty and
    // are filled on selection.
    engine::UIImage* panel = uikit::MakeImage(root, "NodePanel", "UI/kit/panel", {0, 0}, PANEL_SIZE, uikit::KIT_SLICE);
    panel_ = panel->gameObject();
    title_ = uikit::MakeText(&panel->transform(), "Title", "", {0, 34}, {PANEL_SIZE.x - 40, 56}, 40);
    title_->color = uikit::PAPER_LIGHT;
    description_ = uikit::MakeText(&panel->transform(), "Description", "", {0, -34}, {PANEL_SIZE.x - 40, 50}, 32);
    description_->color = uikit::PAPER;
    fightButton_ = uikit::MakeButton(root, "FightButton", "UI/kit/button", {0, 0}, BUTTON_SIZE, uikit::KIT_SLICE);
    fightLabel_ = uikit::MakeText(&fightButton_->transform(), "Label", MapTexts::Get("fight"), {0, 4},
                                  {BUTTON_SIZE.x - 30, 60}, 44);
    fightButton_->onClick = [this] { OnFight(); };
}

void MapManager::HideOverlay() {
    if (panel_) panel_->SetActive(false);
    if (fightButton_) fightButton_->gameObject()->SetActive(false);
}

MapPath* MapManager::PathTo(const std::string& id) const {
    auto it = choicePaths_.find(id);
    // Uses find and not operator[], so asking about an unknown id gives null and adds no empty
    // entry to the map.
    return it == choicePaths_.end() ? nullptr : it->second.Get();
}

void MapManager::SelectMapNode(const std::string& id) {
    // Once a node is being entered the selection is frozen, so it cannot differ from the node that
    // was entered.
    if (entering_ || !map_) return;
    const MapChoice* choice = map_->FindChoice(id);
    if (!choice) return;  // not one of today's nodes
    if (GameObject* source = gameObject()) {
        if (auto* audio = source->GetComponent<engine::AudioSource>())
            SoundManager::PlaySingle(audio, SoundManager::ID::BIP, false);
    }
    auto lightPath = [this](const std::string& nodeId, bool lit) {
        auto path = choicePaths_.find(nodeId);
        if (path != choicePaths_.end() && path->second) path->second->SetPathActive(lit);
    };
    // Tapping the selected node again skips the dimming, and lighting a path that is already
    // active does nothing, so its bounce runs on without a restart. On the first selection
    // selected_ is empty and no path is found to dim.
    if (selected_ != id) lightPath(selected_, false);
    selected_ = id;
    lightPath(id, true);
    // Goes over all plates, so the one outlined before returns to white without being tracked.
    for (auto& [nodeId, obj] : nodeObjects_)
        if (auto* img = obj ? obj->GetComponent<engine::UIImage>() : nullptr)
            img->color = nodeId == id ? OUTLINE : engine::Color::White();

    // The placement is computed again from the choice and the day, so no search through map.nodes
    // is needed.
    const MapPlacement placed = CampaignMap::Place(choice->node, map_->day);
    const Vector2 at = ToCanvas(placed.x, placed.y);
    // Left edge shared by panel and button: half a node plus a gap of 22, which is 86 right of the
    // node's centre. Vertically the panel reaches down to 60 - 85 = -25 and the button up to -106
    // + 61 = -45 from that centre, which leaves 20 between them.
    const float left = at.x + NODE / 2 + 22;
    if (panel_) {
        panel_->transform().localPosition = {left + PANEL_SIZE.x / 2, at.y + 60, 0};
        panel_->SetActive(true);
    }
    const std::string& type = choice->node.type;
    if (title_) title_->text = MapTexts::Get("title." + type);
    // A battle is described by its reward, with a key such as "reward.NEW_UNIT"; other nodes by
    // their type, as in "description.SHOP".
    if (description_)
        description_->text = MapConfig::IsBattleType(type) ? MapTexts::Get("reward." + choice->reward)
                                                           : MapTexts::Get("description." + type);
    if (fightLabel_) fightLabel_->text = MapTexts::Get(MapConfig::IsBattleType(type) ? "fight" : "go");
    if (fightButton_) {
        fightButton_->transform().localPosition = {left + BUTTON_SIZE.x / 2, at.y - 106, 0};
        fightButton_->gameObject()->SetActive(true);
    }
}

void MapManager::OnFight() {
    if (entering_ || !map_) return;
    const MapChoice* choice = map_->FindChoice(selected_);
    if (!choice) return;
    const std::string scene = MapConfig::SceneOf(choice->node.type);
    // A type without a scene leaves before entering_ is set, so the player can still choose
    // another node.
    if (scene.empty()) return;
    // Set before the choice is entered, so a second tap on the button cannot enter it twice.
    // Nothing in this class sets it back.
    entering_ = true;
    if (fightButton_) fightButton_->interactable = false;
    CampaignMap::Enter(*choice);
    engine::Log::Info("Map node " + choice->node.id + " entered: " + scene);
    RunFlow::ChangeScene(scene);
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "behaviours/UnitTemplates.h"
#include "campaign/PlayerRunData.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/SceneMaster.h"
#include "campaign/UnitSlot.h"
#include "effects/RelicId.h"
#include "events/GameSpeedManager.h"
#include "hud/HudTestUtil.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/render/ImageFile.h"
#include "presentation/TransitionManager.h"
#include "presentation/hud/BattleHud.h"
#include "presentation/hud/DescriptionText.h"
#include "presentation/hud/GameOverOverlay.h"
#include "presentation/hud/PhaseIndicator.h"
#include "presentation/hud/RelicIcon.h"
#include "presentation/hud/RelicList.h"
#include "support/ScreenshotFixture.h"

namespace {

namespace fs = std::filesystem;
using U = UnitDescription::units;

using support::At;
using support::Near;
using support::Rgb;
using support::Str;

// The battle screen headless: a board with units, the HUD laid out over it, shots of the planning phase, the
// battle phase and a defeat. Set TRENCHLINE_KEEP_SHOTS=DIR to keep the pictures.
class HudScreenshotTest : public support::ScreenshotFixture {
protected:
    void SetUp() override {
        ScreenshotFixture::SetUp();
        if (HasFatalFailure()) return;
    }
    void BuildBoard() {
        const char* grass[] = {"Prefabs/Tiles/Grass", "Prefabs/Tiles/Grass2", "Prefabs/Tiles/Grass3",
                               "Prefabs/Tiles/Grass4", "Prefabs/Tiles/Grass5"};
        const char* back[] = {"Prefabs/Tiles/BackGrass", "Prefabs/Tiles/BackGrass2", "Prefabs/Tiles/BackGrass3"};
        for (int x = -6; x <= 20; ++x)
            for (int y = -4; y <= 11; ++y) {
                const bool board = GridManager::InGrid({x, y});
                const int pick = (x * 7 + y * 13 + 100) % (board ? 5 : 3);
                engine::Prefabs::Instantiate(board ? grass[pick] : back[pick], {static_cast<float>(x), static_cast<float>(y), 0});
            }
        RegisterUnitTemplates();
        Grid().LoadUnitRefs();
        struct Placed {
            U type;
            int team;
            Vector2Int cell;
        } placed[] = {{U::SOLDIER, 1, {2, 5}},     {U::SHOTGUN, 1, {3, 3}},    {U::MACHINEGUN, 1, {1, 2}},
                      {U::COMMANDO, 1, {2, 1}},    {U::RIOTSHIELD, 1, {3, 6}}, {U::SOLDIER, -1, {11, 5}},
                      {U::SHOTGUN, -1, {10, 3}},   {U::MINIGUN, -1, {13, 2}},  {U::SOLDIER, -1, {12, 6}}};
        for (const Placed& p : placed)
            if (Unit* u = Grid().AddUnit(p.type, p.team, p.cell)) Game().GetPlayerTeamFromId(p.team)->AddUnit(u);
        auto fit = FitBattleCamera();
        auto& cam = engine::Camera::main();
        cam.orthographicSize = fit.orthographicSize;
        cam.position = {fit.centerX, fit.centerY, -10};
    }

};

TEST_F(HudScreenshotTest, PlanningBattleAndDefeat) {
    PlayerRunData::SetDay(3);
    PlayerRunData::SetMoney(1250);
    PlayerRunData::SetHealth(5);
    BuildBoard();
    for (Relic::ID id : {Relic::ID::SOCIAL_BOUNDS, Relic::ID::VENGENCE, Relic::ID::FLAK_JACKET, Relic::ID::BRAVOURE})
        Game().alliedTeam->AddRelic(id);
    BuildSceneFlow();
    BattleHud hud = BuildBattleHud(engine::Canvas::Main());
    RelicList::instance->Initialize();
    PlayerUnitSlots* slots = PlayerUnitSlots::instance;
    ASSERT_NE(slots, nullptr);
    for (U t : {U::SOLDIER, U::SHOTGUN, U::SNIPER, U::MEDIC, U::TANK}) slots->AddUnit(t);
    PlayerRunData::SetSquadSize(3);
    Run(1.7f);  // the scene's cover has opened and reset

    // A slot selected: its outline, its description, the place-units banner, the relics it concerns.
    slots->unitSlots[1]->SetOutline();
    DescriptionText::instance->ShowUnitDescription(U::SHOTGUN);
    PhaseIndicator::instance->Show("PLACE UNIT");
    RelicList::instance->SelectRelicsOfUnitType(U::SHOTGUN);
    Run(0.4f);
    engine::Image planning = Shot("hud-planning");
    ASSERT_EQ(planning.width, 1920);
    // Top bar strip, the description box (paper), the hidden speed controls (only the bar there).
    EXPECT_FALSE(Near(At(planning, 960, 20), {46, 51, 43}, 2)) << "top bar drawn " << Str(At(planning, 960, 20));
    EXPECT_TRUE(Near(At(planning, 960, 860), {0xe9, 0xe2, 0xcf}, 30)) << "description box " << Str(At(planning, 960, 860));
    // Where the speed buttons show in the battle: a point on the play and on the pause button's face.
    auto faceOf = [](const engine::UIButton* b) {
        engine::Rect r = b->CanvasRect();
        engine::Vector2 p = engine::Canvas::CanvasToScreen({r.x + r.w / 2 - 40, r.y + r.h / 2});
        return std::pair{static_cast<int>(p.x), static_cast<int>(p.y)};
    };
    ASSERT_NE(GameSpeedManager::instance, nullptr);

    // A relic tapped: its text with the unit types below, its units outlined, its formation cells marked.
    slots->unitSlots[1]->ResetOutline();
    PhaseIndicator::instance->Hide();
    RelicList::instance->GetIcon(0)->OnClick();
    ASSERT_TRUE(RelicList::instance->HasSelection());
    Run(0.3f);
    Shot("hud-relic");

    // The battle: start pressed (the controller slides the speed controls in), a unit hurt, the
    // battle-start banner on its way.
    DescriptionText::instance->ClearDescription();
    hud.nextDayButton->GetComponent<engine::UIButton>()->Click();
    ASSERT_FALSE(Game().IsPlanningPhase());
    for (auto& u : Grid().GetGridUnits())
        if (u && u->GetTeam() == Unit::TEAM_ENEMY) {
            u->health = u->GetMaxHealth() / 2;
            break;
        }
    Run(0.45f);
    engine::Image battle = Shot("hud-battle");
    // Read where they stand once shown, then compare both pictures there.
    const auto play = faceOf(GameSpeedManager::instance->playButton.Get());
    const auto pause = faceOf(GameSpeedManager::instance->pauseButton.Get());
    Rgb hiddenSpeed = At(planning, play.first, play.second);
    Rgb shownSpeed = At(battle, play.first, play.second);
    EXPECT_FALSE(Near(hiddenSpeed, shownSpeed, 20)) << "speed controls appear: " << Str(hiddenSpeed) << " vs " << Str(shownSpeed);
    Rgb pauseFace = At(battle, pause.first, pause.second);
    EXPECT_GT(pauseFace.g, pauseFace.r) << "the green pause button " << Str(pauseFace);

    // Defeat: the overlay shaded in over everything.
    hud.battleLostOverlay->SetActive(true);
    Run(1.2f);
    engine::Image lost = Shot("hud-defeat");
    Rgb before = At(battle, 300, 600), after = At(lost, 300, 600);
    EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b) << "the battlefield is shaded";

    // Restart: the wipe sweeps in over everything before the next scene loads.
    int loads = 0;
    engine::SceneManager::Register("HudShotNext", [&] { ++loads; });
    hud.battleLostOverlay->GetComponent<GameOverOverlay>()->onRestart = [] { SceneMaster::ChangeScene("HudShotNext"); };
    hud.battleLostOverlay->GetComponent<GameOverOverlay>()->TriggerRestart();
    Run(0.42f);
    Shot("hud-wipe");
    Run(0.2f);
    ASSERT_EQ(loads, 0);
    engine::Image covered = Shot("hud-covered");
    for (auto [x, y] : {std::pair{20, 20}, {960, 540}, {1900, 1060}})
        EXPECT_TRUE(Near(At(covered, x, y), {47, 52, 48}, 16)) << x << "," << y << " " << Str(At(covered, x, y));
    Run(0.3f);
    EXPECT_EQ(loads, 1);
}

}  // namespace

// The dialogue box and a speech bubble drawn over a battle, headless. Set TRENCHLINE_KEEP_SHOTS=DIR to keep
// the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "behaviours/UnitTemplates.h"
#include "campaign/PlayerRunData.h"
#include "events/UnitDialogueEvent.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/UI.h"
#include "platform/render/ImageFile.h"
#include "presentation/dialogue/DialogueBox.h"
#include "presentation/dialogue/DialogueManager.h"
#include "presentation/dialogue/SpeechBubbleLayer.h"
#include "presentation/hud/BattleHud.h"
#include "support/ScreenshotFixture.h"

namespace {

namespace fs = std::filesystem;
using U = UnitDescription::units;

// Sets up a small battle with ground, two units, a fitted camera, the HUD, the bubble layer and
// the dialogue box, so that the pictures show the overlays over a real board.
class DialogueScreenshotTest : public support::ScreenshotFixture {
protected:
    void SetUp() override {
        ScreenshotFixture::SetUp();
        // A failed ASSERT in the base set-up only returns from that function. Without this check
        // the scene would be built on a fixture that is not ready.
        if (HasFatalFailure()) return;
        PlayerRunData::SetDay(3);
        for (int x = 0; x < GridManager::GRID_WIDTH; ++x)
            for (int y = 0; y < GridManager::GRID_HEIGHT; ++y)
                engine::Prefabs::Instantiate("Prefabs/Tiles/Grass", {static_cast<float>(x), static_cast<float>(y), 0});
        // Templates are registered before the grid loads its unit references, and both come before
        // the first AddUnit().
        RegisterUnitTemplates();
        Grid().LoadUnitRefs();
        speaker = Grid().AddUnit(U::SOLDIER, Unit::TEAM_ALLY, {3, 3});
        Grid().AddUnit(U::SOLDIER, Unit::TEAM_ENEMY, {10, 4});
        // The fit supplies the size and the centre; z = -10 keeps the camera off the plane z = 0
        // where the tiles lie. World points convert to screen points through this camera, so it is
        // set before the test measures anything.
        auto fit = FitBattleCamera();
        auto& cam = engine::Camera::main();
        cam.orthographicSize = fit.orthographicSize;
        cam.position = {fit.centerX, fit.centerY, -10};
        BuildBattleHud(engine::Canvas::Main());
        // Has to exist before a speech event starts, because an event that finds no layer puts up
        // a plain template instead.
        engine::CreateObject("SpeechBubbles")->AddComponent<SpeechBubbleLayer>();
        dialogue = BuildDialogueBox(&engine::Canvas::Main()->transform());
        Run(0.1f);
    }
    // The picture's pixel at a canvas point (origin centre, y up).
    static engine::Vector2 Pixel(const engine::Image& img, engine::Vector2 canvas) {
        // The picture may have another size than the canvas, so each axis is scaled by itself: in
        // a picture half as wide as the canvas, screen x 960 becomes pixel 480.
        engine::Vector2 s = engine::Canvas::CanvasToScreen(canvas);
        return {s.x * static_cast<float>(img.width) / engine::Canvas::kWidth, s.y * static_cast<float>(img.height) / engine::Canvas::kHeight};
    }
    static int Brightness(const engine::Image& img, engine::Vector2 canvas) {
        engine::Vector2 p = Pixel(img, canvas);
        // The mean of the three channels, so 240, 230, 220 gives 230.
        auto c = img.At(static_cast<int>(p.x), static_cast<int>(p.y));
        return (c.r + c.g + c.b) / 3;
    }

    Unit* speaker = nullptr;
    DialogueManager* dialogue = nullptr;
};

TEST_F(DialogueScreenshotTest, ASpeechBubbleOverTheSpeakerAndTheCommandersBox) {
    UnitDialogueEvent speech(Grid().CellToWorld({3, 3}), "Fire in the hole!");
    speech.Start();
    ASSERT_TRUE(speech.bubble);
    // Taken before the dialogue opens, because this picture is also the bright reference for the
    // darkening check at the end.
    Run(0.2f);
    engine::Image bubbleShot = Shot("speech-bubble");
    ASSERT_GT(bubbleShot.width, 0);
    auto* img = speech.bubble->GetComponent<engine::UIImage>();
    // Canvas y points up, so r.y is the bottom edge and 0.6 of the height lies a little above the
    // middle.
    const engine::Rect r = img->CanvasRect();
    // Paper inside the bubble, left of the text so no glyph is hit.
    EXPECT_GT(Brightness(bubbleShot, {r.x + 10, r.y + r.h * 0.6f}), 200) << "the bubble's paper";

    dialogue->Show({"Hold the line, general!\nThe REDs are coming."});
    // Long enough for the opening pause and the whole text; the comparison below fails if typing
    // is still under way.
    Run(2.0f);
    engine::Image boxShot = Shot("dialogue-box");
    EXPECT_EQ(dialogue->textbox->text, "Hold the line, general!\nThe REDs are coming.");
    // The board under the box's darkening is darker than it was.
    const engine::Vector2 boardPoint = engine::Canvas::ScreenToCanvas(
        engine::Camera::main().WorldToScreenPoint(Grid().CellToWorld({7, 6})));
    // Cell {7, 6} holds neither unit, so both pictures show plain board there. The margin of 15
    // keeps a slight difference from passing: a value of 90 under the box needs more than 105
    // before it.
    EXPECT_LT(Brightness(boxShot, boardPoint) + 15, Brightness(bubbleShot, boardPoint)) << "the board is darkened";
}

}  // namespace

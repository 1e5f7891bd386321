/*
 * Builds a small scene in code: two rows of ground tiles, six units, two lines of text and a
 * button with a sound. RegisterDemoScene hands BuildDemo to the scene manager under a name;
 * BuildDemo makes the objects and gives the units to a DemoDirector. From then on the director's
 * routine sets off the attacks, while the button's own callback plays the sound.
 */
#include "app/DemoScene.h"

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace {

using namespace engine;

// Fires the attack animation of each unit in turn, forever.
class DemoDirector : public Component {
public:
    std::vector<Ref<GameObject>> units;
    void Start() override { Routines::Start(this, Loop()); }

private:
    // The routine pauses in the middle of its walk over `units`, so the list must not grow or
    // shrink while it runs. Six live units take 6 x 0.6 = 3.6 seconds a round.
    Routine Loop() {
        for (;;) {
            for (auto& u : units) {
                if (auto* obj = u.Get())
                    if (auto* an = obj->GetComponent<Animator>()) an->SetTrigger("Attack");
                co_await WaitSeconds(0.6f);
            }
        }
    }
};

GameObject* MakeText(Transform* canvas, const std::string& text, Vector2 pos, Vector2 size, float fontSize) {
    GameObject* o = CreateObject("Text", canvas);
    o->transform().localPosition = {pos.x, pos.y, 0};
    auto* t = o->AddComponent<UIText>();
    t->text = text;
    t->size = size;
    t->fontSize = fontSize;
    return o;
}

void BuildDemo() {
    auto& cam = Camera::main();
    cam.position = {3.5f, 1.5f, -10};
    cam.orthographicSize = 3.0f;

    for (int x = -2; x <= 9; ++x) {
        // x % 2 is -1 for x = -1, which still counts as true, so the two grass tiles go on
        // alternating left of zero.
        Prefabs::Instantiate(x % 2 ? "Prefabs/Tiles/Grass2" : "Prefabs/Tiles/Grass", {static_cast<float>(x), 0, 0});
        Prefabs::Instantiate("Prefabs/Tiles/BackGrass", {static_cast<float>(x), -1, 0});
    }
    GameObject* director = CreateObject("DemoDirector");
    auto* d = director->AddComponent<DemoDirector>();
    const char* units[] = {"Soldier", "Machinegun", "Sniper", "Tank", "Mech", "Flamethrower"};
    for (int i = 0; i < 6; ++i) {
        // The units stand at x = 0 to 7 in steps of 1.4, so the camera's x of 3.5 is the middle of
        // the row.
        GameObject* u = Prefabs::Instantiate(std::string("Prefabs/Units/") + units[i], {static_cast<float>(i) * 1.4f, 0.0f, 0});
        if (auto* sr = u->GetComponent<SpriteRenderer>()) {
            sr->sortingOrder = 10;
            if (i >= 3) {  // the enemy look: mirrored and marked
                sr->flipX = true;
                sr->extraMaterials.push_back(Material::FromPath("Shaders/Enemy_Mat"));
            }
        }
        d->units.emplace_back(u);
    }

    GameObject* canvas = Canvas::Main();
    Transform* ct = &canvas->transform();
    MakeText(ct, "Trenchline", {0, 430}, {1200, 120}, 96);
    MakeText(ct, "Credits: 3 <sprite name=\"money-icon\">   Health: 7 <sprite name=\"heart-icon\">", {0, 320},
             {1400, 80}, 48);

    GameObject* button = CreateObject("SoundButton", ct);
    button->transform().localPosition = {0, -400, 0};
    auto* img = button->AddComponent<UIImage>();
    img->SetSprite("UI/kit/button-normal");
    img->size = {360, 110};
    auto* btn = button->AddComponent<UIButton>();
    btn->size = img->size;
    // Read back from the image, so SetSprite has to come first.
    btn->normalSprite = img->sprite;
    btn->pressedSprite = Resources::LoadSprite("UI/kit/button-pressed");
    btn->disabledSprite = Resources::LoadSprite("UI/kit/button-disabled");
    auto* source = button->AddComponent<AudioSource>();
    // The callback keeps a Ref and asks it again at each click, so a source that is gone is
    // skipped.
    Ref<AudioSource> src(source);
    btn->onClick = [src] {
        if (auto* s = src.Get()) s->PlayOneShot(Resources::LoadAudio("Audio/sfx/Bip"));
    };
    MakeText(&button->transform(), "Play a sound", {0, 4}, {340, 90}, 40);
}

}  // namespace

void RegisterDemoScene() { SceneManager::Register("Demo", BuildDemo); }

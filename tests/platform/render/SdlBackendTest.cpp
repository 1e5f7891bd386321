// The window backend under SDL's dummy video driver: what the OS would send is pushed as SDL events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/render/ImageFile.h"

namespace {

using engine::Input;
using engine::Key;

// Gives each test its own backend and a cleared Input. Input is static and would otherwise carry
// held buttons and the pointer position from one test into the next.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Init, because SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Input::Reset();
        backend_ = engine::CreateSdlBackend();
        engine::BackendOptions o;
        o.audio = false;
        std::string error;
        // A skip here leaves out the test body, but gtest still runs TearDown, so Shutdown is also
        // called after a failed Init.
        if (!backend_->Init(o, error)) GTEST_SKIP() << "no dummy video driver: " << error;
    }
    void TearDown() override {
        if (backend_) backend_->Shutdown();
        Input::Reset();
    }
    // One input frame: pushed events take effect only here. The Down and Up checks must follow
    // directly, as they hold for a single frame.
    void Frame() {
        Input::BeginFrame();
        backend_->PollEvents();
    }
    // Takes window pixels, not design coordinates. SDL copies the event into its queue, so a local
    // one is enough.
    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, so 0.25 across becomes 480 of 1920.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void KeyEvent(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<engine::Backend> backend_;
};

// Window pixels grow by 1.5 to reach the 1920×1080 design space: (640, 360) becomes (960, 540),
// and the right edge 1280 becomes 1920.
TEST_F(SdlBackendTest, MouseMapsThroughTheLetterboxAndTouchCopiesAreIgnored) {
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);  // the 1280×720 window's centre
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 960, 0.5f);
    EXPECT_NEAR(Input::mousePosition().y, 540, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 1280, 0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_NEAR(Input::mousePosition().x, 1920, 0.5f);
    EXPECT_NEAR(Input::mousePosition().y, 0, 0.5f);

    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch. Had this press or the
    // right button counted, the pointer would have moved to (150, 150).
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 1920, 0.5f);  // unchanged
}

TEST_F(SdlBackendTest, OnlyTheFirstFingerSteersThePointer) {
    Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::mousePosition().x, 480, 0.5f);
    EXPECT_NEAR(Input::mousePosition().y, 540, 0.5f);
    // Finger 6 came down second, so neither its motion nor its lifting may touch the pointer or
    // release the button that finger 5 holds.
    Finger(SDL_FINGERMOTION, 6, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 6, 0.1f, 0.1f);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_NEAR(Input::mousePosition().x, 480, 0.5f);
    Finger(SDL_FINGERMOTION, 5, 0.5f, 0.25f);
    Frame();
    EXPECT_NEAR(Input::mousePosition().x, 960, 0.5f);
    EXPECT_NEAR(Input::mousePosition().y, 270, 0.5f);
    Finger(SDL_FINGERUP, 5, 0.5f, 0.25f);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Id 6 was ignored before, but with finger 5 lifted it may lead: 0.75 × 1920 is 1440.
    Finger(SDL_FINGERDOWN, 6, 0.75f, 0.5f);  // a new first finger
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 1440, 0.5f);
}

TEST_F(SdlBackendTest, KeysQuitAndScreenshot) {
    KeyEvent(SDL_KEYDOWN, SDLK_a);
    KeyEvent(SDL_KEYDOWN, SDLK_F11);
    // The keypad digit shares Num3 with the number row.
    KeyEvent(SDL_KEYDOWN, SDLK_KP_3);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
    EXPECT_TRUE(Input::GetKeyDown(Key::F11));
    EXPECT_TRUE(Input::GetKeyDown(Key::Num3));
    KeyEvent(SDL_KEYDOWN, SDLK_a, true);  // auto-repeat is not a new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::A));
    EXPECT_TRUE(Input::GetKey(Key::A));
    KeyEvent(SDL_KEYUP, SDLK_a);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    EXPECT_FALSE(backend_->QuitRequested());

    backend_->Render();
    std::string error;
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    auto png = std::filesystem::temp_directory_path() / ("tl-sdl-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend_->SaveScreenshot(png.string(), error)) << error;
    auto img = engine::LoadImageFile(png.string(), &error);
    // Removed before the check, so that a picture that fails to load isn't left behind.
    std::filesystem::remove(png);
    ASSERT_TRUE(img.has_value()) << error;
    // The screenshot has the window's size, not that of the 1920×1080 design space.
    EXPECT_EQ(img->width, 1280);
    EXPECT_EQ(img->height, 720);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(backend_->QuitRequested());
}

}  // namespace

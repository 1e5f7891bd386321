#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/MixerAudioDevice.h"

namespace engine {
namespace {

constexpr SDL_FingerID kNoFinger = -1;

// Which device an OpenGL renderer draws with (" on llvmpipe ..." is software GL, whatever SDL calls it).
std::string GlDevice(const std::string& rendererName) {
    if (rendererName.rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? std::string(" on ") + reinterpret_cast<const char*>(name) : "";
}

// A real window with a renderer, the mixer for sound, and mouse, first-finger touch and keys for input.
class SdlBackend : public Backend {
public:
    ~SdlBackend() override { Shutdown(); }

    bool Init(const BackendOptions& options, std::string& error) override {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start the video system: ") + SDL_GetError();
            return false;
        }
        sdlStarted_ = true;
        Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#ifdef __EMSCRIPTEN__
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;  // the canvas at the phone's device pixels, not blown up
#endif
        int w = options.windowWidth > 0 ? options.windowWidth : 1280;
        int h = options.windowHeight > 0 ? options.windowHeight : 720;
        void* adoptedWindow = nullptr;
        void* adoptedRenderer = nullptr;
        if (TakeAdoptedWindow(adoptedWindow, adoptedRenderer)) {
            // The launcher already shows the window; keep it and its renderer.
            window_ = static_cast<SDL_Window*>(adoptedWindow);
            sdl_ = static_cast<SDL_Renderer*>(adoptedRenderer);
        } else {
            window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        }
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            Shutdown();
            return false;
        }
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl_) {
            Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "): drawing in software");
            sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdl_) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            Shutdown();
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdl_, &info) == 0) {
            vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            const bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
            Log::Info(std::string("Renderer: ") + info.name + GlDevice(info.name) + (accelerated ? " (accelerated" : " (software") +
                      (vsync_ ? ", vsync)" : ", frames capped at the display's rate)"));
        }
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
            period_ = 1.0f / static_cast<float>(mode.refresh_rate);
        renderer_ = std::make_unique<Renderer>(sdl_);

        if (options.audio) {
            // Opened off the main thread once the first frame is shown; silent until then.
            Audio::SetDevice(MixerAudioDevice::OpenAfterFirstFrame());
            audioInstalled_ = true;
        }
        return true;
    }

    void PollEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit_ = true; break;
                case SDL_WINDOWEVENT:
                    // Uncovered, resized or restored: what the window shows may be gone.
                    if (renderer_) renderer_->Invalidate();
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    if (renderer_) renderer_->TargetsLost();
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedPointerMove(FromWindow(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    // Touch already arrives as finger events; the copies SDL makes of them are skipped.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    Vector2 p = FromWindow(e.button.x, e.button.y);
                    if (e.type == SDL_MOUSEBUTTONDOWN) Input::FeedPointerDown(p, false);
                    else Input::FeedPointerUp(p, false);
                    break;
                }
                case SDL_FINGERDOWN:
                    if (finger_ == kNoFinger) {
                        finger_ = e.tfinger.fingerId;
                        Input::FeedPointerDown(FromNormalised(e.tfinger.x, e.tfinger.y), true);
                    }
                    break;
                case SDL_FINGERMOTION:
                    if (e.tfinger.fingerId == finger_) Input::FeedPointerMove(FromNormalised(e.tfinger.x, e.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    if (e.tfinger.fingerId == finger_) {
                        finger_ = kNoFinger;
                        Input::FeedPointerUp(FromNormalised(e.tfinger.x, e.tfinger.y), true);
                    }
                    break;
                case SDL_KEYDOWN:
                    if (!e.key.repeat)
                        if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::Unknown) Input::FeedKeyDown(k);
                    break;
                case SDL_KEYUP:
                    if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::Unknown) Input::FeedKeyUp(k);
                    break;
                default: break;
            }
        }
    }

    bool QuitRequested() const override { return quit_; }

    // A frame that looks like the one on screen is neither drawn nor presented: a still screen costs next to
    // nothing.
    void Render() override {
        if (!renderer_) return;
        if (!renderer_->DrawFrame(true)) return;
        SDL_RenderPresent(sdl_);
        CheckVsync();
    }

    // What the window shows, at the window's size.
    bool SaveScreenshot(const std::string& pngPath, std::string& error) override {
        if (!renderer_) {
            error = "screenshot: no window";
            return false;
        }
        renderer_->DrawFrame();
        bool saved = renderer_->SaveScreenshot(pngPath, error);
        renderer_->Invalidate();  // that frame was drawn but not presented: the next one must be
        return saved;
    }

    void ToggleFullscreen() override {
        if (!window_) return;
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Info(std::string("Fullscreen switch failed: ") + SDL_GetError());
    }

    void SetKeepAwake(bool awake) override {
        if (awake) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

    float DisplayPeriod() const override { return period_; }
    bool PresentWaitsForDisplay() const override { return vsync_; }

    // Some drivers say they wait for the display and do not (a virtual X server, software GL): when presents
    // come back far faster than the display's rate, frames are held to it by the engine instead.
    void CheckVsync() {
        if (!vsync_) return;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (presents_++ == 0) {
            firstPresent_ = now;
            return;
        }
        if (presents_ < kVsyncProbe) return;
        const double seconds = static_cast<double>(now - firstPresent_) / static_cast<double>(SDL_GetPerformanceFrequency());
        const double perFrame = seconds / static_cast<double>(presents_ - 1);
        if (perFrame < 0.75 * period_) {
            vsync_ = false;
            Log::Info("The display does not pace presents: frames capped at its rate");
        }
        presents_ = 0;
    }

    void Shutdown() override {
        if (audioInstalled_) {
            Audio::SetDevice(nullptr);  // the mixer device closes while SDL still runs
            audioInstalled_ = false;
        }
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (sdlStarted_) SDL_Quit();
        sdlStarted_ = false;
    }

private:
    // Window coordinates to output pixels (they differ on high-DPI displays), then to reference pixels.
    Vector2 FromWindow(float x, float y) const {
        if (!renderer_) return {x, y};
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        renderer_->OutputSize(ow, oh);
        float kx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
        float ky = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
        return renderer_->CurrentLetterbox().WindowToReference(x * kx, y * ky);
    }
    Vector2 FromNormalised(float nx, float ny) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        return FromWindow(nx * static_cast<float>(ww), ny * static_cast<float>(wh));
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool sdlStarted_ = false;
    bool audioInstalled_ = false;
    bool quit_ = false;
    bool vsync_ = false;
    float period_ = 1.0f / 60.0f;  // when the display does not say
    static constexpr int kVsyncProbe = 30;
    int presents_ = 0;  // back-to-back presents counted since firstPresent_
    Uint64 firstPresent_ = 0;
    SDL_FingerID finger_ = kNoFinger;
};

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace engine

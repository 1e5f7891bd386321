#include <memory>

#include "platform/Backend.h"
#include "platform/render/OffscreenRenderer.h"

namespace engine {
namespace {

// No window, no sound, no events (the script runner feeds Input). Frames cost nothing to draw: the
// off-screen renderer is made on the first screenshot and draws only then.
class HeadlessBackend : public Backend {
public:
    ~HeadlessBackend() override { Shutdown(); }

    bool Init(const BackendOptions& options, std::string&) override {
        width_ = options.shotWidth > 0 ? options.shotWidth : kWidth;
        height_ = options.shotHeight > 0 ? options.shotHeight : kHeight;
        return true;
    }
    void PollEvents() override {}
    bool QuitRequested() const override { return false; }
    void Render() override {}

    bool SaveScreenshot(const std::string& pngPath, std::string& error) override {
        if (!offscreen_.IsReady() && !offscreen_.Init(width_, height_, error)) return false;
        return offscreen_.SaveScreenshot(pngPath, error);
    }

    void Shutdown() override { offscreen_.Shutdown(); }

private:
    static constexpr int kWidth = 1920, kHeight = 1080;
    int width_ = kWidth, height_ = kHeight;
    OffscreenRenderer offscreen_;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace engine

#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/render/TextureCache.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine::render {

enum class TextAlign { Left, Center, Right };

struct TextRequest {
    std::string text;       // rich text
    int pixelSize = 36;     // output pixels
    int wrapWidth = 0;      // output pixels; 0: no wrapping
    TextAlign align = TextAlign::Center;
    Color color = Color::White();  // rgb is baked into the block; alpha is applied when drawing
    bool bold = true;
    Color outline{0, 0, 0, 0};
};

// A laid-out, rendered text: one texture for the glyphs plus where its inline icons go.
struct TextBlock {
    Texture texture;  // may be empty when the text is only icons
    int width = 0, height = 0;
    struct Icon {
        std::string spritePath;
        Rect rect;  // output pixels, relative to the block's top-left
    };
    std::vector<Icon> icons;
    long long lastUse = 0;
};

// Renders interface text with SDL2_ttf and keeps the result by content, so a label costs one texture copy a frame.
// Blocks not drawn for a while are dropped (counters and timers change text every frame).
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const TextBlock* Get(const TextRequest& request);
    void EndFrame();
    size_t BlockCount() const { return blocks_.size(); }
    size_t RenderCount() const { return renderCount_; }
    bool HasFont() const;

private:
    TTF_Font* Font(int pixelSize, bool boldFile, bool extraBold);
    std::unique_ptr<TextBlock> Build(const TextRequest& request);

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    std::string boldPath_, regularPath_;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::unique_ptr<TextBlock>> blocks_;
    long long frame_ = 0;
    size_t renderCount_ = 0;
};

}  // namespace engine::render

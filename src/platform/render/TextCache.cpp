/*
 * Turns styled text requests into ready textures and keeps them between frames. Get looks a
 * request up by a string key and calls Build on a miss. Build splits the parsed runs into measured
 * pieces, breaks them into lines, draws the glyphs on one transparent surface and uploads it,
 * while icons are only listed with their places. Opened fonts are kept as well, by size and style.
 * Get stamps blocks with the frame number that EndFrame advances, and EndFrame drops those left
 * unused.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/render/RichText.h"

namespace engine::render {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kMaxBlockSide = 8192;
constexpr long long kKeepFrames = 180;

// Clamps first, so values outside 0 to 1 cannot wrap around in a byte; 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A word, a run of spaces or an icon: the pieces a line is made of.
struct Piece {
    enum class Kind { Word, Space, Icon, Break } kind = Kind::Word;
    std::string text;
    Color color;
    bool bold = false;
    float width = 0;
    SpritePtr icon;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
};

// Steps over one whole UTF-8 character, judged by its first byte: 0xC3 starts a two-byte one. A
// byte that cannot start a character counts as one, so the scan always moves on, and the end of
// the string caps a character that was cut short.
size_t Utf8Next(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    return std::min(s.size(), i + n);
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() == 0) {
        ttfReady_ = true;
    } else {
        Log::Once("ttf-init", std::string("Text is not drawn: SDL_ttf failed to start (") + TTF_GetError() + ")");
    }
    std::error_code ec;
    std::string bold = std::string(kFontDir) + "DejaVuSans-Bold.ttf";
    std::string regular = std::string(kFontDir) + "DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(bold, ec)) boldPath_ = bold;
    if (std::filesystem::is_regular_file(regular, ec)) regularPath_ = regular;
    // Either face stands in for the other when only one is installed. After this both paths are
    // set or both are empty, which is why HasFont looks at one of them.
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) regularPath_ = boldPath_;
    if (boldPath_.empty())
        Log::Once("font-missing", std::string("Text is not drawn: no font at ") + kFontDir +
                                      "DejaVuSans-Bold.ttf (install fonts-dejavu-core)");
}

TextCache::~TextCache() {
    for (auto& [k, b] : blocks_)
        if (b->texture.handle) SDL_DestroyTexture(b->texture.handle);
    // Fonts have to be closed before SDL_ttf shuts down. Entries can be null, because Font also
    // stores failed openings.
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    // Balances only a TTF_Init that succeeded.
    if (ttfReady_) TTF_Quit();
}

bool TextCache::HasFont() const { return ttfReady_ && !boldPath_.empty(); }

// `boldFile` picks the font file, while `extraBold` adds SDL_ttf's synthetic bold on top. That way
// a <b> tag still stands out in text that already uses the bold file.
TTF_Font* TextCache::Font(int pixelSize, bool boldFile, bool extraBold) {
    if (!HasFont()) return nullptr;
    auto key = std::make_tuple(pixelSize, boldFile, extraBold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = boldFile ? boldPath_ : regularPath_;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        Log::Once("font-open:" + path, "Font " + path + " cannot be opened: " + TTF_GetError());
    } else if (extraBold) {
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    // A failed opening is stored as null too, so the file is not tried again for every text.
    fonts_[key] = f;
    return f;
}

// The returned block belongs to the cache. It stays at the same address while other blocks are
// added, but EndFrame may destroy it once it has gone unused, so ask again each frame instead of
// keeping the pointer.
const TextBlock* TextCache::Get(const TextRequest& q) {
    std::string key = q.text;
    // A control character separates the free text from the numbers after it. Colours enter the key
    // as bytes, so shades that round to the same bytes share a block.
    key += '\x1f';
    key += std::to_string(q.pixelSize) + ',' + std::to_string(q.wrapWidth) + ',' + std::to_string(static_cast<int>(q.align)) +
           ',' + std::to_string(Byte(q.color.r)) + ',' + std::to_string(Byte(q.color.g)) + ',' +
           std::to_string(Byte(q.color.b)) + ',' + (q.bold ? 'b' : 'r') + ',' + std::to_string(Byte(q.outline.r)) + ',' +
           std::to_string(Byte(q.outline.g)) + ',' + std::to_string(Byte(q.outline.b)) + ',' +
           std::to_string(Byte(q.outline.a));
    auto it = blocks_.find(key);
    if (it == blocks_.end()) {
        auto block = Build(q);
        // A failed build is not stored. A block without a texture, such as one for an empty text,
        // is.
        if (!block) return nullptr;
        it = blocks_.emplace(std::move(key), std::move(block)).first;
    }
    it->second->lastUse = frame_;
    return it->second.get();
}

void TextCache::EndFrame() {
    ++frame_;
    // A small cache is left alone, however old its blocks are.
    if (blocks_.size() < 64) return;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (frame_ - it->second->lastUse > kKeepFrames) {
            if (it->second->texture.handle) SDL_DestroyTexture(it->second->texture.handle);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

std::unique_ptr<TextBlock> TextCache::Build(const TextRequest& q) {
    int px = std::clamp(q.pixelSize, 1, 1024);
    TTF_Font* base = Font(px, q.bold, false);
    if (!base) return nullptr;
    ++renderCount_;
    // Line spacing comes from the font without extra bold, so lines with and without <b> text are
    // equally far apart.
    const int lineSkip = TTF_FontLineSkip(base);
    const int fontHeight = TTF_FontHeight(base);
    const float iconH = static_cast<float>(fontHeight);

    auto fontFor = [&](const Piece& p) { return Font(px, q.bold, p.bold); };
    auto measure = [&](const Piece& p) {
        int w = 0, h = 0;
        if (TTF_Font* f = fontFor(p); f && !p.text.empty()) TTF_SizeUTF8(f, p.text.c_str(), &w, &h);
        return static_cast<float>(w);
    };

    // Pieces: words, spaces, icons and breaks, each measured.
    std::vector<Piece> pieces;
    for (const RichRun& run : ParseRichText(q.text, q.color)) {
        if (run.kind == RichRun::Kind::Break) {
            pieces.push_back({Piece::Kind::Break});
            continue;
        }
        if (run.kind == RichRun::Kind::Icon) {
            Piece p{Piece::Kind::Icon};
            p.icon = Resources::LoadSprite(UIText::InlineSpritePath(run.text));
            // From here on `text` holds the sprite's path, which is what ends up in the block's
            // icon list.
            p.text = p.icon->path;
            // Icons are as tall as the font and keep their proportions: a 64×32 sprite at font
            // height 20 is 40 wide. A sprite without height counts as square, and the clamp keeps
            // extreme shapes from taking over the line.
            float aspect = p.icon->size.y > 0 ? p.icon->size.x / p.icon->size.y : 1.0f;
            p.width = iconH * std::clamp(aspect, 0.1f, 10.0f);
            pieces.push_back(std::move(p));
            continue;
        }
        // Cuts the run wherever blanks and non-blanks meet: "go  now" gives a word, one piece of
        // two spaces and a word.
        for (size_t i = 0; i < run.text.size();) {
            bool space = run.text[i] == ' ' || run.text[i] == '\t';
            size_t j = i;
            while (j < run.text.size() && ((run.text[j] == ' ' || run.text[j] == '\t') == space)) j = Utf8Next(run.text, j);
            Piece p{space ? Piece::Kind::Space : Piece::Kind::Word};
            p.text = run.text.substr(i, j - i);
            // Done after the split, so a tab separates words like a space and is then measured and
            // drawn as one.
            std::replace(p.text.begin(), p.text.end(), '\t', ' ');
            p.color = run.color;
            p.bold = run.bold;
            p.width = measure(p);
            pieces.push_back(std::move(p));
            i = j;
        }
    }

    // Greedy line breaking at spaces; a word glued to an icon or another styled word moves with it.
    std::vector<Line> lines(1);
    // Without a wrap width the limit is too large to reach, so only explicit breaks start new
    // lines.
    const float maxW = q.wrapWidth > 0 ? static_cast<float>(q.wrapWidth) : 1e9f;
    for (size_t i = 0; i < pieces.size();) {
        Piece& p = pieces[i];
        if (p.kind == Piece::Kind::Break) {
            lines.emplace_back();
            ++i;
            continue;
        }
        if (p.kind == Piece::Kind::Space) {
            // Spaces at the start of a line are dropped, both after a wrap and after an explicit
            // break.
            if (!lines.back().pieces.empty()) {
                lines.back().pieces.push_back(p);
                lines.back().width += p.width;
            }
            ++i;
            continue;
        }
        // Collects everything up to the next space or break, so "<b>a</b>b" is measured and moved
        // as one word.
        size_t j = i;
        float wordW = 0;
        while (j < pieces.size() && (pieces[j].kind == Piece::Kind::Word || pieces[j].kind == Piece::Kind::Icon))
            wordW += pieces[j++].width;
        Line& line = lines.back();
        // With a limit of 100, a line at 65 including its 5 wide trailing space cannot take a 40
        // wide word: the space is removed, the line ends at 60 and the word starts the next one.
        // On an empty line a word is placed even when it is wider than the limit, since words are
        // not split.
        if (!line.pieces.empty() && line.width + wordW > maxW) {
            while (!line.pieces.empty() && line.pieces.back().kind == Piece::Kind::Space) {
                line.width -= line.pieces.back().width;
                line.pieces.pop_back();
            }
            lines.emplace_back();
        }
        for (size_t k = i; k < j; ++k) {
            lines.back().pieces.push_back(pieces[k]);
            lines.back().width += pieces[k].width;
        }
        i = j;
    }
    for (Line& line : lines) {
        // Catches trailing spaces before explicit breaks and at the end of the text, which would
        // otherwise push centred and right-aligned lines off their place.
        while (!line.pieces.empty() && line.pieces.back().kind == Piece::Kind::Space) {
            line.width -= line.pieces.back().width;
            line.pieces.pop_back();
        }
        // Same-style neighbours render as one string so kerning across words stays right.
        std::vector<Piece> merged;
        for (Piece& p : line.pieces) {
            if (p.kind != Piece::Kind::Icon && !merged.empty() && merged.back().kind != Piece::Kind::Icon &&
                merged.back().bold == p.bold && merged.back().color == p.color) {
                merged.back().text += p.text;
                merged.back().kind = Piece::Kind::Word;
            } else {
                merged.push_back(p);
            }
        }
        // Kerning can make the merged string's width differ from the sum of its pieces, so the
        // width is measured again before it is used for alignment. The line breaks already chosen
        // stay.
        line.width = 0;
        for (Piece& p : merged) {
            if (p.kind != Piece::Kind::Icon) p.width = measure(p);
            line.width += p.width;
        }
        line.pieces = std::move(merged);
    }

    auto block = std::make_unique<TextBlock>();
    const bool outlined = q.outline.a > 0.0f;
    // The outline is about a fourteenth of the font size and at least one pixel: 2 at size 28, 1
    // at size 10. The same amount is kept free around the whole block so the outline is not cut
    // off.
    const int pad = outlined ? std::max(1, px / 14) : 0;
    float maxLine = 0;
    for (auto& l : lines) maxLine = std::max(maxLine, l.width);
    // Rounded up so that a fraction of a pixel is not lost on the widest line.
    block->width = std::min(kMaxBlockSide, static_cast<int>(std::ceil(maxLine)) + 2 * pad);
    block->height = std::min(kMaxBlockSide, static_cast<int>(lines.size()) * lineSkip + 2 * pad);
    // Nothing with any width to draw, as with an empty text: the block goes back without a
    // texture.
    if (block->width <= 2 * pad || block->height <= 2 * pad) return block;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, block->width, block->height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return block;
    SDL_FillRect(canvas, nullptr, 0);
    bool anyGlyph = false;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = static_cast<float>(pad);
        float inner = static_cast<float>(block->width - 2 * pad);
        // The spare width is split in two: a 40 wide line in an inner width of 100 starts 30
        // pixels after the padding.
        if (q.align == TextAlign::Center) x += (inner - line.width) * 0.5f;
        if (q.align == TextAlign::Right) x += inner - line.width;
        int y = pad + static_cast<int>(li) * lineSkip;
        for (const Piece& p : line.pieces) {
            if (p.kind == Piece::Kind::Icon) {
                // Icons are not drawn on the canvas. Their rectangles are relative to the block's
                // top-left corner, for the caller to draw, so a text made only of icons has no
                // texture but still has its icons.
                float top = static_cast<float>(y) + (static_cast<float>(fontHeight) - iconH) * 0.5f;
                block->icons.push_back({p.text, {x, top, p.width, iconH}});
            } else if (TTF_Font* f = fontFor(p); f && !p.text.empty()) {
                // Only the drawing position is rounded. `x` itself keeps its fraction, so rounding
                // errors do not add up along the line.
                SDL_Rect at{static_cast<int>(std::lround(x)), y, 0, 0};
                if (outlined) {
                    TTF_SetFontOutline(f, pad);
                    // The outline goes down first so that the fill lands on top of it. It is
                    // rendered opaque.
                    if (SDL_Surface* o = TTF_RenderUTF8_Blended(f, p.text.c_str(), ToSdl({q.outline.r, q.outline.g, q.outline.b, 1}))) {
                        SDL_SetSurfaceBlendMode(o, SDL_BLENDMODE_BLEND);
                        // The outlined picture is larger by `pad` on every side, so it starts that
                        // much further up and left to stay centred behind the fill. It has its own
                        // rectangle because SDL_BlitSurface writes the clipped result back, and
                        // `at` is still needed for the fill.
                        SDL_Rect oat{at.x - pad, at.y - pad, 0, 0};
                        SDL_BlitSurface(o, nullptr, canvas, &oat);
                        SDL_FreeSurface(o);
                    }
                    // The font is shared through the cache, so the outline must be switched off
                    // before the fill is rendered and before anything else is measured with it.
                    TTF_SetFontOutline(f, 0);
                }
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), ToSdl({p.color.r, p.color.g, p.color.b, p.color.a}))) {
                    // Pieces never overlap, so a plain copy keeps the glyph edges clean on the transparent canvas;
                    // over an outline they have to blend.
                    SDL_SetSurfaceBlendMode(s, outlined ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(s, nullptr, canvas, &at);
                    SDL_FreeSurface(s);
                    anyGlyph = true;
                }
            }
            x += p.width;
        }
    }
    if (anyGlyph) {
        // If the upload fails the handle stays null, while the block keeps its size and icons.
        block->texture.handle = SDL_CreateTextureFromSurface(renderer_, canvas);
        if (block->texture.handle) {
            SDL_SetTextureBlendMode(block->texture.handle, SDL_BLENDMODE_BLEND);
            block->texture.width = canvas->w;
            block->texture.height = canvas->h;
        }
    }
    // The texture has its own copy of the pixels, so the canvas can go.
    SDL_FreeSurface(canvas);
    return block;
}

}  // namespace engine::render

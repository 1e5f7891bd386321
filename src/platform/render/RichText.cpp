/*
 * Turns a tagged interface string into a flat list of runs that a text renderer can lay out one
 * after another. ParseRichText scans the string once, gathering plain characters in a buffer and
 * keeping the open colours on a stack and the open bold tags in a counter. Whenever a tag changes
 * the style, the buffer is first turned into a run with the old style. ParseColor reads the value
 * of colour tags and can also be called by itself.
 */
#include "platform/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine::render {
namespace {

// Gives -1 for anything that is not a hex digit, which ParseColor uses to reject the whole colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Spaces outside the quotes go, spaces inside them stay. The size check keeps a lone quote
// character from counting as both the opening and the closing one.
std::string Unquote(std::string s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// The value of `name=` inside a tag body such as `sprite name="heart-icon"`.
bool Attribute(const std::string& body, const std::string& name, std::string& out) {
    size_t p = body.find(name + "=");
    if (p == std::string::npos) return false;
    size_t s = p + name.size() + 1;
    if (s < body.size() && (body[s] == '"' || body[s] == '\'')) {
        size_t e = body.find(body[s], s + 1);
        if (e == std::string::npos) return false;
        out = body.substr(s + 1, e - s - 1);
    } else {
        // An unquoted value ends at the next space or at the end of the body: `sprite name=heart
        // size=2` gives "heart".
        size_t e = body.find(' ', s);
        out = body.substr(s, e == std::string::npos ? std::string::npos : e - s);
    }
    // An empty value counts as missing, so such a sprite tag is left in the text.
    return !out.empty();
}

}  // namespace

// `out` is written only on success, so a caller may keep a default in it.
bool ParseColor(const std::string& raw, Color& out) {
    std::string t = Unquote(raw);
    if (!t.empty() && t[0] == '#') {
        std::string h = t.substr(1);
        // Each short digit is doubled: "#f80" becomes "ff8800".
        if (h.size() == 3) h = {h[0], h[0], h[1], h[1], h[2], h[2]};
        if (h.size() != 6 && h.size() != 8) return false;
        // Alpha starts at 1 and is overwritten only when there is a fourth pair of digits. The
        // pair "80" gives 128 / 255, about 0.5.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < h.size() / 2; ++i) {
            int hi = HexDigit(h[2 * i]), lo = HexDigit(h[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    static const std::map<std::string, Color> names = {
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},     {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    std::string lower = t;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (auto it = names.find(lower); it != names.end()) {
        out = it->second;
        return true;
    }
    return false;
}

std::vector<RichRun> ParseRichText(const std::string& rich, Color base) {
    std::vector<RichRun> runs;
    // The base colour sits at the bottom of the stack, so colors.back() is valid throughout the
    // scan.
    std::vector<Color> colors{base};
    int boldDepth = 0;
    std::string pending;
    // Uses the style in force at the moment of the call, so it has to run before a tag touches the
    // stack or the bold counter. With nothing buffered it adds no run, so "<b></b>" leaves no
    // trace.
    auto flush = [&] {
        if (pending.empty()) return;
        RichRun r;
        r.text = std::move(pending);
        r.color = colors.back();
        r.bold = boldDepth > 0;
        runs.push_back(std::move(r));
        pending.clear();
    };
    // Adds a break even when no text is waiting, so two breaks in a row give an empty line.
    auto lineBreak = [&] {
        flush();
        RichRun r;
        r.kind = RichRun::Kind::Break;
        runs.push_back(r);
    };

    for (size_t i = 0; i < rich.size();) {
        char c = rich[i];
        if (c == '\n') {
            lineBreak();
            ++i;
            continue;
        }
        // Dropped so that "\r\n" makes one break.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '<') {
            size_t end = rich.find('>', i + 1);
            if (end != std::string::npos) {
                std::string body = Trim(rich.substr(i + 1, end - i - 1));
                // The lower-case copy is for recognising tags. Values are taken from `body`, so an
                // icon's name keeps its case.
                std::string lower = body;
                std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
                bool handled = true;
                std::string value;
                Color col;
                if (lower.rfind("sprite", 0) == 0 &&
                    (Attribute(body, "name", value) || Attribute(body, "sprite", value))) {
                    flush();
                    RichRun r;
                    r.kind = RichRun::Kind::Icon;
                    r.text = value;
                    r.color = colors.back();
                    runs.push_back(r);
                } else if (lower.rfind("color=", 0) == 0 && ParseColor(body.substr(6), col)) {
                    flush();
                    colors.push_back(col);
                } else if (lower == "/color") {
                    flush();
                    // A surplus closing tag is swallowed but cannot remove the base colour.
                    if (colors.size() > 1) colors.pop_back();
                } else if (lower == "b") {
                    flush();
                    ++boldDepth;
                } else if (lower == "/b") {
                    flush();
                    if (boldDepth > 0) --boldDepth;
                } else if (lower == "br" || lower == "br/" || lower == "br /") {
                    lineBreak();
                } else {
                    // Only the '<' becomes literal and the scan resumes right after it, so a good
                    // tag further on still works: in "<x<b>" the text "<x" is kept and "<b>" turns
                    // bold on.
                    handled = false;
                }
                if (handled) {
                    i = end + 1;
                    continue;
                }
            }
        }
        pending += c;
        ++i;
    }
    // Text after the last tag is still in the buffer. Tags left open simply last until here.
    flush();
    return runs;
}

}  // namespace engine::render

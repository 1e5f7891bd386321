/*
 * Plays a text script of input and checks against the running game. Load reads the file and Parse
 * turns each line into a Command, refusing the whole script at the first bad line, so nothing runs
 * from a script with a mistake in it. BeforeFrame is then called once a frame and runs commands
 * from `pc_` until one needs a frame to pass. It keeps its place between calls in `pc_`, the wait
 * counters, the pending release and `patience_`. A command that fails sets `error_` and an exit
 * code of 1, and asks the engine to quit.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "platform/World.h"

namespace {
// How long `tapon` and `until-scene` wait by default, in game seconds.
constexpr float DEFAULT_PATIENCE = 10.0f;

// The centre of the first usable button on screen whose object is called `name` (a trailing '*' matches
// any ending), in reference pixels.
std::optional<engine::Vector2> ButtonNamed(const std::string& name) {
    // "Play*" leaves the stem "Play" and matches "PlayButton"; a lone "*" leaves an empty stem,
    // which matches every name.
    const bool prefix = !name.empty() && name.back() == '*';
    const std::string stem = prefix ? name.substr(0, name.size() - 1) : name;
    std::optional<engine::Vector2> at;
    engine::World::Get().ForEach([&](engine::GameObject& o) {
        // Returning here ends only this object's turn, not the walk, so the test of `at` is what
        // makes the first match win.
        if (at || !o.activeInHierarchy()) return;
        if (prefix ? o.name.compare(0, stem.size(), stem) != 0 : o.name != name) return;
        auto* b = o.GetComponent<engine::UIButton>();
        if (!b || !b->interactable) return;
        engine::Rect r = b->CanvasRect();
        at = engine::Canvas::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
    });
    return at;
}

// The whole text must be a number: "1.5s" stops after 3 of its 4 characters and is refused. Text
// that is no number, or too large, makes stof throw, and "inf" and "nan" fail the finite test.
// `out` may have changed even when the result is false.
bool ToFloat(const std::string& s, float& out) {
    try {
        size_t n = 0;
        out = std::stof(s, &n);
        return n == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}
bool LooksLikePng(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    return in.read(head, sizeof head) && std::string(head, sizeof head) == std::string("\x89PNG\r\n\x1a\n", 8);
}
}  // namespace

std::optional<ScriptRunner> ScriptRunner::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // On some systems a folder can be opened as a stream, so it is ruled out before the read.
    if (std::filesystem::is_directory(path, ec)) {
        error = "\"" + path + "\" is a folder, not a script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script \"" + path + "\"";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto r = Parse(ss.str(), error);
    // Parse starts its message with the line number, so the two join up as "demo.txt:3: wait needs
    // a number of seconds".
    if (!r) error = path + ":" + error;
    return r;
}

// Checks the number and range of arguments for each verb here, so BeforeFrame can use args[0] and
// the parsed numbers without testing them again.
std::optional<ScriptRunner> ScriptRunner::Parse(const std::string& text, std::string& error) {
    ScriptRunner r;
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        // A '#' starts a comment anywhere in the line, even inside a word, so no argument can
        // contain one.
        if (auto h = line.find('#'); h != std::string::npos) line = line.substr(0, h);
        std::istringstream ws(line);
        Command c;
        c.line = n;
        // Blank and comment lines make no command but are still counted in `n`, so messages give
        // the line as seen in an editor.
        if (!(ws >> c.verb)) continue;
        std::string a;
        while (ws >> a) c.args.push_back(a);
        auto fail = [&](const std::string& why) {
            error = std::to_string(n) + ": " + why;
            return std::nullopt;
        };
        const std::string& v = c.verb;
        if (v == "wait") {
            if (c.args.size() != 1 || !ToFloat(c.args[0], c.number) || c.number < 0)
                return fail("wait needs a number of seconds");
        } else if (v == "frames") {
            // The number is read as a float, so 2.5 has to be refused by comparing it with its
            // floor. The upper limit also bounds the later cast to int.
            if (c.args.size() != 1 || !ToFloat(c.args[0], c.number) || c.number < 0 || c.number != std::floor(c.number) ||
                c.number > kMaxFrames)
                return fail("frames needs a whole number from 0 to " + std::to_string(kMaxFrames));
        } else if (v == "tap" || v == "click" || v == "press" || v == "release" || v == "move") {
            if (c.args.size() != 2 || !ToFloat(c.args[0], c.x) || !ToFloat(c.args[1], c.y) || c.x < 0 || c.y < 0 ||
                c.x > 1920 || c.y > 1080)
                return fail(v + " needs X Y inside the 1920x1080 reference canvas");
        } else if (v == "key") {
            if (c.args.size() != 1 || engine::KeyFromName(c.args[0]) == engine::Key::Unknown)
                return fail("key needs a key name such as space, 1, escape, f11");
        } else if (v == "screenshot") {
            if (c.args.size() != 1) return fail("screenshot needs one PNG path (no spaces)");
        } else if (v == "scene") {
            if (c.args.size() != 1) return fail("scene needs a scene name");
        } else if (v == "tapon" || v == "until-scene") {
            if (c.args.empty() || c.args.size() > 2 || (c.args.size() == 2 && (!ToFloat(c.args[1], c.number) || c.number <= 0)))
                return fail(v + " needs a name and at most a timeout in seconds");
            if (c.args.size() == 1) c.number = DEFAULT_PATIENCE;
        } else if (v == "log") {
        } else if (v == "quit") {
            if (c.args.size() > 1 ||
                (c.args.size() == 1 && (!ToFloat(c.args[0], c.number) || c.number != std::floor(c.number) ||
                                        c.number < 0 || c.number > 255)))
                return fail("quit takes at most an exit code from 0 to 255");
        } else {
            return fail("unknown command " + engine::Log::Quote(v));
        }
        // `v` refers to c.verb, so it must not be read after this move.
        r.commands_.push_back(std::move(c));
    }
    return r;
}

// Returns false only when a command has failed, and true otherwise, even when the script has
// ended. Commands that return here take up a frame; those that `continue` let the next one run in
// the same frame.
bool ScriptRunner::BeforeFrame(float frameDelta) {
    using engine::Input;
    // Goes before everything else, so no command can come between the two halves of a tap: down in
    // one frame, up in the next, and the next command in the third.
    if (releasePending_) {
        Input::FeedPointerUp({releaseX_, releaseY_});
        releasePending_ = false;
        return true;  // a tap spans two frames
    }
    if (waiting_) {
        // "frames 3" sets 3 and returns; the next two calls count down to 2 and 1 and return, and
        // the third reaches 0 and goes on to the next command.
        if (framesLeft_ > 0) {
            if (--framesLeft_ > 0) return true;
        } else {
            waitLeft_ -= frameDelta;
            // The small margin keeps rounding errors from adding a frame when the frame times add
            // up to the wait.
            if (waitLeft_ > 1e-6f) return true;
        }
        waiting_ = false;
    }
    while (pc_ < commands_.size()) {
        // Moves on before the command runs, so each one runs once unless it steps `pc_` back
        // itself.
        const Command& c = commands_[pc_++];
        if (c.verb == "wait") {
            waiting_ = true;
            // Zero sends the next call to the timed branch above. Even "wait 0" takes up one
            // frame, while "frames 0" takes none.
            framesLeft_ = 0;
            waitLeft_ = c.number;
            return true;
        }
        if (c.verb == "frames") {
            waiting_ = true;
            framesLeft_ = static_cast<int>(c.number);
            if (framesLeft_ == 0) waiting_ = false;
            else return true;
            continue;
        }
        if (c.verb == "tap" || c.verb == "click") {
            Input::FeedPointerDown({c.x, c.y});
            releasePending_ = true;
            releaseX_ = c.x;
            releaseY_ = c.y;
            return true;
        }
        if (c.verb == "press") {
            Input::FeedPointerDown({c.x, c.y});
            return true;
        }
        if (c.verb == "release") {
            Input::FeedPointerUp({c.x, c.y});
            return true;
        }
        if (c.verb == "move") {
            Input::FeedPointerMove({c.x, c.y});
            continue;
        }
        if (c.verb == "key") {
            auto k = engine::KeyFromName(c.args[0]);
            // Down and up are fed in the same frame, unlike a tap.
            Input::FeedKeyDown(k);
            Input::FeedKeyUp(k);
            return true;
        }
        if (c.verb == "screenshot") {
            auto* b = engine::Engine::Get().backend();
            std::string err;
            std::error_code ec;
            auto parent = std::filesystem::path(c.args[0]).parent_path();
            // A failure to make the folder is not reported here; it shows up when the screenshot
            // cannot be saved.
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            if (!b || !b->SaveScreenshot(c.args[0], err)) {
                error_ = "line " + std::to_string(c.line) + ": screenshot failed: " + (b ? err : "no renderer");
                exitCode_ = 1;
                engine::Engine::Get().Quit(1);
                return false;
            }
            // Some writers report success on a file they could not fill (a full disk, a device): the file
            // itself must be there and start like a PNG.
            if (!LooksLikePng(c.args[0])) {
                error_ = "line " + std::to_string(c.line) + ": screenshot failed: \"" + c.args[0] + "\" was not written";
                exitCode_ = 1;
                engine::Engine::Get().Quit(1);
                return false;
            }
            engine::Log::Info("Screenshot " + c.args[0]);
            continue;
        }
        if (c.verb == "scene") {
            if (!engine::SceneManager::LoadScene(c.args[0])) {
                error_ = "line " + std::to_string(c.line) + ": unknown scene \"" + c.args[0] + "\"";
                exitCode_ = 1;
                engine::Engine::Get().Quit(1);
                return false;
            }
            return true;
        }
        if (c.verb == "tapon" || c.verb == "until-scene") {
            // Waits, frame by frame, for the button or the scene; a tap then spans two frames like `tap`.
            std::optional<engine::Vector2> at;
            // `at` is set only for `tapon`. It stays empty for `until-scene`, which is how the
            // code below knows that there is nothing to tap.
            const bool ready = c.verb == "tapon" ? (at = ButtonNamed(c.args[0])).has_value()
                                                 : engine::SceneManager::ActiveScene() == c.args[0];
            if (ready) {
                // Negative means that no wait is under way, so the next waiting command starts
                // with its own full timeout.
                patience_ = -1;
                if (!at) continue;
                Input::FeedPointerDown(*at);
                releasePending_ = true;
                releaseX_ = at->x;
                releaseY_ = at->y;
                return true;
            }
            // Set on the first failed try only, as later tries come back through this same line.
            // With a timeout of 2 and frames of 0.5 seconds, the fourth failed try reaches 0 and
            // ends the run.
            if (patience_ < 0) patience_ = c.number;
            patience_ -= frameDelta;
            if (patience_ <= 0) {
                error_ = "line " + std::to_string(c.line) + ": " +
                         (c.verb == "tapon" ? "no usable button \"" + c.args[0] + "\" on screen"
                                            : "scene \"" + c.args[0] + "\" did not open (in \"" +
                                                  engine::SceneManager::ActiveScene() + "\")");
                exitCode_ = 1;
                engine::Engine::Get().Quit(1);
                return false;
            }
            --pc_;  // try again next frame
            return true;
        }
        if (c.verb == "log") {
            std::string t;
            // Words are joined by single spaces, so wider gaps in the script line are not kept.
            for (auto& a : c.args) t += (t.empty() ? "" : " ") + a;
            // Asked for by the script: shown on the terminal too.
            engine::Log::Notice("script: " + t);
            continue;
        }
        if (c.verb == "quit") {
            // Parse has limited a given code to whole numbers from 0 to 255, so the cast loses
            // nothing.
            exitCode_ = static_cast<int>(c.number);
            engine::Engine::Get().Quit(exitCode_);
            return true;
        }
    }
    // The script has run out without `quit`: the game simply goes on, with no more input from
    // here.
    return true;
}

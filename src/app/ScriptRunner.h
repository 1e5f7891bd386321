#pragma once
#include <optional>
#include <string>
#include <vector>

// Drives the game from a small text script, one command per line:
//   wait SECONDS | frames N | tap X Y | click X Y | press X Y | release X Y | move X Y | key NAME |
//   screenshot PATH | scene NAME | log TEXT | quit [CODE] |
//   tapon NAME [TIMEOUT] (taps the first usable button whose object is NAME, or begins with it when NAME ends
//   in '*', once one is on screen) |
//   until-scene NAME [TIMEOUT] (waits until that scene is the active one)
// X Y are reference pixels of the 1920x1080 canvas (origin top-left). '#' starts a comment.
class ScriptRunner {
public:
    // The longest `frames` wait: over four hours at 60 frames a second.
    static constexpr int kMaxFrames = 1000000;

    struct Command {
        std::string verb;
        std::vector<std::string> args;
        float number = 0, x = 0, y = 0;
        int line = 0;
    };
    // Parses every line first: a bad line is reported with its number and nothing runs.
    static std::optional<ScriptRunner> Load(const std::string& path, std::string& error);
    static std::optional<ScriptRunner> Parse(const std::string& text, std::string& error);

    // Called before every frame; feeds input and performs commands. Returns false once an error happened.
    bool BeforeFrame(float frameDelta);
    bool Finished() const { return pc_ >= commands_.size() && !releasePending_; }
    const std::string& Error() const { return error_; }
    int ExitCode() const { return exitCode_; }

private:
    std::vector<Command> commands_;
    size_t pc_ = 0;
    float waitLeft_ = 0;
    float patience_ = -1;  // what is left of a tapon / until-scene wait; negative when none is running
    int framesLeft_ = 0;
    bool waiting_ = false;
    bool releasePending_ = false;
    float releaseX_ = 0, releaseY_ = 0;
    std::string error_;
    int exitCode_ = 0;
};

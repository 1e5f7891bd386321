#pragma once
#include <cstddef>
#include <string>

// Types one line out letter by letter in game time: a pause first, then one character every CHAR_DELAY.
// Finish() shows the rest at once. Kept free of the engine so its timing can be checked on its own.
class Typewriter {
public:
    static constexpr float INITIAL_DELAY = 1.0f;
    static constexpr float CHAR_DELAY = 0.012f;

    // Starts on a new line: nothing shown, typing until the last character is out.
    void Start(std::string line, float initialDelay = INITIAL_DELAY);
    // Lets `seconds` of game time pass; returns true when the shown text changed.
    bool Advance(float seconds);
    // Shows the whole line now and stops typing.
    void Finish();

    bool IsTyping() const { return typing_; }
    // What is on screen so far (whole UTF-8 characters only).
    std::string Shown() const { return line_.substr(0, shownBytes_); }
    const std::string& Line() const { return line_; }

private:
    std::size_t NextCharEnd(std::size_t from) const;

    std::string line_;
    std::size_t shownBytes_ = 0;
    float clock_ = 0.0f;  // game time since Start, less the characters already paid for
    bool typing_ = false;
};

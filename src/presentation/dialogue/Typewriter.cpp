#include "presentation/dialogue/Typewriter.h"

#include <utility>

void Typewriter::Start(std::string line, float initialDelay) {
    line_ = std::move(line);
    shownBytes_ = 0;
    // The pause before the first character is paid out of the same clock as the characters.
    clock_ = -initialDelay;
    typing_ = true;
}

std::size_t Typewriter::NextCharEnd(std::size_t from) const {
    std::size_t end = from + 1;
    // Continuation bytes belong to the character before them.
    while (end < line_.size() && (static_cast<unsigned char>(line_[end]) & 0xC0) == 0x80) ++end;
    return end;
}

bool Typewriter::Advance(float seconds) {
    if (!typing_ || seconds <= 0.0f) return false;
    clock_ += seconds;
    const std::size_t before = shownBytes_;
    // The first character comes right after the pause; the line is complete one CHAR_DELAY after its last.
    while (typing_ && clock_ >= 0.0f) {
        if (shownBytes_ >= line_.size()) {
            typing_ = false;
            break;
        }
        shownBytes_ = NextCharEnd(shownBytes_);
        clock_ -= CHAR_DELAY;
    }
    return shownBytes_ != before;
}

void Typewriter::Finish() {
    shownBytes_ = line_.size();
    typing_ = false;
}

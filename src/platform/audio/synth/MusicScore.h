#pragma once
// The parsed form of a music text: instruments, patterns of note events and the song order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth/Layer.h"

namespace engine::synth {

struct Instrument {
    std::string name;
    double gain = 1.0;
    double pan = 0.0;      // -1 left .. 1 right
    double legato = 1.0;   // fraction of the written length the note is held
    double spread = 0.0;   // ms the right channel lags the left: widens pads
    int hitNote = 60;      // the pitch of an `x` hit
    // One echo for all the instrument's notes (cheaper than a per-layer echo on every note).
    double echoDelay = 0, echoFeedback = 0, echoMix = 0.5, echoDamp = 0;
    std::vector<LayerSpec> layers;
};

struct NoteEvent {
    int instrument = 0;
    double start = 0;      // bars from the pattern's start
    double length = 0;     // bars
    float velocity = 0.8f;
    std::vector<int> notes;  // MIDI numbers
};

struct Pattern {
    std::string name;
    int bars = 1;
    int line = 0;
    std::vector<NoteEvent> events;
};

struct Score {
    double tempo = 0;
    std::string key;
    int tonic = 0;  // pitch class
    bool minor = false;
    int beatsPerBar = 4;
    double peakDb = -3.0;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    std::vector<int> order;  // indices into patterns

    int TotalBars() const;
    double BarSeconds() const { return beatsPerBar * 60.0 / tempo; }
};

// Reads the text; errors are "line N: ...".
bool ParseScore(std::string_view text, Score& out, std::string& error);

}  // namespace engine::synth

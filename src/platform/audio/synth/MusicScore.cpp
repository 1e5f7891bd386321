// Reader of the music text format (see assets/Audio/README.md).
#include "platform/audio/synth/MusicScore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/synth/JsonFields.h"
#include "platform/audio/synth/Synth.h"

namespace engine::synth {

// Counts a pattern once for each time it is played: with patterns of 4 and 8 bars, an order of {0,
// 0, 1} gives 4 + 4 + 8 = 16. Indices are used unchecked, so they must be valid; SongLine stores
// only those FindPattern returned.
int Score::TotalBars() const {
    int bars = 0;
    for (int p : order) bars += patterns[p].bars;
    return bars;
}

namespace {

constexpr int kMaxInstruments = 32;
constexpr int kMaxPatterns = 256;
constexpr int kMaxBarsPerPattern = 64;
constexpr int kMaxStepsPerBar = 64;
// Loudness of a plain token, one marked '!' (or a capital X hit) and one marked '?'.
constexpr float kVelocity = 0.8f, kAccent = 1.0f, kSoft = 0.5f;

// Splits on whitespace runs, so indentation and a trailing '\r' vanish and a blank line gives an
// empty list.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The whole string must be consumed, so "120x" fails. The isfinite test is needed because
// from_chars also accepts "inf" and "nan", and a NaN would slip through the callers' range checks.
bool ToNumber(const std::string& s, double& v) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, v);
    return ec == std::errc() && p == e && std::isfinite(v);
}

// Same whole-string rule as ToNumber; a value too large for int fails as well. v may already be
// overwritten when trailing text makes the call fail.
bool ToInt(const std::string& s, int& v) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, v);
    return ec == std::errc() && p == e;
}

// Semitones above C. The letter indexes the table directly, so callers must first check that it is
// 'A' to 'G'.
int PitchClass(char letter) {
    static const int kPc[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return kPc[letter - 'A'];
}

// "C4", "F#3", "Bb2", "C-1" -> MIDI number; false if the text is not a note.
bool ParseNote(const std::string& s, int& midi) {
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
    int pc = PitchClass(s[0]);
    size_t i = 1;
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
        // The pitch class is not wrapped here, so an accidental can cross the octave: "Cb4"
        // becomes 60 - 1 = 59, the same key as B3.
        pc += s[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    if (i >= s.size() || !ToInt(s.substr(i), octave)) return false;
    // Octave -1 starts at MIDI 0, hence the + 1: "F#3" is (3 + 1) * 12 + 6 = 54. Results outside 0
    // to 127 are refused, so "G9" (127) passes and "G#9" does not.
    midi = (octave + 1) * 12 + pc;
    return midi >= 0 && midi <= 127;
}

// A tonic as written after `key`: "D", "F#", "Bb".
bool ParseTonic(const std::string& s, int& pc) {
    if (s.empty() || s.size() > 2 || s[0] < 'A' || s[0] > 'G') return false;
    pc = PitchClass(s[0]);
    if (s.size() == 2) {
        if (s[1] == '#') ++pc;
        else if (s[1] == 'b') --pc;
        else return false;
    }
    // Unlike a note, a tonic has no octave and must wrap into 0 to 11: "Cb" goes from -1 to 11,
    // and "B#" from 12 to 0.
    pc = (pc + 12) % 12;
    return true;
}

// Roman-numeral chords in the song's key: "i", "VI", "bVII", "V7", "iio", "IVsus4", "i@4".
bool ParseRoman(const std::string& text, const Score& score, std::vector<int>& notes, std::string& why) {
    // Works on a copy that loses its "@octave" suffix, while text stays whole for the error
    // messages. Parts are peeled off in order: octave, accidental, numeral, then whatever is left
    // as the quality.
    std::string s = text;
    int octave = 3;
    if (auto at = s.find('@'); at != std::string::npos) {
        if (!ToInt(s.substr(at + 1), octave) || octave < 0 || octave > 8) {
            why = "bad octave in '" + text + "'";
            return false;
        }
        s = s.substr(0, at);
    }
    int shift = 0;
    size_t i = 0;
    if (i < s.size() && (s[i] == 'b' || s[i] == '#')) {
        shift = s[i] == 'b' ? -1 : 1;
        ++i;
    }
    // Takes the longest run of numeral letters; the quality begins at the first other character,
    // so "iio" splits into "ii" and "o", and "IVsus4" into "IV" and "sus4".
    size_t j = i;
    while (j < s.size() && std::string_view("IViv").find(s[j]) != std::string_view::npos) ++j;
    const std::string numeral = s.substr(i, j - i);
    std::string upper = numeral, lower = numeral;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* kNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    int degree = -1;
    // Compares the entire numeral, so "I" does not match the start of "IV", and "IIII" matches
    // nothing and leaves degree at -1.
    for (int d = 0; d < 7; ++d)
        if (upper == kNumerals[d]) degree = d;
    const bool isUpper = numeral == upper;
    // Mixed case such as "Iv" is rejected because case selects the triad: upper is major, lower is
    // minor.
    if (degree < 0 || (numeral != upper && numeral != lower)) {
        why = "'" + text + "' is not a note, a chord of notes joined by '+', or a chord numeral";
        return false;
    }
    const std::string quality = s.substr(j);
    // Semitones above the root. The sevenths extend this triad, so "V7" is {0, 4, 7, 10} and "i7"
    // is {0, 3, 7, 10}; the other qualities replace it, which makes case irrelevant for them. Keep
    // each list ascending, since the range check at the end looks only at the last note.
    std::vector<int> intervals = isUpper ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
    if (quality == "7") intervals.push_back(10);
    else if (quality == "maj7") intervals.push_back(11);
    else if (quality == "o") intervals = {0, 3, 6};
    else if (quality == "+") intervals = {0, 4, 8};
    else if (quality == "sus2") intervals = {0, 2, 7};
    else if (quality == "sus4") intervals = {0, 5, 7};
    else if (quality == "5") intervals = {0, 7, 12};
    else if (!quality.empty()) {
        why = "unknown chord quality '" + quality + "' in '" + text + "' (7, maj7, o, +, sus2, sus4, 5)";
        return false;
    }
    // Scale steps above the tonic for each degree. The minor table is the natural minor, so its
    // III, VI and VII are already lowered without a 'b' prefix.
    static const int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    static const int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
    // Adding 24 keeps the sum positive before the modulo when a flat pulls it below zero: "bI" in
    // C is (0 + 0 - 1 + 24) % 12 = 11. In D minor "VI" gives (2 + 8 + 24) % 12 = 10, so at the
    // default octave 3 the root is 58 and the chord 58, 62, 65.
    const int rootPc = (score.tonic + (score.minor ? kMinor : kMajor)[degree] + shift + 24) % 12;
    const int root = (octave + 1) * 12 + rootPc;
    notes.clear();
    for (int iv : intervals) notes.push_back(root + iv);
    // The root is at least 12 because octaves start at 0, so only the top note can leave the MIDI
    // range.
    return notes.back() <= 127;
}

// Single-pass, line-by-line reader that fills the Score as it goes and stops at the first error.
// It is in one of three modes: collecting instrument JSON (pendingInstrument_ >= 0), inside a
// pattern (pattern_ set), or at top level. Names are resolved when met, so an instrument must come
// before the patterns that play it, a pattern before the song line that lists it, and the key
// before any chord numeral. Use one Parser per text, as its state is not reset between runs.
class Parser {
public:
    Parser(Score& score, std::string& error) : score_(score), error_(error) {}

    bool Run(std::string_view text) {
        size_t pos = 0;
        int number = 0;
        // The <= lets the last line through when it has no newline; after a final newline it adds
        // one empty line, which does no more than raise the line count. Setting pos one past nl
        // ends the loop.
        while (pos <= text.size()) {
            size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos) nl = text.size();
            std::string line(text.substr(pos, nl - pos));
            ++number;
            pos = nl + 1;
            line_ = number;
            // JSON lines bypass the comment stripping below, so a '#' within a multi-line
            // definition reaches FeedJson untouched.
            if (!pendingJson_.empty() || pendingInstrument_ >= 0) {
                if (!FeedJson(line)) return false;
                continue;
            }
            if (auto hash = line.find('#'); hash != std::string::npos) {
                // '#' starts a comment unless it is a sharp inside a note or key ("F#3", "key F# minor").
                size_t h = hash;
                // Skips each '#' that directly follows a non-space character. In "bass F#3 # low"
                // the first is passed over and the second, after a space, cuts the line.
                while (h != std::string::npos && h > 0 && !std::isspace(static_cast<unsigned char>(line[h - 1])))
                    h = line.find('#', h + 1);
                if (h != std::string::npos) line = line.substr(0, h);
            }
            if (!Statement(line)) return false;
        }
        line_ = number;
        // These checks wait for the end of the text because tempo, key and beats may appear
        // anywhere at top level. The tempo test must precede BarSeconds, which divides by it.
        if (pendingInstrument_ >= 0) return Fail("instrument '" + pendingName_ + "' (from line " +
                                                 std::to_string(pendingLine_) + ") has unbalanced braces");
        if (pattern_) return FailAt(pattern_->line, "pattern '" + pattern_->name + "' has no 'end'");
        if (score_.tempo <= 0) return Fail("no 'tempo' line");
        if (score_.key.empty()) return Fail("no 'key' line");
        if (score_.order.empty()) return Fail("no 'song' line");
        // Four beats at 120 per minute make a bar of 4 * 60 / 120 = 2 s, so such a song may have
        // 300 bars before passing 600 s.
        const double seconds = score_.TotalBars() * score_.BarSeconds();
        if (seconds > kMaxMusicSeconds)
            return FailAt(songLine_, "the song lasts " + FormatNumber(seconds) + " s, longer than the " +
                                         FormatNumber(kMaxMusicSeconds) + " s limit");
        return true;
    }

private:
    bool Fail(const std::string& message) { return FailAt(line_, message); }
    // The one place that writes the error text. It returns false so that callers can report and
    // leave in a single return; FailAt serves problems whose cause lies on an earlier line than
    // the current one.
    bool FailAt(int line, const std::string& message) {
        error_ = "line " + std::to_string(line) + ": " + message;
        return false;
    }

    bool Statement(const std::string& line) {
        const auto words = Words(line);
        if (words.empty()) return true;
        const std::string& cmd = words[0];
        // Inside a pattern the first word is taken as an instrument name unless it is "end", so
        // top-level statements are not recognised until the pattern closes.
        if (pattern_) {
            if (cmd == "end") return EndPattern(words);
            return VoiceLine(words);
        }
        if (cmd == "tempo") {
            double bpm = 0;
            if (words.size() != 2 || !ToNumber(words[1], bpm)) return Fail("expected 'tempo <beats per minute>'");
            if (bpm < 20 || bpm > 400) return Fail("tempo " + words[1] + " is outside 20 to 400");
            score_.tempo = bpm;
            return true;
        }
        if (cmd == "key") {
            if (words.size() != 3 || !ParseTonic(words[1], score_.tonic) ||
                (words[2] != "major" && words[2] != "minor"))
                return Fail("expected 'key <tonic> major|minor', e.g. 'key D minor'");
            score_.minor = words[2] == "minor";
            // A non-empty key also records that the line was seen; Token and the final checks in
            // Run rely on that.
            score_.key = words[1] + " " + words[2];
            return true;
        }
        if (cmd == "beats") {
            if (words.size() != 2 || !ToInt(words[1], score_.beatsPerBar) || score_.beatsPerBar < 1 ||
                score_.beatsPerBar > 16)
                return Fail("expected 'beats <1 to 16>'");
            return true;
        }
        if (cmd == "peak") {
            if (words.size() != 2 || !ToNumber(words[1], score_.peakDb) || score_.peakDb < -40 || score_.peakDb > 0)
                return Fail("expected 'peak <dBFS from -40 to 0>'");
            return true;
        }
        if (cmd == "instrument") return InstrumentStart(line, words);
        if (cmd == "pattern") return PatternStart(words);
        if (cmd == "song") return SongLine(words);
        if (cmd == "end") return Fail("'end' outside a pattern");
        return Fail("unknown statement '" + cmd + "'");
    }

    bool InstrumentStart(const std::string& line, const std::vector<std::string>& words) {
        if (words.size() < 3) return Fail("expected 'instrument <name> { ...JSON... }'");
        const std::string& name = words[1];
        if (FindInstrument(name) >= 0) return Fail("instrument '" + name + "' is defined twice");
        if (static_cast<int>(score_.instruments.size()) >= kMaxInstruments)
            return Fail("more than " + std::to_string(kMaxInstruments) + " instruments");
        // Searches the raw line rather than the words, because the JSON has to keep its original
        // spacing, including spaces inside strings.
        const size_t at = line.find('{');
        if (at == std::string::npos) return Fail("instrument '" + name + "': expected '{'");
        // Any value >= 0 switches Run to JSON mode; FinishInstrument sets it back to -1. The
        // scanner state is cleared here so nothing carries over from the previous instrument.
        pendingInstrument_ = static_cast<int>(score_.instruments.size());
        pendingName_ = name;
        pendingLine_ = line_;
        depth_ = 0;
        inString_ = false;
        escape_ = false;
        pendingJson_.clear();
        return FeedJson(line.substr(at));
    }

    // Collects instrument JSON until its braces balance, then reads it.
    bool FeedJson(const std::string& chunk) {
        for (size_t i = 0; i < chunk.size(); ++i) {
            const char c = chunk[i];
            pendingJson_ += c;
            // Braces inside strings must not affect the depth, and an escaped quote must not end
            // the string. The flags are members because a definition can span several lines, one
            // call each.
            if (inString_) {
                if (escape_) escape_ = false;
                else if (c == '\\') escape_ = true;
                else if (c == '"') inString_ = false;
                continue;
            }
            if (c == '"') inString_ = true;
            else if (c == '{') ++depth_;
            else if (c == '}' && --depth_ == 0) {
                const std::string rest = chunk.substr(i + 1);
                // Only blanks, a '\r' or a comment may follow the closing brace; another statement
                // on that line is an error.
                const size_t more = rest.find_first_not_of(" \t\r");
                if (more != std::string::npos && rest[more] != '#')
                    return Fail("unexpected text after instrument '" + pendingName_ + "'");
                return FinishInstrument();
            }
        }
        // Puts back the newline that Run removed, keeping the JSON's line structure for the
        // parser.
        pendingJson_ += '\n';
        return true;
    }

    bool FinishInstrument() {
        Instrument inst;
        inst.name = pendingName_;
        const int line = pendingLine_;
        // The pending state is copied out and cleared before parsing, so collection mode has ended
        // whatever the outcome. Errors then point to the line where the instrument began.
        const std::string text = pendingJson_;
        pendingJson_.clear();
        pendingInstrument_ = -1;
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            return FailAt(line, "instrument '" + inst.name + "': not valid JSON: " + e.what());
        }
        std::string err;
        JsonFields f(j, "", err);
        std::string hit = "C4";
        // The && chain stops at the first field that fails, so err describes that one. Values
        // already in inst are the defaults for absent fields.
        bool ok = f.Number("gain", inst.gain, 0, 8) && f.Number("pan", inst.pan, -1, 1) &&
                  f.Number("legato", inst.legato, 0.05, 1) && f.Number("spread", inst.spread, 0, 40) &&
                  f.String("note", hit);
        if (ok && !ParseNote(hit, inst.hitNote)) ok = f.Fail("note", "'" + hit + "' is not a note name");
        if (const nlohmann::json* echo = ok ? f.Child("echo") : nullptr) {
            JsonFields e(*echo, "echo", err);
            // The echo object is optional, but once present it must give a delay; its other fields
            // can be left out.
            ok = e.Ok() && (e.Has("delay") || e.Fail("delay", "required")) &&
                 e.Number("delay", inst.echoDelay, 0.001, 2) && e.Number("feedback", inst.echoFeedback, 0, 0.95) &&
                 e.Number("mix", inst.echoMix, 0, 1) && e.Number("damp", inst.echoDamp, 0, 0.99) && e.Finish();
        }
        const nlohmann::json* layers = ok ? f.Child("layers") : nullptr;
        if (ok && !layers) ok = f.Fail("layers", "required");
        if (ok && (!layers->is_array() || layers->empty() || layers->size() > 16))
            ok = f.Fail("layers", "expected a list of 1 to 16 layers");
        ok = ok && f.Finish();
        for (size_t i = 0; ok && i < layers->size(); ++i) {
            LayerSpec spec;
            // The instrument is not yet in the list, so size() is its index. The number passed is
            // distinct for each layer of the score: instrument 0 uses 1 to 16, instrument 1 uses
            // 32 to 47. The stride of 31 must stay at least as large as the layer limit of 16.
            ok = ParseLayer((*layers)[i], LayerContext::Instrument, "layers[" + std::to_string(i) + "]",
                            static_cast<uint32_t>(31 * score_.instruments.size() + i + 1), spec, err);
            if (ok && LayerLength(spec, 0) > kMaxEffectSeconds)
                ok = (err = "layers[" + std::to_string(i) + "]: longer than " + FormatNumber(kMaxEffectSeconds) +
                            " s beyond the note",
                      false);
            inst.layers.push_back(spec);
        }
        if (!ok) return FailAt(line, "instrument '" + inst.name + "': " + err);
        score_.instruments.push_back(std::move(inst));
        return true;
    }

    // Linear search, which the cap of 32 instruments keeps short. The returned index stays valid
    // because instruments are only appended, so events can store it.
    int FindInstrument(const std::string& name) const {
        for (size_t i = 0; i < score_.instruments.size(); ++i)
            if (score_.instruments[i].name == name) return static_cast<int>(i);
        return -1;
    }
    int FindPattern(const std::string& name) const {
        for (size_t i = 0; i < score_.patterns.size(); ++i)
            if (score_.patterns[i].name == name) return static_cast<int>(i);
        return -1;
    }

    bool PatternStart(const std::vector<std::string>& words) {
        int bars = 0;
        if (words.size() != 3 || !ToInt(words[2], bars)) return Fail("expected 'pattern <name> <bars>'");
        if (bars < 1 || bars > kMaxBarsPerPattern)
            return Fail("pattern '" + words[1] + "': bars must be 1 to " + std::to_string(kMaxBarsPerPattern));
        if (FindPattern(words[1]) >= 0) return Fail("pattern '" + words[1] + "' is defined twice");
        if (static_cast<int>(score_.patterns.size()) >= kMaxPatterns) return Fail("too many patterns");
        current_ = Pattern{};
        current_.name = words[1];
        current_.bars = bars;
        current_.line = line_;
        voices_.clear();
        // Points at the member current_, not into score_.patterns: the pattern is appended only
        // once 'end' has been checked. The pointer thus serves as the "pattern open" flag.
        pattern_ = &current_;
        return true;
    }

    // Everything one instrument plays in the open pattern. bars is how many have been written so
    // far and so where the next one starts; lastWasNote tells whether a '-' has a note to extend.
    struct Voice {
        int instrument = 0;
        int bars = 0;
        int firstLine = 0;
        std::vector<NoteEvent> events;
        bool lastWasNote = false;
    };

    bool VoiceLine(const std::vector<std::string>& words) {
        const int inst = FindInstrument(words[0]);
        if (inst < 0) return Fail("unknown instrument '" + words[0] + "'");
        Voice* voice = nullptr;
        // A further line for the same instrument continues its voice after the bars already
        // written, so long parts can be split over several lines.
        for (auto& v : voices_)
            if (v.instrument == inst) voice = &v;
        if (!voice) {
            voices_.push_back(Voice{inst, 0, line_, {}, false});
            voice = &voices_.back();
        }
        // Bars are separated by '|'; each bar's tokens share it evenly.
        std::vector<std::vector<std::string>> bars(1);
        for (size_t i = 1; i < words.size(); ++i) {
            std::string w = words[i];
            size_t start = 0;
            // Bar lines need no spaces around them: "C4|D4" yields C4, a new bar, then D4. Each
            // '|' opens a bar, even at the end of the line.
            while (start <= w.size()) {
                const size_t bar = w.find('|', start);
                const std::string piece = w.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                if (!piece.empty()) bars.back().push_back(piece);
                if (bar == std::string::npos) break;
                bars.emplace_back();
                start = bar + 1;
            }
        }
        // Leading and trailing bar lines are decoration.
        if (!bars.empty() && bars.front().empty()) bars.erase(bars.begin());
        if (!bars.empty() && bars.back().empty()) bars.pop_back();
        if (bars.empty()) return Fail("'" + words[0] + "' has no notes");
        for (size_t b = 0; b < bars.size(); ++b) {
            const auto& tokens = bars[b];
            if (tokens.empty()) return Fail("empty bar " + std::to_string(b + 1) + " (two '|' in a row)");
            if (static_cast<int>(tokens.size()) > kMaxStepsPerBar)
                return Fail("bar " + std::to_string(b + 1) + " has more than " + std::to_string(kMaxStepsPerBar) +
                            " steps");
            const double step = 1.0 / tokens.size();
            for (size_t t = 0; t < tokens.size(); ++t) {
                // Positions are in bars, independent of tempo: with four tokens step is 0.25, so
                // the third token of a voice's second bar starts at 1 + 2 * 0.25 = 1.5.
                const double start = voice->bars + t * step;
                if (!Token(tokens[t], inst, start, step, *voice)) return false;
            }
            ++voice->bars;
            if (voice->bars > current_.bars)
                return Fail("'" + words[0] + "' has more bars than the pattern's " + std::to_string(current_.bars));
        }
        return true;
    }

    bool Token(std::string tok, int inst, double start, double step, Voice& voice) {
        float velocity = kVelocity;
        // The size test keeps a lone "!" or "?" from becoming an empty token, which the tok[0]
        // test further down depends on.
        if (tok.size() > 1 && (tok.back() == '!' || tok.back() == '?')) {
            velocity = tok.back() == '!' ? kAccent : kSoft;
            tok.pop_back();
        }
        if (tok == ".") {
            voice.lastWasNote = false;
            return true;
        }
        if (tok == "-") {
            // Lengthens the latest event instead of adding one: "C4 - - ." gives a note of 0.75
            // bar. This works across bar lines and voice lines; after a rest or at the very start
            // the '-' adds nothing but time.
            if (voice.lastWasNote) voice.events.back().length += step;
            return true;
        }
        NoteEvent ev;
        ev.instrument = inst;
        ev.start = start;
        ev.length = step;
        ev.velocity = velocity;
        if (tok == "x" || tok == "X") {
            if (tok == "X") ev.velocity = kAccent;
            ev.notes = {score_.instruments[inst].hitNote};
        } else if (tok[0] >= 'A' && tok[0] <= 'G' && (tok.find('+') != std::string::npos || ParseNote(tok, ev.notes.emplace_back()))) {
            if (tok.find('+') != std::string::npos) {
                ev.notes.clear();
                size_t s = 0;
                // Each part between '+' signs must be a full note with its octave: "C4+E4+G4"
                // gives 60, 64, 67. A leading, trailing or doubled '+' leaves an empty part, which
                // fails.
                while (s <= tok.size()) {
                    size_t plus = tok.find('+', s);
                    const std::string part = tok.substr(s, plus == std::string::npos ? std::string::npos : plus - s);
                    int midi = 0;
                    if (!ParseNote(part, midi)) return Fail("'" + part + "' in '" + tok + "' is not a note");
                    ev.notes.push_back(midi);
                    if (plus == std::string::npos) break;
                    s = plus + 1;
                }
            }
        } else {
            if (score_.key.empty()) return Fail("chord numeral '" + tok + "' before the 'key' line");
            std::string why;
            if (!ParseRoman(tok, score_, ev.notes, why)) return Fail(why);
        }
        voice.events.push_back(std::move(ev));
        voice.lastWasNote = true;
        return true;
    }

    bool EndPattern(const std::vector<std::string>& words) {
        if (words.size() != 1) return Fail("unexpected text after 'end'");
        for (auto& v : voices_) {
            // The divisor cannot be zero: a voice exists only if its line was accepted, and that
            // requires at least one bar.
            if (current_.bars % v.bars != 0)
                return FailAt(v.firstLine, "'" + score_.instruments[v.instrument].name + "' has " +
                                               std::to_string(v.bars) + " bars, which do not divide the " +
                                               std::to_string(current_.bars) + " bars of pattern '" + current_.name +
                                               "'");
            // A shorter voice repeats to fill the pattern.
            for (int rep = 0; rep < current_.bars / v.bars; ++rep) {
                // Takes each event by value because every repeat needs its own shifted start: a
                // 2-bar voice in an 8-bar pattern is added four times, at offsets 0, 2, 4 and 6.
                // The resulting list is grouped by voice, not sorted by time.
                for (NoteEvent ev : v.events) {
                    ev.start += rep * v.bars;
                    current_.events.push_back(std::move(ev));
                }
            }
        }
        // Leaves current_ moved-from; PatternStart assigns a fresh Pattern before it is used
        // again.
        score_.patterns.push_back(std::move(current_));
        pattern_ = nullptr;
        return true;
    }

    bool SongLine(const std::vector<std::string>& words) {
        if (words.size() < 2) return Fail("expected 'song <pattern> <pattern>*<times> ...'");
        // Several song lines add up to one order, and a length error is reported at the last of
        // them.
        songLine_ = line_;
        for (size_t i = 1; i < words.size(); ++i) {
            std::string name = words[i];
            int times = 1;
            if (auto star = name.find('*'); star != std::string::npos) {
                if (!ToInt(name.substr(star + 1), times) || times < 1 || times > 64)
                    return Fail("bad repeat count in '" + words[i] + "'");
                name = name.substr(0, star);
            }
            const int p = FindPattern(name);
            if (p < 0) return Fail("unknown pattern '" + name + "'");
            // Repeats are written out in full, so "A*3 B" stores A's index three times and then
            // B's. The size check after each word bounds the list, as one word adds at most 64
            // entries.
            for (int t = 0; t < times; ++t) score_.order.push_back(p);
            if (score_.order.size() > 4096) return Fail("the song order is too long");
        }
        return true;
    }

    Score& score_;
    std::string& error_;
    int line_ = 0;
    int songLine_ = 0;
    Pattern current_;
    Pattern* pattern_ = nullptr;
    std::vector<Voice> voices_;
    int pendingInstrument_ = -1;
    std::string pendingName_;
    int pendingLine_ = 0;
    std::string pendingJson_;
    int depth_ = 0;
    bool inString_ = false, escape_ = false;
};

}  // namespace

bool ParseScore(std::string_view text, Score& out, std::string& error) {
    // Discards whatever out held before. On failure it is left partly filled, so use it only when
    // the result is true; error is not touched on success.
    out = Score{};
    Parser parser(out, error);
    return parser.Run(text);
}

}  // namespace engine::synth

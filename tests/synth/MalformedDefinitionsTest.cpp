// Bad definitions give an error that names the problem, and never crash.
#include <gtest/gtest.h>

#include "SynthTestSupport.h"

using namespace engine::synth;
using namespace synthtest;

namespace {

// One bad definition and what its error must say. Both tables below use it, so the text is JSON in
// the first and lines of music in the second.
struct BadCase {
    const char* what;
    std::string text;
    // Substrings looked up one by one anywhere in the error, so their order does not matter and
    // the wording around them may change.
    std::vector<std::string> errorMentions;
};

// Wraps JSON fields, given without their braces, into an effect with a single layer, so the path
// of a fault in them starts at layers[0].
std::string Layer(const std::string& fields) { return R"({"layers": [{)" + fields + "}]}"; }

}  // namespace

// RenderEffect must refuse each text. Where a single field is at fault, the case asks for its full
// path, such as layers[0].amp.atack.
TEST(MalformedEffect, ErrorsNameTheProblem) {
    // Keep one fault to a case, as a text with two could be refused for the other one. The noise
    // layers have no pitch and still expect a complaint about something else, while the square
    // layer without pitch expects "required". In "long in total" a duration of 1 is within the 10
    // s limit, and it is the 60 repeats at interval 1 that pass it.
    const std::vector<BadCase> cases = {
        {"not JSON", "{ \"layers\": [ ", {"not valid JSON"}},
        {"not an object", "[1, 2]", {"expected an object"}},
        {"no layers", "{}", {"layers", "required"}},
        {"empty layers", R"({"layers": []})", {"layers", "non-empty"}},
        {"unknown oscillator", Layer(R"("osc": "kazoo", "pitch": 440, "duration": 0.1)"), {"layers[0].osc", "kazoo"}},
        {"negative duration", Layer(R"("osc": "sine", "pitch": 440, "duration": -0.5)"), {"layers[0].duration", "-0.5"}},
        {"huge duration", Layer(R"("osc": "sine", "pitch": 440, "duration": 1e9)"), {"layers[0].duration", "maximum"}},
        {"long in total",
         Layer(R"("osc": "noise", "duration": 1, "repeat": {"count": 60, "interval": 1})"), {"layers[0]", "10 s limit"}},
        {"missing duration", Layer(R"("osc": "sine", "pitch": 440)"), {"layers[0].duration", "required"}},
        {"tone without pitch", Layer(R"("osc": "square", "duration": 0.1)"), {"layers[0].pitch", "required"}},
        {"text for a number", Layer(R"("osc": "sine", "pitch": 440, "duration": "long")"),
         {"layers[0].duration", "number"}},
        {"typo in a field", Layer(R"("osc": "sine", "pitch": 440, "duration": 0.1, "amp": {"atack": 0.1})"),
         {"layers[0].amp.atack", "unknown field"}},
        {"unknown filter", Layer(R"("osc": "noise", "duration": 0.1, "filter": {"type": "comb", "cutoff": 100})"),
         {"layers[0].filter.type", "comb"}},
        {"runaway echo", Layer(R"("osc": "noise", "duration": 0.1, "echo": {"delay": 0.1, "feedback": 1.2})"),
         {"layers[0].echo.feedback"}},
        {"echo without delay", Layer(R"("osc": "noise", "duration": 0.1, "echo": {"feedback": 0.3})"),
         {"layers[0].echo.delay", "required"}},
        {"zero pitch", Layer(R"("osc": "sine", "pitch": 0, "duration": 0.1)"), {"layers[0].pitch"}},
        {"loudness too high", R"({"loudness": 3, "layers": [{"osc": "sine", "pitch": 440, "duration": 0.1}]})",
         {"loudness", "maximum -6"}},
        {"loudness as text", R"({"loudness": "loud", "layers": [{"osc": "sine", "pitch": 440, "duration": 0.1}]})",
         {"loudness", "number"}},
        {"silent", Layer(R"("osc": "sine", "pitch": 440, "duration": 0.1, "gain": 0)"), {"silent"}},
        {"second layer bad",
         R"({"layers": [{"osc": "sine", "pitch": 440, "duration": 0.1}, {"osc": "sine", "pitch": 440, "duration": 0.1, "repeat": {"count": 100000}}]})",
         {"layers[1].repeat.count"}},
    };
    for (const auto& c : cases) {
        Pcm pcm;
        // A new string for each case, so an earlier message cannot satisfy this one's checks.
        std::string error;
        // EXPECT rather than ASSERT lets the loop go on, so one run reports all the cases that
        // fail.
        EXPECT_FALSE(RenderEffect(c.text, pcm, error)) << c.what;
        for (const auto& m : c.errorMentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
    }
}

TEST(MalformedMusic, ErrorsGiveTheLineAndTheProblem) {
    const std::string head =
        "tempo 100\nkey D minor\n"
        "instrument lead {\"layers\": [{\"osc\": \"sine\"}]}\n";  // lines 1 to 3
    const std::vector<BadCase> cases = {
        {"no tempo", "key D minor\ninstrument lead {\"layers\": [{}]}\npattern A 1\nlead C4\nend\nsong A\n",
         {"tempo"}},
        {"tempo zero", "tempo 0\n", {"line 1:", "tempo"}},
        {"bad key", "tempo 100\nkey H minor\n", {"line 2:", "key"}},
        {"unknown statement", head + "volume 3\n", {"line 4:", "volume"}},
        {"instrument JSON broken", "tempo 100\nkey D minor\ninstrument lead {\"layers\": [}\n",
         {"line 3:", "lead", "JSON"}},
        {"instrument braces never close", "tempo 100\nkey D minor\ninstrument lead {\"layers\": [\n",
         {"instrument 'lead'", "braces"}},
        {"unknown oscillator in instrument", "tempo 100\nkey D minor\ninstrument lead {\"layers\": [{\"osc\": \"harp\"}]}\n",
         {"line 3:", "layers[0].osc", "harp"}},
        {"unknown instrument", head + "pattern A 1\nflute C4 D4\nend\nsong A\n", {"line 5:", "flute"}},
        {"bad note", head + "pattern A 1\nlead C4 H4\nend\nsong A\n", {"line 5:", "H4"}},
        {"bad chord member", head + "pattern A 1\nlead C4+Q4\nend\nsong A\n", {"line 5:", "Q4"}},
        {"bad numeral quality", head + "pattern A 1\nlead Vmaj9\nend\nsong A\n", {"line 5:", "maj9"}},
        {"too many bars", head + "pattern A 1\nlead C4 | D4\nend\nsong A\n", {"line 5:", "more bars"}},
        {"bars do not divide", head + "pattern A 3\nlead C4 | D4\nend\nsong A\n", {"line 5:", "do not divide"}},
        {"empty bar", head + "pattern A 2\nlead C4 || D4\nend\nsong A\n", {"line 5:", "empty bar"}},
        {"pattern never ends", head + "pattern A 1\nlead C4\n", {"line 4:", "no 'end'"}},
        {"end outside a pattern", head + "end\n", {"line 4:", "end"}},
        {"unknown pattern in song", head + "pattern A 1\nlead C4\nend\nsong A B\n", {"line 7:", "'B'"}},
        {"no song", head + "pattern A 1\nlead C4\nend\n", {"song"}},
        {"song too long", head + "pattern A 64\nlead C4\nend\nsong A*64 A*64\n", {"line 7:", "600 s limit"}},
        {"bad repeat", head + "pattern A 1\nlead C4\nend\nsong A*0\n", {"line 7:", "A*0"}},
        {"huge instrument release",
         "tempo 100\nkey D minor\ninstrument pad {\"layers\": [{\"amp\": {\"release\": 5000}}]}\n",
         {"line 3:", "layers[0].amp.release"}},
        {"duplicate pattern", head + "pattern A 1\nlead C4\nend\npattern A 1\nlead C4\nend\n", {"line 7:", "twice"}},
        {"silent song", head + "pattern A 1\nlead .\nend\nsong A\n", {"silent"}},
    };
    for (const auto& c : cases) {
        Pcm pcm;
        std::string error;
        EXPECT_FALSE(RenderMusic(c.text, pcm, error)) << c.what;
        // With position 0, rfind can only match at the very start, so 0 means the error begins
        // with "line ". This holds for faults of the whole song too, such as a missing tempo,
        // where the case lists no number.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << c.what << ": " << error;
        for (const auto& m : c.errorMentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
    }
}

// Cut every shipped definition short at many points: each cut either renders or reports an error.
TEST(MalformedDefinitions, TruncatedShippedFilesNeverCrash) {
    for (const auto& name : EffectNames()) {
        const std::string text = EffectText(name);
        // The first cut is the empty text, and the whole file is left out because cut stays below
        // its size.
        for (size_t cut = 0; cut < text.size(); cut += 7) {
            Pcm pcm;
            std::string error;
            // Success is allowed, as a cut that drops only trailing white space leaves valid JSON.
            // A refusal must come with a message.
            if (!RenderEffect(text.substr(0, cut), pcm, error)) {
                EXPECT_FALSE(error.empty()) << name << " cut " << cut;
            }
        }
    }
    const std::string music = MusicText("Siege (Battle)");
    // DescribeMusic fills in a MusicInfo and no samples, so these cuts ask for no rendered audio.
    for (size_t cut = 0; cut < music.size(); cut += 97) {
        MusicInfo info;
        std::string error;
        // A cut inside the song line can leave a shorter song that is still valid, so only
        // refusals are checked.
        if (!DescribeMusic(music.substr(0, cut), info, error)) {
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        }
    }
}

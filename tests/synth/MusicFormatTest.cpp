// What the music text means: note names and chord numerals, ties, repeats of short voices, and the loop.
#include <gtest/gtest.h>

#include <cmath>

#include "SynthTestSupport.h"
#include "platform/audio/synth/MusicScore.h"

using namespace engine::synth;
using namespace synthtest;

namespace {

std::string Song(const std::string& key, const std::string& body, const std::string& instrument =
                     R"({"layers": [{"osc": "sine", "amp": {"attack": 0.001, "decay": 0.01, "sustain": 1, "release": 0.01}}]})") {
    return "tempo 120\nkey " + key + "\nbeats 4\ninstrument v " + instrument + "\n" + body;
}

std::vector<int> NotesOf(const std::string& key, const std::string& token) {
    Score score;
    std::string error;
    EXPECT_TRUE(ParseScore(Song(key, "pattern A 1\nv " + token + "\nend\nsong A\n"), score, error)) << error;
    if (score.patterns.empty() || score.patterns[0].events.empty()) return {};
    return score.patterns[0].events[0].notes;
}

}  // namespace

TEST(MusicFormat, NotesAndChordNumeralsFollowTheKey) {
    struct Case {
        const char* key;
        const char* token;
        std::vector<int> notes;
    };
    const Case cases[] = {
        {"C major", "C4", {60}},
        {"C major", "F#3", {54}},
        {"C major", "Bb2", {46}},
        {"C major", "C4+E4+G4", {60, 64, 67}},
        {"D minor", "i", {50, 53, 57}},            // D F A, root in octave 3
        {"D minor", "VI@2", {46, 50, 53}},         // Bb D F
        {"D minor", "V", {57, 61, 64}},            // A C# E: upper case is a major chord
        {"Bb major", "V7@2", {41, 45, 48, 51}},    // F A C Eb
        {"E minor", "bII", {53, 57, 60}},          // F A C
        {"G major", "viio@3", {54, 57, 60}},       // F# A C
        {"G major", "IVsus4", {48, 53, 55}},
    };
    for (const auto& c : cases) EXPECT_EQ(NotesOf(c.key, c.token), c.notes) << c.key << " " << c.token;
}

TEST(MusicFormat, TiesHoldTheNoteAndShortVoicesRepeat) {
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(Song("C major", "pattern A 4\nv C4 - - . | D4 . - - \nend\nsong A\n"), score, error))
        << error;
    const auto& ev = score.patterns[0].events;
    // Two bars written, the pattern has four: the voice plays twice. A tie after a rest stays a rest.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_DOUBLE_EQ(ev[0].start, 0.0);
    EXPECT_DOUBLE_EQ(ev[0].length, 0.75);
    EXPECT_DOUBLE_EQ(ev[1].start, 1.0);
    EXPECT_DOUBLE_EQ(ev[1].length, 0.25);
    EXPECT_DOUBLE_EQ(ev[2].start, 2.0);
    EXPECT_DOUBLE_EQ(ev[3].start, 3.0);
}

TEST(MusicFormat, AccentsAndSoftNotesChangeTheLevel) {
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(Song("C major", "pattern A 1\nv C4! C4 C4? x\nend\nsong A\n"), score, error)) << error;
    const auto& ev = score.patterns[0].events;
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_GT(ev[0].velocity, ev[1].velocity);
    EXPECT_LT(ev[2].velocity, ev[1].velocity);
    EXPECT_EQ(ev[3].notes, std::vector<int>{60});  // `x` plays the instrument's note, C4 unless it says otherwise
}

TEST(MusicFormat, LengthIsTheSongOrderInBars) {
    MusicInfo info;
    std::string error;
    ASSERT_TRUE(DescribeMusic(Song("C major", "pattern A 2\nv C4\nend\npattern B 1\nv D4\nend\nsong A B*3 A\n"), info,
                              error))
        << error;
    EXPECT_EQ(info.bars, 7);
    EXPECT_DOUBLE_EQ(info.seconds, 14.0);  // 4 beats at 120 per minute: 2 s a bar
    Pcm pcm;
    ASSERT_TRUE(RenderMusic(Song("C major", "pattern A 2\nv C4\nend\npattern B 1\nv D4\nend\nsong A B*3 A\n"), pcm,
                            error));
    EXPECT_EQ(pcm.samples.size(), 14u * 44100u * 2u);
}

TEST(MusicFormat, ATailPastTheEndWrapsToTheStart) {
    // One short note at the very end of the loop whose release runs a second past it.
    const std::string text = Song("C major", "pattern A 1\nv . . . A4\nend\nsong A\n",
                                  R"({"layers": [{"osc": "sine", "amp": {"attack": 0.001, "decay": 0.01, "sustain": 1, "release": 1.0}}]})");
    Pcm pcm;
    std::string error;
    ASSERT_TRUE(RenderMusic(text, pcm, error)) << error;
    const auto left = Channel(pcm, 0);
    ASSERT_EQ(left.size(), 2u * 44100u);
    // The tail is heard at the start of the loop, and the seam has no jump.
    EXPECT_GT(Rms(left, 0, 4410), 0.05);
    EXPECT_LT(Rms(left, 44100 * 21 / 20, 44100 * 29 / 20), 0.001);  // once the tail is over, silence until the note
    EXPECT_LT(std::fabs(left.front() - left.back()), 0.05);
}

TEST(MusicFormat, CommentsAndSharpsAreTellApart) {
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore("# a comment line\ntempo 90 # trailing comment\nkey F# minor\n"
                           "instrument v {\"layers\": [{}]} # after JSON\n"
                           "pattern A 1\nv F#4 C#5 # the rest is ignored\nend\nsong A\n",
                           score, error))
        << error;
    EXPECT_EQ(score.key, "F# minor");
    ASSERT_EQ(score.patterns[0].events.size(), 2u);
    EXPECT_EQ(score.patterns[0].events[1].notes, std::vector<int>{73});
}

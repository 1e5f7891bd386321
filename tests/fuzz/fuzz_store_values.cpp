// The store's values come back from a file anyone can edit: whatever was stored under the run's keys, reading
// the run must not crash and must give values in range; the map's and the reward screen's saved strings
// must parse or be refused, never half-read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "campaign/PlayerRunData.h"
#include "campaign/map/MapDraw.h"
#include "campaign/rewards/RewardStep.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace {

// Aborts on a broken rule, so the fuzzer keeps the stored values that led to it.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// The position in this list is what an input's key byte selects, so reordering or adding keys
// changes what existing inputs store. With 22 keys, byte 23 selects index 1, the money.
const char* const kKeys[] = {
    PlayerRunData::KEY_DAY,           PlayerRunData::KEY_MONEY,           PlayerRunData::KEY_HEALTH,
    PlayerRunData::KEY_LOST_HEALTH,   PlayerRunData::KEY_SQUAD_SIZE,      PlayerRunData::KEY_SQUAD_SIZE_UPGRADES,
    PlayerRunData::KEY_NEXT_REWARD,   PlayerRunData::KEY_MAP_Y,           PlayerRunData::KEY_PREVIOUS_PATHS,
    PlayerRunData::KEY_ACTIVE_SCENE,  PlayerRunData::KEY_ALLY_DEATHS,     PlayerRunData::KEY_ENEMY_DEATHS,
    PlayerRunData::KEY_BOSS,          PlayerRunData::KEY_MAP_NODE_TYPE,   PlayerRunData::KEY_PROMOTION,
    PlayerRunData::KEY_GENERAL,       PlayerRunData::KEY_PLAYER_UNIT_SLOTS, PlayerRunData::KEY_ALLY_ROSTER,
    PlayerRunData::KEY_ENEMY_ROSTER,  PlayerRunData::KEY_ALLY_RELICS,     PlayerRunData::KEY_MAP_DRAW,
    PlayerRunData::KEY_REWARD_CARDS,
};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Input: records of [key byte][type byte][length byte][bytes...]; ints and floats take their bytes raw.
void Store(const uint8_t* data, size_t size) {
    size_t at = 0;
    // A record needs its whole three-byte header; one or two bytes left at the end are ignored.
    // This also keeps the subtraction below from wrapping around.
    while (at + 3 <= size) {
        const char* key = kKeys[data[at] % kKeyCount];
        // Chosen apart from the key, so a key normally read as a number may hold a string, and the
        // other way round.
        const int type = data[at + 1] % 3;
        // Cut to what is left: a length byte of 200 with 10 bytes remaining takes 10.
        const size_t length = std::min<size_t>(data[at + 2], size - at - 3);
        const uint8_t* bytes = data + at + 3;
        // Moves on by at least the header, even for length 0, so the loop ends.
        at += 3 + length;
        if (type == 0) {
            // Zeroed first because fewer than four bytes fill only part of it. Bytes beyond the
            // fourth are skipped with the record.
            int32_t v = 0;
            std::memcpy(&v, bytes, std::min<size_t>(length, sizeof v));
            engine::PlayerPrefs::SetInt(key, v);
        } else if (type == 1) {
            // Any bit pattern can arise, NaN and infinity included.
            float v = 0;
            std::memcpy(&v, bytes, std::min<size_t>(length, sizeof v));
            engine::PlayerPrefs::SetFloat(key, v);
        } else {
            // Built with its length, so zero bytes inside the value are kept.
            engine::PlayerPrefs::SetString(key, std::string(reinterpret_cast<const char*>(bytes), length));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input starts from an empty store; otherwise a crash could depend on earlier inputs and
    // not repeat alone. Empty input thus checks the values read when nothing is stored.
    engine::PlayerPrefs::DeleteAll();
    Store(data, size);

    const RunState s = PlayerRunData::Read();
    Check(s.day >= 1, "day from 1");
    // The upper bound is the maximum from the same read, not a fixed number.
    Check(s.health >= 0 && s.health <= s.maxHealth, "health within the maximum");
    Check(s.money >= 0, "money not negative");
    Check(s.lostHealth >= 0, "lost health not negative");
    Check(s.allyDeaths >= 1 && s.enemyDeaths >= 1, "casualty counters from 1");
    Check(s.promotion >= 0 && s.promotion <= 5, "promotion 0..5");
    Check(PlayerRunData::IsRunScene(s.activeScene), "a run scene to continue in");

    // A refused draw is fine. An accepted one is compared by its written form, not with the stored
    // text, which may spell the same draw differently.
    if (auto draw = MapDraw::Parse(PlayerRunData::GetMapDraw())) {
        auto again = MapDraw::Parse(draw->Write());
        Check(again.has_value() && again->Write() == draw->Write(), "the map draw reads back as written");
    }
    (void)RewardStep::Read();
    (void)PlayerRunData::GetPreviousPaths();
    return 0;
}

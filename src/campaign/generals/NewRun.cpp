/*
 * Replaces the stored run with a fresh one for the given general. Both refusals come before the
 * first write, so a refused start leaves the old run intact. With the locks kept,
 * Promotion::GetChosen is called for the level it may store, not for its result.
 */
#include "campaign/generals/NewRun.h"

#include <string>

#include "campaign/PlayerRunData.h"
#include "campaign/RunFlow.h"
#include "campaign/generals/General.h"
#include "campaign/generals/Promotion.h"
#include "platform/Log.h"
#include "platform/Random.h"

bool NewRun::Start(int32_t generalIndex, Locks locks) {
    const General* general = General::GetGeneral(generalIndex);
    if (!general) {
        engine::Log::Error("New run refused: no general " + std::to_string(generalIndex));
        return false;
    }
    if (locks == Locks::Kept && !general->IsUnlocked()) {
        engine::Log::Error("New run refused: " + general->name + " is locked");
        return false;
    }
    // Must come before the writes below, which belong to the new run.
    RunFlow::DeleteSave();
    // A stored level the player has not earned (an old or edited store) is not played.
    if (locks == Locks::Kept) Promotion::GetChosen();
    General::SetSelectedGeneral(general);
    PlayerRunData::SetMapNodeType(PlayerRunData::DEFAULT_MAP_NODE_TYPE);
    // Draws of 0 to 49 give the mech prototype, 50 and above the spider mech.
    int32_t draw = engine::Random::Range(0, BOSS_DRAW_RANGE);
    PlayerRunData::SetBoss(draw >= SPIDER_MECH_FROM ? PlayerRunData::BOSS_SPIDER_MECH : PlayerRunData::BOSS_MECH_PROTOTYPE);
    engine::Log::Info("New run led by " + general->name + " at promotion " + std::to_string(PlayerRunData::GetPromotion()));
    return true;
}

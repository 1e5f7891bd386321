/*
 * Carries an event visit from draw to outcome. Open writes the stored draw and Choose deletes it,
 * so the draw lasts exactly as long as the visit is undecided.
 */
#include "campaign/choice/ChoiceVisit.h"

#include <nlohmann/json.hpp>

#include "campaign/PlayerRunData.h"
#include "campaign/RunFlow.h"
#include "campaign/choice/ChoiceEvents.h"
#include "platform/Log.h"
#include "platform/store/PlayerPrefs.h"

std::unique_ptr<MapChoiceEvent> ChoiceVisit::Open() {
    const int day = PlayerRunData::GetDay();
    if (PlayerRunData::HasChoiceDraw()) {
        const std::string text = PlayerRunData::GetChoiceDraw();
        // With exceptions off, unreadable text gives a value that is not an object and so leads to
        // a new draw.
        auto stored = nlohmann::json::parse(text, nullptr, false);
        // The null defaults make a missing field fail its type test instead of throwing. A draw
        // stored on day 4 is ignored on day 5.
        if (stored.is_object() && stored.value("day", nlohmann::json()).is_number_integer() &&
            stored["day"].get<int64_t>() == day && stored.value("event", nlohmann::json()).is_string()) {
            // A key no longer in the table gives null and falls through to a new draw.
            if (auto event = ChoiceEvents::Make(stored["event"].get<std::string>())) return event;
        }
        engine::Log::Info("Choice event drawn anew: the stored one is not of this visit: " + text.substr(0, 48));
    }
    auto event = ChoiceEvents::PickEvent();
    PlayerRunData::SetChoiceDraw(nlohmann::json{{"day", day}, {"event", event->Key()}}.dump());
    return event;
}

bool ChoiceVisit::Choose(MapChoiceEvent& event, int index) {
    if (!event.HasChoice(index) || event.IsChoiceDisabled(index)) return false;
    // Lives until the return, so the choice's effect, the deleted draw and the new day are written
    // together.
    engine::PlayerPrefs::Batch together;
    event.ApplyChoice(index);
    PlayerRunData::DeleteChoiceDraw();
    PlayerRunData::IncrementDay();
    // A game closed on the way out resumes on the map, not in a second event of the next day.
    PlayerRunData::SetActiveScene(RunFlow::MAP_SCENE);
    return true;
}

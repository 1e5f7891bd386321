/*
 * Clicks the first of three choice buttons that the active event offers and has not disabled, then
 * notes progress once the scene reports a choice.
 */
#include "app/simulate/ChoiceSceneHandler.h"

#include "app/simulate/SimRun.h"
#include "campaign/choice/MapChoiceEvent.h"
#include "platform/UI.h"
#include "presentation/choice/ChoiceSceneManager.h"

void ChoiceSceneHandler::Step(SimRun& run, float sinceOpened) {
    ChoiceSceneManager* scene = ChoiceSceneManager::instance;
    if (chosen_ || !scene || sinceOpened < SETTLE_SECONDS + REVEAL_WAIT) return;
    const MapChoiceEvent* event = scene->activeChoiceEvent.get();
    for (int i = 0; i < 3; ++i) {
        if (event && (!event->HasChoice(i) || event->IsChoiceDisabled(i))) continue;
        // As a tap on the choice's button.
        if (engine::UIButton* button = scene->Button(i); button && button->interactable) button->Click();
        // One button is tried per call; unless the scene then reports a choice, the next Step
        // starts over.
        break;
    }
    chosen_ = scene->HasChosen();
    if (chosen_) run.NoteProgress();
}

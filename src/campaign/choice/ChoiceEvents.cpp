/*
 * Builds events from a fixed table, by key or by random draw. Each entry pairs a class's KEY with
 * a function that has ChoiceEventConfig check the data against that class's FIELDS and passes the
 * result to the constructor, so an event's data is read only when it is made.
 */
#include "campaign/choice/ChoiceEvents.h"

#include <array>

#include "campaign/choice/DestroyedAPCChoiceEvent.h"
#include "campaign/choice/DrowningSoldiersChoiceEvent.h"
#include "campaign/choice/MedicTentChoiceEvent.h"
#include "campaign/choice/MercenariesChoiceEvent.h"
#include "campaign/choice/ParatrooperChoiceEvent.h"
#include "platform/Random.h"

namespace {
using Maker = std::unique_ptr<MapChoiceEvent> (*)();

template <class T>
std::unique_ptr<MapChoiceEvent> MakeEvent() {
    return std::make_unique<T>(ChoiceEventConfig::Get(T::KEY, T::FIELDS));
}

struct Entry {
    const char* key;
    Maker make;
};

template <class T>
constexpr Entry Of() {
    return {T::KEY, &MakeEvent<T>};
}

// The drawn number is the position here, so reordering entries changes which event a given draw
// yields.
const std::array kEvents{
    Of<MedicTentChoiceEvent>(),  Of<DestroyedAPCChoiceEvent>(),     Of<MercenariesChoiceEvent>(),
    Of<ParatrooperChoiceEvent>(), Of<DrowningSoldiersChoiceEvent>(),
};
}  // namespace

int ChoiceEvents::Count() { return static_cast<int>(kEvents.size()); }

std::string ChoiceEvents::KeyAt(int index) {
    return index >= 0 && index < Count() ? kEvents[static_cast<size_t>(index)].key : "";
}

std::unique_ptr<MapChoiceEvent> ChoiceEvents::Make(const std::string& key) {
    for (const Entry& e : kEvents)
        if (key == e.key) return e.make();
    return nullptr;
}

// The draw has to land on 0 to 4 for five entries: beyond that KeyAt gives "" and Make null.
std::unique_ptr<MapChoiceEvent> ChoiceEvents::PickEvent() { return Make(KeyAt(engine::Random::Range(0, Count()))); }

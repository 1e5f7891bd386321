/*
 * Destroys the world's objects first, then clears routines, camera shakes and input, and last
 * initialises the shared event queue again.
 */
#include "app/EngineReset.h"

#include "events/EventQueueManager.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Routine.h"
#include "platform/World.h"

void ResetEngineState() {
    engine::World::Get().DestroyAll();
    engine::Routines::Clear();
    engine::CameraShaker::Instance().Clear();
    engine::Input::Reset();
    EventQueueManager::GetInstance()->Initialize();
}

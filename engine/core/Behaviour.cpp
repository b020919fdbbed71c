/*
 * Ties scripts to the current Engine: their routines run in its scheduler, and destruction stops
 * those and clears the script's slot in the behaviour list. Component::SetEnabled is defined here
 * too.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    // Current is null when no engine exists, where Get would assert.
    if (Engine* e = Engine::Current()) {
        e->routines().StopAll(this);
        e->UnregisterBehaviour(this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Error("routine not started: object '" + (gameObject() ? gameObject()->name() : "") +
                   "' is inactive");
        return {};
    }
    return Engine::Get().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle) Engine::Get().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject_) gameObject_->NoteStructureChangeHere();
    // Skipped during construction, as EndConstruction refreshes the finished objects; otherwise a
    // half-built one would get its calls.
    if (gameObject_ && !Engine::Get().constructing()) Lifecycle::RefreshComponent(this);
}

}  // namespace engine

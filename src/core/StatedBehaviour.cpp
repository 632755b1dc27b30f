/*
 * Swaps the current state and passes ticks on to it. A replaced state is parked in retired_ and
 * freed when the next tick of any kind begins, whatever the run flags say.
 */
#include "core/StatedBehaviour.h"

#include <utility>

void StatedBehaviour::SetState(std::unique_ptr<State>&& state) {
  if (currentState) currentState->OnStateExit();
  // On re-entry `state` refers to currentState itself, so the moves must be skipped or the state
  // would be retired.
  if (state.get() != currentState.get()) {
    if (currentState) retired_.push_back(std::move(currentState));
    currentState = std::move(state);
  }
  if (currentState) currentState->OnStateEnter();
}

void StatedBehaviour::SetState(State* fieldState, State* state) {
  if (fieldState != nullptr) fieldState->OnStateExit();
  if (state != nullptr) state->OnStateEnter();
}

void StatedBehaviour::FixedUpdate() {
  retired_.clear();
  if (runFixedUpdate && currentState) currentState->TickFixed();
}

void StatedBehaviour::Update() {
  retired_.clear();
  if (runUpdate && currentState) currentState->Tick();
}

void StatedBehaviour::LateUpdate() {
  retired_.clear();
  if (runLateUpdate && currentState) currentState->TickLate();
}

void StatedBehaviour::CancelAllUpdates() {
  runUpdate = false;
  runLateUpdate = false;
  runFixedUpdate = false;
}

/*
 * Moves a machine between numbered states and calls the hooks of the current state's actions.
 * SendEvent looks the event up in the current state's transitions and hands the destination to
 * ChangeToState, which exits, switches and enters. Those hooks and the per-frame ones go through
 * Run. The states live in the machine's map and hold only pointers to their actions.
 */
#include "core/fsm.h"

#include <algorithm>

#include "engine/base/log.h"

namespace Common::FSM {

void FSMState::AddAction(FSMAction& action) {
  if (std::ranges::count(actions, &action)) {
    return Log::Warning("This state already contains {}", typeid(action).name());
  }
  // An action of another state is only warned about and still joins the list.
  if (&action.owner != this) Log::Warning("This state doesn't own {}", typeid(action).name());
  actions.push_back(&action);
}

bool FSMState::RemoveAction(FSMAction& action) {
  if (owner.currentState && std::ranges::count(owner.currentState->actions, &action)) action.OnExit();
  return std::erase(actions, &action) > 0;
}

void FSMState::AddTransition(int eventId, FSMState& destination) {
  if (!transitionMap.emplace(eventId, &destination).second) {
    Log::Error("state {} already contains transition for {}", id, eventId);
  }
}

FSMState* FSMState::GetTransition(int eventId) const {
  const auto found = transitionMap.find(eventId);
  return found == transitionMap.end() ? nullptr : found->second;
}

void FSMState::SendEvent(int eventId) { owner.SendEvent(eventId); }

FSMState* FSM::AddState(int id) {
  // A map's nodes stay put, so the pointer handed out survives later additions.
  const auto [place, added] = stateMap.try_emplace(id, id, *this);
  if (!added) Log::Warning("The FSM already contains: {}", id);
  return added ? &place->second : nullptr;
}

void FSM::ChangeToState(FSMState& state) {
  const FSMState* left = currentState;
  Run(&FSMAction::OnExit);
  if (currentState != left) Log::Error("State cannont be changed on exit of the specified state");
  // Set before the enter hooks, since Run works on currentState. A change made by an exit hook is
  // overwritten here.
  currentState = &state;
  Run(&FSMAction::OnEnter);
}

void FSM::Start(int id) {
  const auto found = stateMap.find(id);
  if (found == stateMap.end()) return Log::Warning("The FSM doesn't contain: {}", id);
  ChangeToState(found->second);
}

void FSM::SendEvent(int eventId) {
  if (FSMState* next = currentState ? currentState->GetTransition(eventId) : nullptr)
    return ChangeToState(*next);
  Log::Warning("The current state {} of FSM {} has no transition for event {}", GetCurrentState(), name,
               eventId);
}

void FSM::Run(void (FSMAction::*hook)()) {
  const FSMState* state = currentState;
  // Goes by index and rereads the size, as a hook may add actions and so move the vector's
  // storage.
  for (size_t i = 0; state && state == currentState && i < state->GetActions().size(); ++i) {
    (state->GetActions()[i]->*hook)();
  }
}

}  // namespace Common::FSM

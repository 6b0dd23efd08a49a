#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// A state machine whose states are numbered and made of actions.
namespace Common::FSM {

class FSM;
class FSMState;

class FSMAction {
 public:
  explicit FSMAction(FSMState& state) : owner(state) {}
  virtual ~FSMAction() = default;

  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnExit() {}

  FSMState& owner;
};

// Lists its actions; whoever made them keeps them alive.
class FSMState {
 public:
  FSMState(int stateId, FSM& machine) : id(stateId), owner(machine) {}

  int GetId() const { return id; }

  const std::vector<FSMAction*>& GetActions() const { return actions; }
  void AddAction(FSMAction& action);
  // An action of the current state is exited first. False when it was not listed.
  bool RemoveAction(FSMAction& action);

  // The first destination of an event stays.
  void AddTransition(int eventId, FSMState& destination);
  FSMState* GetTransition(int eventId) const;
  void SendEvent(int eventId);

 private:
  int id;
  FSM& owner;
  std::map<int, FSMState*> transitionMap;
  std::vector<FSMAction*> actions;
};

class FSM {
 public:
  explicit FSM(std::string machineName) : name(std::move(machineName)) {}

  const std::string& Name() const { return name; }
  int GetCurrentState() const { return currentState ? currentState->GetId() : -1; }

  // Null when the id is taken.
  FSMState* AddState(int id);

  // Exits and enters, also when `state` is the current one.
  void ChangeToState(FSMState& state);
  void Start(int id);
  void SendEvent(int eventId);

  void Update() { Run(&FSMAction::OnUpdate); }
  void LateUpdate() { Run(&FSMAction::OnLateUpdate); }
  void FixedUpdate() { Run(&FSMAction::OnFixedUpdate); }

  FSMState* currentState = nullptr;

 private:
  // An action that changes the state cuts the list short.
  void Run(void (FSMAction::*hook)());

  std::string name;
  std::map<int, FSMState> stateMap;
};

}  // namespace Common::FSM

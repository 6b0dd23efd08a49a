#pragma once

#include "core/fsm.h"
#include "engine/scene/event.h"

enum class GameState { LOBBY, IN_GAME, END_GAME };

namespace Pelquin {

class GameManager;

namespace FSM {

class PelquinFSMAction : public Common::FSM::FSMAction {
 public:
  PelquinFSMAction(GameManager& manager, Common::FSM::FSMState& state)
      : FSMAction(state), gameManager(manager) {}

  Event<> Entered;
  Event<> Exited;

  void OnEnter() override { Entered(); }
  void OnExit() override { Exited(); }

 protected:
  GameManager& gameManager;
};

// A level has registered: its overlay comes and the music goes.
class LobbyAction : public PelquinFSMAction {
 public:
  using PelquinFSMAction::PelquinFSMAction;
  void OnEnter() override;
  void OnExit() override;
};

class InGameAction : public PelquinFSMAction {
 public:
  using PelquinFSMAction::PelquinFSMAction;
  void OnEnter() override;
  void OnExit() override;
};

// Shows the result on UiWin or UiLose.
class EndgameAction : public PelquinFSMAction {
 public:
  using PelquinFSMAction::PelquinFSMAction;
  void OnEnter() override;
  void OnExit() override;
};

// Belongs to no state: a revive resumes the level where it is.
class ReviveAction : public PelquinFSMAction {
 public:
  using PelquinFSMAction::PelquinFSMAction;
};

}  // namespace FSM

// Has no state until the first level registers. Games on the kit leave it in LOBBY.
class GameFSM : public Common::FSM::FSM {
 public:
  explicit GameFSM(GameManager& gameManager);

  GameState CurrentGameState = GameState::LOBBY;  // as last asked for

  void ChangeState(GameState state);

 private:
  Common::FSM::FSMState& lobbyGameState;
  Common::FSM::FSMState& inGameState;
  Common::FSM::FSMState& endGameState;
  Pelquin::FSM::LobbyAction lobbyGameAction;
  Pelquin::FSM::InGameAction inGameAction;
  Pelquin::FSM::EndgameAction endGameAction;
};

}  // namespace Pelquin

#pragma once

#include <string>
#include <vector>

#include "engine/render/particles.h"
#include "engine/tween/tween.h"

// A first-time hint and its stored flag: a hand in the HUD that shows a tap or a drag on things in the world
// or in the UI.
class Tutorial : public Component {
 public:
  std::string key;  // the flag; empty for a hint that comes every time
  Ref<Object> hand;

  bool IsLearned() const;
  bool IsShowing() const { return Owner().IsActiveSelf(); }

  // Each does nothing once the move has been learned. The hand follows objects that move.
  void ShowTap(Object& target);
  void ShowDrag(Object& from, Object& to);

  void Hide() { SetActive(false); }
  // The player has made the move: if the hint is showing, it goes for good.
  void Learn();

  void OnLateFrame() override;

 private:
  Ref<Object> from_;
  Ref<Object> to_;  // empty for a tap
  float seconds_ = 0;
};

// Hidden until shown.
Tutorial& AddTutorial(Object& canvas, std::string key);

// Moves a hand along marker points, over and over, from its start until it is disabled.
class TutHand : public Component {
 public:
  std::vector<Ref<Object>> listTransPoint;
  Ref<Object> transHands;
  std::vector<Vec2> paths;  // world positions; taken from the markers if left empty
  float delay = 0;

  void OnStart() override;
  void OnDisable() override { tween.Kill(); }

 private:
  Tween tween;
};

// Shows a hint after a moment.
class TutMove : public Component {
 public:
  float timeTurnOn = 0.5f;
  Ref<Object> objMove;

  void TurnOn() { Start(DelayTurnOn()); }

 private:
  Routine DelayTurnOn();
};

// The effect under a tapping finger.
class FingerTut : public Component {
 public:
  Ref<Particles> fx;

  void PlayFx() { fx->Play(); }
};

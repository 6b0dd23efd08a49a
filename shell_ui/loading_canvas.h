#pragma once

#include <functional>

#include "engine/tween/tween.h"

class AudioSource;
class Button;
class Image;
class Label;

// The click of the card going home, a moment after it starts to move.
class CardSound : public Component {
 public:
  Ref<AudioSource> aus;

  void PlaySound();
  void OnDisable() override { co.Stop(); }

 private:
  Task co;
};

// The curtain that hides a level load: an iris closes on a toy console, and the game's card slides into it.
// To open the curtain is to cover the screen. Each open or close takes over from one under way.
class LoadingCanvas : public Component {
 public:
  Ref<Object> objParent;
  Ref<Object> icon;  // the card
  Ref<Object> circleMask;
  Ref<Image> iconMiniGame;
  Ref<Label> nameMiniGame;
  Ref<Object> _boxGame;
  Ref<Object> _cardInput1;  // above the slot
  Ref<Object> _cardInput2;  // in it
  Ref<Button> _speedCardBtn;
  Ref<CardSound> _cardSound;

  bool IsOpen() const { return objParent->IsActiveSelf(); }  // until the iris has cleared the screen
  Event<> cleared;                                           // each time it has

  // `actDone` is called once the card is in.
  void OpenLoading(std::function<void()> actDone, int levelid);
  void OpenLoadingChallenge(std::function<void()> actDone, int idlevel);
  void CloseLoading(std::function<void()> actDone = {}) { Close(0.15f, std::move(actDone)); }
  void CloseLoadingChallenge(std::function<void()> actDone = {}) { Close(0.4f, std::move(actDone)); }

  void InitIconMiniGame(int numChoose);
  void OnClickSpeedCard();
  void SetPosFooter() {}  // nothing here depends on the banner

  void OnCreate() override;

 private:
  void Open(int level, bool canHurrySecondLeg, std::function<void()> actDone);
  void InsertCard(bool canHurry, std::function<void()> actDone);
  void Close(float delay, std::function<void()> actDone);
  void StopMotion();

  Vec2 _startPos{0};
  Tween tweenMoveCard1;
  Tween tweenMoveCard2;
  float firstLegSpeed_ = 1;
};

LoadingCanvas& AddLoadingCanvas(Object& canvas);

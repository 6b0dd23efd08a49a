#pragma once

#include <functional>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/tween/tween.h"

class AudioSource;
class Button;
class Gradient;
class Group;
class Image;
class Label;
class Mask;

// The click of the card going home, a moment after it starts to move.
class CardSound : public Component {
 public:
  Ref<AudioSource> aus;

  void PlaySound();
  void OnDisable() override { co.Stop(); }

 private:
  Task co;
};

// A picture of the whole screen over its box, kept to the inside of the curtain's hole or to its outside.
class IrisPicture : public DrawableOf<IrisPicture> {
 public:
  Sprite picture;
  Ref<Object> iris;  // whose box, as it is drawn, is the hole
  bool inside = false;

  void Draw(Painter& painter) override;
};

// Draws nothing, but covers the screen: it stands behind the curtain's parts while between them they hide
// all that lies under the curtain, so that none of that is drawn.
class Backstop : public DrawableOf<Backstop> {
 public:
  Backstop() { coversScreen = true; }

  void Draw(Painter&) override {}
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
  void OnLateFrame() override;

  // Its parts, for the pictures that stand in for them while the iris moves.
  Ref<Mask> _iris;
  Ref<Gradient> _cloth;
  Ref<Object> _rays;                  // round, within its box
  std::vector<Ref<Group>> _toyParts;  // each left out while the hole wholly holds it
  Ref<IrisPicture> _under;
  Ref<Backstop> _backstop;
  Ref<IrisPicture> _cover;

 private:
  // While the iris closes, what lies under the curtain stands still as a picture in the hole, drawn over the
  // cloth, whose parts need no stencil then; nothing under the curtain is drawn. While it opens on a level,
  // the shut curtain is one picture around the hole. Both share the run's one captured picture, and either
  // goes back to Live if another capture takes it.
  enum class Look { Live, Under, Cover };
  void SetLook(Look look);
  void TakeUnder();
  void TakeCover();
  bool IsWithinHole(const Object& part) const;

  void Open(int level, bool canHurrySecondLeg, std::function<void()> actDone);
  void InsertCard(bool canHurry, std::function<void()> actDone);
  void Close(float delay, std::function<void()> actDone);
  void StopMotion();

  Vec2 _startPos{0};
  Tween tweenMoveCard1;
  Tween tweenMoveCard2;
  float firstLegSpeed_ = 1;
  Look look_ = Look::Live;
  int capture_ = 0;         // Renderer::Captures() as the picture was taken
  bool isOpening_ = false;  // since Close, until cleared
  bool wantsUnder_ = false;
};

LoadingCanvas& AddLoadingCanvas(Object& canvas);

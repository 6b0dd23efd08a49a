#pragma once

#include "engine/scene/object.h"
#include "engine/ui/touchable.h"

class Label;
namespace Pelquin {
class Mascot;
}

// Ends a challenge level: pass it for a video, try again, or leave for the level list.
class UIGameLose : public Component {
 public:
  Ref<Button> btnKeepGoing;
  Ref<Button> btnNoThanks;
  Ref<Button> btnMoreGames;
  Ref<Button> btnMoreSetting;

  void Show(bool isShow);  // an opening logs a loss, and showing it again does nothing

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnClickKeepGoing();
  void OnClickNoThanks();
  void OnClickMoreGames();
};

// Ends a play in normal mode: again, or home.
class UILoseNormal : public Component {
 public:
  Ref<Button> btnKeepGoing;
  Ref<Button> btnNoThanks;
  Ref<Label> txtTitle;
  Ref<Pelquin::Mascot> mascot;
  Ref<Object> objRain;
  Ref<Object> objTrophy;

  // `isPlaySoundWin` celebrates a new best score instead.
  void Show(bool isShow, bool isPlaySoundWin = false);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnClickKeepGoing();
  void OnClickNoThanks();
};

// Both are hidden, and sorted in front of the overlays whatever the order of `canvas`.
UIGameLose& AddGameLose(Object& canvas);
UILoseNormal& AddLoseNormal(Object& canvas);

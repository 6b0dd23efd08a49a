#pragma once

#include <vector>

#include "minigames/casual/connect_dots/boards.h"
#include "shell_ui/kit/level_kit.h"

namespace ConnectDots {

void BuildScene(Scene& scene);

class LinkDotGameplayController;

enum class GAMEPLAYSTATE { NONE = -1, PLAYING, WIN, LOSE };

// How one kind of dot looks.
struct LinkDotModel {
  ConnectDots::TypeDot TypeDot = ConnectDots::TypeDot::NONE;
  Sprite IconDot;
  Sprite iconDone;
  Sprite TextureLink;
  Color ColorLink;
  JSON_FIELDS(TypeDot, IconDot, iconDone, TextureLink, ColorLink)
};

struct DataLinkDot {
  std::vector<LinkDotModel> _listLinkDot;
  JSON_FIELDS(_listLinkDot)

  const LinkDotModel* GetLinkDot(TypeDot typeDot) const;  // null if there is none
};

// A creature that waits to be linked to the other of its kind.
class DotElement : public Component {
 public:
  TypeDot _typeDot = TypeDot::NONE;
  const DataLinkDot* _dataLinkDot = nullptr;  // the scene's
  Ref<SpriteView> _iconDot;
  Ref<TweenPlayer> doScaleIcon;
  Color ColorLink;
  Sprite TextureLink;

  void InitDot();
  void ChangeIconFun();
  bool IsDone() const { return _isDone; }
  void SetIsDone(bool isDone);  // true counts it on its board

  void OnStart() override { InitDot(); }

 private:
  bool _isDone = false;
};

// A board's root.
class LevelLinkDotController : public Component {
 public:
  Ref<LinkDotGameplayController> controller;

  void MinusDot();
  // Both dots of the kind wave, to show where a line that has just begun must go.
  void Excite(TypeDot typeDot);

  void OnStart() override;

 private:
  int _numDot = 0;  // not yet linked
};

// The hint and retry buttons, and the hint's picture.
class UIConnectDot : public Component {
 public:
  Ref<Button> btnRetry;
  Ref<Button> btnHint;
  Ref<Button> btnCloseHint;
  Ref<Object> objHint;
  Ref<Object> objFree;
  Ref<Object> objVideo;
  Ref<Object> imgHint;
  std::vector<Template<>> spriteHint;  // by board; each draws the solution

  void Init(int numLvl);
  void OnClickBtnReset();
  void OnClickBtnHint();
  void OnClickBtnCloseHint() { objHint->SetActive(false); }

  void OnCreate() override;

 private:
  void ShowHint();

  bool isVideo = false;  // the next hint costs a rewarded ad
};

// The hand that shows the first link.
class Tut : public Component {
 public:
  Ref<Object> _hand;
  Ref<Object> _start;
  Ref<Object> _target;
  Vec2 _offSet{0};

  void MoveToTarget();
  void DespawnHand() { SetActive(false); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription doneDot_;
};

// Plays the boards in their stored order, one to a level in either mode.
class LinkDotGameplayController : public Component {
 public:
  static Ref<LinkDotGameplayController> Ins() { return PerRun<Ref<LinkDotGameplayController>>(); }

  GAMEPLAYSTATE GamePlayState = GAMEPLAYSTATE::PLAYING;
  Ref<Pelquin::LevelKit> kit;
  std::vector<Template<LevelLinkDotController>> levelNew;
  Ref<LevelLinkDotController> levelClone;
  Ref<UIConnectDot> uIConnectDot;
  Ref<Tut> objTut;
  int lvl = 0;  // the board in play

  void TransitionState(GAMEPLAYSTATE gameplayState);  // only out of PLAYING
  void TurnOffTut() { objTut->SetActive(false); }
  void WinGame();
  void LoseGame();
  void LoadLevel(int index);
  int LoadCurrentLevelChallenge() const;
  static void SaveLevelChallenge(int index);

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace ConnectDots

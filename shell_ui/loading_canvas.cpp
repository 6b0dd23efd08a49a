#include "shell_ui/loading_canvas.h"

#include "core/player_data_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "shell_ui/decor.h"
#include "shell_ui/mascot.h"
#include "shell_ui/style.h"

using Pelquin::PlayerDataManager;

void CardSound::PlaySound() {
  co = AfterUnscaled(0.1f, [this] {
    if (PlayerDataManager::Instance()->GetSoundSetting()) aus->Play();
  });
}

void LoadingCanvas::OnCreate() {
  _startPos = icon->Position();
  _speedCardBtn->clicked.Add(*this, &LoadingCanvas::OnClickSpeedCard);
}

void LoadingCanvas::OpenLoading(std::function<void()> actDone, int levelid) {
  Open(levelid, true, std::move(actDone));
}

void LoadingCanvas::OpenLoadingChallenge(std::function<void()> actDone, int idlevel) {
  Open(idlevel, false, std::move(actDone));
}

void LoadingCanvas::InitIconMiniGame(int numChoose) {
  const DataTexture& games = PlayerDataManager::Instance()->DataTexture;
  // Only a level that is being loaded comes here, and only a built one can be.
  const int level = IndexOrFirst(numChoose, kRowCount);
  iconMiniGame->sprite = games.spriteItem[level].empty() ? Sprite() : Sprite(games.spriteItem[level]);
  nameMiniGame->text = games.nameGame[level];
  _boxGame->SetActive(true);
}

void LoadingCanvas::OnClickSpeedCard() {
  if (tweenMoveCard1.IsAlive()) {
    firstLegSpeed_ = std::min(firstLegSpeed_ + 3, 6.0f);
    tweenMoveCard1.SetTimeScale(firstLegSpeed_);
  }
  tweenMoveCard2.SetTimeScale(3);
}

void LoadingCanvas::Open(int level, bool canHurrySecondLeg, std::function<void()> actDone) {
  StopMotion();
  InitIconMiniGame(level);
  if (!IsOpen()) circleMask->SetScale(6);
  objParent->SetActive(true);
  Animate(*circleMask).Scale(0, 0.3f).Unscaled();

  icon->At(_startPos).SetScale(0).SetAngle(-18);
  firstLegSpeed_ = 1;
  // Chained by callbacks, which lose no frame between the legs.
  Animate(*icon).Scale(0.8f, 0.2f).Eased(Ease::OutBack).Delay(0.1f).Unscaled().OnDone([=, this] {
    tweenMoveCard1 =
        Animate(*icon).Move(Vec2(_cardInput1->Position()), 0.35f).Delay(0.25f).Eased(Ease::OutSine);
    tweenMoveCard1.OnUpdate([this] { icon->SetAngle(-18 * (1 - tweenMoveCard1.Progress())); });
    tweenMoveCard1.OnDone([=, this] { InsertCard(canHurrySecondLeg, actDone); });
  });
}

void LoadingCanvas::InsertCard(bool canHurry, std::function<void()> actDone) {
  _cardSound->PlaySound();
  icon->SetAngle(0);
  const Tween leg =
      Animate(*icon).Move(Vec2(_cardInput2->Position()), 0.5f).Eased(Ease::InOutSine).OnDone([this, actDone] {
        Animate(*icon->Parent()).Punch({0.05f, -0.06f}, 0.3f).Unscaled();
        if (actDone) actDone();
      });
  if (canHurry) tweenMoveCard2 = leg;
}

void LoadingCanvas::Close(float delay, std::function<void()> actDone) {
  StopMotion();
  _boxGame->SetActive(false);
  Animate(*icon).Scale(0, 0.2f).Unscaled();
  Animate(*circleMask).Scale(7, 0.35f).Delay(delay).Unscaled().OnDone([this, actDone] {
    objParent->SetActive(false);
    icon->At(_startPos);
    if (actDone) actDone();
    cleared();
  });
}

void LoadingCanvas::StopMotion() {
  Animate(*icon).Kill();
  Animate(*circleMask).Kill();
}

LoadingCanvas& AddLoadingCanvas(Object& canvas) {
  Object& root = canvas.Add("LoadingCanvas").Stretch();
  auto& curtain = root.With<LoadingCanvas>();
  curtain._cardSound = root.With<CardSound>();
  curtain._cardSound->aus = root.With<AudioSource>("shell/curtain");

  Object& shown = root.Add("objParent").Stretch().Hidden();
  curtain.objParent = shown;
  // At scale 6 the hole clears the corners of the tallest screen.
  curtain.circleMask = shown.Add("circleMask").Size(460, 460).Hidden();
  Object& cloth = shown.Add("cloth").Stretch();
  auto& iris = cloth.With<Mask>(true);
  iris.inverted = true;
  iris.shape = curtain.circleMask->With<Image>("ui/disc");
  AddWallpaper(cloth, Color::Hex(0x3fb4ea), kViolet);

  Object& toy = cloth.Add("toy").At(0, -190);
  AddRays(toy, 1500, kWhite.WithAlpha(0.45f)).At(0, 150);
  curtain.icon = toy.Add("icon").At(230, 850).With<Image>("screens/cartridge").Owner();
  curtain._cardInput1 = toy.Add("_cardInput1").At(0, 720);
  curtain._cardInput2 = toy.Add("_cardInput2").At(0, 410);
  toy.Add("console").With<Image>("screens/console");
  toy.Add("txtGo").At(0, 170).With<Label>("GO!", Outlined(220, kGreen));

  curtain._boxGame =
      toy.Add("_boxGame").At(0, 170).Size(508, 428).With<Image>("ui/rounded").Tint(kCream).Owner();
  curtain.iconMiniGame = curtain._boxGame->Add("iconMiniGame").At(0, 46).Size(468, 297).With<Image>(Sprite());
  curtain.nameMiniGame =
      curtain._boxGame->Add("nameMiniGame").At(0, -156).Size(468, 90).With<Label>("", Plain(66));
  Pelquin::AddMascot(toy.Add("Mascot").At(350, -560).SetScale(0.52f), Pelquin::Mascot::Mood::Cheering)
      .showsPet = false;

  curtain._speedCardBtn = shown.Add("_speedCardBtn").Stretch().With<Button>();
  return curtain;
}

/*
 * Builds the two overlays that lie over a running level and answers their buttons. Each builder
 * adds its component first and fills in the button references afterwards, so OnCreate, which
 * subscribes to those buttons, must not run before the builder is done. Show then adapts the
 * layout to the level in GameManager at each opening. The Home and Next handlers start the scene
 * change before they ask for an interstitial, while a skip waits for the reward of its video.
 */
#include "shell_ui/overlays.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/player_data_manager.h"
#include "core/sound_manager.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "services/ads/ad_manager.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/device_camera.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"

using namespace Pelquin;
namespace Helper = Utilities::Helper;

namespace {

// Measured from the top left corner, with y negative downwards. Buttons on the right mirror it by
// negating x.
constexpr Vec2 kCorner{114, -114};
constexpr float kSecondButtonX = 270;

// These fill the top of the screen with a HUD of their own.
bool IsMergeGame(int level) {
  return level == LVL_FRUIT_MAKER || level == LVL_BRAINROT_MERGE_1 || level == LVL_BRAINROT_MERGE_2;
}

// These have a button of their own in the top right corner.
bool HasCornerButton(int level) { return level == LVL_BRAINROT_RANKING; }

}  // namespace

void UIInGameChallenge::OnCreate() {
  btnLevel->clicked.Add(*this, &UIInGameChallenge::OnClickLevel);
  btnHome->clicked.Add(*this, &UIInGameChallenge::OnClickHome);
  btnSkip->clicked.Add(*this, &UIInGameChallenge::OnClickSkip);
}

// The base call settles isShow, so it has to come before the test. TurnOnOffUI(true) brings back
// buttons that were switched off during an earlier opening.
void UIInGameChallenge::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  if (!isShow) return;
  Init();
  TurnOnOffUI(true);
  ShowTxtLevel(GameManager::Instance()->levelNow != LVL_FRUIT_MAKER);
}

void UIInGameChallenge::Init() {
  txtLevel->text = fmt::format("LEVEL {}", GameManager::Instance()->LevelDisplay);
}

// The level list stays hidden under the test configuration even when the rest is switched on.
void UIInGameChallenge::TurnOnOffUI(bool isOn) {
  btnHome->SetActive(isOn);
  btnSkip->SetActive(isOn);
  btnLevel->SetActive(isOn && !Helper::IsConfigTestMainStream());
}

void UIInGameChallenge::ShowTxtLevel(bool isShowText) { txtLevel->SetActive(isShowText); }

void UIInGameChallenge::OnClickLevel() {
  UI::UiController::Instance()->OpenChooseLevel(true);
  PelquinAdManager::ShowInterstitial("inter_choose_level", true);
}

void UIInGameChallenge::OnClickHome() {
  GameManager::Instance()->LoadHome();
  SoundManager::Instance()->StopFxSound2();
  PelquinAdManager::ShowInterstitial("inter_choose_home", true);
}

// A skip needs a running level: its scene goes along with the reward callback, so without one no
// video is requested.
void UIInGameChallenge::OnClickSkip() {
  const Ref<Scene> level = GameManager::Instance()->LevelScene();
  if (!level) return;
  // Captures nothing and looks up the GameManager when it runs, so the callback does not depend on
  // this overlay still being there. The level data is moved on before the next level is loaded.
  const auto skip = [] {
    GameManager::Instance()->SetDataLevelNew();
    GameManager::Instance()->LoadLevelRandom();
  };
  PelquinAdManager::ShowAdsReward(*level, skip, Helper::video_btn_skip_lvl, true);
}

void UIInGameNormal::OnCreate() {
  btnHome->clicked.Add(*this, &UIInGameNormal::OnClickHome);
  btnNextLevel->clicked.Add(*this, &UIInGameNormal::OnClickNextLevel);
}

// The ad manager may already be gone when the scene is torn down, hence the test before hiding its
// banner.
void UIInGameNormal::OnDestroy() {
  if (const auto ads = AdManager::Instance()) ads->ShowMREC(false);
}

void UIInGameNormal::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  if (!isShow) return;
  // Arms Next again after OnClickNextLevel has used it up.
  isNextLevel = false;
  const int level = GameManager::Instance()->levelNow;
  // In a merge game Home sits 44 higher, at -70 instead of -114, and the camera button takes over
  // the same height.
  btnHome->Owner().At(kCorner.x, IsMergeGame(level) ? -70 : kCorner.y);
  btnCamera->Owner().SetY(btnHome->Owner().Position().y);
  btnNextLevel->SetActive(!IsMergeGame(level));
  // Next is hidden in a merge game, so levelNext, its icon and the pulse are left as they were.
  if (IsMergeGame(level)) return;
  SetupNextLevel();
  // The pivot is the top right corner, so x = 18 puts the button's right edge 18 past the
  // screen's. With a corner button in the way the tab moves down from -62 to -223.
  btnNextLevel->Owner().At(18, HasCornerButton(level) ? -223 : -62);
  doScaleBtnNext->Get().Restart();
}

// Picks the game after the one entered from the list. With ten entries, position 9 leads to 10,
// which is outside 0 to 9; IndexOrFirst gets the count to deal with that step. The result is kept,
// so the click loads the game whose icon is shown.
void UIInGameNormal::SetupNextLevel() {
  const PlayerDataManager& player = PlayerDataManager::Instance();
  levelNext =
      IndexOrFirst(GameManager::Instance()->levelEnterChoose + 1, Count(player.DataLevel.ListLevelChoose));
  iconNextLevel->sprite = player.DataTexture.spriteItem.at(player.DataLevel.GetLevelName(levelNext));
}

void UIInGameNormal::TurnOnOffUI(bool isOn) { btnHome->SetActive(isOn); }
void UIInGameNormal::ShowCamera(bool isShowButton) { btnCamera->SetActive(isShowButton); }

void UIInGameNormal::OnClickHome() {
  Store::SetInt(Helper::kIsPlayingKey, 0);
  SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadHome();
  // Cleared after LoadHome has been called, so whatever that call reads at once still sees the old
  // mode.
  GameManager::Instance()->MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::NONE;
  PelquinAdManager::ShowInterstitial("inter_choose_home", true);
}

void UIInGameNormal::OnClickNextLevel() {
  // Of two quick taps, the first finds false and goes on, the second finds true and stops here, so
  // a level is loaded and an ad requested once per opening.
  if (std::exchange(isNextLevel, true)) return;
  Store::SetInt(Helper::kIsPlayingKey, 0);
  SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadLevelFromList(levelNext);
  UI::UiController::Instance()->OpenChooseLevel(false);
  PelquinAdManager::ShowInterstitial("inter_level_next", true);
  Analytics::LogEventByName("click_next_level_normal");
}

UIInGameChallenge& AddChallengeOverlay(Object& canvas) {
  Object& root = AddScreen(canvas, "UIInGameChallenge");
  auto& overlay = root.With<UIInGameChallenge>();
  root.With<NotInStill>();
  Object& bar = SlideIn(root.Add("bar").Stretch(), {0, 300});
  overlay.btnHome = RoundButton(bar.Add("btnHome").Anchor(kTopLeft).At(kCorner), "ui/home");
  overlay.btnLevel =
      RoundButton(bar.Add("btnLevel").Anchor(kTopLeft).At(kSecondButtonX, kCorner.y).SetScale(0.8f),
                  "ui/list", Hue::Blue);
  overlay.btnSkip = RoundButton(bar.Add("btnSkip").Anchor(kTopRight).At(-kCorner.x, kCorner.y), "ui/next");
  overlay.btnSkip->Owner().Add("badge").At(-52, -56).SetScale(0.8f).With<Image>("ui/video_badge");
  overlay.txtLevel =
      bar.Add("txtLevel").Anchor(kTop).At(0, kCorner.y).Size(380, 120).With<Label>("", Outlined(88));
  return overlay;
}

UIInGameNormal& AddNormalOverlay(Object& canvas) {
  Object& root = AddScreen(canvas, "UIInGameNormal");
  auto& overlay = root.With<UIInGameNormal>();
  root.With<NotInStill>();
  // The bar moves as a whole. Its offset is larger than the challenge bar's 300 because Next can
  // hang lower: with its top at -223 and a height of 136 it reaches down to 359, which 420 still
  // clears.
  Object& bar = SlideIn(root.Add("bar").Stretch(), {0, 420});
  overlay.btnHome = RoundButton(bar.Add("btnHome").Anchor(kTopLeft).At(kCorner), "ui/home");
  overlay.btnCamera =
      AddCameraButton(bar.Add("btnCamera").Anchor(kTopLeft).At(kSecondButtonX, kCorner.y).SetScale(0.8f));

  // A tab that reaches in from the right edge.
  Object& next = bar.Add("btnNextLevel").Anchor(kTopRight).Pivot(kTopRight).Size(262, 136);
  overlay.btnNextLevel = Clickable(next);
  // Sixty wider than the button and moved right by half of that, so the left edges match and the
  // extra width lies past the right edge.
  next.Add("tab").Stretch().Size(60, 0).At(30, 0).With<Image>("ui/slot");
  Object& preview = next.Add("preview").At(-34, 0);
  overlay.iconNextLevel = preview.Add("iconNextLevel").Size(158, 100).With<Image>(Sprite());
  preview.Add("txtNext").At(0, -62).With<Label>("NEXT", Outlined(44));
  next.Add("glyph").At(78, 0).SetScale(0.8f).With<Image>("ui/right");
  // The tween sits on the preview, so icon and label swell together while the tab and the arrow
  // keep still.
  overlay.doScaleBtnNext = preview.With<TweenPlayer>(
      [](Tweener it) { return it.Scale(1.12f, 0.5f).Eased(Ease::InOutSine).Yoyo(8); }, false);
  return overlay;
}

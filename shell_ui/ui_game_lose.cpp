/*
 * Runs and builds the two screens that end a play without a win, one for challenge levels and one
 * for normal mode. Show takes both through the same steps: it turns away late or repeated calls,
 * covers the play, announces the result and switches the rectangle ad. The buttons then stop the
 * sound and load a level or the home screen, with an ad asked for along the way. Both builders
 * start from AddSadScene and fill in the refs that OnCreate and Show rely on.
 */
#include "shell_ui/ui_game_lose.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/player_data_manager.h"
#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/decor.h"
#include "shell_ui/end_screen.h"
#include "shell_ui/mascot.h"
#include "shell_ui/settings_popup.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"

using namespace Pelquin;

void UIGameLose::OnCreate() {
  btnKeepGoing->clicked.Add(*this, &UIGameLose::OnClickKeepGoing);
  btnNoThanks->clicked.Add(*this, &UIGameLose::OnClickNoThanks);
  btnMoreGames->clicked.Add(*this, &UIGameLose::OnClickMoreGames);
  btnMoreSetting->clicked.Add(*this, [] { UI::UiController::Instance()->uISetting->Open(); });
}

// The buttons load something new without calling Show(false), so the ad is also put away when the
// screen is destroyed.
void UIGameLose::OnDestroy() { EndScreen::ShowRectangleAd(false); }

void UIGameLose::Show(bool isShow) {
  if (isShow && EndScreen::IsTooLate()) return;
  if (isShow == Owner().IsActiveSelf()) return;  // a second opening is no second loss
  SetActive(isShow);
  EndScreen::CoverPlay(*this, isShow);
  if (isShow) {
    EndScreen::HearNoTapAtFirst(*this);
    const PlayerDataManager& player = PlayerDataManager::Instance();
    EndScreen::Announce(false);
    Log::Warning("{}", NameOf(LEVEL_NAME(player.GetDataLevel())));
    Analytics::LogEndGameLose(player.GetDisplayLevel());
  }
  EndScreen::ShowRectangleAd(*this, isShow);
}

void UIGameLose::OnClickKeepGoing() {
  SoundManager::Instance()->StopFxSound2();
  // Takes the same two steps as a challenge win, in the same order: SetDataLevelNew, which
  // UIGameWin calls as it opens, then LoadLevelRandom, which its NEXT button calls. It captures
  // nothing, so it does not depend on this screen still being there when the ad calls it.
  const auto pass = [] {
    GameManager::Instance()->SetDataLevelNew();
    GameManager::Instance()->LoadLevelRandom();
  };
  PelquinAdManager::ShowAdsReward(*this, pass, Utilities::Helper::video_keep_going, true);
}

void UIGameLose::OnClickNoThanks() {
  SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadLevelReplay();
  PelquinAdManager::ShowInterstitial(Utilities::Helper::inter_end_game_lose, false);
}

void UIGameLose::OnClickMoreGames() {
  UI::UiController::Instance()->OpenChooseLevel(true);
  // The list opens without closing this screen, so Show(false) does not run and the ad has to be
  // put away here.
  EndScreen::ShowRectangleAd(*this, false);
}

void UILoseNormal::OnCreate() {
  btnKeepGoing->clicked.Add(*this, &UILoseNormal::OnClickKeepGoing);
  btnNoThanks->clicked.Add(*this, &UILoseNormal::OnClickNoThanks);
}

void UILoseNormal::OnDestroy() { EndScreen::ShowRectangleAd(false); }

void UILoseNormal::Show(bool isShow, bool isPlaySoundWin) {
  if (isShow && EndScreen::IsTooLate()) return;
  // Also means that the mood is settled once for each opening: a second call with another
  // `isPlaySoundWin` changes nothing while the screen is up.
  if (isShow == Owner().IsActiveSelf()) return;
  SetActive(isShow);
  EndScreen::CoverPlay(*this, isShow);
  if (isShow) {
    EndScreen::HearNoTapAtFirst(*this);
    EndScreen::Announce(isPlaySoundWin);
    txtTitle->text = isPlaySoundWin ? "NEW BEST!" : "GAME OVER";
    mascot->SetMood(isPlaySoundWin ? Mascot::Mood::Cheering : Mascot::Mood::Sad);
    // Both are set each time, since AddLoseNormal leaves the cloud and the trophy active together.
    // A new best shows the trophy alone, a plain loss the cloud alone.
    objRain->SetActive(!isPlaySoundWin);
    objTrophy->SetActive(isPlaySoundWin);
  }
  EndScreen::ShowRectangleAd(*this, isShow);
}

void UILoseNormal::OnClickKeepGoing() {
  SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadLevelReplay();
  PelquinAdManager::ShowInterstitial("inter_replay_lose_normal", true);
}

void UILoseNormal::OnClickNoThanks() {
  SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadHome();
  PelquinAdManager::ShowInterstitial("inter_home_lose_normal", true);
}

namespace {

constexpr Vec2 kButtonSize{660, 160};

// The parts that both screens share.
struct SadScene {
  // These refer to objects in the scene's tree, so they stay valid after the struct itself is
  // gone.
  Object& body;
  Object& stage;
  Label& title;
  Mascot& mascot;
  Object& rain;
};

SadScene AddSadScene(Object& root, std::string title) {
  FadeIn(AddStill(root, 0.8f).Owner());
  Object& body = EndScreen::AddBody(root);
  // The glow, the mascot and the cloud are children of the stage and pop in as one, while the
  // title slides in on its own from 600 above its place.
  Object& stage = PopIn(body.Add("stage").At(0, -110));
  stage.Add("glow").At(0, 230).Size(1100, 1100).With<Image>("ui/glow").Tint(kViolet);
  // Initializers in braces run from left to right, so the title, the mascot and the cloud are also
  // added in this order.
  return {.body = body,
          .stage = stage,
          .title = Ribbon(SlideIn(body.Add("title").At(0, 580), {0, 600}), std::move(title), 680),
          .mascot = AddMascot(stage.Add("Mascot").SetScale(0.85f), Mascot::Mood::Sad),
          .rain = AddRainCloud(stage).At(0, 520)};
}

}  // namespace

UIGameLose& AddGameLose(Object& canvas) {
  Object& root = EndScreen::Add(canvas, "UIGameLose");
  auto& lose = root.With<UIGameLose>();
  Object& body = AddSadScene(root, "OH NO!").body;
  // The delays of 0.1, 0.15 and 0.2 s bring the buttons in one after another, from the top down.
  lose.btnKeepGoing = TextButton(PopIn(body.Add("btnKeepGoing").At(0, -260), 0.1f), "SKIP LEVEL", Hue::Yellow,
                                 kButtonSize, "ui/video_badge");
  lose.btnNoThanks = TextButton(PopIn(body.Add("btnNoThanks").At(0, -436), 0.15f), "TRY AGAIN", Hue::Green,
                                kButtonSize, "ui/replay");
  lose.btnMoreGames = TextButton(PopIn(body.Add("btnMoreGames").At(0, -600), 0.2f), "MORE GAMES", Hue::Blue,
                                 {560, 134}, "ui/list");
  // Hangs on the root and not on the body, to keep to the corner of the screen.
  lose.btnMoreSetting =
      RoundButton(root.Add("btnMoreSetting").Anchor(kTopRight).At(-114, -114), "ui/settings");
  return lose;
}

UILoseNormal& AddLoseNormal(Object& canvas) {
  Object& root = EndScreen::Add(canvas, "UILoseNormal");
  auto& lose = root.With<UILoseNormal>();
  const SadScene scene = AddSadScene(root, "");
  lose.txtTitle = scene.title;
  lose.mascot = scene.mascot;
  lose.objRain = scene.rain;
  lose.objTrophy = scene.stage.Add("objTrophy").At(300, 300).SetScale(1.5f);
  AddRays(lose.objTrophy, 340, kYellow);
  // The motion is on this child alone, so the rays on `objTrophy` do not bob or sway with the
  // picture.
  lose.objTrophy->Add("trophy")
      .With<Image>("ui/trophy")
      .Owner()
      .With<Idle>(Idle::Motion{.bob = {0, 6}, .sway = 8});
  lose.btnKeepGoing = TextButton(PopIn(scene.body.Add("btnKeepGoing").At(0, -300), 0.1f), "PLAY AGAIN",
                                 Hue::Green, kButtonSize, "ui/replay");
  // The same field name stands for another action than in UIGameLose: there it tries the level
  // again, here it goes home.
  lose.btnNoThanks = TextButton(PopIn(scene.body.Add("btnNoThanks").At(0, -480), 0.15f), "HOME", Hue::Blue,
                                {460, 140}, "ui/home");
  return lose;
}

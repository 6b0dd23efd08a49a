/*
 * Runs the cycle of the lights and settles how the race ends. OnStart spawns the stored map and
 * starts the race, at once or after the skin popup has closed. OnFrame counts down the green and
 * the warning seconds, then hands over to RedPhase, which waits and refills the counters through
 * Init. Racers read isStopKill on their steps to learn that the light is red, and report the end
 * through WinGame and LoseGame. While isChooseSkin is set the cycle stands still.
 */
#include "minigames/framework/red_light/red_light.h"

#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/overlays.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"

namespace Pelquin::RedLight {
namespace {

constexpr const char* kMapKey = "level_normal_green";
constexpr const char* kFreeShieldKey = "TutShield";

constexpr float kWarningSeconds = 1.5f;
constexpr float kRedSeconds = 1.5f;

}  // namespace

Ref<GreenRedLightManager> GreenRedLightManager::Ins() { return PerRun<Ref<GreenRedLightManager>>(); }

void GreenRedLightManager::OnCreate() {
  PerRun<Ref<GreenRedLightManager>>() = this;
  // A bot that stands frozen must not block the way, nor one that runs shove the player into a trap.
  Physics::SetLayersCollide(Racer::kLayer, Racer::kLayer, false);
}

// The rule belongs to Physics and not to this object, so it has to be put back when the game goes.
void GreenRedLightManager::OnDestroy() { Physics::SetLayersCollide(Racer::kLayer, Racer::kLayer, true); }

void GreenRedLightManager::OnStart() {
  Init();
  kit->Begin({.onTimeOut = [this] { playMove->DeadTime(); }});
  lvl = Store::GetIndex(kMapKey, Count(objMaps));
  objMapNew = Spawn(objMaps[lvl], Owner());
  if (!kit->IsChallenge()) return BeginFreePlay();

  btnShield->SetActive(false);
  txtLevel->SetActive(false);
  skinManager->ChangeSkinRandom();
  StartRace();
}

void GreenRedLightManager::BeginFreePlay() {
  isVideo = Store::GetInt(kFreeShieldKey) != 0;
  ShowShieldPrice();
  btnShield->clicked.Add(*this, &GreenRedLightManager::OnClickShield);
  txtLevel->text = fmt::format("LEVEL {}", lvl + 1);
  GameManager::Instance()->SetupStartCountTime();
  if (lvl == 0) return StartRace();

  isChooseSkin = true;
  // kit->Begin has already run, so the clock is paused while the popup is open. StartGameNormal
  // lets it go on.
  kit->missionTime->SetStopTime();
  playMove->joystick->SetActive(false);
  skinManager->ChangeSkinRandom();
  uIChooseSkinSquid->Show(true, true);
  uIChooseSkinSquid->Init(skinManager->numSkinNow);
  uIChooseSkinSquid->ActionClose.Add(*this, &GreenRedLightManager::StartGameNormal);
}

void GreenRedLightManager::StartGameNormal() {
  // Only the first close counts: a second ActionClose finds the flag down and cannot start the
  // race again.
  if (!std::exchange(isChooseSkin, false)) return;
  if (uIChooseSkinSquid->IsShow()) uIChooseSkinSquid->Show(false, true);
  playMove->joystick->SetActive(true);
  kit->missionTime->SetResumeTime();
  StartRace();
}

void GreenRedLightManager::StartRace() {
  objMapNew->PlayBomb();
  kit->tutorial->ShowDrag(tutorialFrom, tutorialTo);
}

void GreenRedLightManager::HideTutorial() {
  kit->tutorial->Hide();
  kit->txtInstruction->SetActive(false);
}

void GreenRedLightManager::OnClickShield() {
  if (isVideo) {
    PelquinAdManager::ShowAdsReward(
        *this, [this] { playMove->TurnOnShield(); }, "video_shield_squid");
    return;
  }
  playMove->TurnOnShield();
  Store::SetInt(kFreeShieldKey, 1);
  isVideo = true;
  ShowShieldPrice();
}

void GreenRedLightManager::ShowShieldPrice() {
  objVideoShield->SetActive(isVideo);
  objOneShield->SetActive(!isVideo);
}

void GreenRedLightManager::Init() {
  objLightRed->SetActive(false);
  objLightGreen->SetActive(true);
  imgGreenLight->fill = 0;
  TurnOnTraffic(kGreen);
  // Green lasts 3 to 4.5 seconds, so a whole cycle with its warning and red takes 6 to 7.5.
  timeGreenLight = timeAll = Random::Range(3.0f, 4.5f);
  timeDelayStop = kWarningSeconds;
}

void GreenRedLightManager::TurnOnTraffic(Traffic numOn) {
  // Red, the warning's yellow and green, in the shades that the rest of the game is drawn in.
  static constexpr std::array kColors{::kRed, ::kYellow, ::kGreen};
  static constexpr std::array kWords{"FREEZE!", "GET READY...", "RUN!"};
  // OnFrame asks for yellow on every frame of the warning; this return keeps the punch, the sound
  // and the wobble to once per change. numTraffic starts at -1, so the first green gets through as
  // well.
  if (std::exchange(numTraffic, numOn) == numOn) return;
  imgGreenLight->color = kColors[numOn];
  txtTraffic->text = kWords[numOn];
  Animate(txtTraffic).Punch({0.3f, 0.3f}, 0.3f);
  if (numOn != kYellow) return;
  Play(kWarning);
  Animate(bossBack).Wobble(9, kWarningSeconds, 4);
}

void GreenRedLightManager::OnFrame() {
  if (kit->isDoneGame || isChooseSkin || isStopKill) return;
  if (timeGreenLight >= 0) {
    timeGreenLight -= Time::Delta();
    // The bar drains over both phases without a jump. With timeAll = 4.5 and a warning of 1.5 it
    // falls on green from 1 to 1 - 4.5 / 6 = 0.25, and the warning goes on from 1.5 / 6 = 0.25
    // down to 0.
    imgGreenLight->fill = 1 - (timeAll - timeGreenLight) / (timeAll + timeDelayStop);
  } else if (timeDelayStop >= 0) {
    timeDelayStop -= Time::Delta();
    TurnOnTraffic(kYellow);
    imgGreenLight->fill = Clamp01(timeDelayStop / (timeDelayStop + timeAll));
  } else {
    Start(RedPhase());
  }
}

Routine GreenRedLightManager::RedPhase() {
  // OnFrame returns early while this is true, so it does not start a second RedPhase on the next
  // frame.
  isStopKill = true;
  imgGreenLight->fill = 1;
  TurnOnTraffic(kRed);
  Play(kRedLight);
  TurnBoss(true);
  objLightRed->SetActive(true);
  objLightGreen->SetActive(false);

  co_await Yielders::Get(kRedSeconds);
  // Once the race is decided the scene stays on red, with the owl still facing the players.
  if (kit->isDoneGame) co_return;
  Play(kGreenLight);
  // The counters must be full before OnFrame counts again, or it would find them spent and go
  // straight back to red.
  Init();
  isStopKill = false;
  TurnBoss(false);
}

void GreenRedLightManager::TurnBoss(bool facesThePlayers) {
  bossFront->SetActive(facesThePlayers);
  bossBack->SetActive(!facesThePlayers);
  Animate(facesThePlayers ? bossFront : bossBack).Punch({-0.35f, 0.15f}, 0.35f);
}

void GreenRedLightManager::Glare() {
  // Time can run out on green, when the owl has its back turned. objEyeRed is a child of bossFront
  // and shows only together with it.
  TurnBoss(true);
  objEyeRed->SetActive(true);
  HideTutorial();
}

void GreenRedLightManager::LoseGame() {
  if (!kit->Decide()) return;
  playMove->joystick->SetEnabled(false);
  After(1, [this] {
    Analytics::LogEndGameRedLight(lvl, false);
    kit->ShowLose(0);
  });
}

// isGameLose is tested first, so for a caught player who still reaches the line kit->Win is not
// even called. The map stored for next time is lvl + 1, or 1 after the last: with 5 maps, 2 leads
// to 3 and 4 leads to 1.
void GreenRedLightManager::WinGame() {
  if (playMove->isGameLose || !kit->Win()) return;
  Analytics::LogEndGameRedLight(lvl, true);
  // The first map teaches the game, and is played only once.
  Store::SetInt(kMapKey, lvl + 1 < Count(objMaps) ? lvl + 1 : 1);
  playMove->Celebrate();
  playMove->joystick->SetActive(false);
  btnShield->SetActive(false);
  // The praise comes to rest where these are.
  trafficBar->SetActive(false);
  txtLevel->SetActive(false);
  GameManager::Instance()->uiController->UIInGameNormal->Show(false, true);
}

}  // namespace Pelquin::RedLight

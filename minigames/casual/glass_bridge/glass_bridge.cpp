#include "minigames/casual/glass_bridge/glass_bridge.h"

#include "core/game_manager.h"
#include "core/vibration.h"
#include "engine/input/screen.h"

namespace Pelquin::GlassBridge {
namespace {

constexpr const char* kPlayedKey = "isLvl1GlassDown";  // 1 once free play has been won

constexpr float kRevealStep = 0.75f;  // seconds each safe pane stays lit
constexpr float kJumpSeconds = 0.75f;
// Seen from above, a fall sinks a little down the screen and shrinks away from the camera.
constexpr float kFallDepth = 1.6f;  // world units
constexpr float kFallShrink = 0.35f;
// The reveal chime climbs a major third, a fourth and a fifth above its first note.
constexpr std::array kRevealPitch{1.0f, 1.26f, 1.335f, 1.5f};

}  // namespace

void GlassSquid::Break() {
  objGlass->Owner().SetActive(false);
  objGreen->SetActive(false);
  objBreak->SetActive(true);
  fxShatter->Play();
  Animate(objBreak).Punch({0.15f, -0.1f}, 0.3f);
}

Ref<GlassDownManager> GlassDownManager::Ins() { return PerRun<Ref<GlassDownManager>>(); }

void GlassDownManager::OnCreate() { PerRun<Ref<GlassDownManager>>() = this; }

void GlassDownManager::OnStart() {
  youAt_ = objTxtYou->Position();
  kit->Begin({.onTimeOut = [this] { TimeOverLose(); }});
  glassSquids = {glassSquidLeft, glassSquidRight};
  Init();
  isChallenge = kit->IsChallenge();
  if (isChallenge) {
    skinManager->ChangeSkinRandom();
    Start(DelayShowRoad(kRevealStep));
    return;
  }
  if (Store::GetInt(kPlayedKey) == 0) return StartGameNormal();

  isWaitingSkin_ = true;
  kit->missionTime->SetStopTime();
  skinManager->ChangeSkinRandom();
  uIChooseSkinGlass->Show(true, true);
  uIChooseSkinGlass->Init(skinManager->numSkinNow);
  // Whichever way the popup goes, by a pick, by No thanks or by the back key, play begins.
  uIChooseSkinGlass->ActionClose.Add(*this, &GlassDownManager::StartGameNormal);
}

void GlassDownManager::Init() {
  isStopGame = true;
  for (int& breaks : numChooses) breaks = Random::Range(0, 2);
  numNow = -1;
}

void GlassDownManager::StartGameNormal() {
  if (IsDone()) return;
  if (std::exchange(isWaitingSkin_, false) && uIChooseSkinGlass->IsShow())
    uIChooseSkinGlass->Show(false, true);
  kit->missionTime->SetResumeTime();
  Start(DelayShowRoad(kRevealStep));
}

Routine GlassDownManager::DelayShowRoad(float timeDelay) {
  co_await Yielders::Get(timeDelay);
  for (int step = 0; step < kSteps; ++step) {
    glassSquids[SafeSide(step)][step]->objGreen->SetActive(true);
    if (step > 0) glassSquids[SafeSide(step - 1)][step - 1]->objGreen->SetActive(false);
    kit->soundAll->PlayFxSound(kReveal, kRevealPitch[step]);
    Animate(glassSquids[SafeSide(step)][step]->objGreen).Punch({0.2f, 0.2f}, 0.3f);
    co_await Yielders::Get(timeDelay);
  }
  glassSquids[SafeSide(kSteps - 1)][kSteps - 1]->objGreen->SetActive(false);
  if (IsDone()) co_return;
  isStopGame = false;
  objLeftRight->SetActive(true);
}

void GlassDownManager::OnFrame() {
  if (isStopGame || !kit->Tapped()) return;
  Play(kJump);
  aniSquid->SetTriggerJump();
  isStopGame = true;
  ++numNow;
  Animate(pointSkeleton).Scale(numScales[numNow], 0.9f).Linear();

  const bool toLeft = Input::Position().x < static_cast<int>(Screen::kWidth) / 2;
  if (numNow == 0) {
    Face(toLeft ? 180 : 0);
  } else {
    Face(isLeft ? 0 : 180);
  }
  const Vec2 to = Vec2(glassSquids[toLeft ? 0 : 1][numNow]->Owner().Position());
  isLeft = toLeft;
  Animate(pointPlayer).Jump(to, 1.2f, 1, kJumpSeconds).OnDone([this] { JumpDone(); });
}

void GlassDownManager::OnLateFrame() {
  const float scale = pointSkeleton->Scale().x / scaleStart;
  objTxtYou->At(youAt_ * scale).SetScale(scale);
}

void GlassDownManager::JumpDone() {
  const bool breaks = isLeft ? numChooses[numNow] == 1 : numChooses[numNow] == 0;
  GlassSquid& pane = glassSquids[isLeft ? 0 : 1][numNow];
  if (breaks) {
    SetUpLose();
    skeleton->order = pane.objGlass->order;
    pane.Break();
    return;
  }
  Animate(pane.objGlass->Owner()).Punch({0.08f, -0.08f}, 0.25f);
  // A decided level takes no further jump: after a time-out the figure stays where it stands.
  if (IsDone()) return;
  if (numNow < kSteps - 1) {
    isStopGame = false;
    return;
  }
  Face(isLeft ? 0 : 180);
  objLeftRight->SetActive(false);
  Play(kJump);
  aniSquid->SetTriggerJump();
  Animate(pointSkeleton).Scale(scaleEnd, kJumpSeconds).Linear();
  Animate(pointPlayer).Jump(Vec2(pointEnd->Position()), 1, 1, kJumpSeconds).OnDone([this] { SetUpWin(); });
  Vibration::Vibrate(40);
}

void GlassDownManager::SetUpLose() {
  objLeftRight->SetActive(false);
  objTxtYou->SetActive(false);
  Play(kBreak);
  aniSquid->SetIsLose();
  Start(FallDown());
  Vibration::Vibrate(70);
}

Routine GlassDownManager::FallDown() {
  co_await Yielders::Get(0.5f);
  Animate(pointPlayer).MoveY(-kFallDepth, 0.5f).Relative().Eased(Ease::InQuad);
  Animate(pointSkeleton).Scale(pointSkeleton->Scale().x * kFallShrink, 0.5f).Eased(Ease::InQuad);
  co_await Yielders::Get(0.5f);
  LoseGame();
}

void GlassDownManager::LoseGame() {
  // The splash is seen even after a time-out, but the level has only the one ending.
  fxWater1->PlayAt(Vec2(pointPlayer->WorldPosition()));
  Play(kSplash);
  pointSkeleton->SetActive(false);
  kit->Lose(1);
}

void GlassDownManager::TimeOverLose() {
  objLeftRight->SetActive(false);
  objTxtYou->SetActive(false);
  aniSquid->SetIsLose();
  fxDead->Play();
  Play(kTimeOut);
  Vibration::Vibrate(70);
}

void GlassDownManager::SetUpWin() {
  // A countdown that ran out during the last jump has already decided the level.
  if (IsDone()) return;
  aniSquid->SetIsWin();
  WinGame();
}

void GlassDownManager::WinGame() {
  if (!kit->Win(2)) return;
  objTxtYou->SetActive(false);
  if (!isChallenge) Store::SetInt(kPlayedKey, 1);
}

}  // namespace Pelquin::GlassBridge

/*
 * Runs one round in which a ring of characters passes a bomb. GiveBomb swings the giver's hand and
 * fires ActStartGiveBomb with its id; the controller answers by calling TakeBomb on the next in
 * the ring, which may pass in turn once its own swing is over. canGiveBomb marks that turn: it is
 * cleared before a pass and set again at the end of taking. Who holds the bomb is read from the
 * bomb object being active, so TimeOut judges the round by what is on screen.
 */
#include "minigames/casual/pass_bomb/level_bomb.h"

#include "core/game_manager.h"
#include "shell_ui/camera_shake.h"

namespace Pelquin::LevelBomb {
namespace {

constexpr Color kBurnt{0, 0, 0, 1};

}  // namespace

void BasePlayer::Init(bool isHaveBomb, int index) {
  id = index;
  isDie = false;
  canGiveBomb = isHaveBomb;
  bomb->SetActive(isHaveBomb);
  animator->SetBool("isScared", isHaveBomb);
}

void BasePlayer::OnUpdate() {
  if (canGiveBomb && !IsEndGame && Ui::PressedOutside()) {
    // Cleared before the pass, so that a second tap during the swing does nothing.
    canGiveBomb = false;
    GiveBomb();
  }
}

void BasePlayer::GiveBomb() {
  // A bot's wait can run out after the blast has hit it; the dead one must not swing or pass.
  if (isDie) return;
  animator->SetBool("isScared", false);
  ActStartGiveBomb(id);
  swing_.Kill();
  Tweener it = Animate(*hand);
  // The bomb stays in this hand for the first 0.2 seconds, as long as the taker waits before
  // showing its own, so it seems to change hands at the meeting point.
  swing_ = it.Sequence()
               .Then(it.Rotate(kSwingDegrees, kSwingSeconds).Eased(Ease::OutQuad))
               .ThenCall([this] { bomb->SetActive(false); })
               .Then(it.Rotate(0, kSwingSeconds).Eased(Ease::InOutQuad));
  sound->PlaySoundTakeBomb();
}

void BasePlayer::TakeBomb() {
  animator->SetBool("isScared", true);
  swing_.Kill();
  Tweener it = Animate(*hand);
  swing_ = it.Sequence()
               .Then(it.Rotate(-kSwingDegrees, kSwingSeconds).Eased(Ease::OutQuad))
               .ThenCall([this] {
                 if (IsEndGame) return;
                 bomb->SetActive(true);
                 Animate(*bomb).Punch({0.3f, 0.3f}, 0.25f);
               })
               .Then(it.Rotate(0, kSwingSeconds).Eased(Ease::InOutQuad))
               .ThenCall([this] { canGiveBomb = !IsEndGame; });
}

void BasePlayer::Die() {
  isDie = true;
  swing_.Kill();
  for (const Ref<SpriteView>& picture : listSprRenders) {
    picture->color = kBurnt;
    picture->Owner().SetActive(true);
  }
  charred->SetActive(true);
  Animate(*charred).Punch({0.25f, -0.2f}, 0.5f);
  body->SetActive(false);
  bomb->SetActive(false);
  sound->PlaySoundBomb();
  Vibration::Vibrate(70);
}

void BotController::OnUpdate() {
  if (!canGiveBomb) return;
  // OnUpdate runs each frame, so the turn is used up here to start one wait and not many. A bot
  // already waiting when the warning comes keeps the delay it drew.
  canGiveBomb = false;
  const float seconds =
      IsWarning ? Random::Range(kHurriedQuickest, kHurriedSlowest) : Random::Range(kQuickest, kSlowest);
  After(seconds, [this] { GiveBomb(); });
}

void LevelBombController::OnStart() {
  LevelManager::OnStart();
  Init();
  isTut = IsTut();
}

void LevelBombController::Init() {
  currentState = GameState::LOBBY;
  const int holder = Random::Range(0, Count(listPlayer));
  for (int i = 0; i < Count(listPlayer); ++i) {
    listPlayer[i]->Init(i == holder, i);
    listPlayer[i]->ActStartGiveBomb.Add(*this, &LevelBombController::OnStartGiveBomb);
  }
  missionTime->numTime = static_cast<float>(Random::Range(kFewestSeconds, kMostSeconds));
  // The game opens its own ending at the time-out, and keeps the countdown's warning.
  missionTime->SetNoPopup();
  kit->Begin({.onTimeOut = [this] { TimeOut(); }});
  kit->soundAll->PlaySoundLoop2(0);  // the fuse
  fxBomb->SetActive(false);
  fxPass->SetActive(false);
}

void LevelBombController::OnFrame() {
  if (!isWarning && missionTime->GetTimeRemaining() < kWarningSeconds && missionTime->IsRunning()) {
    isWarning = true;
    for (const Ref<BasePlayer>& each : listPlayer) each->IsWarning = true;
    kit->soundAll->fxSound->pitch = kHurriedFuse;
  }
  if (!isTut || currentState == GameState::END_GAME) return;
  // A press hides the hint, and it comes back whenever the player can pass again.
  if (Input::Pressed()) {
    kit->tutorial->Hide();
  } else if (player->canGiveBomb && !kit->tutorial->IsShowing()) {
    kit->tutorial->ShowTap(*player->bomb);
  }
}

void LevelBombController::OnStartGiveBomb(int idPlayer) {
  if (currentState == GameState::END_GAME) return;
  // The ring wraps: of five, id 4 passes to (4 + 1) % 5 = 0.
  BasePlayer& next = *listPlayer[(idPlayer + 1) % Count(listPlayer)];
  next.TakeBomb();
  ShowPass(*listPlayer[idPlayer], next);
}

void LevelBombController::ShowPass(const BasePlayer& from, const BasePlayer& to) {
  const Vec2 start = from.bomb->WorldPosition();
  const Vec2 way = Vec2(to.bomb->WorldPosition()) - start;
  // Centred between the two bombs and turned along the line. A distance of 450 pixels gives an x
  // scale of 450 / 300 = 1.5.
  fxPass->SetActive(true)
      .SetWorldPosition(start + way / 2.0f)
      .SetAngle(glm::degrees(std::atan2(way.y, way.x)))
      .SetScale(glm::length(way) / Pixels()(kPassLength), 1);
  // An earlier pass has faded the swoosh out, or is still doing so, hence the full alpha and the
  // Kill before the new fade.
  fxPass->Get<SpriteView>()->color.a = 1;
  Animate(*fxPass).Kill();
  Animate(*fxPass).Fade(0, BasePlayer::kSwingSeconds * 2).Eased(Ease::InQuad);
}

void LevelBombController::TimeOut() {
  currentState = GameState::END_GAME;
  kit->tutorial->Hide();
  kit->soundAll->StopFxSound();
  // Read before the loop, because Die hides the bomb and HoldsBomb would then be false. A player
  // who began to pass 0.1 seconds ago still shows the bomb and loses.
  const bool isWin = !player->HoldsBomb();
  if (isWin) SaveTut();
  WaitShowEndGame(isWin);
  for (const Ref<BasePlayer>& each : listPlayer) {
    each->IsEndGame = true;
    if (!each->HoldsBomb()) continue;
    const Vec2 at = each->bomb->WorldPosition();
    each->Die();
    fxBomb->SetWorldPosition(at);
    fxBomb->SetActive(true);
    Animate(*fxBomb).Scale(0.2f, 0.3f).From().Eased(Ease::OutBack);
    if (Object* blast = fxBomb->Find("blast")) Animate(*blast).Fade(0, 0.5f).Delay(0.5f);
  }
  if (const auto& shake = GameManager::Instance()->cameraShake) shake->Shake();
  Vibration::Vibrate(80);
}

void LevelBombController::WaitShowEndGame(bool isWin) {
  if (isWin) {
    kit->Win(kEndDelay);
  } else {
    kit->Lose(kEndDelay);
  }
}

// Only a win stores 1, so the tutorial returns after a loss.
bool LevelBombController::IsTut() { return Store::GetInt("TutBomb") == 0; }
void LevelBombController::SaveTut() { Store::SetInt("TutBomb", 1); }

}  // namespace Pelquin::LevelBomb

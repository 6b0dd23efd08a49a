/*
 * Carries out the boosters: clearing the small pieces at once, removing or upgrading one tapped
 * piece, and shaking the jar. For the tapped kind, ChangeSelectMode only raises flags; the pieces
 * watch them in OnFrame, and the chosen one calls back. The knife and the hammer then go on
 * through the callbacks of their tweens, and EndBooster restores the HUD.
 */
#include "core/game_manager.h"
#include "minigames/puzzles/drop_merge/fruits_manager.h"
#include "minigames/puzzles/drop_merge/ui_booster_fruits.h"
#include "shell_ui/camera_shake.h"

// FruitsManager: what the four boosters do. Each stores the board that it leaves, since it may have been paid
// for.

namespace Pelquin::Merge {

void FruitsManager::DeleteAllFruitSizeSmall() {
  kit->soundAll->PlayFxSound(kRemove);
  // BoardPieces returns a copy without the waiting piece, so destroying pieces leaves the loop's
  // list alone and a small waiting piece survives.
  for (FruitCircle& piece : BoardPieces()) {
    if (piece.fruitType <= Two) DestoryFruits(piece);
  }
  SavePostion();
}

void FruitsManager::ChangeSelectMode(bool isDeleteMode) {
  // While this is set, a piece's OnFrame ends in AwaitChoice, so nothing grows, aims or counts
  // down at the top line.
  isStopSelectFruits = true;
  isUpSize = !isDeleteMode;
  objUIBooster->SetActive(false);
  kit->txtInstruction->SetActive(false);
  txtTut->text = isDeleteMode ? "TAP TO REMOVE" : "TAP TO UPGRADE";
  objTut->SetActive(true);
}

void FruitsManager::DeleteSelectMode(FruitCircle& piece) {
  fruitChoose = piece;
  ShowReadyPiece(false);
  SetUpKnifeFollowFruit();
  objKnife->SetActive(true);
  objKnife->Get().Restart();
}

// The chosen piece can still merge away while the knife moves, as TryMerge ignores isDelete. Hence
// the check for an empty fruitChoose here and in the two steps below.
void FruitsManager::SetUpKnifeFollowFruit() {
  if (fruitChoose) objKnife->Owner().SetWorldPosition(fruitChoose->Position());
}

void FruitsManager::DeleteOnCompleteKnifeMove() {
  kit->soundAll->PlayFxSound(kKnife);
  if (!fruitChoose) return;
  fruitChoose->TurnOnEmoDead();
  Animate(fruitChoose->pointFruit).Punch({0.16f, -0.16f}, 0.3f);
  SpawnEffect(fxSpawnDelete, fruitChoose->Position(), 3);
}

void FruitsManager::DeleteOnCompleteKnifeFade() {
  objKnife->SetActive(false);
  if (fruitChoose) {
    SpawnEffect(fxSpawn[fruitChoose->fruitType - 1], fruitChoose->Position(), GetRadius(fruitChoose));
    fruitChoose->Owner().DestroyNow();
    --numFruits;
    kit->soundAll->PlayFxSound(kRemove);
  }
  // Runs even if the piece is gone, or the HUD would stay hidden.
  EndBooster();
  SavePostion();
}

void FruitsManager::UpSizeSelectMode(FruitCircle& piece) {
  Promote(piece.fruitType, piece.Position()).Owner().SetAngle(piece.Owner().Angle());
  piece.Owner().DestroyNow();
  kit->soundAll->PlayFxSound(kUpgrade);
  Vibration::Vibrate(70);
  After(0.1f, [this] { EndBooster(); });
  SavePostion();
}

void FruitsManager::RotateVibra() {
  ShowReadyPiece(false);
  objTopCheck->SetActive(false);
  objUIBooster->SetActive(false);
  kit->txtInstruction->SetActive(false);
  for (TweenPlayer& tween : doRotateVibra) tween.Get().Restart();
}

void FruitsManager::OnCompleteMoveHammer() {
  kit->soundAll->PlayFxSound(kHammer);
  GameManager::Instance()->cameraShake->Shake();
  // Light pieces jump highest, which lets the large ones sink.
  for (FruitCircle& piece : BoardPieces()) {
    // One gets 22, Six 15.5 and Eleven 9, before the random factor.
    const float lift = Lerp(22.0f, 9.0f, InverseLerp(One, Eleven, piece.fruitType));
    piece.rgBody->SetVelocity({Random::Range(-8.0f, 8.0f), lift * Random::Range(0.7f, 1.0f)});
    piece.TurnOnEmoji();
  }
}

void FruitsManager::OnCompleteVibra() {
  EndBooster();
  SavePostion();
}

void FruitsManager::CancelUpgrade() {
  isStopSelectFruits = false;
  EndBooster();
  objUIBooster->Get<UIBoosterFruits>()->Refund(Booster::UpSize);
}

// Back to plain play, whatever was hidden.
void FruitsManager::EndBooster() {
  objTut->SetActive(false);
  objUIBooster->SetActive(true);
  objTopCheck->SetActive(true);
  // If the game has ended meanwhile, the waiting piece stays hidden.
  ShowReadyPiece(!isDoneGame);
}

}  // namespace Pelquin::Merge

/*
 * Runs one game of drop and merge: it supplies the pieces, keeps the count and the score, and
 * decides how the game ends. After OnStart the pieces drive it: OnDropped books the next waiting
 * piece, and CombineFruit replaces a merged pair through Promote, which scores the new piece.
 * CheckTxtScore then wins a challenge at its target, or submits the best score in free play. A
 * lost game goes from ShowEndGame to ShowGameOverView, and in free play on to a revive or to
 * GiveUp. The pieces read isDoneGame, isCheckContinue and isStopSelectFruits every frame, so
 * setting these is how the manager steers them.
 */
#include "minigames/puzzles/drop_merge/fruits_manager.h"

#include "core/game_manager.h"
#include "engine/app/app.h"
#include "minigames/puzzles/drop_merge/ui_continue.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/camera_shake.h"
#include "shell_ui/overlays.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_game_lose.h"

namespace Pelquin::Merge {
namespace {

constexpr Pixels px;
constexpr float kWidestTallness = 17.0f / 9;
constexpr float kPopSeconds = 0.25f;
constexpr float kBeat =
    0.5f;  // seconds to the next piece, to the game-over screen, and of a revive's clearing
constexpr Color kAlarm{1, 0, 0, 1};

void FloatPoints(Object& parent, Vec2 position, int points) {
  Object& label = parent.Add("points").SetWorldPosition(position);
  // The text grows with the gain: 10 points are drawn at 73 pixels, 20 at 88.
  label.With<Label>(fmt::format("+{}", points), Outlined(px(58.0f + 1.5f * points))).Order(120);
  Animate(label).Scale(0.3f, 0.2f).From().Eased(Ease::OutBack);
  Animate(label).MoveY(px(130), 0.8f).Relative();
  // Ends at 0.55 + 0.25 = 0.8 seconds, together with the rise and the label itself.
  Animate(label).Fade(0, 0.25f).Delay(0.55f);
  label.Destroy(0.8f);
}

}  // namespace

void FruitsManager::OnCreate() {
  PerRun<Ref<FruitsManager>>() = this;
  FitScreen();
  App::ScreenResized().Add(*this, &FruitsManager::FitScreen);
}

// The camera shows a taller screen's extra height above and below the board; the board grows with it up to
// the height of a 17:9 screen, and keeps the room at its sides from there on.
void FruitsManager::FitScreen() {
  // The cap comes to 17/9 x 9/16 = 1.0625, so the board grows by about 6% at most.
  numScreen = std::min(CameraSize::Stretch(), kWidestTallness * 9 / 16);
  pointScaleDad->SetScale(numScreen);
}

void FruitsManager::OnStart() {
  isChallenge = kit->IsChallenge();
  kit->Begin();
  uIModeNormal->SetActive(isChallenge);
  objFreePlay->SetActive(!isChallenge);
  objUIBooster->SetActive(!isChallenge);
  // CreateFruit spawns this index and only then draws the following one, so the first has to be
  // there before StartGame.
  numFruitNext = Random::Range(0, kDroppedTypes);
  if (isChallenge) {
    numTarget = Random::Range(50, 70);
  } else {
    SetNewLevel();
  }
  StartGame();
  CheckTxtScore();
  kit->tutorial->ShowDrag(tutorialPath[0], tutorialPath[1]);
  // The score takes the caption's place. The overlay only opens when the level registers, after this hook.
  After(0, [] { UI::UiController::Instance()->UIInGameChallenge->ShowTxtLevel(false); });
}

void FruitsManager::StartGame() {
  // Set before CreateFruit, which in free play already asks for the in-game ad.
  PelquinAdManager::Clocks().cappedTimeFruit = Clock::Now();
  CreateFruit();
  Log::Info("start fruit merge---");
}

FruitCircle& FruitsManager::AddPiece(int index, Vec2 position) {
  // Destroyed pieces stay listed as empty entries until the next one is added, so whoever reads
  // listFruits must skip them, as BoardPieces does.
  std::erase_if(listFruits, [](const auto& piece) { return !piece; });
  FruitCircle& piece = Spawn(fruitCircle.at(index), pointScaleDad);
  piece.Owner().SetWorldPosition(position);
  listFruits.emplace_back(piece);
  return piece;
}

std::vector<Ref<FruitCircle>> FruitsManager::BoardPieces() const {
  std::vector<Ref<FruitCircle>> pieces = listFruits;
  std::erase_if(pieces, [](const auto& piece) { return !piece || piece->IsReady(); });
  return pieces;
}

bool FruitsManager::HasUpgradable() const {
  return std::ranges::any_of(BoardPieces(), [](const auto& piece) { return piece->fruitType != Eleven; });
}

void FruitsManager::CreateFruit() {
  fruitReady = AddPiece(numFruitNext, pointBorn->WorldPosition());
  // The piece may arrive during a booster or after the end of the game, and then has to come in
  // hidden.
  fruitReady->SetActive(isReadyShown_);
  Animate(fruitReady->pointFruit).Scale(0, kPopSeconds).From().Eased(Ease::OutBack);
  ChangeFruitNext();
  if (!isChallenge && !isDoneGame) PelquinAdManager::ShowInterstitialInGameFruit(Names().inGameAd);
}

void FruitsManager::InvokeCreateFruit() {
  After(kBeat, [this] { CreateFruit(); });
}

void FruitsManager::ChangeFruitNext() {
  numFruitNext = Random::Range(0, kDroppedTypes);
  Image& preview = isChallenge ? imgFruitChallenge : imgFruit;
  preview.sprite = spriteFruits[numFruitNext];
  preview.Owner().SetScale(0);
  // Index 0 is shown at 0.6, index 1 at 0.71 and index 4 at 0.89.
  Animate(preview).Scale(numFruitNext == 0 ? 0.6f : 0.65f + 0.06f * numFruitNext, kPopSeconds);
}

void FruitsManager::ShowReadyPiece(bool isShown) {
  isReadyShown_ = isShown;
  if (!fruitReady) return;
  fruitReady->SetActive(isShown);
  fruitReady->StopSelect();
}

void FruitsManager::OnDropped() {
  // From here on the piece belongs to the board. Were it still held, ShowReadyPiece would hide it
  // in mid-fall, and Revive would not see that a new one is needed.
  fruitReady = {};
  ++numFruits;
  InvokeCreateFruit();
  kit->soundAll->PlayFxSound(kDrop);
  kit->txtInstruction->SetActive(false);
}

void FruitsManager::OnLanded(FruitCircle& piece, float speed) {
  // A speed of 4 gives 0 and no reaction; 18 gives 0.5, and so a punch of 0.1 by -0.12.
  const float force = InverseLerp(4, 32, speed);
  if (force == 0) return;
  Animate(piece.pointFruit).Punch(Vec2(0.2f, -0.24f) * force, 0.35f);
  kit->soundAll->PlayFxSound(kLand, 1.4f - 0.12f * static_cast<int>(piece.fruitType));
}

void FruitsManager::CombineFruit(Vec2 currentPos, Vec2 collisionPos, FruitType currentType) {
  // Two pieces go and one comes. Promote does not count the new one, so a single step down is the
  // whole change.
  --numFruits;
  Promote(currentType, (currentPos + collisionPos) / 2.0f);
  kit->soundAll->PlayFxSound(kMerge, 1.3f - 0.07f * static_cast<int>(currentType));
  // One plays kNote itself and Ten the ninth clip after it. Eleven does not get here, because
  // TryMerge refuses it.
  kit->soundAll->PlayFxSound(int{kNote} + currentType - 1);
  if (soundBrainrot) soundBrainrot->PlayFxSoundNext(currentType);
  Vibration::Vibrate(currentType < Four ? 50 : currentType < Eight ? 70 : 100);
  if (currentType >= Eight) GameManager::Instance()->cameraShake->Shake();
  // The upgrade would wait for ever for a tap on a piece that there is no longer.
  if (isStopSelectFruits && isUpSize && !HasUpgradable()) CancelUpgrade();
  SavePostion();
}

// Makes the piece that comes after `type`, and scores it.
FruitCircle& FruitsManager::Promote(FruitType type, Vec2 position) {
  // The type serves as the index of the next size: Two is 2, and entry 2 is the template of Three.
  // Eleven has no next size, so TryMerge and AwaitChoice keep it out.
  FruitCircle& piece = AddPiece(type, position);
  // Born as if it had landed: it is watched at the top line from its first frame, and its first
  // contact sets off no landing effect.
  piece.Release(FruitState::Collision);
  // A new piece starts within its cooldown and would otherwise refuse the reaction.
  piece.isCanEmoji = true;
  piece.TurnOnEmoji();
  Animate(piece.pointFruit).Punch({0.2f, 0.2f}, 0.4f);
  SpawnEffect(fxSpawn[type], position, GetRadius(piece));
  FloatPoints(pointScaleDad, position, piece.fruitScore);
  scoreNow += piece.fruitScore;
  CheckTxtScore();
  return piece;
}

Routine FruitsManager::ChangeNoMerge(Ref<FruitCircle> piece) {
  co_await Yielders::Get(0.02f);
  // The piece may have been destroyed during the wait.
  if (piece) piece->isMerge = false;
}

void FruitsManager::SpawnEffect(const Template<>& effect, Vec2 position, float scale) {
  Spawn(effect, pointScaleDad).SetWorldPosition(position).SetScale(scale);
}

int FruitsManager::GetNumScore() const { return std::max(Store::GetInt(Names().bestKey), 0); }

void FruitsManager::CheckTxtScore() {
  if (isChallenge) {
    doScaleTarget->Get().Restart();
    txtScoreNormal->text = std::to_string(scoreNow);
    txtTarget->text = std::to_string(numTarget);
    // A score of 15 towards a target of 60 fills a quarter of the bar.
    Animate(imgTargetFill).Fill(InverseLerp(0, numTarget, scoreNow), kPopSeconds);
    if (scoreNow >= numTarget) WinGame();
    return;
  }
  doScaleNormal->Get().Restart();
  // Submitted before the best is read back below, so that a new record shows at once.
  kit->SubmitBest(Names().bestKey, scoreNow);
  txtScore->text = std::to_string(scoreNow);
  txtHighscore->text = std::to_string(GetNumScore());
}

void FruitsManager::WinGame() {
  // If the kit refuses the win, nothing here changes.
  if (!kit->Win()) return;
  isDoneGame = true;
  // The winning piece would freeze half grown.
  for (FruitCircle& piece : BoardPieces()) piece.Owner().SetScale(FruitCircle::kGrownScale);
  ShowReadyPiece(false);
  uIModeNormal->SetActive(false);
  objBoard->SetActive(false);
}

void FruitsManager::WarnOfTopLine() {
  // Pieces report this for as long as they touch the line. The flag lets one report through until
  // SetIsPlayFade or Revive clears it.
  if (isDoneGame || std::exchange(isPlayFade, true)) return;
  warningFade->Get().Restart();
  kit->soundAll->PlayFxSound(kWarning);
}

void FruitsManager::ShowEndGame() {
  // Several pieces can run out of time, but only the first report counts. In a challenge the kit
  // must also agree, or play goes on.
  if (isDoneGame || (isChallenge && !kit->Decide())) return;
  isDoneGame = true;
  ShowReadyPiece(false);
  // Paused before the colour is set, so that the fade does not go on changing it.
  warningFade->Get().Pause();
  spriteVach->color = kAlarm;
  GameManager::Instance()->cameraShake->Shake();
  After(kBeat, [this] { ShowGameOverView(); });
  Log::Info("end game---");
}

void FruitsManager::ShowGameOverView() {
  if (isChallenge) return kit->uIGameLose->Show(true);
  // The first game over offers the revive; a later one finds the flag set and gives up at once.
  if (std::exchange(isRevive, true)) return GiveUp();
  kit->soundAll->PlayFxSound(kRevive);
  uIContinue->Show(true);
}

void FruitsManager::GiveUp() {
  ResetData();
  kit->uILoseNormal->Show(true, false);
}

void FruitsManager::Continue() {
  // isDoneGame stays set until Revive, so the pieces that are left remain frozen while the top is
  // cleared.
  isCheckContinue = true;
  objUIBooster->SetActive(false);
  objTopCheck->SetActive(false);
  kit->soundAll->PlayFxSound(kRemove);
  After(kBeat, [this] { Revive(); });
}

void FruitsManager::DestoryFruits(FruitCircle& piece) {
  SpawnEffect(fxSpawnDelete, piece.Position(), GetRadius(piece));
  piece.Owner().DestroyNow();
  // Meant for board pieces only: numFruits leaves out the waiting piece, so passing that one would
  // put the count off by one.
  --numFruits;
}

void FruitsManager::Revive() {
  isCheckContinue = isPlayFade = isDoneGame = false;
  spriteVach->color = kAlarm.WithAlpha(0);
  // Needs isDoneGame cleared first, or the waiting piece would stay hidden. It also sets
  // isReadyShown_, which CreateFruit reads next.
  EndBooster();
  if (!fruitReady) CreateFruit();
  SavePostion();  // the revive was paid for
}

}  // namespace Pelquin::Merge

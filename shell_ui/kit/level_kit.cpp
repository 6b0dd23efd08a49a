/*
 * Builds the frame of a level and brings it to a single ending. AddKit lays out the HUD and the
 * end screens, and Begin then wires the timer, counter and choosers to suit the mode. Win, Lose
 * and a time-out that ends the level go through Decide, which accepts the first result, and then
 * through ShowWin or ShowLose, which let one end screen through after a delay. The variants handed
 * out on the way are noted in counters_, and the Store moves on only when the win screen opens.
 */
#include "shell_ui/kit/level_kit.h"

#include "core/game_manager.h"
#include "core/level_manager.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/overlays.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_game_lose.h"
#include "shell_ui/ui_game_win.h"
#include "shell_ui/ui_in_game.h"

namespace Pelquin {
namespace {

// Only a LevelManager's start ends the loading screen, and most games have no use for one of their own.
class EnsureLevelManager : public Component {
  void OnCreate() override {
    if (!Owner().GetScene().GetBelow<LevelManager>(Object::Among::All)) Owner().With<LobbyManager>();
  }
};

void AddTimerAndCounter(LevelKit& kit, const KitSetup& setup) {
  const bool hasTimer = setup.seconds > 0;
  const bool hasCounter = setup.goal != Vec2i(0);
  // In free play with rules of its own Begin hides the timer, so the counter then takes the middle
  // instead of standing 155 to the right.
  const bool bothShow = hasTimer && hasCounter && (LevelKit::IsChallenge() || setup.sameInBothModes);
  const float apart = bothShow ? 155 : 0;
  if (hasTimer) {
    kit.missionTime = AddMissionTime(kit.hud, setup.seconds);
    kit.missionTime->Owner().Anchor(kTop).At(-apart, -244);
  }
  if (hasCounter) {
    kit.missionCount = AddMissionCount(kit.hud, setup.goal.x, setup.goal.y);
    kit.missionCount->Owner().Anchor(kTop).At(apart, -244);
  }
}

void AddChoosers(LevelKit& kit, const KitSetup& setup) {
  constexpr float kRoom = 1200;  // between the instruction and the banner
  constexpr float kMargin = 28;
  const int first = Count(setup.chooser.icons);
  const int second = Count(setup.verticalChooser.icons);
  if (first + second == 0) return;

  // Both strips share the room: 5 items keep the full 180, while 8 are squeezed to 150.
  const float pitch = std::min(180.0f, kRoom / (first + second));
  // With 4 items in each strip the pitch is 150, so the second starts at 28 + 600 + 28 = 656 and
  // the height is 656 + 600 + 28 = 1284.
  const float secondTop = kMargin + (first > 0 ? first * pitch + kMargin : 0);
  const float height = second > 0 ? secondTop + second * pitch + kMargin : secondTop;
  kit.uILeftMove = AddSideMenu(kit.hud, height);
  // Half the height is taken off so that the menu's upper edge stays at -460 however many items it
  // has.
  kit.uILeftMove->Owner().Anchor(kTopLeft).SetY(-460 - height / 2);
  if (first > 0) {
    kit.chooser = AddChooser(kit.uILeftMove->pointMove, setup.chooser, false, pitch);
    kit.chooser->Owner().Anchor(kTop).At(-8, -kMargin);
  }
  if (second > 0) {
    kit.verticalChooser = AddChooser(kit.uILeftMove->pointMove, setup.verticalChooser, true, pitch);
    kit.verticalChooser->Owner().Anchor(kTop).At(-8, -secondTop);
  }
}

int StoredVariant(std::string_view key, int count) {
  // The Store counts from 1 and variants from 0: with 5 variants, a stored 3 gives 2. A missing
  // key reads as 1, and a number out of range, such as 6, also gives variant 0.
  const int indexLvl = Store::GetInt(key, 1);
  return indexLvl >= 1 && indexLvl <= count ? indexLvl - 1 : 0;
}

void CallIfSet(const std::function<void()>& handler) {
  if (handler) handler();
}

}  // namespace

bool LevelKit::IsChallenge() { return GameManager::Instance()->IsChallenge(); }
// A level value of -1 means that the step has no script.
bool LevelKit::IsScripted() { return GameManager::Instance()->GetValueLevel() != -1; }

void LevelKit::Begin(Handlers handlers) {
  if (missionTime) {
    // The handler is copied into the listener, since `handlers` is gone by the time the countdown
    // ends.
    missionTime->ActionLoseGame.Add(*this, [this, onTimeOut = handlers.onTimeOut] { TimeOut(onTimeOut); });
  }
  if (IsChallenge()) {
    if (uILeftMove) uILeftMove->SetActive(false);
  } else {
    if (chooser) chooser->Init([onChoice = handlers.onChoice] { CallIfSet(onChoice); });
    if (verticalChooser)
      verticalChooser->Init([onChoice = handlers.onVerticalChoice] { CallIfSet(onChoice); });
  }
  // Here the timer is never started and the counter gets no goal listener, so neither can end the
  // level.
  if (!IsChallenge() && !sameInBothModes) {
    if (missionCount) missionCount->OnlyCount();
    if (missionTime) missionTime->SetActive(false);
    return;
  }
  if (missionTime) missionTime->Init();
  if (missionCount) {
    missionCount->Init(false);
    missionCount->ActionMissionDone.Add(
        *this, handlers.onGoal ? handlers.onGoal : [this] { Win(); });
  }
}

// The one way from a time-out to an end screen, so that the game's and the timer's are never both opened.
void LevelKit::TimeOut(const std::function<void()>& onTimeOut) {
  tutorial->Hide();
  if (isDoneGame) return;  // the countdown was started again after the result
  // Read before the game's handler runs, so that nothing it does to the timer changes the answer.
  const bool ends = missionTime->EndsTheLevel();
  // Decided before the handler, so that a Win or Lose called in there is refused; the handler can
  // still pick the ending with ShowWin or ShowLose.
  if (ends) Decide();
  CallIfSet(onTimeOut);
  // Does nothing if the handler has already put an end screen on its way.
  if (ends) ShowLose(1);
}

int LevelKit::ChallengeVariant(std::string key, int count) {
  const int variant = IsScripted() ? ScriptedVariant(count) : StoredVariant(key, count);
  // A scripted step is noted with 0, so a win that leads to an unscripted step sets the counter to
  // 0 % count + 1 = 1, its first variant.
  Track({std::move(key), count, IsScripted() ? 0 : variant + 1, true});
  return variant;
}

int LevelKit::CountedVariant(std::string key, int count) {
  const int variant = StoredVariant(key, count);
  // Passing false makes the counter move on even when the next step is scripted.
  Track({std::move(key), count, variant + 1, false});
  return variant;
}

int LevelKit::ScriptedVariant(int count) {
  // The remainder keeps any script value in range: 7 with 3 variants gives 1. `count` must not be
  // zero.
  return std::abs(GameManager::Instance()->GetValueLevel()) % count;
}

void LevelKit::Track(Counter counter) {
  // One entry for each key, the latest, so that asking again within a level does not leave an
  // outdated number to be stored.
  std::erase_if(counters_, [&](const Counter& other) { return other.key == counter.key; });
  counters_.push_back(std::move(counter));
}

int LevelKit::Variant(std::string key, int count) {
  if (IsChallenge()) return ChallengeVariant(std::move(key), count);
  // Free play notes no counter here, so winning a picked variant leaves the challenge's progress
  // alone.
  return IndexOrFirst(GameManager::Instance()->numChooseHorizontal, count);
}

bool LevelKit::Win(float delay) {
  if (!Decide()) return false;
  Celebrate();
  ShowWin(delay);
  return true;
}

bool LevelKit::Lose(float delay, bool isNewBest) {
  if (!Decide()) return false;
  ShowLose(delay, isNewBest);
  return true;
}

bool LevelKit::Decide() {
  // Sets the flag and tests its old value in one step; only the first caller goes on.
  if (std::exchange(isDoneGame, true)) return false;
  if (missionTime) missionTime->SetStopTime();
  tutorial->Hide();
  return true;
}

void LevelKit::Celebrate() {
  if (missionTime) missionTime->SetActive(false);
  if (missionCount) Animate(missionCount).Scale(0, 0.3f).Eased(Ease::InBack);  // the praise takes its place
  txtInstruction->SetActive(false);
  UI::UiController& ui = GameManager::Instance()->uiController;
  ui.UIEmoji->TurnOnEmoji();
  ui.UIInGameChallenge->Show(false, true);
}

void LevelKit::ShowWin(float delay) {
  // Marked when the wait starts, not when the screen opens, so a second ending asked for during
  // the delay is dropped.
  if (!std::exchange(isEnding_, true)) Start(DelayWinGame(delay));
}

void LevelKit::ShowLose(float delay, bool isNewBest) {
  if (!std::exchange(isEnding_, true)) Start(DelayLoseGame(delay, isNewBest));
}

Routine LevelKit::DelayWinGame(float delay) {
  if (delay > 0) co_await Yielders::Get(delay);
  // A level on its way out must not move the challenge on a second time, as after a skip.
  if (GameManager::Instance()->IsLevelLoading()) co_return;
  uIGameWin->Show(true, true);
  if (missionCount) missionCount->SetActive(false);
  // The win screen has moved the challenge on, so this asks about the next step.
  for (const Counter& counter : counters_) {
    // A counter that heeds the script waits while the next step is scripted, and keeps its stored
    // number.
    if (counter.heedsScript && IsScripted()) continue;
    // Moves on by one and wraps: with 5 variants, 4 becomes 5 and 5 becomes 1.
    Store::SetInt(counter.key, counter.indexLvl % counter.count + 1);
  }
  // Raised last, so that listeners find the counters already stored.
  winShown();
}

Routine LevelKit::DelayLoseGame(float delay, bool isNewBest) {
  if (delay > 0) co_await Yielders::Get(delay);
  if (IsChallenge() && !losesAsInFreePlay) {
    uIGameLose->Show(true);
  } else {
    // Only free play's screen is told of a new best; the challenge's has no use for it.
    uILoseNormal->Show(true, isNewBest);
  }
}

bool LevelKit::SubmitBest(std::string_view key, int score) {
  // A score of zero or less is never a best, even with nothing stored, and neither is one that
  // equals the best.
  if (score <= std::max(Store::GetInt(key), 0)) return false;
  Store::SetInt(key, score);
  return true;
}

void LevelKit::OfferBreak() { PelquinAdManager::ShowInterstitialInGame("inter_ingame"); }

void LevelKit::OnLateFrame() {
  // Whatever starts it again, a decided level's countdown stands still.
  if (isDoneGame && missionTime && missionTime->IsRunning()) missionTime->SetStopTime();
  const bool menuShows = uILeftMove && uILeftMove->Owner().IsActive();
  if (tucksMenuOnPlay && menuShows && Ui::PressedOutside()) uILeftMove->CheckMoveLeft();
}

LevelKit& AddKit(Scene& scene, const KitSetup& setup) {
  Object& root = scene.Add("kit");
  root.With<CameraSize>(setup.cameraSize, setup.cameraAt);
  root.With<EnsureLevelManager>();
  auto& kit = root.With<LevelKit>();
  // Copied because Begin needs it later and the kit keeps no hold on `setup`.
  kit.sameInBothModes = setup.sameInBothModes;
  kit.soundAll = AddSoundAll(root, setup.clips);

  kit.hud = root.Add("hud").With<Canvas>(CanvasOrder::kHud).Owner();
  // The challenge keeps the common instruction, and so does free play when it has none of its own.
  const bool saysOtherwise = !LevelKit::IsChallenge() && !setup.freeInstruction.empty();
  Object& line = kit.hud->Add("txtInstruction").Anchor(kTop).At(0, -378).Size(1000, 100);
  kit.txtInstruction =
      line.With<Label>(saysOtherwise ? setup.freeInstruction : setup.instruction, Outlined(64));
  kit.txtInstruction->style.fit = true;
  AddTimerAndCounter(kit, setup);
  kit.tutorial = AddTutorial(kit.hud, setup.tutorialKey);
  AddChoosers(kit, setup);

  // The end screens get a canvas apart from the HUD's, so hiding the HUD leaves them in view.
  Object& endScreens = root.Add("endScreens").With<Canvas>(CanvasOrder::kEndScreen).Owner();
  kit.uIGameWin = AddGameWin(endScreens);
  kit.uIGameLose = AddGameLose(endScreens);
  kit.uILoseNormal = AddLoseNormal(endScreens);
  return kit;
}

}  // namespace Pelquin

/*
 * Turns the level held by the game flow into tubes and runs the play on them. LoadLevel copies the
 * level, clears the old tubes and spawns new ones where PositionsForHolders puts them. OnFrame
 * finds the tube under a press and passes it to OnClickHolder, which lifts it, lowers it or starts
 * Transfer. The pour calls back into CheckAndGameOver, and a solved board raises LevelCompleted.
 * CurrentState stops presses once the level is won, and IsTransfer refuses taps during a pour.
 */
#include "minigames/puzzles/water_sort/board.h"

#include <cmath>
#include <map>

#include "engine/physics/physics.h"
#include "minigames/puzzles/water_sort/routines.h"
#include "shell_ui/kit/stage.h"

// The game flow hands over the level to play.
#include "minigames/puzzles/water_sort/game_flow.h"

namespace WaterSort {
namespace {

constexpr float kWinVolume = 0.35f;
constexpr float kSixStep = 0.5f;  // added to the step when six tubes stand in two rows of three

struct Live {
  Ref<LevelManager> board;
  Event<> completed;
};

}  // namespace

Ref<LevelManager> LevelManager::Instance() { return PerRun<Live>().board; }
Event<>& LevelManager::LevelCompleted() { return PerRun<Live>().completed; }

void LevelManager::OnCreate() {
  PerRun<Live>().board = *this;
  GetLevelData();
  LoadLevel();
}

void LevelManager::OnDestroy() {
  // Clears the entry only if it is still this board, so that a newer one that has registered stays
  // reachable.
  if (PerRun<Live>().board == this) PerRun<Live>().board = {};
}

void LevelManager::GetLevelData() {
  if (const Ref<GameManager> flow = GameManager::Instance()) {
    gameMode = flow->loadGameData.mode;
    level = flow->loadGameData.level;
  }
}

float LevelManager::VisibleHeight(float expectWidth) {
  const Vec2 screen = Screen::Size();
  // A view 9 units wide on a 1080 by 1920 screen is 16 units high.
  return expectWidth * screen.y / screen.x;
}

LevelManager::Layout LevelManager::PositionsForHolders(int n) const {
  const float minX = _minXDistanceBetweenHolders;
  const Vec2 p(Owner().WorldPosition());
  Layout layout;
  std::vector<int> rows;
  std::vector<float> heights;  // as shares of the visible height, before the unit drop
  float step = minX;
  if (n <= 5) {
    rows = {n};
    layout.expectWidth = std::max(4 * minX, n * minX);
  } else if (n == 6) {
    rows = {3, 3};
    step = minX + kSixStep;
    layout.expectWidth = std::max(4 * minX, 6 * minX);
  } else if (n <= 12) {
    // Rounds up, so the upper row takes the odd tube: 7 tubes stand as 4 and 3, and at 1.25 apart
    // need a width of 5 * 1.25 = 6.25.
    const int r = (n + 1) / 2;
    rows = {r, n - r};
    layout.expectWidth = std::max(4 * minX, (r + 1) * minX);
  } else {
    // 13 tubes give r = 5 and rows of 5, 5 and 3. At 1.25 apart, 6 * 1.25 = 7.5 exceeds the
    // minimum of 5, so the width becomes 7 * 1.25 = 8.75.
    const int r = (n + 2) / 3;
    rows = {r, r, n - 2 * r};
    layout.expectWidth = (r + 1) * minX > 4 * minX ? (r + 2) * minX : 4 * minX;
  }
  const float h = VisibleHeight(layout.expectWidth);
  if (rows.size() == 1) {
    heights = {p.y - 1};
  } else if (rows.size() == 2) {
    heights = {p.y + h / 10 - 1, p.y - h / 5 - 1};
  } else {
    heights = {p.y + h / top - 1, p.y - h / mid - 1, p.y - h / low - 1};
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    // Each row is centred on the board: 3 tubes with a step of 1.75 stand at -1.75, 0 and 1.75
    // from its x.
    const int k = rows[row];
    for (int j = 0; j < k; ++j)
      layout.positions.emplace_back(p.x - (k - 1) * step / 2 + j * step, heights[row]);
  }
  return layout;
}

void LevelManager::LoadLevel() {
  // A pour that is still going refers to the tubes that go now.
  transfer_.Stop();
  // A stopped Transfer never reaches its own last line, so the flag is cleared here; otherwise the
  // new level would refuse taps.
  IsTransfer = false;
  CurrentState = State::Playing;
  // Read again because the flow may have chosen another level since this board was created.
  GetLevelData();
  for (const Ref<Holder>& holder : _holders) {
    if (holder) holder->Owner().DestroyNow();
  }
  _holders.clear();
  _undoStack = {};

  const Layout layout = PositionsForHolders(Count(level.map));
  if (_camera) _camera->SetSize(layout.expectWidth * 0.5f * Screen::kShortest / Screen::kWidth);
  const std::vector<Runs> map = LiquidDataMap(level);
  for (int i = 0; i < Count(map); ++i) {
    // Positions were counted from level.map, so LiquidDataMap must not give more tubes than that
    // map has columns.
    Holder& holder = Spawn(_holderPrefab, Owner());
    holder.Owner().SetWorldPosition(Vec3(layout.positions[i], 0));
    holder.Owner().SetAngle(0);
    holder.Init(map[i]);
    _holders.emplace_back(holder);
  }
}

void LevelManager::OnFrame() {
  if (CurrentState != State::Playing || !Ui::PressedOutside()) return;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vec2 point = camera->ScreenToWorld(Input::Position());
  if (Collider* hit = Physics::OverlapPoint(point)) {
    if (Holder* holder = hit->Owner().GetAbove<Holder>()) OnClickHolder(*holder);
  }
}

void LevelManager::OnClickHolder(Holder& tapped) {
  if (IsTransfer) return;
  Holder* lifted = nullptr;
  for (const Ref<Holder>& holder : _holders) {
    if (holder && holder->IsPending) {
      lifted = &*holder;
      break;
    }
  }
  if (lifted && lifted != &tapped) {
    if (CanPour(lifted->CurrentRuns(), tapped.CurrentRuns(), tapped.MAXValue())) {
      IsTransfer = true;
      transfer_ = Start(Transfer(*lifted, tapped));
    } else {
      // The pour isn't allowed, so the lift passes to the tapped tube and only one stays lifted.
      lifted->ClearPending();
      tapped.StartPending();
    }
    return;
  }
  // From here either nothing is lifted or the lifted tube itself was tapped. An empty tube has
  // nothing to pour and isn't lifted.
  if (tapped.Liquids().empty()) return;
  if (tapped.IsPending) {
    tapped.ClearPending();
  } else {
    tapped.StartPending();
  }
}

Routine LevelManager::Transfer(Ref<Holder> from, Ref<Holder> to) {
  // The win check runs as a callback from within the pour, so the level can be over while
  // IsTransfer is still true.
  co_await from->MoveAndTransferLiquid(to, [this] { CheckAndGameOver(); });
  IsTransfer = false;
}

void LevelManager::CheckAndGameOver() {
  std::vector<Runs> tubes;
  for (const Ref<Holder>& holder : _holders) tubes.push_back(holder->CurrentRuns());
  if (IsSolved(tubes)) OverTheGame();
}

void LevelManager::OverTheGame() {
  // Lets a win count once. The state becomes Over before the event, as LoadNextLevel refuses any
  // other state.
  if (CurrentState != State::Playing) return;
  PlayClipIfCan(_winClip, kWinVolume);
  CurrentState = State::Over;
  ResourceManager::CompleteLevel(gameMode, level.no);
  LevelCompleted()();
}

void LevelManager::OnClickUndo() {
  if (CurrentState == State::Playing && !_undoStack.empty()) _undoStack.pop();
}

void LevelManager::PlayClipIfCan(const Clip& clip, float volume) {
  if (AudioManager::IsSoundEnable() && clip && _audio) _audio->PlayOnce(clip, volume);
}

}  // namespace WaterSort

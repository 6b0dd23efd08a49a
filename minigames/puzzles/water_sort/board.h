#pragma once

#include <stack>
#include <vector>

#include "minigames/puzzles/water_sort/holder.h"

namespace Pelquin {
class CameraSize;
}

// The board: a tube for each column of the level, taps turned into lifts and pours, and the win.
namespace WaterSort {

class LevelManager : public Component {
 public:
  enum class State { None, Playing, Over };

  struct MoveData {
    Ref<Holder> FromHolder;
    Ref<Holder> ToHolder;
    Ref<WaterSort::Liquid> liquid;
  };

  static Ref<LevelManager> Instance();
  // Once a level is won.
  static Event<>& LevelCompleted();

  float _minXDistanceBetweenHolders = 1.25f;  // world units
  Ref<Pelquin::CameraSize> _camera;
  std::function<Holder&(Object&)> _holderPrefab;
  Ref<AudioSource> _audio;
  Clip _winClip;
  // Divide the visible height to place the three rows of a level of 13 tubes or more.
  float top = 5;
  float mid = 10;
  float low = 4;

  GameMode gameMode = GameMode::Easy;
  Level level;
  State CurrentState = State::None;
  bool IsTransfer = false;

  const std::vector<Ref<Holder>>& Holders() const { return _holders; }

  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

  void GetLevelData();
  // Replaces every tube. A pour under way is called off with them.
  void LoadLevel();
  void OnClickHolder(Holder& holder);
  void CheckAndGameOver();
  void OverTheGame();
  void OnClickUndo();
  bool HaveUndo() const { return !_undoStack.empty(); }
  void PlayClipIfCan(const Clip& clip, float volume);

  // Where n tubes stand, row by row from the top, and how wide a view they need.
  struct Layout {
    std::vector<Vec2> positions;
    float expectWidth = 0;
  };
  Layout PositionsForHolders(int count) const;
  // The visible height for a view that wide, on this screen.
  static float VisibleHeight(float expectWidth);

 private:
  Routine Transfer(Ref<Holder> from, Ref<Holder> to);

  std::vector<Ref<Holder>> _holders;
  std::stack<MoveData> _undoStack;
  Task transfer_;
};

}  // namespace WaterSort

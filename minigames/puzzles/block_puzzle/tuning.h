#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "minigames/puzzles/block_puzzle/game_mode.h"

namespace BlockPuzzle {

// How a mode presents itself.
struct ModeCard {
  std::string title;
  std::string blurb;        // in the list of modes
  std::string instruction;  // over the board
  std::string help;         // on its help screen, if it has one
  Sprite emblem;
  Color color;
  JSON_FIELDS(title, blurb, instruction, help, emblem, color)
};

// blocks.json
struct Tuning {
  int TotalRows = 8;
  int TotalColumns = 8;
  int blockSide = 56;  // pixels
  int MaxAllowedRescuePerGame = 1;
  int MaxTimeCounter = 60;  // seconds
  int InitialCoinBalance = 100;
  std::vector<ModeCard> modes;  // in the order of GameMode
  JSON_FIELDS(TotalRows, TotalColumns, blockSide, MaxAllowedRescuePerGame, MaxTimeCounter, InitialCoinBalance,
              modes)

  const ModeCard& CardOf(GameMode mode) const { return modes.at(static_cast<int>(mode) - 1); }
};

inline const Tuning& TuningOf(const Object& inScene) { return inScene.GetScene().Data<Tuning>("blocks"); }

}  // namespace BlockPuzzle

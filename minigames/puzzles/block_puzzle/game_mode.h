#pragma once

#include <array>
#include <string_view>

namespace BlockPuzzle {

enum class GameMode { CLASSIC = 1, TIMED, BLAST, ADVANCE, CHALLENGE };

inline constexpr std::array kGameModes{GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE,
                                       GameMode::CHALLENGE};

// The name that stored keys and saved games use.
constexpr std::string_view ModeName(GameMode mode) {
  constexpr std::array kNames{"CLASSIC", "TIMED", "BLAST", "ADVANCE", "CHALLENGE"};
  return kNames[static_cast<int>(mode) - 1];
}

// CHALLENGE has the twist of each of the three modes before it.
constexpr bool HasTimer(GameMode mode) { return mode == GameMode::TIMED || mode == GameMode::CHALLENGE; }
constexpr bool HasBombs(GameMode mode) { return mode == GameMode::BLAST || mode == GameMode::CHALLENGE; }
constexpr bool HasPlusShapes(GameMode mode) {
  return mode == GameMode::ADVANCE || mode == GameMode::CHALLENGE;
}

enum class GameOverReason { OUT_OF_MOVES, BOMB_COUNTER_ZERO, TIME_OVER };

}  // namespace BlockPuzzle

#pragma once

#include <optional>
#include <span>
#include <vector>

#include "minigames/voice_face_music/voice_runner/items.h"

namespace Minigame::Kovra {

const std::vector<AnimalSoundData>& ItemsOf(const ThemeItems& themes, ASGameMode theme);

// A level as indices into its theme's items: the form in which a generated one is stored.
struct LevelData {
  ASGameMode gameMode{};
  std::vector<int> data;       // the walls' targets
  std::vector<int> gaugeData;  // quietest first
  bool isDuplicated = false;   // it has the theme of the record it replaced
  JSON_FIELDS(gameMode, data, gaugeData, isDuplicated)

  static LevelData Of(const AnimalSoundLevel& level, const ThemeItems& themes);
  // Any five items of the theme, and walls of which no two in a row have the same target.
  static LevelData Draw(ASGameMode theme, int wallCount, const ThemeItems& themes);
  // The level after `previous`: four to seven walls, and never the same theme three times running.
  static LevelData Generate(const std::optional<LevelData>& previous, std::span<const ASGameMode> available,
                            const ThemeItems& themes);
  // Nothing unless it can be played to its end. A record that lacks its gauge is given one.
  static std::optional<LevelData> Parse(std::string_view json, const ThemeItems& themes);
};

}  // namespace Minigame::Kovra

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/render/sprite.h"

namespace Minigame::Kovra {

// A theme. The numbers are stored and the names are sent to analytics.
enum class ASGameMode { Animal, Color, Number, Fruit, Food, CarBrand, BrainRot };
JSON_ENUM(ASGameMode, Animal, Color, Number, Fruit, Food, CarBrand, BrainRot)

enum class SoundDataType { Sprite, Index, Color };
JSON_ENUM(SoundDataType, Sprite, Index, Color)

// Something that the gauge offers and a wall asks for. Items live in the scene's data and are told apart by
// address.
struct AnimalSoundData {
  std::string id;  // its caption
  SoundDataType dataType = SoundDataType::Sprite;
  Sprite sprite;
  bool useId = true;      // a picture has its caption too
  bool usePanel = false;  // a picture is on a panel, not on the bare wall
  Color color;
  int index = 0;  // the number shown
  Clip call;      // optional: heard as its wall breaks
  JSON_FIELDS(id, dataType, sprite, useId, usePanel, color, index, call)
};

using Items = std::vector<const AnimalSoundData*>;

// Every item of each theme, under the theme's name. Stored levels index these lists: only add to their ends.
using ThemeItems = std::map<std::string, std::vector<AnimalSoundData>>;

// A hand-made level, by the ids of its theme's items.
struct AnimalSoundLevel {
  ASGameMode gameMode{};
  std::vector<std::string> levelData;  // the walls' targets; neighbours differ
  std::vector<std::string> gaugeData;  // quietest first
  JSON_FIELDS(gameMode, levelData, gaugeData)
};

inline constexpr int kGaugeSlots = 5;
inline constexpr int kMostWalls = 7;

}  // namespace Minigame::Kovra

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/render/sprite.h"

// The one-stroke puzzle: a grid of cells, some of them walls, to be covered by one path drawn from the start
// cell through neighbouring cells. Its packs, stored progress and level texts.
namespace OnelineGame {

enum class PackType { Beginner, Medium, Expert, Master };
JSON_ENUM(PackType, Beginner, Medium, Expert, Master)
inline constexpr PackType kPackTypes[] = {PackType::Beginner, PackType::Medium, PackType::Expert,
                                          PackType::Master};

enum class GameState { SELECT_GAME, SELECT_PACK, SELECT_LEVEL, PLAYING, WIN, PAUSING };

struct LevelPackModule {
  PackType packType = PackType::Beginner;
  int LevelsCount = 0;  // the lines of the pack's level file
};

struct GameTypeModule {
  Sprite gameLogo;
  std::string gameName;  // the key of the stored record, and the first part of the level files' names
  std::string gameNameShow;
  std::vector<LevelPackModule> levelPacks;  // by PackType
};

struct GameTypeConfig {
  std::vector<GameTypeModule> listGames;
};

// The levels passed in each pack, in the order they were first passed, each once.
struct DataSaveModule {
  std::vector<int> beginner;
  std::vector<int> medium;
  std::vector<int> expert;
  std::vector<int> master;
  JSON_FIELDS(beginner, medium, expert, master)

  std::vector<int>& Of(PackType pack);
  const std::vector<int>& Of(PackType pack) const;
  int Total() const { return int(beginner.size() + medium.size() + expert.size() + master.size()); }
};

// The level texts read so far: pack name to level number to text.
struct GameDataModule {
  std::string gameName;
  std::map<std::string, std::map<int, std::string>> Data;
};

// What the game keeps for the run: the pack and level played, the passed levels, the level texts read.
class GameManager {
 public:
  static GameManager& Get();

  int currentGameColorModeID = 0;
  std::string currentGameName = "OneLine";
  std::string currentPackName = "Beginner";
  PackType currentPackType = PackType::Beginner;
  int currentLevel = 1;
  std::map<std::string, DataSaveModule> dataSaveDict;
  GameTypeConfig gameTypeConfig;
  const GameTypeModule* currentGameType = nullptr;
  const LevelPackModule* currentPackModule = nullptr;
  GameState gameState = GameState::SELECT_GAME;

  std::map<std::string, GameDataModule> GameData;
  GameDataModule* currentGameData = nullptr;

  static void LoadGameData(const std::string& gameName);
  // The text of a level, or empty when the pack has no such level or its text is malformed (which is logged
  // as an error that names the file and the level).
  static std::string LoadLevel(const std::string& packName, int level);
  // The content file of a pack's levels.
  static std::string LevelFileName(std::string_view gameName, std::string_view packName);

  // The record of `currentGameName`. One that cannot be read starts empty, and its text is kept aside under
  // the key followed by kUnreadableSuffix.
  static void LoadDataSave();
  static void SaveData();
  static constexpr std::string_view kUnreadableSuffix = ".unreadable";

  static const GameTypeModule* GetGameConfigByName(std::string_view gameName);
  static std::vector<int> GetListLevelPassed();
  static DataSaveModule& CurrentRecord();
  static int LevelsCount(PackType pack);  // of the first game type
};

// The text of level `level` (from 1) in the contents of a pack's file, or empty when it has none. A malformed
// text is refused: `error` then names the file, the level and what is wrong.
std::string LevelOf(std::string_view fileText, std::string_view fileName, int level, std::string* error);

// The darker tone of a colour that its shade and outline take.
Color GetDarkColor(Color color);

}  // namespace OnelineGame

/*
 * Keeps the run's single GameManager and moves progress and level texts between storage, content
 * files and memory. LoadDataSave fills dataSaveDict from the store, callers change a record
 * through CurrentRecord, and SaveData writes it back. LoadGameData chooses the cache that
 * LoadLevel fills from a pack's file, one checked line at a time. The record calls use
 * currentGameName as their key, so it must be set before them.
 */
#include "minigames/puzzles/one_line/game_data.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/content/baked.h"
#include "engine/storage/store.h"
#include "minigames/puzzles/one_line/level_text.h"

namespace OnelineGame {

std::vector<int>& DataSaveModule::Of(PackType pack) {
  switch (pack) {
    case PackType::Medium:
      return medium;
    case PackType::Expert:
      return expert;
    case PackType::Master:
      return master;
    default:
      return beginner;
  }
}

const std::vector<int>& DataSaveModule::Of(PackType pack) const {
  return const_cast<DataSaveModule*>(this)->Of(pack);
}

GameManager& GameManager::Get() { return PerRun<GameManager>(); }

void GameManager::LoadGameData(const std::string& gameName) {
  GameManager& game = Get();
  // Indexing creates the entry on first use. A std::map does not move its entries, so
  // currentGameData stays valid when other games are added.
  GameDataModule& module = game.GameData[gameName];
  module.gameName = gameName;
  game.currentGameData = &module;
}

std::string GameManager::LevelFileName(std::string_view gameName, std::string_view packName) {
  return fmt::format("{}_{}.txt", gameName, packName);
}

std::string LevelOf(std::string_view fileText, std::string_view fileName, int level, std::string* error) {
  const std::vector<std::string> lines = SplitLines(fileText);
  if (level < 1 || level > static_cast<int>(lines.size())) return {};
  std::string problem;
  // Only the requested line is parsed, and the result serves as a check alone: the caller gets the
  // raw line.
  if (!LevelText::Parse(lines[level - 1], &problem)) {
    if (error)
      *error = Baked::Error(fileName, fmt::format("level {} is malformed: {}", level, problem)).what();
    return {};
  }
  return lines[level - 1];
}

std::string GameManager::LoadLevel(const std::string& packName, int level) {
  GameManager& game = Get();
  if (!game.currentGameData) LoadGameData(game.currentGameName);
  auto& pack = game.currentGameData->Data[packName];
  if (const auto found = pack.find(level); found != pack.end()) return found->second;

  const std::string file = LevelFileName(game.currentGameData->gameName, packName);
  if (!Baked::Exists(file)) return {};
  std::string error;
  const std::string text = LevelOf(Baked::Read(file), file, level, &error);
  // Shipped levels are checked by the tests, so a malformed one is a fault; the player goes back to the
  // packs.
  if (!error.empty()) Log::Fault(error);
  // Only a good text is cached, so a missing or malformed level is read, and a malformed one
  // logged, again on the next call.
  if (!text.empty()) pack[level] = text;
  return text;
}

void GameManager::LoadDataSave() {
  GameManager& game = Get();
  const std::string& name = game.currentGameName;
  // A record already in memory is kept, since reading it again would drop changes not yet saved.
  if (game.dataSaveDict.contains(name)) return;
  const std::string text = Store::GetString(name);
  if (!text.empty()) {
    if (std::optional<DataSaveModule> record = TryParseJson<DataSaveModule>(text)) {
      game.dataSaveDict[name] = std::move(*record);
      return;
    }
    Log::Problem(fmt::format("The passed levels under \"{}\" could not be read and start afresh.", name));
    // The copy must be made before SaveData below overwrites the same key with the empty record.
    Store::SetString(name + std::string(kUnreadableSuffix), text);
  }
  game.dataSaveDict[name] = {};
  SaveData();
}

void GameManager::SaveData() {
  GameManager& game = Get();
  Store::SetString(game.currentGameName, ToJson(game.dataSaveDict[game.currentGameName]).Dump());
}

const GameTypeModule* GameManager::GetGameConfigByName(std::string_view gameName) {
  for (const GameTypeModule& type : Get().gameTypeConfig.listGames) {
    if (type.gameName == gameName) return &type;
  }
  return nullptr;
}

DataSaveModule& GameManager::CurrentRecord() {
  GameManager& game = Get();
  return game.dataSaveDict[game.currentGameName];
}

std::vector<int> GameManager::GetListLevelPassed() { return CurrentRecord().Of(Get().currentPackType); }

int GameManager::LevelsCount(PackType pack) {
  const auto& games = Get().gameTypeConfig.listGames;
  if (games.empty()) return 0;
  const auto& packs = games.front().levelPacks;
  // The enum value is the index, so the packs must be listed in enum order: Expert is 2 and Master
  // 3. A pack that is not listed counts 0 levels.
  const int index = static_cast<int>(pack);
  return index < static_cast<int>(packs.size()) ? packs[index].LevelsCount : 0;
}

// Takes 30 of 255 off each colour channel and keeps alpha: 1.0 becomes 225/255, about 0.88, while
// anything up to 30/255 ends at 0.
Color GetDarkColor(Color color) {
  const auto darker = [](float channel) {
    const float v = channel * 255;
    return v > 20 ? std::max(v - 30, 0.0f) / 255 : 0.0f;
  };
  return {darker(color.r), darker(color.g), darker(color.b), color.a};
}

}  // namespace OnelineGame

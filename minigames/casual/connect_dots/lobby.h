#pragma once

#include <optional>
#include <vector>

#include "engine/engine.h"

// A lobby with a level count of its own, and a timer screen, for a scene that wants them. The level in the
// list does without.
namespace ConnectDots {

// The stock of hints, stored at every change.
class HintModel : public Entity {
 public:
  HintModel();

  Reactive<int> hint{GetHint()};

  static int GetHint() { return Store::GetInt("coin"); }
  static void SetHint(int value) { Store::SetInt("coin", value); }
};

class LinkDotGamedata : public Component {
 public:
  static int Level();  // from 1
  static void SetLevel(int level);
  HintModel& Hints() { return hintModel_ ? *hintModel_ : hintModel_.emplace(); }

 private:
  std::optional<HintModel> hintModel_;
};

class LinkdotGameManager : public Component {
 public:
  static Ref<LinkdotGameManager> Ins() { return PerRun<Ref<LinkdotGameManager>>(); }

  Ref<LinkDotGamedata> _linkDotGameData;

  // The first one outlives its scene; a later one destroys itself.
  void OnAwake();
};

class UILevelElement : public Component {
 public:
  Ref<Label> _indexLevelTxt;
  Ref<Image> _bgIndexLevel;
  Sprite _disBGLevel;  // locked
  Sprite _enBGLevel;
  int currentLevel = 0;

  void SetLevel(int level, bool isGreater);
  void OnStart() override { currentLevel = LinkDotGamedata::Level(); }
};

class UILobbyLinkDot : public Component {
 public:
  Ref<Button> _playButton;
  std::vector<Ref<UILevelElement>> _listUILevelElement;

  void Init();  // both of the next two
  void InitButton() { _playButton->clicked.Add(*this, &UILobbyLinkDot::PlayClicked); }
  // Turns the list round, and numbers it up from the stored level. Only that one is open.
  void InitUILevelElement();
  void PlayClicked() {}
};

// Starts the lobby. What is not wired is looked for in the scene.
class TimerSystemLinkDot : public Component {
 public:
  Ref<LinkdotGameManager> _linkDotManager;
  Ref<UILobbyLinkDot> _uILobbyLinkDot;

  void OnCreate() override;
  void OnStart() override { _uILobbyLinkDot->Init(); }
};

// Counts whole seconds down while a board is being played, and then marks it lost.
class UILinkDotManager : public Component {
 public:
  static Ref<UILinkDotManager> Ins() { return PerRun<Ref<UILinkDotManager>>(); }

  Ref<Label> _timeCoolDownTxt;
  Ref<Button> _pauseButton;
  Ref<Button> _hintButton;
  Ref<Button> _settingButton;

  void SetLevelTime(int time);
  void UpdateTimeView();
  void ReplayClicked() {}
  void HintCliked() {}
  void SettingClicked() {}

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  int _levelTime = 0;       // seconds left
  float _timecooldown = 1;  // until the next one is taken off
};

// The first record for that level, or null.
template <class Record>
const Record* RecordOfLevel(const std::vector<Record>& records, int level) {
  const auto found = std::ranges::find(records, level, &Record::Level);
  return found == records.end() ? nullptr : &*found;
}

template <class Record>
void AppendLevels(std::vector<Record>& records, int count) {
  for (int level = 1; level <= count; ++level) records.push_back({.Level = level});
}

struct CamModel {
  int Level = 0;
  int Value = 0;  // the camera's size
  JSON_FIELDS(Level, Value)
};

struct DataCamlevel {
  std::vector<CamModel> _listCamModel;
  JSON_FIELDS(_listCamModel)

  const CamModel* GetCamModelOfLevel(int level) const { return RecordOfLevel(_listCamModel, level); }
  void Gen(int capacity) { AppendLevels(_listCamModel, capacity); }
};

// Sizes a camera for the lobby's level.
class CamLevelLinkDot : public Component {
 public:
  DataCamlevel _dataCamLevel;
  Ref<Camera> _cam;

  void OnCreate() override;
};

// Marks a narrow passage of a board.
class CheckNarrowAre : public Component {};

namespace LinkDot {

struct HintModel {
  int Level = 0;
  Sprite SprHint;
  JSON_FIELDS(Level, SprHint)
};

struct DataHint {
  std::vector<HintModel> _listHintModel;
  JSON_FIELDS(_listHintModel)

  const HintModel* GetHintModelOfLevel(int level) const { return RecordOfLevel(_listHintModel, level); }
  void GenerateListHint(int index) { AppendLevels(_listHintModel, index); }
};

}  // namespace LinkDot
}  // namespace ConnectDots

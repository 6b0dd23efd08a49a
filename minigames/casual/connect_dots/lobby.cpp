/*
 * Runs the lobby and its timer screen around a level number kept in the Store. TimerSystemLinkDot
 * finds the manager and the lobby on creation, and fills the lobby at start. The countdown shares
 * its state with the board through LinkDotGameplayController, whose GamePlayState it both reads
 * and sets.
 */
#include "minigames/casual/connect_dots/lobby.h"

#include "minigames/casual/connect_dots/dots.h"

namespace ConnectDots {
namespace {

constexpr std::string_view kLevelKey = "Level_Link_Dot";

// Makes `component` the one of its type or, if there is another, destroys its object and gives false.
template <class T>
bool BecomeInstance(T& component) {
  // The slot is shared by all callers of the same T. A component already in it gets true again, so
  // a repeated call does no harm. After false the component's object is gone, and the caller must
  // not touch its members.
  Ref<T>& instance = PerRun<Ref<T>>();
  if (!instance) instance = component;
  if (instance == &component) return true;
  component.Owner().DestroyNow();
  return false;
}

}  // namespace

HintModel::HintModel() { hint.Watch(*this, SetHint); }

int LinkDotGamedata::Level() {
  const int level = Store::GetInt(kLevelKey, 1);
  // A stored number outside the range reads as level 1; the Store itself is left as it was.
  return level >= 1 && level <= 1'000'000 ? level : 1;
}

void LinkDotGamedata::SetLevel(int level) { Store::SetInt(kLevelKey, level); }

void LinkdotGameManager::OnAwake() {
  if (BecomeInstance(*this)) Scenes::KeepAcrossLoads(Owner());
}

void UILevelElement::SetLevel(int level, bool isGreater) {
  Log::Info("cu{}l{}", level, currentLevel);
  _bgIndexLevel->sprite = isGreater ? _enBGLevel : _disBGLevel;
  _indexLevelTxt->text = std::to_string(level);
}

void UILobbyLinkDot::Init() {
  InitButton();
  InitUILevelElement();
}

void UILobbyLinkDot::InitUILevelElement() {
  // The list is turned in place, so a second call would turn it back. With level 7 stored and
  // three elements, the last one wired shows 7 and is open, then come 8 and 9.
  std::ranges::reverse(_listUILevelElement);
  for (int i = 0; i < Count(_listUILevelElement); ++i) {
    _listUILevelElement[i]->SetLevel(LinkDotGamedata::Level() + i, i == 0);
  }
}

void TimerSystemLinkDot::OnCreate() {
  if (!_linkDotManager) _linkDotManager = Scenes::Find<LinkdotGameManager>();
  if (!_uILobbyLinkDot) _uILobbyLinkDot = Scenes::Find<UILobbyLinkDot>();
  _linkDotManager->OnAwake();
}

void UILinkDotManager::OnCreate() { BecomeInstance(*this); }

void UILinkDotManager::OnStart() {
  _pauseButton->clicked.Add(*this, &UILinkDotManager::ReplayClicked);
  _hintButton->clicked.Add(*this, &UILinkDotManager::HintCliked);
  _settingButton->clicked.Add(*this, &UILinkDotManager::SettingClicked);
}

void UILinkDotManager::OnFrame() {
  const auto game = LinkDotGameplayController::Ins();
  if (!game || game->GamePlayState != GAMEPLAYSTATE::PLAYING) return;
  // The time must be set before play starts, as it begins at 0 and that loses at once. From 2 it
  // shows 1, then 0, and the loss comes on the frame after.
  if (_levelTime <= 0) {
    game->GamePlayState = GAMEPLAYSTATE::LOSE;
  } else if (_timecooldown > 0) {
    _timecooldown -= Time::Delta();
  } else {
    _timecooldown = 1;
    SetLevelTime(_levelTime - 1);
  }
}

void UILinkDotManager::SetLevelTime(int time) {
  _levelTime = time;
  UpdateTimeView();
}

void UILinkDotManager::UpdateTimeView() {
  _timeCoolDownTxt->text = fmt::format("{:02}:{:02}", _levelTime / 60, _levelTime % 60);
}

void CamLevelLinkDot::OnCreate() {
  const CamModel* model = _dataCamLevel.GetCamModelOfLevel(LinkDotGamedata::Level());
  // A missing record and one whose Value is still 0, as Gen leaves it, both give size 10.
  _cam->size = model && model->Value != 0 ? model->Value : 10;
}

}  // namespace ConnectDots

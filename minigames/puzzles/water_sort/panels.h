#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "minigames/puzzles/water_sort/levels.h"

class ScrollView;

// The water sort's panels: a base that shows and hides with an animation, and the smaller panels and
// controls.
namespace WaterSort {

enum class ShowState { ShowAnimation, Show, HideAnimation, Hide };

// Its animation is the TweenPlayers on and under it: "Show" plays them, "Hide" plays them backwards.
// Showing a shown panel, or hiding a hidden one, does nothing.
class ShowHidable : public Component {
 public:
  Event<ShowHidable&, bool> ShowStateChanged;
  std::vector<Ref<Object>> dependObjects;  // on and off with the panel
  bool animates = true;

  bool Showing() const { return Owner().IsActiveSelf(); }
  void SetShowing(bool showing);
  ShowState CurrentShowState() const { return currentShowState_; }
  void SetCurrentShowState(ShowState state);

  virtual void Show(bool animate = true, std::function<void()> completed = {});
  virtual void Hide(bool animate = true, std::function<void()> completed = {});
  void Exit() { Hide(true); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnShowCompleted() {}
  virtual void OnHideCompleted() {}

 private:
  void Switch(bool show, bool animate, std::function<void()> completed);
  std::vector<TweenPlayer*> Animations() const;
  Routine Await(ShowState done, std::function<void()> completed);

  ShowState currentShowState_ = ShowState::Hide;
  Task waiting_;
};

class LevelTileUI : public Component {
 public:
  struct ViewModel {
    Level level;
    bool Locked = false;
    bool Completed = false;
  };

  Event<LevelTileUI&> Clicked;
  Ref<Label> _txt;
  Ref<Object> _completeMark;
  Ref<Object> _lockMark;
  Ref<Image> _fillImg;

  const ViewModel& MViewModel() const { return _mViewModel; }
  void SetMViewModel(ViewModel model);

  void OnCreate() override;

 private:
  ViewModel _mViewModel;
};

// Every level of a mode, to play one again or the next.
class LevelsPanel : public ShowHidable {
 public:
  std::function<LevelTileUI&(Object&)> _levelTileUIPrefab;
  Ref<ScrollView> _scroll;
  Ref<Label> _title;

  GameMode Mode() const { return _gameMode; }
  void SetGameMode(GameMode mode);
  const std::vector<Ref<LevelTileUI>>& Tiles() const { return _tiles; }

 private:
  void OnTileClicked(LevelTileUI& tile);

  std::vector<Ref<LevelTileUI>> _tiles;
  GameMode _gameMode = GameMode::Easy;
};

// A message with up to as many buttons as it was built with.
class PopUpPanel : public ShowHidable {
 public:
  struct ButtonModel {
    std::string Title;
    std::function<void()> Callback;
  };
  struct ViewModel {
    std::string Title;
    std::string Message;
    std::vector<ButtonModel> Buttons;
  };

  Ref<Label> _titleTxt;
  Ref<Label> _messageTxt;
  std::vector<Ref<Button>> _buttons;

  void SetMViewModel(ViewModel model);  // throws when it has too many buttons
  void ShowAsConfirmation(std::string title, std::string message, std::function<void(bool)> callback);
  void ShowAsInfo(std::string title, std::string message, std::function<void()> onClose);

 private:
  ViewModel _mViewModel;
};

// Its animation runs at `Speed` times its pace.
class LoadingPanel : public ShowHidable {
 public:
  float Speed() const { return speed_; }
  void SetSpeed(float speed);

 private:
  float speed_ = 1;
};

class TutorialPanel : public ShowHidable {};

// Offers the way back to the modes while a level is under way.
class PausePanel : public ShowHidable {
 public:
  void OnClickMenu();
};

// The water sort's own sound switch.
class SoundButton : public Component {
 public:
  std::vector<Sprite> _soundEnableAndDisableSprites;  // on, off
  Ref<Button> _button;
  Ref<Image> _glyph;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(bool enabled);
};

// Scales its sprite so that it covers the main camera's view, whatever size the view has.
class FillScreen : public Component {
 public:
  Ref<SpriteView> _renderer;

  void OnCreate() override { _renderer = Owner().Get<SpriteView>(); }
  void OnLateFrame() override;
};

}  // namespace WaterSort

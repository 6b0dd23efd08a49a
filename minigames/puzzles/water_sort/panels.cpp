/*
 * Drives the show and hide states that the panels share, and the panels and small screen parts
 * built around them. Show and Hide both go through Switch, which either finishes at once or starts
 * Await to poll the tweens and report when they end. A click on a level tile goes through
 * LevelsPanel to GameManager::LoadGame, and the pause panel leads back to the menu the same way.
 */
#include "minigames/puzzles/water_sort/panels.h"

#include <stdexcept>

#include "engine/ui/scroll_view.h"
#include "minigames/puzzles/water_sort/game_flow.h"
#include "minigames/puzzles/water_sort/routines.h"

namespace WaterSort {

void ShowHidable::SetShowing(bool showing) {
  if (showing == Showing()) return;
  Owner().SetActive(showing);
  ShowStateChanged(*this, showing);
}

// The object is switched on as a show begins but off only when a hide ends, so it is active during
// both animations. Listeners to ShowStateChanged run while currentShowState_ still holds the
// former state.
void ShowHidable::SetCurrentShowState(ShowState state) {
  if (state == ShowState::ShowAnimation || state == ShowState::Show) SetShowing(true);
  if (state == ShowState::Hide) SetShowing(false);
  currentShowState_ = state;
}

std::vector<TweenPlayer*> ShowHidable::Animations() const {
  return animates ? Owner().AllBelow<TweenPlayer>(Object::Among::All) : std::vector<TweenPlayer*>{};
}

Routine ShowHidable::Await(ShowState done, std::function<void()> completed) {
  co_await SimpleCoroutine::WaitUntilEnumerator(
      [this] {
        for (TweenPlayer* player : Animations()) {
          if (player->Get().IsRunning()) return false;
        }
        return true;
      },
      {});
  // The final state is set before the hook and the callback, so both see the panel as fully shown
  // or hidden.
  SetCurrentShowState(done);
  if (done == ShowState::Show) {
    OnShowCompleted();
  } else {
    OnHideCompleted();
  }
  if (completed) completed();
}

void ShowHidable::Show(bool animate, std::function<void()> completed) {
  Switch(true, animate, std::move(completed));
}

void ShowHidable::Hide(bool animate, std::function<void()> completed) {
  Switch(false, animate, std::move(completed));
}

// A plain hide reports no OnHideCompleted, as a plain show does report OnShowCompleted.
void ShowHidable::Switch(bool show, bool animate, std::function<void()> completed) {
  const ShowState moving = show ? ShowState::ShowAnimation : ShowState::HideAnimation;
  const ShowState done = show ? ShowState::Show : ShowState::Hide;
  // Asking for a state already reached or under way does nothing, and the completed of that call
  // is dropped.
  if (currentShowState_ == moving || currentShowState_ == done) return;
  // When a panel turns round midway, the earlier wait must not live on and set its own end state
  // over the new one.
  waiting_.Stop();
  // Has to precede the IsActive test: showing activates the object, and a hidden panel would
  // otherwise be found inactive and skip its animation.
  SetCurrentShowState(moving);
  const std::vector<TweenPlayer*> animations = Animations();
  if (animate && !animations.empty() && Owner().IsActive()) {
    // Hiding plays the show's own tweens in reverse, so a panel needs just one set.
    for (TweenPlayer* player : animations) show ? player->Get().Restart() : player->Get().PlayBackwards();
    waiting_ = Start(Await(done, std::move(completed)));
    return;
  }
  SetCurrentShowState(done);
  if (show) OnShowCompleted();
  if (completed) completed();
}

void ShowHidable::OnEnable() {
  for (const Ref<Object>& object : dependObjects) {
    if (object) object->SetActive(true);
  }
}

void ShowHidable::OnDisable() {
  for (const Ref<Object>& object : dependObjects) {
    if (object) object->SetActive(false);
  }
}

void LevelTileUI::OnCreate() {
  if (Button* button = Owner().Get<Button>()) button->clicked.Add(*this, [this] { Clicked(*this); });
}

void LevelTileUI::SetMViewModel(ViewModel model) {
  _mViewModel = std::move(model);
  _txt->text = std::to_string(_mViewModel.level.no);
  _completeMark->SetActive(_mViewModel.Completed);
  _lockMark->SetActive(_mViewModel.Locked);
  _txt->Owner().SetActive(!_mViewModel.Locked);
  _fillImg->color.a = _mViewModel.Locked ? 0 : 1;
}

void LevelsPanel::SetGameMode(GameMode mode) {
  _gameMode = mode;
  const std::vector<Level>& levels = ResourceManager::GetLevels(mode);
  const int completed = ResourceManager::GetCompletedLevel(mode);
  for (int i = 0; i < Count(levels); ++i) {
    // Tiles are reused between modes and spawned only when short, so each gets its click handler
    // once.
    if (i >= Count(_tiles)) {
      LevelTileUI& tile = Spawn(_levelTileUIPrefab, _scroll->Content());
      tile.Clicked.Add(*this, &LevelsPanel::OnTileClicked);
      _tiles.emplace_back(tile);
    }
    // The same rule as IsLevelLocked, with the record read once for the whole list: after 4 wins,
    // tiles 1 to 4 are complete, 5 is open and 6 is locked.
    _tiles[i]->SetMViewModel(
        {.level = levels[i], .Locked = completed + 1 < levels[i].no, .Completed = levels[i].no <= completed});
  }
  if (_title) _title->text = fmt::format("{} levels", NameOf(mode));
}

void LevelsPanel::OnTileClicked(LevelTileUI& tile) {
  if (tile.MViewModel().Locked) return;
  if (const Ref<GameManager> flow = GameManager::Instance())
    flow->LoadGame({_gameMode, tile.MViewModel().level}, true, 1);
}

void PopUpPanel::SetMViewModel(ViewModel model) {
  // Checked before anything is assigned, so a model with too many buttons leaves the panel as it
  // was.
  if (model.Buttons.size() > _buttons.size()) throw std::invalid_argument("Too Many Buttons");
  _mViewModel = std::move(model);
  _titleTxt->text = _mViewModel.Title;
  _messageTxt->text = _mViewModel.Message;
  for (size_t i = 0; i < _buttons.size(); ++i) {
    Button& button = *_buttons[i];
    const bool used = i < _mViewModel.Buttons.size();
    button.Owner().SetActive(used);
    if (!used) continue;
    // The buttons serve one dialog after another; without this, a click would also run the
    // callbacks of earlier ones.
    button.clicked.Clear();
    // The callback runs when the hide completes. A second click during the hide is dropped by
    // Switch, so a dialog is answered once.
    button.clicked.Add(button, [this, callback = _mViewModel.Buttons[i].Callback] { Hide(true, callback); });
    if (Label* label = button.Owner().GetBelow<Label>(Object::Among::All))
      label->text = _mViewModel.Buttons[i].Title;
  }
}

void PopUpPanel::ShowAsConfirmation(std::string title, std::string message,
                                    std::function<void(bool)> callback) {
  const auto answer = [callback](bool yes) -> std::function<void()> {
    // Returns an empty function, which Switch and Await skip; a wrapper around an empty callback
    // would throw when called.
    if (!callback) return {};
    return [callback, yes] { callback(yes); };
  };
  SetMViewModel({std::move(title), std::move(message), {{"No", answer(false)}, {"Yes", answer(true)}}});
  Show(true);
}

void PopUpPanel::ShowAsInfo(std::string title, std::string message, std::function<void()> onClose) {
  SetMViewModel({std::move(title), std::move(message), {{"Ok", std::move(onClose)}}});
  Show(true);
}

void LoadingPanel::SetSpeed(float speed) {
  speed_ = speed;
  for (TweenPlayer* player : Owner().AllBelow<TweenPlayer>(Object::Among::All))
    player->Get().SetTimeScale(speed);
}

void PausePanel::OnClickMenu() {
  Hide(false);
  if (const Ref<GameManager> flow = GameManager::Instance()) flow->ShowMenu();
}

void SoundButton::OnCreate() {
  if (!_button) _button = Owner().Get<Button>();
  // The click only flips the setting; the glyph is changed by Show, which SoundStateChanged calls.
  _button->clicked.Add(*this, [] { AudioManager::SetSoundEnable(!AudioManager::IsSoundEnable()); });
  Show(AudioManager::IsSoundEnable());
}

void SoundButton::OnEnable() {
  AudioManager::SoundStateChanged().Add(*this, &SoundButton::Show);
  // No changes are heard while the button is disabled, so the state is read afresh.
  Show(AudioManager::IsSoundEnable());
}

void SoundButton::OnDisable() { AudioManager::SoundStateChanged().Remove(*this); }

void SoundButton::Show(bool enabled) {
  // The first sprite stands for sound on, the second for off; with fewer than two the glyph stays
  // as it is.
  if (_glyph && _soundEnableAndDisableSprites.size() >= 2)
    _glyph->sprite = _soundEnableAndDisableSprites[enabled ? 0 : 1];
}

void FillScreen::OnLateFrame() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !_renderer) return;
  const float c = 2 * camera->size;
  const Vec2 extent = _renderer->LocalBounds().Size() / 2.0f;
  const Vec2 screen = Screen::Size();
  const float aspect = screen.x / screen.y;
  // Fits one axis and lets the other overflow, so no edge is bare. With a view 10 high and half
  // extents of (4, 5), a screen aspect of 0.5 gives scale 1, a picture 8 by 10 over a view 5 by
  // 10; an aspect of 2 gives 2.5, a picture 20 by 25 over 20 by 10.
  const float scale = aspect < extent.x / extent.y ? c / (2 * extent.y) : c * aspect / (2 * extent.x);
  Owner().SetScale(scale);
}

}  // namespace WaterSort

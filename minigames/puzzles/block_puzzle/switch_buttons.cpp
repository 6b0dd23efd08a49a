/*
 * Lets buttons flip the sound, music and theme settings, and shows each state as one of two
 * sprites. A click only asks the manager for the change, and the sprite follows the manager's
 * event. Enabling a button subscribes it, and disabling it ends the subscription.
 */
#include "minigames/puzzles/block_puzzle/switch_buttons.h"

#include "minigames/puzzles/block_puzzle/audio.h"
#include "minigames/puzzles/block_puzzle/game_controller.h"
#include "minigames/puzzles/block_puzzle/theme.h"

namespace BlockPuzzle {

void SwitchButton::OnAttach() {
  image_ = Owner().With<Image>(onSprite);
  Owner().With<Button>().clicked.Add(*this, [this] {
    if (InputManager::Instance()->canInput()) Flip();
  });
}

void SwitchButton::Follow(Event<bool>& changed, bool isOn) {
  const auto show = [this](bool on) { image_->sprite = on ? onSprite : offSprite; };
  subscription_ = changed.Add(*this, show);
  // The event tells only of later changes, so the present state is shown at once. This also covers
  // changes made while the button was disabled.
  show(isOn);
}

void SoundButton::OnEnable() {
  AudioManager& audio = AudioManager::Instance();
  Follow(audio.OnSoundStatusChangedEvent, audio.isSoundEnabled);
}

void SoundButton::Flip() {
  // Asked for while the old setting still stands.
  AudioManager::Instance()->PlayButtonClickSound();
  AudioManager::Instance()->ToggleSoundStatus();
}

void MusicButton::OnEnable() {
  AudioManager& audio = AudioManager::Instance();
  Follow(audio.OnMusicStatusChangedEvent, audio.isMusicEnabled);
}

void MusicButton::Flip() {
  AudioManager::Instance()->PlayButtonClickSound();
  AudioManager::Instance()->ToggleMusicStatus();
}

void ThemeButton::OnEnable() {
  UIThemeManager& themes = UIThemeManager::Instance();
  Follow(themes.OnUIThemeChangedEvent, themes.isDarkThemeEnabled);
}

void ThemeButton::Flip() { UIThemeManager::Instance()->ToggleThemeStatus(); }

}  // namespace BlockPuzzle

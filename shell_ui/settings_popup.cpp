/*
 * Builds the settings panel and keeps its three switches in step with the values held by
 * PlayerDataManager. A toggle flips the stored value, reads it back and hands it to the sound or
 * game manager, then Redraw paints the switches from the store. The widgets therefore keep no on
 * or off state of their own. AddSettings makes the objects and fills in the references that the
 * other methods use.
 */
#include "shell_ui/settings_popup.h"

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/sound_manager.h"
#include "platform/platform.h"
#include "shell_ui/decor.h"
#include "shell_ui/level_list.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/style.h"

namespace Pelquin::UI {
namespace {

// Where no store page can be opened, as on a desktop.
constexpr const char* kNoStore = "Thank you! Please rate us in your app store.";

PlayerDataManager& Player() { return PlayerDataManager::Instance(); }

// The label and the knob swap sides, so that the word is not under the knob: on puts them at -46
// and 92, off at 46 and -92. The knob is found by name, which must stay the one given in
// AddSwitchRow.
void DrawSwitch(Button& button, Label& label, bool isOn) {
  label.text = isOn ? "ON" : "OFF";
  label.Owner().SetX(isOn ? -46 : 46);
  button.Owner().Get<Image>()->sprite = isOn ? "ui/button_green" : "ui/button_grey";
  button.Owner().Find("knob")->SetX(isOn ? 92 : -92);
}

// The button gets an empty text here, as DrawSwitch writes it at the first Redraw.
Button& AddSwitchRow(Object& row, std::string name, const char* glyph, std::string caption) {
  row.Add("glyph").At(-306, 0).SetScale(1.15f).With<Image>(glyph);
  TextStyle style = Plain(68);
  style.align = kLeft;
  row.Add("txtCaption").At(-80, 0).Size(300, 100).With<Label>(std::move(caption), style);
  Button& button = TextButton(row.Add(std::move(name)).At(220, 0), "", Hue::Green, {280, 120});
  button.Owner().Add("knob").At(0, 2).SetScale(0.8f).With<Image>("ui/round_yellow");
  return button;
}

}  // namespace

void UISetting::OnCreate() {
  btnMusic->clicked.Add(*this, &UISetting::ToggleMusic);
  btnSound->clicked.Add(*this, &UISetting::ToggleSound);
  btnVibration->clicked.Add(*this, &UISetting::ToggleVibration);
}

// Redraws on enabling, since the stored values may have changed while the panel was hidden. The
// subscription made here is undone in OnDisable, so showing the panel again does not add a second
// one.
void UISetting::OnEnable() {
  Redraw();
  UIChooseLevel::A_updatePosBottom().Add(*this, &UISetting::SetPosFooter);
}

void UISetting::OnDisable() { UIChooseLevel::A_updatePosBottom().Remove(*this); }

void UISetting::Open() {
  Show(true, true);
  SoundManager::Instance()->PlaySoundButton();
}

void UISetting::Close() {
  Show(false, false);
  SoundManager::Instance()->PlaySoundButton();
}

void UISetting::ToggleMusic() {
  Player().SetMusicSetting(!Player().GetMusicSetting());
  SoundManager::Instance()->SettingMusic(Player().GetMusicSetting());
  Redraw();
}

void UISetting::ToggleSound() {
  Player().SetSoundSetting(!Player().GetSoundSetting());
  SoundManager::Instance()->SettingFxSound(Player().GetSoundSetting());
  Redraw();
}

void UISetting::ToggleVibration() {
  Player().SetVibrationSetting(!Player().GetVibrationSetting());
  GameManager::Instance()->isVibration = Player().GetVibrationSetting();
  Redraw();
}

void UISetting::Rate() {
  const Platform::Settings& settings = Platform::Get().settings;
  const std::string page =
      settings.storeLink.empty() ? "market://details?id=" + settings.packageId : settings.storeLink;
  if (!Platform::Get().links->Open(page)) PopupDialogCanvas::Instance()->Show(kNoStore);
}

void UISetting::Redraw() {
  DrawSwitch(btnMusic, txtMusic, Player().GetMusicSetting());
  DrawSwitch(btnSound, txtSound, Player().GetSoundSetting());
  DrawSwitch(btnVibration, txtVibro, Player().GetVibrationSetting());
}

// OnCreate subscribes to the three buttons, so their references must be set before it runs.
UISetting& AddSettings(Object& canvas) {
  Object& root = AddScreen(canvas, "UISetting");
  auto& settings = root.With<UISetting>();
  Object& panel = AddPopupPanel(root, "SETTINGS", {860, 880}).At(0, kRectangleAdHeight / 3);
  // The rows are 156 apart, from 220 down to -92, with the rate button below them at -290.
  settings.btnMusic = AddSwitchRow(panel.Add("music").At(0, 220), "btnMusic", "ui/music", "Music");
  settings.btnSound = AddSwitchRow(panel.Add("sound").At(0, 64), "btnSound", "ui/sound", "Sound");
  settings.btnVibration =
      AddSwitchRow(panel.Add("vibration").At(0, -92), "btnVibration", "ui/vibration", "Vibration");
  // AddSwitchRow returns just the button, so the label that TextButton put inside it is fetched
  // here.
  settings.txtMusic = settings.btnMusic->Owner().GetBelow<Label>(Object::Among::All);
  settings.txtSound = settings.btnSound->Owner().GetBelow<Label>(Object::Among::All);
  settings.txtVibro = settings.btnVibration->Owner().GetBelow<Label>(Object::Among::All);

  TextButton(panel.Add("btnRate").At(0, -290), "RATE US", Hue::Blue, {500, 146}, "ui/star")
      .clicked.Add(settings, &UISetting::Rate);
  RoundButton(panel.Add("btnClose").Anchor(kTopRight).At(-10, -10).SetScale(0.85f), "ui/close", Hue::Red)
      .clicked.Add(settings, &UISetting::Close);
  return settings;
}

}  // namespace Pelquin::UI

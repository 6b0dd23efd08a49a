/*
 * Handles the controls around a voice level: the popup and the button that change its theme, the
 * tiles of the gauge, and the start, back and win steps. Both theme controls end in ChooseTheme,
 * which hands the theme to the stage and logs it. The stage gives the gauge its items and calls
 * SwitchIngame when a run begins. The last offer and the spent free change are kept in Store
 * rather than in these objects.
 */
#include "minigames/voice_face_music/voice_runner/screens.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "minigames/voice_face_music/voice_runner/voice_runner.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/ui_game_win.h"

using namespace Minigame::Kovra;
using namespace Pelquin;

namespace {

constexpr const char* kLastOfferKeys[] = {"num_AS_1", "num_AS_2"};
constexpr const char* kFreeChangeUsedKey = "ASModeChangeFree";

void ChooseTheme(ASGameMode theme) {
  AnimalSoundStageControl::Instance()->SwitchGameMode(theme);
  Analytics::LogEventByName(fmt::format("AS_choose_{}", NameOf(theme)));
}

}  // namespace

void AnimalSoundThemeSelect::Init(int numThemeNow, bool isFree) {
  std::array themes = {static_cast<int>(ASGameMode::Fruit), static_cast<int>(ASGameMode::Number)};
  if (!isFree) {
    // Leaves out the level's theme and both themes of the last offer. The stored pair has to be
    // read here, before the loop below overwrites it with the new one.
    themes = DrawTwo(Count(spriteSkin),
                     {numThemeNow, Store::GetInt(kLastOfferKeys[0]), Store::GetInt(kLastOfferKeys[1])});
    for (const int side : {0, 1}) Store::SetInt(kLastOfferKeys[side], themes[side]);
  }
  SetOffers({themes[0], spriteSkin.at(themes[0]), isFree}, {themes[1], spriteSkin.at(themes[1]), isFree});
  // The sides -1 and 1 mirror one motion: the buttons slide from -961 and 961 to -235 and 235.
  for (const auto& [name, side] : {std::pair("btnSkinOne", -1), std::pair("btnSkinTwo", 1)}) {
    Animate(panel->Find(name)->SetX(side * 961)).MoveX(side * 235, 0.5f);
  }
}

void AnimalSoundThemeSelect::ChangeThemeAll(int theme) { ChooseTheme(static_cast<ASGameMode>(theme)); }

void AnimalSoundThemeSelect::OnClickBtnTrial() {
  ChangeThemeAll(numThemeTrial);
  SoundManager::Instance()->PlaySoundButton();
}

void AnimalSoundThemeElement::OnStart() {
  button->clicked.Add(*this, &AnimalSoundThemeElement::Select);
  adsIcon->SetActive(Store::Has(kFreeChangeUsedKey));
}

void AnimalSoundThemeElement::SetUp(ASGameMode mode, const Sprite& sprite) {
  targetMode = mode;
  iconDisplay->sprite = sprite;
}

void AnimalSoundThemeElement::Select() {
  // The key's presence counts, not its value. Once it is there, the theme changes from the ad's
  // reward callback; before that it changes at once, and the key is then written so that the next
  // press takes this branch.
  if (Store::Has(kFreeChangeUsedKey)) {
    PelquinAdManager::ShowAdsReward(
        *this, [this] { SendReward(); }, kThemePlacement);
    return;
  }
  SendReward();
  Store::SetInt(kFreeChangeUsedKey, 1);
  adsIcon->SetActive(true);
}

void AnimalSoundThemeElement::SendReward() { ChooseTheme(targetMode); }

void AnimalGaugeElement::SetUp(const AnimalSoundData& item) {
  const bool isPicture = item.dataType == SoundDataType::Sprite;
  const bool isColor = item.dataType == SoundDataType::Color;
  spriteHolder->SetActive(isPicture);
  spriteDisplay->sprite = item.sprite;
  textDisplay->SetActive(!isPicture);
  textDisplay->text = isColor ? item.id : std::to_string(item.index);
  textDisplay->color = isColor ? item.color : kWhite;
  // Reads the text colour set just above: a colour item tints the plate halfway between white and
  // its colour, while the others have white text and so a white plate.
  plate->color = Lerp(kWhite, textDisplay->color, 0.5f);
}

void AnimalGaugeElement::SetPicked(bool picked) {
  plate->sprite = picked ? "ui/slot_selected" : "ui/slot";
  Animate().Kill();
  Animate().Scale(picked ? 1.2f : 1, 0.18f).Eased(Ease::OutBack);
}

void AnimalSoundGauge::SetAnimalElements(const Items& items) {
  // There must be an item for each element, since at() throws past the end; surplus items are
  // ignored.
  for (int slot = 0; slot < Count(animalElements); ++slot) animalElements[slot]->SetUp(*items.at(slot));
}

void AnimalSoundUIControl::OnStart() {
  backBtn->clicked.Add(*this, &AnimalSoundUIControl::OnClickBtnBackChoose);
  startBtn->clicked.Add(*this, &AnimalSoundUIControl::StartGame);
  soundGauge->SetActive(false);
}

void AnimalSoundUIControl::SwitchIngame() {
  startBtn->SetActive(false);
  if (themeElement) themeElement->SetActive(false);
  ShowWarning(false);
  soundGauge->SetActive(true);
  Animate(soundGauge).MoveY(-300, 0.3f).From().Eased(Ease::OutBack);
}

void AnimalSoundUIControl::StartGame() { AnimalSoundStageControl::Instance()->StartGame(); }
void AnimalSoundUIControl::ShowUIWin() { uiWin->Show(true, true); }

void AnimalSoundUIControl::OnClickBtnBackChoose() {
  GameManager::Instance()->isPlaying = 0;
  SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadHome();
  PelquinAdManager::ShowInterstitial("inter_choose_home", true);
}

/*
 * Runs the controls shown during play: two boosters earned by watching a video, a gauge of the
 * player's voice, and a button that loads the level again to choose anew. Init takes the level
 * manager once the type of control is known, picks what to show by it, and has to come before a
 * booster is pressed. The gauge needs no calls, since it reads the player's movement by itself
 * each frame.
 */
#include "minigames/runner_physics/nest_hopper/ui_ingame.h"

#include "core/game_manager.h"
#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/style.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

constexpr float kBarHeight = kBannerHeight + 150;  // room for the back button's label
constexpr float kGaugeWidth = 560;
constexpr float kJumpMark = 0.65f;  // of the way along the gauge

// Shows how loud the player is, in one colour for a walk and another for a jump.
class LoudnessGauge : public Component {
 public:
  Ref<PlayerMovement> movement;
  Ref<Image> bar;

  void OnLateFrame() override {
    // The volume as a share of what a jump takes. Below 1 it is squeezed into the first 0.65 of
    // the bar, and from 1 up the bar is full: half the threshold fills 0.325, the whole threshold
    // fills 1. The threshold has to be above zero.
    const float ofAJump = movement->lastVolume / movement->voiceJumpThreshold;
    // Up at once and down slowly, so that a short cry can be seen.
    bar->fill = std::max(ofAJump < 1 ? ofAJump * kJumpMark : 1, bar->fill - 2.5f * Time::Delta());
    // The colour goes by the bar, not by the voice, so after a shout it stays orange while the bar
    // sinks from 1 to 0.65, about 0.14 seconds at 2.5 a second.
    bar->color = bar->fill >= kJumpMark ? kOrange : kGreen;
  }
};

Object& AddGauge(Object& parent, PlayerMovement& movement) {
  Object& root = parent.Add("gauge").Anchor(kTop).At(40, -510);
  auto& gauge = root.With<LoudnessGauge>();
  gauge.movement = movement;
  gauge.bar = ProgressBar(root, kGaugeWidth);
  root.Add("mic").At(-kGaugeWidth / 2 - 56, 0).With<Image>("ui/mic");
  // Offsets count from the middle of the bar, whose length is taken as 20 less than the gauge:
  // (0.65 - 0.5) * 540 puts the mark 81 to the right.
  const float mark = (kJumpMark - 0.5f) * (kGaugeWidth - 20);
  root.Add("mark").At(mark, 0).Size(8, 50).With<Image>().Tint(kWhite);
  // Each word stands in the middle of its own stretch: WALK between -280 and 81, at -99.5, and
  // JUMP between 81 and 280, at 180.5.
  root.Add("txtWalk").At((mark - kGaugeWidth / 2) / 2, 0).With<Label>("WALK", Outlined(38));
  root.Add("txtJump").At((mark + kGaugeWidth / 2) / 2, 0).With<Label>("JUMP", Outlined(38));
  // The movement is handed this label; the gauge itself writes nothing to it.
  movement.txtVolume = root.Add("txtVolume").At(0, -64).With<Label>("", Outlined(44));
  return root;
}

// A plain Button, since under voice control it must not click.
Button& AddBooster(Object& holder, std::string name, float x, Sprite picture) {
  Object& button = holder.Add(std::move(name)).At(x, 0).Size(170, 170);
  button.With<Image>("ui/slot");
  button.Add("picture").With<Image>(std::move(picture));
  button.Add("video").At(60, 70).With<Image>("ui/video_badge");
  return button.With<Button>();
}

}  // namespace

void UiIngame::OnCreate() {
  btnBubble->clicked.Add(*this, [this] { OnClickBtnBooster(TypeBuff::BUBBLE_SHIELD); });
  btnLifeboay->clicked.Add(*this, [this] { OnClickBtnBooster(TypeBuff::LIFE_BOAY); });
  btnBack->clicked.Add(*this, &UiIngame::OnClickBtnBackChoose);
}

void UiIngame::Init(PlatformLevelManager& manager) {
  levelManager = manager;
  // Undoes any ToggleButtonBooster left from an earlier run.
  btnBubble->SetActive(true);
  btnLifeboay->SetActive(true);
  // Levels are counted for each type of control, so the first level of either one goes without
  // boosters, whatever the state of the two buttons.
  boosterHolder->SetActive(PlatformLevelManager::GetLevel(manager.currentTypeLevel) != 0);

  const bool byVoice = manager.currentTypeLevel == SC_TypeLevel::VOICE;
  gauge->SetActive(byVoice);
  manager.kit->txtInstruction->text =
      byVoice ? "Talk to walk, shout to jump!" : "Hold to jump, let go to stop!";
  Show(true, true);
}

void UiIngame::ToggleButtonBooster(TypeBuff type, bool isOn) {
  (type == TypeBuff::LIFE_BOAY ? btnLifeboay : btnBubble)->SetActive(isOn);
}

void UiIngame::OnClickBtnBooster(TypeBuff type) {
  levelManager->soundController->PlaySound(ScreamChickenSound::CLICK_BUTTON);
  // The type is captured by value, as the reward may come after this call has returned.
  Pelquin::PelquinAdManager::ShowAdsReward(
      *this, [this, type] { OnRewardBubble(type); }, fmt::format("screamChicken_booster_{}", NameOf(type)));
}

void UiIngame::OnRewardBubble(TypeBuff type) { levelManager->player->playerBuffer->Activate(type); }

void UiIngame::OnClickBtnBackChoose() {
  Pelquin::GameManager& game = Pelquin::GameManager::Instance();
  // Cleared before the level is loaded, so that it loads with no control chosen.
  game.MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::NONE;
  game.LoadAddressbleLevel(game.levelNow);
  Pelquin::PelquinAdManager::ShowInterstitial("inter_back_jump", true);
}

UiIngame& AddUiIngame(Object& canvas, PlayerMovement& movement) {
  Object& root = AddScreen(canvas, "UiIngame");
  auto& bar = root.With<UiIngame>();
  bar.isAutoSetSortingLayer = false;
  Object& back = root.Add("btnBack").Anchor(kBottomLeft).At(114, kBarHeight);
  bar.btnBack = RoundButton(back, "ui/left", Hue::Blue);
  back.Add("txtLabel").At(0, -100).With<Label>("BACK", Outlined(46));
  bar.boosterHolder = root.Add("boosterHolder").Anchor(kBottomRight).At(-130, kBarHeight);
  // Slots 170 wide and 210 apart leave 40 between them.
  bar.btnBubble = AddBooster(bar.boosterHolder, "btnBubble", -210, "chicken/bubble_item");
  bar.btnLifeboay = AddBooster(bar.boosterHolder, "btnLifeboay", 0, "chicken/buoy_item");
  bar.gauge = AddGauge(root, movement);
  return bar;
}

}  // namespace Glimer::Minigame::HoriEndless

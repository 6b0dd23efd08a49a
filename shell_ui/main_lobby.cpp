/*
 * Builds and runs the lobby: a sliding strip of level icons, a PLAY button that starts the
 * challenge, a GAMES button that opens the level list, and a timed gift. AddMainLobby lays out the
 * tree and hands its parts to the components. The strip then keeps itself going, as the end of one
 * slide recycles the icons and starts the next. The gift works through a stored time and one flag:
 * IsShowGift decides whether it is due, and OnRewardGift pays it and restarts the wait.
 */
#include "shell_ui/main_lobby.h"

#include "core/game_build.h"
#include "core/game_manager.h"
#include "core/helper.h"
#include "core/player_data_manager.h"
#include "engine/base/random.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/notifications/notification_helper.h"
#include "shell_ui/decor.h"
#include "shell_ui/rewards/patient_ad.h"
#include "shell_ui/rewards/prize.h"
#include "shell_ui/shop/shop_character.h"
#include "shell_ui/style.h"
#include "shell_ui/top_bar.h"
#include "shell_ui/ui_controller.h"

namespace {

constexpr float kSideIconScale = 0.8f;

}  // namespace

void IconMainMenu::Setup(Sprite sprite) {
  icon->sprite = std::move(sprite);
  // The image takes its size from the sprite, so this has to follow the assignment.
  icon->SizeToSprite();
}

void MoveIconMainMenu::OnStart() {
  // Without pictures the strip never starts, which also keeps NextSprite from taking a remainder
  // by zero.
  if (listSpriteIcons.empty()) return;
  offSetX = std::abs(listIcons.at(0)->Owner().Position().x - listIcons.at(1)->Owner().Position().x);
  for (IconMainMenu& icon : listIcons) icon.Setup(NextSprite());
  Step();
}

// The three tweens share one delay and one length, so the left neighbour reaches full size just as
// the slide brings it to the middle.
void MoveIconMainMenu::Step() {
  constexpr float kRest = 1, kSeconds = 0.5f;
  Animate(*listIcons.at(2)).Scale(kSideIconScale, kSeconds).Delay(kRest);
  Animate(*listIcons.at(3)).Scale(1, kSeconds).Delay(kRest);
  Animate(*rectParent).MoveX(offSetX, kSeconds).Delay(kRest).OnDone([this] { Recycle(); });
}

// The icons take over the parent's shift, so that no coordinate grows for ever.
void MoveIconMainMenu::Recycle() {
  rectParent->SetX(0);
  // With a spacing of 450 the icons now stand at 1350, 900, 450, 0 and -450. The first goes round
  // to -900 with a new picture, and the rotation lists it last, so the order runs from right to
  // left again, as the fixed places 2 and 3 in Step need.
  for (IconMainMenu& icon : listIcons) icon.Owner().MoveBy(Vec2(offSetX, 0));
  listIcons.front()->Owner().SetX(listIcons.back()->Owner().Position().x - offSetX);
  listIcons.front()->Setup(NextSprite());
  std::ranges::rotate(listIcons, listIcons.begin() + 1);
  Step();
}

// Returns the picture at the old index and moves the index on, wrapping at the end: three pictures
// give 0, 1, 2, 0.
Sprite MoveIconMainMenu::NextSprite() {
  return listSpriteIcons[std::exchange(indexIcon, (indexIcon + 1) % Count(listSpriteIcons))];
}

namespace Pelquin::UI {
namespace {

constexpr const char* kPlayedKey = "TutLobby";
constexpr float kItemChance = 0.2f;
constexpr double kSecondsBetweenGifts = 600;

}  // namespace

void UiMainLobby::OnCreate() {
  btnHide->clicked.Add(*this, &UiMainLobby::OnClickBtnPlay);
  btnChooseLevel->clicked.Add(*this, &UiMainLobby::OnClickBtnChooseLevel);
  // The pointing hand shows until PLAY has been tapped once; OnClickBtnPlay stores the 1 that
  // keeps it away.
  objTut->SetActive(Store::GetInt(kPlayedKey) == 0);
}

void UiMainLobby::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  if (!isShow) return btnHide->SetActive(false);
  Init();
  PelquinAdManager::LoadBannerCollab(true);
}

void UiMainLobby::OnClickBtnPlay() {
  // The type is set before the load begins, so that the load finds the challenge already chosen.
  GameManager::Instance()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
  GameManager::Instance()->LoadLevelBeginChallenge();
  PlayerDataManager::Instance()->SetPlayTimes(2);
  Notifications::NotificationHelper::ScheduleReminders();
  Show(false, true);
  Store::SetInt(kPlayedKey, 1);
  objTut->SetActive(false);
}

void UiMainLobby::OnClickBtnChooseLevel() {
  UiController::Instance()->OpenChooseLevel(true);
  PelquinAdManager::ShowInterstitial("inter_choose_level", true);
  Show(false, true);
}

void UiMainLobby::OnClickBtnSpin() { UiController::Instance()->OpenLuckyWheel(); }
void UiMainLobby::OnClickShopSkin() { UiController::Instance()->OpenShopCharacter(); }
void UiMainLobby::Hack() { GameManager::Instance()->Profile.AddGold(100'000, ""); }

void UiMainLobby::OnClickBtnGift() {
  ShowAdPatiently(*this, Utilities::Helper::video_reward_gift_box, [this] { OnRewardGift(); });
}

void UiMainLobby::OnRewardGift() {
  PlayerDataManager::Instance()->SetTimeLoginOpenGift(Clock::Format(Clock::Now()));
  // The flag is spent here even if no item is left to give. When it is set, the one-in-five draw
  // is not made at all.
  const bool drawsItem = std::exchange(isFistOpen, false) || Random::Chance(kItemChance);
  // A hat is tried only when no skin can be given; with neither, the gift falls through to gold.
  if (drawsItem && (GiveItem(TypeEquipment::Skin) || GiveItem(TypeEquipment::Hat))) return;
  Prize::Pay(Random::Range(200, 1000), "gift_box");
}

// One that the player lacks and that is not the wheel's to give; false when there is none.
bool UiMainLobby::GiveItem(TypeEquipment type) {
  PlayerDataManager& player = PlayerDataManager::Instance();
  std::vector<int> ids;
  for (const DataShop& entry : UiController::Instance()->ShopCharacter->dataShopSkin.GetDataShop(type)) {
    if (!player.GetUnlockSkin(type, entry.idSkin) && !entry.UnlocksBy(TypeUnlockSkin::SPIN))
      ids.push_back(entry.idSkin);
  }
  if (ids.empty()) return false;
  Prize::Give({.Type = type, .Id = Random::Pick(ids)});
  return true;
}

bool UiMainLobby::IsShowGift() {
  PlayerDataManager& player = PlayerDataManager::Instance();
  const std::string lastGift = player.GetTimeLoginOpenGift();
  // No time is stored here, so the answer stays true until OnRewardGift writes the first one.
  if (lastGift.empty()) return isFistOpen = true;
  const std::optional<Clock::Moment> then = Clock::Parse(lastGift);
  // At 599 seconds the gift is refused; at 600 it is due and the wait restarts. A stored time that
  // can't be parsed counts as run out and is overwritten below.
  if (then && Clock::SecondsSince(*then) < kSecondsBetweenGifts) return false;
  player.SetTimeLoginOpenGift(Clock::Format(Clock::Now()));
  return true;
}

namespace {

void AddIconStrip(Object& root) {
  auto& strip = root.With<MoveIconMainMenu>();
  strip.rectParent = root.Add("rectParent");
  // Slots are added from right to left, at 900, 450, 0, -450 and -900, because MoveIconMainMenu
  // relies on that order in its list.
  for (int place = 2; place >= -2; --place) {
    Object& slot =
        strip.rectParent->Add("IconMainMenu").At(place * 450, 0).SetScale(place == 0 ? 1 : kSideIconScale);
    slot.Add("imgBG").At(0, -8).Size(464, 328).With<Image>("ui/card");
    auto& icon = slot.With<IconMainMenu>();
    icon.icon = slot.Add("icon").With<Image>(Sprite());
    strip.listIcons.emplace_back(icon);
  }
  for (const LevelEntry& level : GameBuild::Get().levels) strip.listSpriteIcons.emplace_back(level.icon);
}

}  // namespace

UiMainLobby& AddMainLobby(Object& canvas) {
  Object& root = AddScreen(canvas, "UiMainLobby");
  auto& lobby = root.With<UiMainLobby>();
  lobby.closesOnUnscaledTime = true;  // the list that takes its place stops time
  AddSky(root);
  PopIn(AddLogo(root).Anchor({0.5f, 0.79f}).SetScale(0.8f));
  PopIn(AddJuggler(root).Anchor({0.5f, 0.48f}).At(0, -20).SetScale(0.62f), 0.1f);
  AddIconStrip(root.Add("MoveIconMainMenu").Anchor({0.5f, 0.32f}).SetScale(0.74f));

  Object& buttons = SlideIn(root.Add("buttons").Anchor(kBottom).At(0, kBannerHeight + 170), {0, -500});
  lobby.btnChooseLevel =
      TextButton(buttons.Add("btnChooseLevel").At(-290, 0), "GAMES", Hue::Blue, {420, 160}, "ui/list");
  Object& play = buttons.Add("btnHide").At(225, 0);
  lobby.btnHide = TextButton(play, "PLAY", Hue::Green, {550, 190}, "ui/play");
  // The hand hangs under the button, so it goes out of sight with it.
  lobby.objTut = play.Add("objTut").At(110, -34).SetScale(0.8f);
  lobby.objTut->With<Image>("ui/hand");
  lobby.objTut->With<Idle>(Idle::Motion{.pulse = 0.07f, .bob = {10, -14}, .seconds = 0.9f});
  AddTopBar(root);
  return lobby;
}

}  // namespace Pelquin::UI

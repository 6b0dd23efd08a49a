/*
 * Runs a page of nine chests that are opened with keys from the player's profile. A click on a
 * chest pays out gold or the prize, spends a key and has the popup redraw its footer, which offers
 * a video once the keys have run out. The popup's count of videos and its prize flag decide what
 * the next chest holds, so the chests share that state instead of having fixed contents. Init
 * resets it and has to run for each new round.
 */
#include "shell_ui/rewards/chest_popup.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/player_data_manager.h"
#include "core/sound_manager.h"
#include "engine/render/particles.h"
#include "engine/tween/tween.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/decor.h"
#include "shell_ui/main_lobby.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/rewards/prize.h"
#include "shell_ui/style.h"
#include "shell_ui/top_bar.h"
#include "shell_ui/ui_controller.h"

namespace Pelquin::UI {
namespace {

constexpr const char* kSource = Utilities::Helper::video_reward_chest_key;
// Also the number of key icons in the footer, so one video fills the row.
constexpr int kKeysPerVideo = 3;
constexpr int kMostVideos = 2;

Profile& Purse() { return GameManager::Instance()->Profile; }

}  // namespace

void ItemChest::OnCreate() { btnChest->clicked.Add(*this, &ItemChest::OnClickBtnChest); }

void ItemChest::Init(PopupChestKey& popup, const RewardEndGame& prize) {
  popupChestKey = popup;
  // Each chest gets the same prize. Which of them pays it is settled by the order of opening, not
  // by position.
  reward = prize;
  btnChest->SetActive(true);
  objOpened->SetActive(false);
  objRewardCoin->SetActive(false);
  txtAmountCoin->SetActive(false);
  imgIconReward->SetActive(false);
}

void ItemChest::lit() { txtAmountCoin = Owner().GetBelow<Label>(Object::Among::All); }

void ItemChest::OnClickBtnChest() {
  // Without a key the chest stays closed and nothing is spent.
  if (Purse().GetKey() < 1) return PopupDialogCanvas::Instance()->Show("Not Enough Key");
  SoundManager::Instance()->PlaySoundReward();
  btnChest->SetActive(false);
  objOpened->SetActive(true);
  Animate(*objOpened).Punch({0.3f, 0.3f}, 0.4f);
  Particles::Burst(popupChestKey->Owner(), "ui/stars", Owner().WorldPosition());
  // Gold until a video has been watched, then the prize once, then gold again. With three keys at
  // the start, chests one to three hold gold, the fourth, after the video, holds the prize, and
  // the fifth holds gold.
  popupChestKey->NumberWatchVideo < 1 || popupChestKey->IsOpenPrize ? OpenGold() : OpenPrize();
  // Spent before the footer is redrawn: with one key left, SetLayoutKey must see 0 to offer the
  // video.
  Purse().AddKey(-1, kSource);
  popupChestKey->SetLayoutKey();
}

void ItemChest::OpenGold() {
  const int gold = Utilities::Helper::GetRandomGoldReward();
  objRewardCoin->SetActive(true);
  ShowAmount(gold);
  Purse().AddGold(gold, kSource);
}

void ItemChest::OpenPrize() {
  // Set first of all, so that the chests opened from now on hold gold.
  popupChestKey->IsOpenPrize = true;
  imgIconReward->SetActive(true);
  // Drawn before the grant, so the picture is chosen by what the player owned until now. When Show
  // returns true, the amount of coins given in its place is written below.
  if (Prize::Show(imgIconReward, reward)) ShowAmount(reward.NumberCoinReplace);
  Prize::Grant(reward, kSource);
  PlayerDataManager& player = PlayerDataManager::Instance();
  // Moves on to the next prize only once this one is opened; a player who leaves without it finds
  // the index unchanged.
  player.SetCurrentIndexRewardEndGame(player.GetCurrentIndexRewardEndGame() + 1);
}

void ItemChest::ShowAmount(int gold) {
  txtAmountCoin->text = fmt::format("+{}", gold);
  txtAmountCoin->SetActive(true);
}

void PopupChestKey::OnCreate() {
  btnVideo->clicked.Add(*this, &PopupChestKey::OnClickBtnVideo);
  btnClose->clicked.Add(*this, &PopupChestKey::OnClickBtnClose);
  btnDone->clicked.Add(*this, &PopupChestKey::OnClickBtnDone);
}

void PopupChestKey::Init(const RewardEndGame& reward) {
  SoundManager::Instance()->PlaySoundReward();
  IsOpenPrize = false;
  NumberWatchVideo = 0;
  btnDone->SetActive(false);
  btnVideo->SetActive(false);
  // Lights the whole row without asking the profile; the true count is drawn after the first
  // chest.
  ShowKeys(Count(listObjKeys));
  Prize::Show(imgIconReward, reward);
  for (ItemChest& chest : listChest) chest.Init(*this, reward);
}

void PopupChestKey::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  // Closing, by whichever button, brings the lobby back.
  if (!isShow) UiController::Instance()->UiMainLobby->Show(true, true);
}

// Called after a key is spent. No keys and fewer than two videos brings up the video button. After
// the second video DONE appears with the next chest opened, even while keys are left.
void PopupChestKey::SetLayoutKey() {
  const int keys = Purse().GetKey();
  ShowKeys(keys);
  btnVideo->SetActive(keys < 1 && NumberWatchVideo < kMostVideos);
  btnDone->SetActive(NumberWatchVideo >= kMostVideos);
}

// A count above the number of icons lights the full row, and zero or less lights none.
void PopupChestKey::ShowKeys(int count) {
  for (int i = 0; i < Count(listObjKeys); ++i) listObjKeys[i]->SetActive(i < count);
}

void PopupChestKey::OnClickBtnVideo() {
  PelquinAdManager::ShowAdsReward(
      *this, [this] { OnRewardedVideo(); }, kSource);
}

void PopupChestKey::OnRewardedVideo() {
  // A reward that arrives after the popup was closed adds no keys, as closing with the corner
  // button has just taken them away.
  if (!isShow) return;
  Purse().AddKey(kKeysPerVideo, kSource);
  ShowKeys(Count(listObjKeys));
  ++NumberWatchVideo;
  btnVideo->SetActive(false);
}

// Leaving early forfeits the keys.
void PopupChestKey::OnClickBtnClose() {
  // With two keys this adds -2. The lower bound of zero keeps a negative balance from being turned
  // into a gift of keys.
  Purse().AddKey(-std::max(0, Purse().GetKey()), kSource);
  OnBackPressed();
}

namespace {

// The closed and the opened chest lie in the same place under one root, and ItemChest shows one of
// them at a time. The phase keeps neighbours from swaying in step.
ItemChest& AddChest(Object& root, float phase) {
  auto& chest = root.With<ItemChest>();
  root.Size(264, 250).With<Image>("ui/rounded").Tint(Color::Hex(0xf3ddb9));
  Object& closed = root.Add("btnChest").Stretch();
  chest.btnChest = Clickable(closed);
  closed.Add("chest")
      .At(0, 6)
      .With<Image>("rewards/chest")
      .Owner()
      .With<Idle>(Idle::Motion{.sway = 2.5f, .phase = phase});

  chest.objOpened = root.Add("objOpened");
  chest.objOpened->Add("chest").At(0, -20).With<Image>("rewards/chest_open");
  chest.objRewardCoin = chest.objOpened->Add("objRewardCoin").At(0, 34).With<Image>("rewards/coins").Owner();
  chest.imgIconReward = Prize::AddIcon(chest.objOpened->Add("imgIconReward").At(0, 36).SetScale(0.8f));
  chest.objOpened->Add("txtAmountCoin").At(0, -72).With<Label>("", Outlined(68));
  // Has to follow the adding of the label above, which is not stored anywhere else.
  chest.lit();
  return chest;
}

}  // namespace

PopupChestKey& AddChestPopup(Object& canvas) {
  Object& root = AddScreen(canvas, "PopupChestKey");
  auto& popup = root.With<PopupChestKey>();
  AddWallpaper(root, kOrange, kRed);
  popup.btnClose = AddPageCorners(root);

  Object& best = PopIn(root.Add("best").At(0, 640));
  AddRays(best, 700, kCream);
  popup.imgIconReward = Prize::AddIcon(best.Add("imgIconReward").SetScale(1.1f));

  Object& panel = PopIn(Panel(root.Add("panel").At(0, -30), {920, 960}).Owner());
  Ribbon(panel.Add("title").Anchor(kTop).At(0, -6), "FIND THE PRIZE", 800);
  for (int i = 0; i < 9; ++i) {
    // Three by three, filled row by row from the top left: chest 5 is in column 2 of row 1, so it
    // stands at x = 280 and y = 236 - 266 = -30.
    Object& place = panel.Add(fmt::format("chest{}", i)).At((i % 3 - 1) * 280, 236 - i / 3 * 266);
    popup.listChest.emplace_back(AddChest(place, i * 0.37f));
  }

  Object& footer = SlideIn(root.Add("footer").At(0, -640), {0, -600});
  for (int i = 0; i < kKeysPerVideo; ++i) {
    Object& key = footer.Add("key").At((i - 1) * 170, 0).SetScale(1.4f);
    key.With<Image>("rewards/key");
    key.With<Idle>(Idle::Motion{.bob = {0, 8}, .phase = i * 0.2f});
    popup.listObjKeys.emplace_back(key);
  }
  // Lies over the middle of the key row, which is empty whenever SetLayoutKey shows this button.
  // DONE stands to the right, since keys may still be lit beside it.
  popup.btnVideo = TextButton(footer.Add("btnVideo"), "+3 KEYS", Hue::Yellow, {540, 160}, "ui/video_badge");
  popup.btnDone = TextButton(footer.Add("btnDone").At(390, 0), "DONE", Hue::Green, {260, 140});
  return popup;
}

}  // namespace Pelquin::UI

/*
 * Runs a prize wheel with a timed free spin, a daily number of video spins and gifts for the total
 * of spins. The prize is drawn and stored before the wheel moves; the animation merely turns to
 * it, and its end pays through PayPrize. Closing the screen or pausing the game completes the spin
 * early, and PayOwedSpin settles one that was cut off altogether. Init redraws the page from the
 * player's data, both on opening and after a payout.
 */
#include "shell_ui/rewards/lucky_wheel.h"

#include "core/helper.h"
#include "core/player_data_manager.h"
#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/render/particles.h"
#include "engine/storage/store.h"
#include "engine/time/time.h"
#include "shell_ui/decor.h"
#include "shell_ui/rewards/patient_ad.h"
#include "shell_ui/rewards/prize.h"
#include "shell_ui/style.h"
#include "shell_ui/top_bar.h"

namespace Pelquin {
namespace {

constexpr float kPieceDegrees = 360.0f / UI::LuckyWheel::NUMBER_PIECE_OF_WHEEL;
// A float, so that dividing a whole number of spins by it keeps the fraction.
constexpr float kSpinsOnBar = 10;
constexpr double kSecondsBetweenFreeSpins = 1800;
constexpr const char* kSource = "lucky_wheel";
// The prize of the spin under way, stored in the frame that takes the spin, so that a kill cannot lose it.
constexpr const char* kOwedPrizeKey = "LuckyWheelOwedPrize";

PlayerDataManager& Player() { return PlayerDataManager::Instance(); }

// A time that cannot be read counts as long ago, and one in the future as now.
float SecondsUntilFreeSpin() {
  const std::optional<Clock::Moment> lastSpin = Clock::Parse(Player().GetTimeLoginSpinFreeWheel());
  // A free spin in hand overrides the clock.
  if (Player().GetFreeSpin() || !lastSpin) return 0;
  // A spin 600 seconds ago leaves 1200. After 2000 seconds the difference is -200 and becomes 0,
  // while a time 50 seconds ahead gives 1850 and is cut to 1800.
  return static_cast<float>(
      std::clamp(kSecondsBetweenFreeSpins - Clock::SecondsSince(*lastSpin), 0.0, kSecondsBetweenFreeSpins));
}

}  // namespace

void ItemFreeReward::Init(const RewardEndGame& milestone) {
  // Drawing a milestone also hands out its gift once enough spins are counted. The test for
  // ownership keeps later redraws from giving it again.
  if (!UI::Prize::IsOwned(milestone) && Player().GetNumberWatchVideoSpin() >= milestone.NumberWin) {
    Log::Info("Year nhan thuowng");
    UI::Prize::Give(milestone);
  }
  // Asked again after the gift, so a milestone reached just now is drawn as reached.
  const bool isReached = UI::Prize::IsOwned(milestone);
  txtNumberSpin->text = std::to_string(milestone.NumberWin);
  imgBg->sprite = isReached ? "ui/slot_selected" : "ui/slot";
  objReached->SetActive(isReached);
  icon->SetActive(!isReached);
  icon->sprite = Player().DataTextureSkin.GetIcon(milestone.Type, milestone.Id);
  icon->SizeToSprite().Owner().Pivot(kCentre);
  // The place on the bar is proportional to the spins needed: 5 of 10 puts it halfway along.
  Owner().At(UI::LuckyWheel::WidthBar * milestone.NumberWin / kSpinsOnBar, 10);
}

namespace UI {

void RewardLuckyWheel::Init(const DataRewardLuckyWheel& slot) {
  const DataTexture& pictures = Player().DataTexture;
  const std::optional<RewardEndGame> item = slot.Item();
  // An item the player already owns is drawn as the coins paid in its place. Pay makes the same
  // distinction, so the picture and the payout agree.
  const bool isNewItem = item && !Prize::IsOwned(*item);
  txtNumberCoin->SetActive(!isNewItem);
  // A new item has no number below it, so it is centred and larger.
  iconReward->Owner().SetY(isNewItem ? 0 : 22).Size(Vec2(isNewItem ? 150 : 104));
  if (isNewItem) {
    iconReward->sprite = Player().DataTextureSkin.GetIcon(item->Type, item->Id);
  } else if (item || slot.Type == TypeGift::GOLD) {
    const bool isPile = slot.Type == TypeGift::GOLD || slot.Type == TypeGift::HAT;
    iconReward->sprite = isPile ? pictures.IconCoinLuckyWheel : pictures.IconCoin;
    txtNumberCoin->text = std::to_string(item ? slot.NumberCoinReplace : slot.Amount);
  }
}

void LuckyWheel::OnCreate() {
  btnFreeSpin->clicked.Add(*this, &LuckyWheel::OnClickBtnFreeSpin);
  btnVideoSpin->clicked.Add(*this, &LuckyWheel::OnClickBtnVideoSpin);
}

void LuckyWheel::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  // A spin has been paid for, so leaving ends it at once instead of losing it.
  isShow ? Init() : spin_.Complete();
}

// The game may never be resumed.
void LuckyWheel::OnPause(bool paused) {
  if (paused) spin_.Complete();
}

void LuckyWheel::Init() {
  PlayerDataManager& player = Player();
  const DataLuckyWheel& table = player.DataLuckyWheel;
  // The wheel needs a slot for each reward in the table, since at() rejects an index past the last
  // one.
  for (int i = 0; i < Count(table.ListDataRewrds); ++i) listItemRewards.at(i)->Init(table.ListDataRewrds[i]);
  DrawMilestones();

  totalTimeReset = SecondsUntilFreeSpin();
  // The allowance and its date are written together; without the new date the next Init would fill
  // it up again.
  if (Utilities::Helper::CheckNewDay(player.GetTimeLoginSpinVideo())) {
    player.SetNumberWatchDailyVideo(table.NumberSpinDaily);
    player.SetTimeLoginSpinVideo(Clock::Format(Clock::Now()));
  }
  // Comes last because it reads both the remaining wait and the allowance set above.
  DrawButtons();
}

void LuckyWheel::DrawMilestones() {
  const std::vector<RewardEndGame>& milestones = Player().DataLuckyWheel.ListDataReceiveFrees;
  for (int i = 0; i < Count(listItemFreeSpin); ++i) listItemFreeSpin[i]->Init(milestones.at(i));
  const int spins = Player().GetNumberWatchVideoSpin();
  txtNumberWatchVideo->text = std::to_string(spins);
  // Four spins fill 0.4 of the bar, and anything from ten up fills it whole. The marker below uses
  // the clamped value and so stops at the end, while its number goes on counting.
  imgBarProcessWatchVideo->fill = Clamp01(spins / kSpinsOnBar);
  rectPointNumberWatchVideoSpin->At(WidthBar * imgBarProcessWatchVideo->fill, 55);
}

void LuckyWheel::DrawButtons() {
  // Whole seconds, split for the clock: 1234 gives 20 minutes and 34 seconds.
  const int wait = static_cast<int>(totalTimeReset);
  objClockFreeSpin->SetActive(totalTimeReset > 0);
  txtClockFreeSpin->text = Utilities::Helper::FormatTime(wait / 60, wait % 60, true);
  // Neither button works during a spin, so a second one cannot be started on top of it from here.
  SetUsable(btnFreeSpin, totalTimeReset <= 0 && !isSpinning_, Hue::Green);

  const int paidSpins = Player().GetNumberWatchDailyVideo();
  txtNumberDaily->text = std::to_string(paidSpins);
  SetUsable(btnVideoSpin, paidSpins > 0 && !isSpinning_, Hue::Yellow);
}

// Counts the wait down in steps of one second, on unscaled time so that it goes on while the game
// is stopped. Init sets the value afresh from the stored time.
void LuckyWheel::OnFrame() {
  _time += Time::UnscaledDelta();
  if (_time < 1) return;
  _time = 0;
  totalTimeReset = std::max(0.0f, totalTimeReset - 1);
  DrawButtons();
}

// The spin is used up and the wait restarted before the wheel is started, because StartRotateWheel
// redraws the buttons and the clock at its end.
void LuckyWheel::OnClickBtnFreeSpin() {
  Player().SetFreeSpin(0);
  Player().SetTimeLoginSpinFreeWheel(Clock::Format(Clock::Now()));
  totalTimeReset = kSecondsBetweenFreeSpins;
  StartRotateWheel(true);
}

void LuckyWheel::OnClickBtnVideoSpin() {
  ShowAdPatiently(*this, Utilities::Helper::video_reward_lucky_wheel, [this] { OnRewardVideo(); });
}

void LuckyWheel::OnRewardVideo() {
  // If the page was closed during the video, no spin starts, and the daily allowance is untouched
  // as it is lowered in StartRotateWheel.
  if (isShow) StartRotateWheel(false);
}

Vec3 LuckyWheel::CalculateAngle(int indexPrize) {
  return {0, 0, -kPieceDegrees * indexPrize - 360 * NUMBER_ROTATE_AROUND};
}

void LuckyWheel::StartRotateWheel(bool isFree) {
  PlayerDataManager& player = Player();
  // Settles a spin still under way while slotWheel still names its prize. It must also come before
  // isSpinning_ is set, since PayPrize clears that flag.
  spin_.Complete();
  SoundManager::Instance()->PlaySoundSpin();
  isSpinning_ = true;
  slotWheel = player.DataLuckyWheel.GetIdLuckyWheel();
  Store::SetString(kOwedPrizeKey, ToJson(player.DataLuckyWheel.ListDataRewrds.at(slotWheel)).Dump());
  // Slot i sits i pieces clockwise from the top, so the wheel must end i pieces counterclockwise.
  // Turning back by the full number of pieces less i comes to the same angle: slot 0 gives a whole
  // extra turn, and slot 2 stops two pieces short of one. The further full turns do not change
  // where it stops.
  const float angleTarget = -360 * NUMBER_ROTATE_AROUND - kPieceDegrees * (NUMBER_PIECE_OF_WHEEL - slotWheel);
  // The target is an absolute angle. Without this, a second spin to the same slot would start at
  // its own target and not turn at all.
  wheel->SetAngle(Wrap(wheel->Angle(), 360));
  spin_ = Animate(*wheel).Rotate(angleTarget, TIME_ROTATE).Eased(Ease::InOutCubic).Unscaled();
  spin_.OnUpdate([this] { TickPointer(); }).OnDone([this] { PayPrize(); });

  // A paid spin is charged when it starts, not when the video is requested.
  if (!isFree) player.SetNumberWatchDailyVideo(std::max(0, player.GetNumberWatchDailyVideo() - 1));
  // Free spins count towards the milestones too. A gift earned here is handed out by the Init that
  // follows the payout, once the wheel has stopped.
  player.SetNumberWatchVideoSpin(player.GetNumberWatchVideoSpin() + 1);
  DrawButtons();
}

// Each piece flicks the pointer as it comes under it.
void LuckyWheel::TickPointer() {
  // Rounds to the nearest slot, so the change falls midway between two of them. Just below 360
  // degrees it rounds up to the number of pieces, which the remainder turns back into 0.
  const int piece =
      static_cast<int>(std::lround(Wrap(wheel->Angle(), 360) / kPieceDegrees)) % NUMBER_PIECE_OF_WHEEL;
  if (std::exchange(pieceAtPointer_, piece) == piece) return;
  SoundManager::Instance()->PlayFxSound(Clip("shell/tick"));
  // At full speed the next piece comes before the last flick has ended; the old tween would pull
  // against the new one.
  Animate(*pointer).Kill();
  Animate(pointer->SetAngle(26)).Rotate(0, 0.25f).Eased(Ease::OutBack).Unscaled();
}

void LuckyWheel::PayPrize() {
  // Cleared before Init, whose DrawButtons would otherwise leave both buttons off.
  isSpinning_ = false;
  const DataRewardLuckyWheel& slot = Player().DataLuckyWheel.ListDataRewrds.at(slotWheel);
  Pay(slot);
  // No coins fly when the spin was completed by closing the page, or when the slot paid nothing.
  if (isShow && (slot.Item() || slot.Type == TypeGift::GOLD))
    Particles::Burst(Owner(), "screens/coins", listItemRewards.at(slotWheel)->Owner().WorldPosition());
  // The slot just won may now hold an owned item, so it is redrawn as coins, and milestones that
  // are due are given.
  Init();
}

// A stored prize is still there only if the spin never reached Pay. An entry that cannot be
// parsed, or no longer matches a slot of the table, pays nothing but is erased all the same, so it
// is not looked at again.
void LuckyWheel::PayOwedSpin() {
  if (!Store::Has(kOwedPrizeKey)) return;
  const std::optional<DataRewardLuckyWheel> owed =
      TryParseJson<DataRewardLuckyWheel>(Store::GetString(kOwedPrizeKey));
  // Only a prize that the wheel holds is paid; any other stored text is dropped.
  const auto isOnTheWheel = [&](const DataRewardLuckyWheel& slot) { return ToJson(slot) == ToJson(*owed); };
  if (owed && std::ranges::any_of(Player().DataLuckyWheel.ListDataRewrds, isOnTheWheel)) Pay(*owed);
  Store::Erase(kOwedPrizeKey);
}

void LuckyWheel::Pay(const DataRewardLuckyWheel& slot) {
  // Erased before anything is given, so the same spin cannot be paid a second time by PayOwedSpin.
  Store::Erase(kOwedPrizeKey);
  const std::optional<RewardEndGame> item = slot.Item();
  // Ownership is judged at the payout, not at the draw: an item gained in between is paid as
  // coins.
  if (item && !Prize::IsOwned(*item)) {
    Prize::Give(*item);
  } else if (item || slot.Type == TypeGift::GOLD) {
    // A negative amount in the table pays nothing instead of taking coins away.
    Prize::Pay(std::max(0, item ? slot.NumberCoinReplace : slot.Amount), kSource);
  }
}

namespace {

void AddDisc(Object& stand, LuckyWheel& screen) {
  AddRays(stand, 1700, kWhite.WithAlpha(0.6f));
  screen.wheel = stand.Add("wheel");
  screen.wheel->Add("disc").With<Image>("rewards/wheel");
  for (int i = 0; i < LuckyWheel::NUMBER_PIECE_OF_WHEEL; ++i) {
    // The first slot is at the top and the others follow clockwise, 242 from the centre.
    // StartRotateWheel and TickPointer count on this order.
    Object& place = screen.wheel->Add("RewardLuckyWheel").At(Direction(90 - kPieceDegrees * i) * 242.0f);
    auto& slot = place.With<RewardLuckyWheel>();
    slot.iconReward = Prize::AddIcon(place.Add("iconReward").Size(104, 104));
    slot.txtNumberCoin = place.Add("txtNumberCoin").At(0, -44).With<Label>("", Outlined(56));
    screen.listItemRewards.emplace_back(slot);
  }
  // Hub and pointer belong to the stand, not to the wheel, so they stay still while the disc and
  // its slots turn.
  stand.Add("hub").With<Image>("rewards/wheel_hub");
  screen.pointer = stand.Add("pointer").At(0, 424).With<Image>("rewards/wheel_pointer").Owner();
}

void AddSpinButtons(Object& row, LuckyWheel& screen) {
  screen.btnFreeSpin = TextButton(row.Add("btnFreeSpin").At(-245, 0), "FREE SPIN", Hue::Green, {460, 156});
  screen.objClockFreeSpin = row.Add("objClockFreeSpin").At(-245, 92).Size(310, 76);
  screen.objClockFreeSpin->With<Image>("ui/pill").borderScale = 76 / 112.0f;
  screen.objClockFreeSpin->Add("glyph").At(-122, 0).With<Image>("ui/clock");
  screen.txtClockFreeSpin =
      screen.objClockFreeSpin->Add("txtClockFreeSpin").At(26, 0).Size(200, 60).With<Label>("", Plain(46));

  screen.btnVideoSpin =
      TextButton(row.Add("btnVideoSpin").At(245, 0), "SPIN", Hue::Yellow, {460, 156}, "ui/video_badge");
  Object& count = screen.btnVideoSpin->Owner().Add("count").At(204, 62).SetScale(0.62f);
  count.With<Image>("ui/round_red");
  screen.txtNumberDaily = count.Add("txtNumberDaily").Size(104, 104).With<Label>("", Outlined(92));
}

void AddSpinBar(Object& bar, LuckyWheel& screen, int milestones) {
  screen.imgBarProcessWatchVideo = ProgressBar(bar, LuckyWheel::WidthBar + 20);
  Object& track = screen.imgBarProcessWatchVideo->Owner();
  for (int i = 0; i < milestones; ++i) {
    // Anchored to the left end of the track, as is the marker below, so that the x set from
    // WidthBar is measured from the start of the bar.
    Object& place = track.Add("ItemFreeReward").Anchor(kLeft);
    auto& milestone = place.With<ItemFreeReward>();
    Object& box = place.Add("imgBg").At(0, -112).Size(156, 144);
    milestone.imgBg = box.With<Image>("ui/slot");
    milestone.icon = Prize::AddIcon(box.Add("icon").SetScale(0.46f));
    milestone.objReached = box.Add("objReached").With<Image>("ui/check").Tint(kGreen).Owner();
    milestone.txtNumberSpin = place.Add("txtNumberSpin").At(0, -10).With<Label>("", Outlined(56));
    screen.listItemFreeSpin.emplace_back(milestone);
  }
  screen.rectPointNumberWatchVideoSpin = track.Add("rectPointNumberWatchVideoSpin").Anchor(kLeft);
  Object& marker = screen.rectPointNumberWatchVideoSpin->Add("marker").At(0, 10).SetScale(0.86f);
  marker.With<Image>("rewards/marker");
  screen.txtNumberWatchVideo =
      marker.Add("txtNumberWatchVideo").At(0, 10).Size(70, 60).With<Label>("", Plain(56));
}

}  // namespace

LuckyWheel& AddLuckyWheel(Object& canvas) {
  Object& root = AddScreen(canvas, "LuckyWheel");
  auto& screen = root.With<LuckyWheel>();
  screen.closesOnUnscaledTime = true;
  AddWallpaper(root, Color::Hex(0x2fc6b4), Color::Hex(0x3f8fea));
  AddDisc(PopIn(root.Add("stand").At(0, 190)), screen);
  Ribbon(SlideIn(root.Add("title").Anchor({0.5f, 0.75f}).At(0, 250), {0, 500}), "LUCKY WHEEL", 640);
  AddSpinButtons(SlideIn(root.Add("buttons").At(0, -360), {0, -500}), screen);
  // DrawMilestones looks up a milestone in the player's table for each marker built here, so this
  // count must not exceed the entries there.
  const int milestones = Count(root.GetScene().Data<DataLuckyWheel>("wheel").ListDataReceiveFrees);
  AddSpinBar(SlideIn(root.Add("imgBarProcessWatchVideo").At(-20, -590), {0, -500}), screen, milestones);
  AddPageCorners(root).clicked.Add(screen, &LuckyWheel::OnBackPressed);
  return screen;
}

}  // namespace UI
}  // namespace Pelquin

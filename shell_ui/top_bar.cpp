/*
 * Builds the purse, the page corners and the bar of the main screens, and keeps the gold on
 * display in step with PlayerDataManager. UiTop holds two amounts: `tmpCoin` is the number on show
 * at the moment, and `target_` the one it is counting towards. A change of coins reaches
 * UpdateUIHaveAnim, which floats the difference, starts a count and pulses the coin. UpdateUiGold
 * skips the count and sets both amounts at once, as happens whenever the purse is enabled.
 */
#include "shell_ui/top_bar.h"

#include "shell_ui/main_lobby.h"
#include "shell_ui/settings_popup.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"

namespace Pelquin::UI {
namespace {

constexpr float kRowY = -95;
// A change to the purse rises into it from just below its coin, clear of the titles and the mascot that
// stand below and beside the bar.
constexpr Vec2 kChangeAt{-84, -94};
constexpr float kChangeRise = 22;

int Gold() { return PlayerDataManager::Instance()->GetGold(); }

// Returns the picture rather than the door, so that a caller can animate the icon while the
// caption and the tap area stay still.
Object& AddDoor(Object& bar, std::string name, float x, const char* icon, std::string caption,
                void (UiMainLobby::*open)()) {
  Object& door = bar.Add(std::move(name)).Anchor(kTopRight).At(x, kRowY).Size(150, 170);
  Clickable(door).clicked.Add(door, [open] { (*UiController::Instance()->UiMainLobby.*open)(); });
  Object& picture = door.Add("icon").At(0, 16).SetScale(0.84f);
  picture.With<Image>(icon);
  door.Add("txtCaption").At(0, -54).With<Label>(std::move(caption), Outlined(40));
  return picture;
}

}  // namespace

void UiTop::OnCreate() { PlayerDataManager::Instance()->actionUITop.Add(*this, &UiTop::UpdateUIHaveAnim); }

void UiTop::UpdateUIHaveAnim(TypeItem type) {
  if (type != TypeItem::Coin || !IsRunning()) return;
  // Comes before SetTextCoin, which overwrites `target_`. The difference is taken from the target,
  // not from the number on show: if 100 is counting up to 150 when the purse reaches 170, this
  // floats +20. In 64 bits the subtraction cannot overflow.
  FloatChange(int64_t{Gold()} - target_);
  SetTextCoin(Gold());
  PlayAnimationScale(transCoin);
}

void UiTop::UpdateUiGold(TypeItem type) {
  if (type != TypeItem::Coin) return;
  tweenCoin.Kill();
  ShowGold(target_ = Gold());
}

void UiTop::SetTextCoin(int coin) {
  target_ = coin;
  tweenCoin.Kill();
  // Starts from the number on show, so a count cut short goes on without a jump. `from` is a copy
  // because ShowGold rewrites `tmpCoin` at each step: from 100 to 200, t = 0.5 shows 150.
  tweenCoin = Animate().Value(0, 1, 0.3f, [this, from = tmpCoin, coin](float t) {
    ShowGold(static_cast<int>(std::lerp<double>(from, coin, t)));
  });
  tweenCoin.Unscaled().OnDone([this] { ShowGold(Gold()); });
}

void UiTop::PlayAnimationScale(Object& object) {
  Animate(object).Kill();
  Animate(object)
      .Sequence()
      .Then(Animate(object).Scale(1.4f, 0.1f))
      .Then(Animate(object).Scale(1, 0.05f))
      .Unscaled();
}

void UiTop::ShowGold(int gold) {
  tmpCoin = gold;
  txtGold->text = std::to_string(gold);
}

void UiTop::FloatChange(int64_t change) {
  if (change == 0) return;
  txtChange->text = fmt::format("{:+}", change);
  txtChange->color = change > 0 ? kYellow : kRed;
  txtChange->Owner().SetY(kChangeAt.y).SetActive(true);
  Animate(*txtChange).Kill();
  Animate(*txtChange).MoveY(kChangeAt.y + kChangeRise, 1.6f).Unscaled();
  // Waits 1.1 s and fades for 0.5 s, so it ends together with the 1.6 s rise and then hides the
  // label.
  Animate(*txtChange).Fade(0, 0.5f).Delay(1.1f).Unscaled().OnDone([this] { txtChange->SetActive(false); });
}

UiTop& AddPurse(Object& screen) {
  Object& root = screen.Add("UiTop").Anchor(kTopLeft).At(214, kRowY).Size(300, 92);
  root.With<Image>("ui/pill").borderScale = 92 / 112.0f;
  auto& top = root.With<UiTop>();
  top.txtGold = root.Add("txtGold").At(26, 0).Size(190, 70).With<Label>("0", Plain(60));
  top.transCoin = root.Add("transCoin").At(-128, 0);
  top.transCoin->Add("coin").SetScale(1.12f).With<Image>("ui/coin");
  top.txtChange = root.Add("txtChange").At(kChangeAt).Size(170, 62).Hidden().With<Label>("", Outlined(58));
  return top;
}

Button& AddPageCorners(Object& screen) {
  AddPurse(screen);
  Object& close = PopIn(screen.Add("btnClose").Anchor(kTopRight).At(-100, kRowY + 4).SetScale(0.9f));
  return RoundButton(close, "ui/close", Hue::Red);
}

void AddTopBar(Object& screen) {
  Object& bar = screen.Add("topBar").Stretch();
  Object& band = bar.Add("band").Anchor(kTopLeft, kTopRight).Pivot(kTop).Size(0, kTopBarHeight);
  band.With<Image>().Tint(Color::Hex(0x6b4bd0));
  band.With<Touchable>();
  band.Add("edge").Anchor(kBottomLeft, kBottomRight).Size(0, 10).With<Image>().Tint(kInk);
  band.Add("shadow")
      .Anchor(kBottomLeft, kBottomRight)
      .At(0, -13)
      .Size(0, 16)
      .With<Image>()
      .Tint(kInk.WithAlpha(0.16f));

  AddPurse(bar);
  AddDoor(bar, "btnGift", -590, "rewards/icon_gift", "GIFT", &UiMainLobby::OnClickBtnGift)
      .With<Idle>(Idle::Motion{.pulse = 0.04f, .sway = 7, .seconds = 1.2f});
  // AddDoor returned the icon, so the door is looked up by name: a badge on the door does not sway
  // with the icon.
  bar.Find("btnGift")->Add("badge").At(52, 54).SetScale(0.6f).With<Image>("ui/video_badge");
  AddDoor(bar, "btnSpin", -425, "rewards/icon_wheel", "SPIN", &UiMainLobby::OnClickBtnSpin);
  AddDoor(bar, "btnShop", -265, "rewards/icon_shop", "SHOP", &UiMainLobby::OnClickShopSkin);

  Button& settings =
      RoundButton(bar.Add("btnSetting").Anchor(kTopRight).At(-100, kRowY + 4).SetScale(0.9f), "ui/settings");
  settings.clicked.Add(settings, [] { UiController::Instance()->uISetting->Open(); });
}

}  // namespace Pelquin::UI

#include "minigames/framework/phone_charger/phone_charger.h"

#include "shell_ui/style.h"

namespace Pelquin::Phone {
namespace {

// A plug left off the screen, or under the banner or the overlay's buttons, could not be picked up again.
void BringWithinReach(Object& plug) {
  constexpr float kMargin = 50;
  constexpr float kOverlayHeight = 300;
  const Vec2 least{kMargin, kBannerHeight + kMargin};
  const Vec2 most = Screen::Size() - Vec2(kMargin, kOverlayHeight);
  plug.SetWorldPosition(FromScreen(plug, glm::clamp(ScreenPosition(plug), least, most)));
}

}  // namespace

void LevelController::OnStart() {
  LevelManager::OnStart();
  for (Phone& phone : listPhones) phone.ActChargeDone.Add(*this, &LevelController::ActionPhoneCharge);
  for (BaseCharger& plug : listChargers) {
    plug.pluggedIn.Add(*this, [this, &plug] {
      if (chargerSelected == &plug) EndDrag();
    });
  }
  kit->Begin({.onTimeOut = [this] { Start(HideChargersAfterTimeOut()); }});
  kit->winShown.Add(*this, [this] { Start(HideChargersAfterPhoto()); });
}

void LevelController::OnFrame() {
  if (kit->Tapped()) BeginDrag();
  if (!chargerSelected) return;
  if (Input::Held() && !kit->isDoneGame) {
    chargerSelected->Owner().SetWorldPosition(PointerInWorld());
  } else {
    EndDrag();
  }
}

void LevelController::BeginDrag() {
  const Collider* hit = Physics::OverlapPoint(PointerInWorld(), layerCharger);
  if (!hit) return;
  chargerSelected = hit->Owner().GetAbove<BaseCharger>();
  chargerSelected->SetLayout(BaseCharger::kDraggedOrder);
  Animate(chargerSelected).Punch(Vec2(0.15f), 0.25f);
  kit->tutorial->Hide();
}

void LevelController::EndDrag() {
  BaseCharger& plug = std::exchange(chargerSelected, {});
  plug.SetLayout(BaseCharger::kRestingOrder);
  if (plug.powerOuletSelected) {
    plug.Owner().SetWorldPosition(plug.powerOuletSelected->Owner().WorldPosition());
  } else {
    BringWithinReach(plug.Owner());
  }
}

void LevelController::ActionPhoneCharge(bool isCharge) {
  numberPhoneChargeDone = std::max(numberPhoneChargeDone + (isCharge ? 1 : -1), 0);
  if (numberPhoneChargeDone >= kPhonesToCharge) kit->Win();
}

Routine LevelController::HideChargersAfterTimeOut() {
  co_await Yielders::Get(1);
  HideChargers();
}

// The win screen takes its picture at the end of this frame.
Routine LevelController::HideChargersAfterPhoto() {
  co_await EndOfFrame{};
  HideChargers();
}

void LevelController::HideChargers() {
  // Only their looks: a plug that went altogether would leave its outlet, with a sound and a flat phone.
  for (BaseCharger& plug : listChargers) {
    plug.sprRenderer->SetActive(false);
    plug.line->SetActive(false);
  }
}

}  // namespace Pelquin::Phone

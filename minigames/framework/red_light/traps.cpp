#include "minigames/framework/red_light/traps.h"

#include "minigames/framework/red_light/red_light.h"

namespace Pelquin::RedLight {

void TrapBomb::Init() {
  const auto show = [this](float currentValue) {
    const std::string count = std::to_string(std::lrint(currentValue));
    if (std::exchange(txtBomb->text, count) != count) Animate(txtBomb).Punch({0.5f, 0.5f}, 0.25f);
  };
  Animate()
      .Value(3, 0, 3, show)
      .Delay(timeDelay)
      .OnStart([this] { Animate(objBomb).Scale(1.06f, 0.15f).Yoyo(); })
      .OnDone([this] { Explode(); });
}

void TrapBomb::Explode() {
  fxBomb->Play();
  objBomb->SetActive(false);
  objDead->SetActive(true);
  GreenRedLightManager::Ins()->Play(kBlast);
  After(0.25f, [this] { TurnOff(); });
}

void TrapChong::RotateTrap() {
  for (TweenPlayer& jaw : tweenRotate) jaw.Get().Play();
  GreenRedLightManager::Ins()->Play(kSnap);
}

void TrapChong::DoneRotate() {
  objTurnOn->SetActive(true);
  objTurnOff->SetActive(false);
  Animate(objTurnOn).Punch({0.25f, -0.2f}, 0.6f);
}

void AllMap::PlayBomb() {
  Log::Info("PLay Bomb");
  for (TweenPlayer& motion : tweenAll) motion.Get().Play();
  for (TrapBomb& bomb : bombAll) bomb.Init();
}

}  // namespace Pelquin::RedLight

#include "minigames/framework/red_light/traps.h"

#include "minigames/framework/red_light/red_light.h"

namespace Pelquin::RedLight {

// It counts the seconds left, 3, 2, 1, and blows when it would say 0: at an even pace, and rounded up, so
// that no number stands for longer than a second and none for a bomb that has already gone off.
void TrapBomb::Init() {
  const auto show = [this](float currentValue) {
    const std::string count = std::to_string(std::max(1L, std::lround(std::ceil(currentValue))));
    if (std::exchange(txtBomb->text, count) != count) Animate(txtBomb).Punch({0.5f, 0.5f}, 0.25f);
  };
  Animate()
      .Value(3, 0, 3, show)
      .Linear()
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

#include "shell_ui/ui_in_game.h"

#include "core/sound_manager.h"
#include "core/vibration.h"
#include "engine/base/random.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/still.h"
#include "engine/render/sunburst.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "shell_ui/decor.h"
#include "shell_ui/overlays.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"

namespace Pelquin {
namespace {

// It ends above the part of the screen that the win screen frames, which would cut it in half.
Tween PopAndRise(Tweener it) {
  return it.Sequence()
      .Then(it.Scale(1, 0.7f).Eased(Ease::OutElastic))
      .ThenWait(0.3f)
      .Then(it.MoveY(-156, 0.35f).Eased(Ease::InOutBack))
      .Along(it.Scale(0.7f, 0.35f));
}

}  // namespace

void UIInGame::TurnOnEmoji() {
  Vibration::Vibrate(40);
  PlayFxConfetti1();
  const int n = Random::Cosmetic().Range(0, Count(spriteCamThan));
  praiseAnimation->SetActive(true);
  praiseAnimation->Get().Restart();
  imgCamThan->sprite = spriteCamThan[n].picture;
  imgCamThan->Tint(kWhite).SizeToSprite();
  txtCamThan->text = spriteCamThan[n].word;
  SoundManager::Instance()->PlaySoundCamThan(n);
  UI::UiController::Instance()->UIInGameNormal->btnNextLevel->SetActive(false);
}

void UIInGame::HidePraise() { praiseAnimation->SetActive(false); }

void UIInGame::PlayFxConfetti1() {
  psConfetti1->Play();
  psConfetti2->Play();
  SoundManager::Instance()->PlayFxSound(Clip("shell/confetti"));
}

void UIInGame::FadeImg() {
  fadeAnimation->SetActive(true);
  fadeAnimation->Get().Restart();
  // Opaque in its first frame, it hides all under it; from the next, a picture of that shows through it.
  flash->Show({});
  flash->coversScreen = true;
  Start(HoldUnderFlash());
}

Routine UIInGame::HoldUnderFlash() {
  co_await EndOfFrame{};
  if (flash && flash->Owner().IsActive()) flash->Show(Renderer::CaptureGame(&flash->Owner(), true));
}

UIInGame& AddSuccessOverlay(Object& canvas) {
  Object& root = canvas.Add("UIInGame").Stretch();
  auto& overlay = root.With<UIInGame>();
  overlay.spriteCamThan = {
      {"screens/praise_0", "GREAT!"}, {"screens/praise_1", "AWESOME!"}, {"screens/praise_2", "PERFECT!"}};

  // Two cannons that fire in from the sides.
  overlay.psConfetti1 =
      root.Add("psConfetti1").Anchor(kLeft).At(0, -300).SetAngle(-24).With<Particles>("screens/cannon");
  overlay.psConfetti2 =
      root.Add("psConfetti2").Anchor(kRight).At(0, -300).SetAngle(24).With<Particles>("screens/cannon");

  Object& praise = root.Add("praiseAnimation").Anchor(kTop).At(0, -360).SetScale(0).Hidden();
  overlay.praiseAnimation = praise.With<TweenPlayer>(PopAndRise, false);
  praise.With<NotInStill>();  // it goes as the end screen comes, and must not stay behind under it
  // The sticker's badge hides the middle of the rays: 0.9 of its inner radius of 148, while it pulses 3 %
  // smaller.
  constexpr float kRays = 900, kBadge = 148 * 0.9f * 0.97f - 4;
  const Sprite rays = "ui/rays";
  AddRays(praise, kRays, Color::Hex(0xfff1b0))
      .Get<Sunburst>()
      ->CoverMiddle(kBadge * rays.PixelBounds().Size().x / kRays);
  Object& sticker = praise.Add("sticker").SetScale(0.9f);
  sticker.With<Idle>(Idle::Motion{.pulse = 0.03f, .sway = 4, .seconds = 0.9f});
  overlay.imgCamThan = sticker.Add("imgCamThan").With<Image>(Sprite());
  overlay.txtCamThan = sticker.Add("txtCamThan").At(0, -176).With<Label>("", Outlined(140));

  // Under the praise and the confetti, which go on over it.
  Object& flash = root.Add("fadeAnimation").Stretch().Hidden();
  flash.SetSiblingIndex(0);
  overlay.flash = flash.With<Still>(kWhite);
  overlay.fadeAnimation =
      flash.With<TweenPlayer>([](Tweener it) { return it.Fade(0, UIInGame::kFlashSeconds); }, false);
  overlay.fadeAnimation->done.Add(flash, [&flash] { flash.SetActive(false); });
  return overlay;
}

}  // namespace Pelquin

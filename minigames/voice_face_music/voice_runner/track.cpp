/*
 * Moves the road under the runner and settles what happens when the two meet. The stage calls the
 * player's UpdateInGame each frame, which scrolls the road, animates the legs and updates the
 * camera. A wall keeps a pointer to its target item, and Check turns the current pick into the
 * wall's tag. On contact the player reads that tag: a solid wall throws it back, a breakable one
 * collapses and advances the stage, and the finish wins the level.
 */
#include "minigames/voice_face_music/voice_runner/track.h"

#include "core/material_manager.h"
#include "minigames/voice_face_music/voice_runner/voice_runner.h"

namespace Minigame::Kovra {
namespace {

constexpr const char* kBaseColor = "_BaseColor";
constexpr float kRoadSpeed = 6;
constexpr float kPushBack = 7;
constexpr float kBounceSeconds = 0.5f;
constexpr float kStepsPerSecond = 6.5f;

void HideAll(const std::vector<Ref<Object>>& objects) {
  for (Object& object : objects) object.SetActive(false);
}

// Items come from sheets drawn for different cameras.
void Show(SpriteView& view, const Sprite& sprite, float scale) {
  view.sprite = sprite;
  view.Owner().SetScale(scale * px(sprite.PixelsPerUnit()));
}

}  // namespace

void AnimalSoundRoad::UpdateInGame() { Owner().MoveBy(Vec3(0, 0, -kRoadSpeed * Time::Delta())); }

// In increments, so that the scrolling goes on beneath it.
void AnimalSoundRoad::PushBack() {
  // The callback receives the total distance so far, and the exchange turns it into a step: totals
  // of 2 and then 5 move the road by 2 and then 3. Scrolling takes back 6 * 0.5 = 3 of the 7 units
  // meanwhile, so a bounce gains about 4, or two thirds of a second before the next contact.
  Animate().Value(0, kPushBack, kBounceSeconds, [this, pushed = 0.0f](float distance) mutable {
    Owner().MoveBy(Vec3(0, 0, distance - std::exchange(pushed, distance)));
  });
}

void AnimalSoundWall::SetUp(const AnimalSoundData& item) {
  // ResetState leaves the number panels alone, so a wall dressed a second time would otherwise
  // keep its old number showing.
  HideAll(numberPanels);
  targetData = &item;
  ResetState();
  SetTextContent(item.id);
  const bool isPicture = item.dataType == SoundDataType::Sprite;
  const bool onPanel = !isPicture || item.usePanel;
  (onPanel ? colorWall : spriteWall)->SetActive(true);
  (onPanel ? panelTextDisplay : wallTextDisplay)->SetActive(!isPicture || item.useId);
  // A colour is only its word, which then has the middle of the panel.
  panelTextDisplay->style.align = item.dataType == SoundDataType::Color ? kCentre : kBottom;
  switch (item.dataType) {
    case SoundDataType::Color:
      SetTextColor(item.color);
      break;
    case SoundDataType::Index:
      numberPanels.at(item.index)->SetActive(true);
      break;
    case SoundDataType::Sprite:
      SetSprite(item.sprite);
      panelImage->SetActive(item.usePanel);
      break;
  }
  // Collapse switches the collider off, so dressing the wall has to switch it on again.
  targetCollider->SetEnabled(true);
}

void AnimalSoundWall::Check(const AnimalSoundData* pick) {
  // Compares addresses, not contents, so the pick must point into the same item table that SetUp
  // was given. The null test keeps an empty pick from matching a wall that has no target yet.
  Owner().tag = pick && pick == targetData ? kBreakableTag : kSolidTag;
}

void AnimalSoundWall::Collapse() {
  collapseTween->Get().Restart();
  targetCollider->SetEnabled(false);
  AnimalSoundStageControl& stage = AnimalSoundStageControl::Instance();
  stage.Play(Sound::Crash);
  if (targetData->call) stage.kit->soundAll->PlayFxSound(targetData->call);
  stage.Advance();
}

void AnimalSoundWall::SetShown(bool isShown) {
  for (Object& look : looks) look.SetActive(isShown);
}

void AnimalSoundWall::SetSprite(const Sprite& sprite) {
  Show(spriteDisplay, sprite, 1.1f);
  Show(panelImage, sprite, 1);
}

void AnimalSoundWall::ResetState() {
  HideAll({panelTextDisplay->Owner(), wallTextDisplay->Owner(), panelImage->Owner(), colorWall, spriteWall});
}

void AnimalSoundPlayer::UpdateInGame() {
  if (!finished) {
    road->UpdateInGame();
    if (!dazed) Stride(steps_ += kStepsPerSecond * Time::Delta());
  }
  cameraFollow->UpdateInGame();
}

// A whole number of steps is standing still.
void AnimalSoundPlayer::Stride(float steps) {
  // The sign of the swing chooses the leg. At 0.5 steps it is 1, so the figure is 0.22 up, tilted
  // by 4, with the first leg at 0.45 of its length; at 1.5 steps it is -1, and the second leg
  // shortens instead.
  const float swing = std::sin(kPi * steps);
  figure->SetY(0.22f * std::abs(swing)).SetAngle(4 * swing);
  legs[0]->SetScale(1, 1 - 0.55f * std::max(swing, 0.0f));
  legs[1]->SetScale(1, 1 - 0.55f * std::max(-swing, 0.0f));
}

void AnimalSoundPlayer::SwitchDisplay(const AnimalSoundData& item) {
  ResetDisplay();
  switch (item.dataType) {
    case SoundDataType::Color:
      colorRing->SetActive(true);
      colorRing->color = ExtraMaterialManager::Instance()
                             ->GetColorMat({"colorRing"}, item.color, kBaseColor)
                             .colors.at(kBaseColor);
      break;
    case SoundDataType::Index:
      numberPanels.at(item.index)->SetActive(true);
      break;
    case SoundDataType::Sprite:
      wheel->SetActive(item.usePanel);
      (item.usePanel ? centerImageDisplay : spriteDisplay)->SetActive(true);
      SetSprite(item.sprite);
      break;
  }
  Animate(body).Punch({0.22f, 0.22f}, 0.3f);
}

void AnimalSoundPlayer::SwitchDefault(const AnimalSoundData& item) {
  SwitchDisplay(
      {.dataType = item.dataType, .sprite = defaultSprite, .usePanel = item.usePanel, .color = defaultColor});
}

void AnimalSoundPlayer::SetSprite(const Sprite& sprite) {
  Show(spriteDisplay, sprite, 1);
  Show(centerImageDisplay, sprite, 0.72f);
}

void AnimalSoundPlayer::ResetDisplay() {
  HideAll(numberPanels);
  HideAll({colorRing->Owner(), spriteDisplay->Owner(), centerImageDisplay->Owner(), wheel});
}

void AnimalSoundPlayer::OnVolumeEnter(Volume& other) {
  // Contacts during a bounce are ignored, or a second push could start on top of the first.
  if (dazed) return;
  Object& met = other.Owner();
  if (met.tag == kSolidTag) {
    BounceBack();
    Animate(met).Shake({0.12f, 0}, 0.3f);
  } else if (auto* wall = met.Get<AnimalSoundWall>(); wall && met.tag == kBreakableTag) {
    wall->Collapse();
    Particles::Burst(Owner(), "voice/crash", body->WorldPosition());
  } else if (met.tag == kFinishTag) {
    WinGame();
  }
}

void AnimalSoundPlayer::BounceBack() {
  dazed = true;
  road->PushBack();
  // The follow is off while the tween moves the camera, so that the two don't both set its
  // position. The tween's end also clears dazed, which makes its length the length of the whole
  // bounce.
  cameraFollow->isFollow = false;
  Animate(cameraFollow).MoveZ(2, kBounceSeconds).Relative().Linear().OnDone([this] {
    dazed = false;
    cameraFollow->isFollow = true;
  });
  Animate(figure).Punch({0.3f, -0.3f}, kBounceSeconds);
  Animate(figure).Wobble(16, kBounceSeconds);
  Particles::Burst(Owner(), "voice/dazed", body->WorldPosition());
  AnimalSoundStageControl::Instance()->Play(Sound::Bounce);
}

void AnimalSoundPlayer::WinGame() {
  finished = true;
  // Puts both legs at full length and the figure upright before the hop, because UpdateInGame no
  // longer strides once finished is set.
  Stride(0);
  Animate(figure).MoveY(1, 0.28f).Yoyo();
  AnimalSoundStageControl::Instance()->WinGame();
}

}  // namespace Minigame::Kovra

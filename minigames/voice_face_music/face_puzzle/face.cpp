/*
 * Moves the parts of a face and judges where each one ends up. FaceControl lets in one part at a
 * time and turns a press into FaceElement::Activate, which steps the part to its next stage or
 * pins it. The pin raises OnPin, and FaceControl answers by taking a life or marking the hit, then
 * brings in the next part or ends the game. The parts are set out by the manager's difficulty and
 * height, so FaceControl::Init must run after those are set and before the first
 * ActivateNextElement.
 */
#include "minigames/voice_face_music/face_puzzle/face.h"

#include "core/helper.h"
#include "core/sound_manager.h"
#include "core/vibration.h"
#include "engine/physics/collider.h"
#include "minigames/voice_face_music/face_puzzle/face_puzzle.h"
#include "minigames/voice_face_music/face_puzzle/screens.h"

namespace Minigame::Kovra {
namespace {

constexpr float kEnterSeconds = 0.3f;  // before a part that has come in starts to move
constexpr float kDeafSeconds = 0.9f;   // after it has come in, taps do nothing
constexpr float kHintAbove = 0.8f;     // from the third part on, the hint shows this far above the place

enum Sound { kPlaceClip, kPopClip };  // the kit's, as face_puzzle.json lists them

FacePuzzleManager& Manager() { return *FacePuzzleManager::Instance(); }

}  // namespace

void FaceElement::Init() {
  spriteRender = Owner().Get<SpriteView>();
  originSprite = spriteRender->sprite;
  // Read before the part moves, since STRAFE needs it later. EASY has no strafe, so there the part
  // must fall in its own column; otherwise it starts in the middle.
  sidePos = Owner().Position().x;
  const float x = Manager().difficulty == Difficulty::EASY ? sidePos : 0;
  Owner().At(x, Manager().verticalHeight * 0.5f);
  targetCol = Owner().Get<Collider>();
  currentStage = Stage::IDLE;
  activated = false;
  spriteRender->SetEnabled(false);  // until it comes in
}

void FaceElement::Activate() {
  currentStage = static_cast<Stage>(static_cast<int>(currentStage) + 1);
  // Each difficulty allows one stage more than the one below it. At EASY (0) the limit is 1, so
  // the second call, which reaches 2, pins; at HARD (2) the fourth call does.
  if (static_cast<int>(currentStage) > static_cast<int>(Manager().difficulty) + 1) return Pin();
  ProcessStage();
}

void FaceElement::ProcessStage() {
  const FacePuzzleManager& manager = Manager();
  activated = true;
  switch (currentStage) {
    case Stage::DROP:
      currentPoint = startPoint = targetPoint = Owner().Position();
      targetPoint.y = -manager.verticalHeight * 0.5f;
      loop = false;
      speed = manager.dropSpeed;
      break;
    case Stage::STRAFE: {
      currentPoint = startPoint = targetPoint = Owner().Position();
      // With limits of 1 and 3, a part placed 2 to the side swings 2.4 each way, while one placed
      // in the middle still swings 1.
      const float reach =
          std::clamp(std::abs(sidePos * 1.2f), manager.horizontalLimit.x, manager.horizontalLimit.y);
      startPoint.x = reach;
      targetPoint.x = -reach;
      if (sidePos > 0) SwapTarget();  // so that it heads for its own side first
      speed = manager.strafeSpeed;
      loop = true;
      break;
    }
    case Stage::SCALE:
      // The move starts from the scale the part has now, so it doesn't jump to the low end on the
      // first pass.
      currentPoint = Owner().Scale();
      startPoint = Vec3(manager.scaleRange.x);
      targetPoint = Vec3(manager.scaleRange.y);
      speed = manager.scaleSpeed;
      loop = true;
      break;
    case Stage::IDLE:
      activated = false;
      break;
  }
}

void FaceElement::OnFrame() {
  if (!activated) return;
  const Vec3 step = targetPoint - currentPoint;
  const float most = speed * Time::Delta();
  // Snapping when the rest is within this frame's move stops overshoot and keeps a zero step away
  // from normalize.
  currentPoint = glm::length(step) <= most ? targetPoint : currentPoint + glm::normalize(step) * most;
  if (currentStage == Stage::SCALE) {
    Owner().SetScale(currentPoint);
  } else {
    Owner().At(currentPoint);
  }
  if (glm::dot(targetPoint - currentPoint, targetPoint - currentPoint) >= 1e-10f) return;
  if (!loop) return Pin();  // the drop ends at the bottom by itself
  SwapTarget();
}

void FaceElement::Pin() {
  activated = false;
  // The collider goes off last because the OnPin handler calls IsPlaced, which tests it.
  OnPin();
  targetCol->SetEnabled(false);
}

bool FaceElement::IsPlaced() const { return place && targetCol->IsTouching(*place); }

void FaceElement::SwitchSprite() {
  if (!altSprite) return;
  spriteRender->sprite = spriteRender->sprite == originSprite ? altSprite : originSprite;
}

void FaceControl::Init() {
  remainingElements = elements;
  targetPos.clear();
  if (Manager().inTutorial) {
    for (int i = 0; i < Count(elements); ++i) {
      // Must be read before Init below lifts the parts to the top. A third part placed at -0.5
      // gets 0.3.
      targetPos.push_back(elements[i]->Owner().Position().y + (i >= 2 ? kHintAbove : 0));
    }
  }
  for (FaceElement& element : elements) element.Init();
}

void FaceControl::ActivateNextElement() {
  const bool isHard = Manager().difficulty == Difficulty::HARD;
  const int index = isHard ? Random::Range(0, Count(remainingElements)) : 0;
  currentElement = remainingElements.at(index);
  remainingElements.erase(remainingElements.begin() + index);
  currentElement->OnPin.Add(*this, &FaceControl::OnPin);
  currentElement->spriteRender->SetEnabled(true);
  Animate(*currentElement).Scale(0, 0.25f).From().Eased(Ease::OutBack);
  Manager().kit->soundAll->PlayFxSound(kPopClip);
  ++enteredCount;
  // Both waits count from now: the part starts to fall at 0.3 and taps count from 0.9, so it has
  // fallen for about 0.6 seconds before one can act.
  interactableTime = Time::Now() + kDeafSeconds;
  activating_ = Start(DelayActivate(currentElement));
}

Routine FaceControl::DelayActivate(Ref<FaceElement> element) {
  co_await Pelquin::Yielders::Get(kEnterSeconds);
  if (element) element->Activate();
}

void FaceControl::OnFrame() {
  if (currentElement && Time::Now() > animateTime) {
    animateTime = Time::Now() + Random::Range(animateInterval.x, animateInterval.y);
    for (FaceElement& element : elements) element.SwitchSprite();
  }
  UpdateTutorial();
  if (Ui::PressedOutside()) ProcessInteract();
}

// The first two parts stop at their places and wait for the tap; later ones only hint as they near them.
void FaceControl::UpdateTutorial() {
  if (!Manager().inTutorial || !currentElement || !currentElement->activated) return;
  FaceElement& element = *currentElement;
  if (element.currentStage != FaceElement::Stage::DROP) return;
  // By the part, whichever order they come in: at HARD a later one may be among the first two.
  const auto index = std::ranges::find(elements, currentElement) - elements.begin();
  // At HARD the first part in may be the fourth of the list, whose targetPos is 0.8 too high to
  // stop at, so a guided part uses its place itself.
  const float mark = IsGuided() ? element.place->Owner().Position().y : targetPos.at(index);
  if (element.Owner().Position().y - mark > 0) return;
  Manager().UIControl->tutorialPanel->SetActive(true);
  if (IsGuided()) element.activated = false;
}

void FaceControl::ProcessInteract() {
  if (Time::Now() < interactableTime || !currentElement) return;
  FacePuzzleManager& manager = Manager();
  if (manager.inTutorial) {
    const bool isDropping = currentElement->currentStage == FaceElement::Stage::DROP;
    // A guided part ignores taps while it falls; once UpdateTutorial has stopped it, activated is
    // false and the tap goes through.
    if (currentElement->activated && isDropping && IsGuided()) return;
    manager.UIControl->tutorialPanel->SetActive(false);
    ++tutIndex;
  }
  // Done before Activate, which can pin the part and leave currentElement on the next one or
  // empty.
  manager.ShowEffect(currentElement->Owner().WorldPosition());
  if (const auto sound = Pelquin::SoundManager::Instance()) sound->PlaySoundButton();
  currentElement->Activate();
}

void FaceControl::OnPin() {
  FaceElement& element = *currentElement;
  element.OnPin.Remove(*this);
  FacePuzzleManager& manager = Manager();
  if (!element.IsPlaced()) {
    --life;
    manager.UIControl->UpdateHeart(life);
    Vibration::Vibrate(70);
    if (const auto sound = Pelquin::SoundManager::Instance()) sound->PlayFxSound(manager.heartBreakSound);
    Animate(element).Shake({0.25f, 0}, 0.4f);
    // life starts at 2, so the first miss leaves 1 and play goes on, and the second ends it. A
    // missed part isn't offered again.
    if (life < 1) {
      currentElement = {};  // the lose screen's taps must play nothing behind it
      return manager.EndGame(false);
    }
  } else {
    // The second argument rises by 0.06 with each part that has come in: of five parts, the first
    // gives 1.06 and the last 1.3.
    manager.kit->soundAll->PlayFxSound(kPlaceClip, 1 + 0.06f * (Count(elements) - Count(remainingElements)));
    Particles::Burst(manager.Owner(), "face_puzzle/sparkle", element.Owner().WorldPosition());
    Animate(element).Punch({0.25f, 0.25f}, 0.35f);
    if (SpriteView* hint = element.place->Owner().Get<SpriteView>()) hint->SetEnabled(false);
  }
  if (!remainingElements.empty()) return ActivateNextElement();
  currentElement = {};
  manager.UIControl->HideUI();
  manager.EndGame(true);
}

}  // namespace Minigame::Kovra

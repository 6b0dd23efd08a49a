/*
 * Plays one picture in two stages. While in Collage, a pressed shape follows the finger and snaps
 * into a matching slot; the last slot filled starts ShowPicture, which swaps the pieces for the
 * finished picture and, after a pause in Wait, opens PopIt. There a held finger pops bubbles, and
 * the last one raises ActDone. LevelTutorial only overrides the hooks that are called along the
 * way.
 */
#include "minigames/framework/kneading/level_controller.h"

#include "minigames/framework/kneading/kneading.h"

namespace Pelquin::Kneading {
namespace {

constexpr const char* kTutorialKey = "TutPan";
constexpr float kSnapDistance = 30;
constexpr float kGlideSeconds = 0.3f;
constexpr float kSettleSeconds = kGlideSeconds + 0.1f;  // after its last tween's last frame
constexpr float kSwipeStep = 30;                        // well under a bubble's width

// Null when nothing is hit or when the object hit does not lead up to a T.
template <class T>
T* At(Vec2 screenPosition) {
  const Touchable* hit = Ui::HitTest(screenPosition);
  return hit ? hit->Owner().GetAbove<T>() : nullptr;
}

}  // namespace

void Shape::Scale(bool isScaleUp) {
  // It may still be on its way back, or growing.
  Animate().Kill();
  Animate(look).Kill();
  // The two scales multiply. With a trayZoom of 1.5 a shape lies in the tray at 0.3 * 1.5 = 0.45
  // of its size, and it is at full size once both reach 1.
  Animate().Scale(isScaleUp ? 1 : startScale, kGlideSeconds);
  Animate(look).Scale(isScaleUp ? 1 : trayZoom, kGlideSeconds);
  if (isScaleUp) Owner().BringToFront();
}

void Shape::MoveBack() {
  // Has to come first: it kills the shape's running tweens, which would include the glide home.
  Scale(false);
  Animate().MoveInWorld(PosStart, kGlideSeconds);
}

// Compares by type, not by shape, so either of two equal pieces fits either slot.
bool Node::IsMatch(const Shape& shape) const {
  return type == shape.Type && glm::distance(Vec2(shape.Owner().WorldPosition()), PosNode()) < kSnapDistance;
}

// The slot takes the shape's full colour, since it stays filled even if the shape is taken away again. Once
// the shape has settled, its own picture, the same, hides the slot, which is then not drawn under it.
void Node::Fill(Shape& shape) {
  IsFill = true;
  filler = shape;
  aim->SetActive(false);
  Animate().Tint(kWhite, kGlideSeconds);
  After(kSettleSeconds, [this] {
    // The shape may have been lifted off during the wait; then Uncover has cleared filler and the
    // slot must stay visible.
    if (filler) Owner().Get<Image>()->SetEnabled(false);
  });
}

void Node::Uncover() {
  filler = {};
  Owner().Get<Image>()->SetEnabled(true);
}

void Touch::Init() {
  isPopitDone = false;
  image->sprite = listSprs[0];
}

void Touch::SetOff() {
  isPopitDone = true;
  image->sprite = listSprs[1];
  Animate().Punch(Vec2(-0.3f), 0.3f);
}

void LevelController::Init() {
  levelManager = dynamic_cast<LevelManagerPan*>(LevelManager::Instance().Get());
  shapeSelected = {};
  insertDone = numberPopit = 0;
  currentGameState = GameState::Collage;
  objFull->SetActive(false);
  for (Touch& bubble : listTouchsPhase2) bubble.Init();
  levelManager->Instruct(GameState::Collage);
  levelManager->ShowTray(true);
}

// Wait matches neither branch, so input does nothing while the finished picture is being shown.
void LevelController::OnUpdate() {
  if (currentGameState == GameState::Collage) {
    DragShapes();
  } else if (currentGameState == GameState::PopIt && Input::Held()) {
    PopUnderTheFinger();
  }
}

void LevelController::DragShapes() {
  // Assigns as well as tests: a press on empty space leaves nothing selected.
  if (Input::Pressed() && (shapeSelected = At<Shape>(Input::Position()))) {
    shapeSelected->Scale(true);
    for (Node& node : listNodes) {
      if (node.IsFilledBy(*shapeSelected)) node.Uncover();
    }
    OffTutHand1();
  }
  if (!shapeSelected) return;

  shapeSelected->Move(FromScreen(Owner(), Input::Position()));
  for (Node& node : listNodes) {
    // Snaps during the drag, without waiting for release. IsFill stays true after a shape is
    // lifted off, so that slot is not filled or counted twice, and the shape glides back to the
    // tray if no other slot takes it.
    if (!node.IsFill && node.IsMatch(shapeSelected)) return Insert(node);
  }
  if (!Input::Held()) std::exchange(shapeSelected, {})->MoveBack();
}

void LevelController::Insert(Node& node) {
  Shape& shape = std::exchange(shapeSelected, {});
  node.Fill(shape);
  shape.Move(node.PosNode());
  Animate(shape).Punch(Vec2(0.08f), 0.3f);
  Particles::Burst(Owner(), "ui/sparkle", node.PosNode());
  // Uses the count before this piece, so the notes climb 1, 1.12, 1.24 and so on.
  SoundManager::Instance()->PlayNote(1 + 0.12f * insertDone);
  Vibration::Vibrate(30);
  if (++insertDone >= Count(listNodes)) Start(ShowPicture());
}

Routine LevelController::ShowPicture() {
  currentGameState = GameState::Wait;
  levelManager->ShowTray(false);
  objFull->SetActive(true);
  for (Shape& shape : listShapes) shape.SetActive(false);
  for (Node& node : listNodes) node.SetActive(false);
  Animate(objFull).Punch(Vec2(0.1f), 0.6f);
  face->React("kneading/joy", 1);
  Particles::Burst(Owner(), "ui/stars", objFull->WorldPosition());
  SoundManager::Instance()->PlayWin();

  co_await Yielders::Get(1);
  OpenTutHand();
  currentGameState = GameState::PopIt;
  levelManager->Instruct(GameState::PopIt);
}

// All along this frame's movement, so that a quick swipe skips nothing.
void LevelController::PopUnderTheFinger() {
  // Samples run from the oldest point to the finger. A movement of 70 gives 1 + 2 = 3 steps,
  // tested at two thirds, one third and none of the way back; a still finger gives one.
  const int steps = 1 + static_cast<int>(glm::length(Input::Movement()) / kSwipeStep);
  for (int step = steps - 1; step >= 0; --step) {
    Touch* bubble = At<Touch>(Input::Position() - Input::Movement() * (static_cast<float>(step) / steps));
    if (bubble && !bubble->IsPopitDone()) Pop(*bubble);
  }
}

void LevelController::Pop(Touch& bubble) {
  const int numberPopitTarget = Count(listTouchsPhase2);
  OffTutHand();
  levelManager->ShowPop(bubble.Owner().WorldPosition());
  bubble.SetOff();
  face->React("kneading/wince");
  // Multiplying by 0.6f first keeps the division in floating point. With 10 bubbles the pitch goes
  // from 0.85 to 1.39.
  SoundManager::Instance()->PlayPop(0.85f + 0.6f * numberPopit / numberPopitTarget);
  if (++numberPopit < numberPopitTarget) return Vibration::Vibrate(40);

  face->SetMood("kneading/joy");
  Animate(objFull).Wobble(10, 1.2f, 6);
  SoundManager::Instance()->PlayWin();
  // Reached once per picture, since bubbles already popped are skipped by the caller.
  ActDone();
}

void LevelTutorial::Init() {
  LevelController::Init();
  hand2->SetActive(false);
  // Marks the first hint as done, so that EventTut1 does not bring the hand back for a player who
  // has seen it.
  if (Store::GetInt(kTutorialKey) != 0) OffTutHand1();
}

void LevelTutorial::EventTut1() {
  if (!isCompleteTut1) After(1, [this] { hand1->SetActive(true); });
}

void LevelTutorial::OffTutHand1() {
  hand1->SetActive(false);
  isCompleteTut1 = true;
}

void LevelTutorial::OpenTutHand() {
  if (Store::GetInt(kTutorialKey) != 0) return;
  hand2->SetActive(true);
  // Saved only when popping begins, so a player who leaves during the collage gets the hints
  // again.
  Store::SetInt(kTutorialKey, 1);
}

}  // namespace Pelquin::Kneading

/*
 * Measures the ribbon that the player pulls and winds it round the circles. OnFrame drives a
 * one-way course from LOBBY through SCALE_BAR and FILL_BALL to END_GAME: the press starts the
 * pull, the release fixes the result, and the end of the bar's tween closes the level. The bar's
 * height is the single measure behind the percentage, the verdict and the winding. Subclasses
 * replace Init and MathfFillBall to change the target and the path, while the rest stays common.
 */
#include "minigames/framework/draw_line/level_controller.h"

namespace Pelquin::DrawLine {
namespace {

constexpr float kLeastPercent = 99;
constexpr float kMostPercent = 102;
constexpr float kCrossing = 0.75f;  // how far round the first circle the second one touches it

// The game's own buttons are no pull on the ribbon. The banner is, since the spool stands right above it.
bool PressedToPull() {
  if (!Input::Pressed()) return false;
  const Touchable* hit = Ui::HitTest(Input::Position());
  return !hit || &hit->Owner().GetScene() == &Scenes::System();
}

}  // namespace

float LevelController::CalculateCircumference(const Image& image) {
  const float circumference = image.Owner().Size().x * kPi;
  Log::Info("chu vi {}", circumference);
  return circumference;
}

void LevelController::OnStart() {
  Init();
  // Init must set the perimeters first. A one-circle level leaves perimeterLine2 at zero, so the
  // sum is right for it too.
  totalHeightTarget = perimeterLine1 + perimeterLine2;
  Log::Info("total height {}", totalHeightTarget);
  InitUI();
}

void LevelController::Init() {
  perimeterLine1 = CalculateCircumference(imgLine1);
  perimeterLine2 = CalculateCircumference(imgLine2);
}

void LevelController::OnFrame() {
  if (gameState == GameState::FILL_BALL) return UpdateUI();
  if (gameState == GameState::END_GAME) return;
  if (gameState == GameState::LOBBY && PressedToPull()) {
    gameState = GameState::SCALE_BAR;
    isDrag = true;
    // The idle hint moves the same handle as the finger, so it has to end before the pull begins.
    animationFinger->Get().Kill();
    grabbed();
  }
  if (gameState == GameState::SCALE_BAR) return ScaleBar();
  Tutorial();
}

void LevelController::Tutorial() {
  const float height = transFinger->Position().y - transParentBar->Position().y;
  // The bar reaches from its foot to the handle, whoever moves that. A handle below the foot gives
  // height 0, not a negative size.
  bar->Owner().Size(bar->Owner().Size().x, std::max(height, 0.0f));
}

void LevelController::ScaleBar() {
  // After a pull that a pause cut short, the handle waits where it was for the next press.
  if (!isDrag) isDrag = PressedToPull();
  if (!isDrag || !Input::Released()) {
    if (isDrag) transFinger->SetY(Owner().ToLocal(FromScreen(Owner(), Input::Position())).y);
    return Tutorial();
  }
  isDrag = false;
  gameState = GameState::FILL_BALL;
  transFinger->SetActive(false);
  DoMoveBar();
  // The result comes before the next frame's UpdateUI, which counts up to percent, and before
  // released(), so its listeners find the verdict ready.
  MathfResult();
  MathfFillBall();
  released();
}

void LevelController::DoMoveBar() {
  // Only the fill drains; the box keeps its height, so GetHeightBar still gives the pulled length
  // afterwards. A bar of 600 units at 300 a second takes 2 seconds.
  Animate(bar).Fill(0, GetHeightBar() / speedFillBall).Linear().OnDone([this] {
    ActDrawDone();
    txtPercent->text = fmt::format("{:.2f}%", percent);
    gameState = GameState::END_GAME;
  });
}

void LevelController::MathfResult() {
  percent = GetHeightBar() / totalHeightTarget * 100;
  isWin = percent >= kLeastPercent && percent <= kMostPercent;
  Log::Info("height {}", GetHeightBar());
  Log::Info("percent --- {}-{}", percent, static_cast<int>(percent));
}

void LevelController::UpdateUI() {
  time = std::min(percent, time + speedFillBall * Time::Delta() / totalHeightTarget * 100);
  txtPercent->text = fmt::format("{:.2f}%", time);
}

void LevelController::Wind(Tween winding, Image& circle, float from, float to) {
  // A bar too short for this stretch gives an end at or before its start, and nothing is added.
  if (to <= from) return;
  Log::Info("---- {}", to);
  winding.Then(
      Animate(circle).Fill(to, (to - from) * CalculateCircumference(circle) / speedFillBall).Linear());
}

void LevelController::MathfFillBall() {
  const float height = GetHeightBar();
  const Tween winding = Animate().Sequence();
  // The ribbon leaves the first circle at three quarters, goes round the second, then closes the
  // first. With perimeters 400 and 200, a bar of 450 fills 0.75 of each and the last stretch is
  // skipped, since 250 / 400 is below 0.75; a bar of 600 fills both.
  Wind(winding, imgLine1, 0, std::min(height / perimeterLine1, kCrossing));
  Wind(winding, imgLine2, 0, Clamp01((height - kCrossing * perimeterLine1) / perimeterLine2));
  Wind(winding, imgLine1, kCrossing, Clamp01((height - perimeterLine2) / perimeterLine1));
}

void LevelDraw1Circle::Init() { perimeterLine1 = share_ * CalculateCircumference(imgLine1); }

void LevelDraw1Circle::MathfFillBall() {
  // Wind times a fill by the whole circumference, so the share is applied here too. For a half
  // circle of circumference 600 the target is 300, and a bar of 150 fills 0.25.
  Wind(Animate().Sequence(), imgLine1, 0, share_ * Clamp01(GetHeightBar() / totalHeightTarget));
}

void MoveAroundCircle::Enter(Phase phase) {
  MovePhase = phase;
  // Circle() depends on MovePhase, so the phase is set first; the angle then continues from where
  // the object stands, seen from the new centre.
  angle = Radians(AngleOf(movingObject->Position() - Circle().Position()));
}

void MoveAroundCircle::OnUpdate() {
  const float speed = MovePhase == Phase::Phase_1 ? -speed1 : MovePhase == Phase::Phase_2 ? speed2 : -speed3;
  angle = std::fmod(angle + speed * Time::Delta(), 360.0f);
  movingObject->At(Vec2(Circle().Position()) + Direction(Degrees(angle)) * (Circle().Size().x / 2));
  if (MovePhase == Phase::Phase_1 && angle < 1.5f) return Enter(Phase::Phase_2);
  if (MovePhase == Phase::Phase_2 && angle > 4.5f) return Enter(Phase::Phase_3);
}

}  // namespace Pelquin::DrawLine

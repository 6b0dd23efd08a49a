/*
 * Checks the rows of platforms, grows and drops the stick, judges where its tip lands, trails a
 * target with the camera and carries the level from start to win, loss or another try. A loss goes
 * through Endgame to the revive popup, which leads either back to Revive or on to the lose screen.
 * The flag isEndgame lets one ending through and blocks others until Revive clears it.
 */
#include "minigames/runner_physics/stick_bridge/stick_bridge.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/sound_manager.h"
#include "engine/content/baked.h"
#include "engine/input/input.h"
#include "engine/ui/touchable.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/ui_game_lose.h"

namespace Glimer::Minigame::StickBridge {
namespace {

constexpr float kViewMargin = 0.15f;  // between the longest stick and the edge of the view
constexpr float kIdleFrame = 0.45f;   // seconds a pose frame shows
constexpr float kWalkFrame = 0.12f;

}  // namespace

void CheckRows(const std::vector<SBridge_Row>& rows, float bodyWidth, float reach,
               const std::string& fileName) {
  if (rows.empty()) throw Baked::Error(fileName, "there are no rows of platforms");
  for (int row = 0; row < Count(rows); ++row) {
    const SBridge_Row& steps = rows[row];
    const auto fault = [&](std::string_view what) {
      throw Baked::Error(fileName, fmt::format("row {}: {}", row + 1, what));
    };
    if (steps.size() < 2) fault("a row needs two platforms at least");
    for (int i = 0; i < Count(steps); ++i) {
      if (steps[i].width <= bodyWidth) fault(fmt::format("platform {} is narrower than the hero", i + 1));
      // AddMap places the first platform without using its gap, so only its width is checked. For
      // the others, with a reach of 4.8, a gap of 2.5 before a width of 2.5 spans 5 and throws.
      if (i == 0) continue;
      if (steps[i].gap <= 0) fault(fmt::format("the gap before platform {} is not open", i + 1));
      if (steps[i].gap + steps[i].width > reach)
        fault(fmt::format("platform {} lies beyond the view", i + 1));
    }
  }
}

// The bridge

void SBridge_Bridge::Setup() {
  // A fall still under way would go on turning the stick after the reset, so it is stopped first.
  Animate(Owner()).Kill();
  Owner().SetRotation(Vec3(0));
  const Vec3 scale = visualBridge->Scale();
  visualBridge->SetScale(Vec3(scale.x, 0, scale.z));
  collider2D->SetActive(true);
}

void SBridge_Bridge::SetScaleY(float length) {
  const Vec3 scale = visualBridge->Scale();
  // Each call closes a share of the distance left, so growth is quick at first and then eases. At
  // 1/60 s a frame the share is 1/6: aiming at 1.2 from 0 gives 0.2, then about 0.37. The clamp
  // makes a frame longer than 0.1 s land on the length instead of overshooting it.
  const float share = std::clamp(Time::Delta() * 10, 0.0f, 1.0f);
  visualBridge->SetScale(Vec3(scale.x, scale.y + (length - scale.y) * share, scale.z));
}

void SBridge_Bridge::Fall(std::function<void()> onComplete) {
  Animate(Owner()).Rotate(fallRot, 0.5f).Eased(Ease::InQuad).OnDone(std::move(onComplete));
}

// Meaningful only once the stick lies flat, since an upright tip has the same x as its foot. With
// a body of 0.5, an offset of 0.25 and a platform from 2 to 3, a tip from 2 to 3 inclusive is
// SUCCESS, from 1.5 up to 2 is ALMOST, and 1.4 or 3.1 is FAILED.
TypeBridgeFall SBridge_Bridge::GetTypeBridgeFall(const SBridge_Platform& next, float bodySize,
                                                 float almostOffset) const {
  const float tip = endPoint->WorldPosition().x;
  const float start = next.startPoint->WorldPosition().x;
  const float end = next.endPoint->WorldPosition().x;
  if (tip > end) return TypeBridgeFall::FAILED;  // too long
  if (tip >= start) return TypeBridgeFall::SUCCESS;
  if (tip >= start - bodySize / 2 - almostOffset) return TypeBridgeFall::ALMOST;
  return TypeBridgeFall::FAILED;  // too short
}

// Half a body short of the tip, so that the hero's front edge is level with the stick's end.
Vec3 SBridge_Bridge::GetJumpPoint(float bodySize) const {
  return endPoint->WorldPosition() - Vec3(bodySize / 2, 0, 0);
}

// Half a body past the tip, so that the hero's back edge has just left the stick.
Vec3 SBridge_Bridge::GetFallPoint(float bodySize) const {
  return endPoint->WorldPosition() + Vec3(bodySize / 2, 0, 0);
}

// The platforms

Vec3 SBridge_Platform::GetCenterPoint() const {
  const Vec3 start = startPoint->WorldPosition();
  const Vec3 end = endPoint->WorldPosition();
  return {start.x + (end.x - start.x) / 2, start.y, start.z};
}

SBridge_Platform* SBridge_LevelMap::TryGetNextPlatform(const SBridge_Platform& platform) const {
  // Stops one short of the end, so the last platform gives null, as does one that is not in the
  // row.
  for (int i = 0; i + 1 < Count(arrPlatforms); ++i) {
    if (arrPlatforms[i].Get() == &platform) return arrPlatforms[i + 1].Get();
  }
  return nullptr;
}

bool SBridge_LevelMap::IsLastPlatform(const SBridge_Platform& platform) const {
  return !arrPlatforms.empty() && arrPlatforms.back().Get() == &platform;
}

// Input

void SBridge_InputHandler::OnFrame() {
  // A press that begins on the UI leaves isPressed_ unset, so its release is not reported either.
  if (Ui::PressedOutside()) {
    isPressed_ = true;
    if (actionPointerDown) actionPointerDown();
  } else if (isPressed_ && !Input::Held()) {
    isPressed_ = false;
    if (actionPointerUp) actionPointerUp();
  }
}

void SBridge_InputHandler::OnDestroy() {
  actionPointerDown = nullptr;
  actionPointerUp = nullptr;
}

// The camera

void SBridge_CameraFollow::OnStep() {
  if (!isFollowing || !target || !cam) return;
  Object& camera = *cam;
  const Vec3 at = camera.WorldPosition();
  const Vec3 aim = target->WorldPosition() + offset;
  // Starting from the camera's own position leaves every axis not set below where it is.
  Vec3 desired = at;
  desired.x = aim.x;
  if (isBound) {
    // Each minimum must not exceed its maximum, as std::clamp requires. With both left at zero, a
    // bound camera is drawn to 0 in x and z.
    desired.x = std::clamp(desired.x, minValues.x, maxValues.x);
    // Without following in height, the camera keeps its own, as unbound.
    if (isFollowY) desired.y = std::clamp(aim.y, minValues.y, maxValues.y);
    desired.z = std::clamp(aim.z, minValues.z, maxValues.z);
  } else if (isFollowY) {
    desired.y = aim.y;
  }
  // The clamp keeps a large smoothFactor from carrying the camera past its aim.
  const float share = std::clamp(smoothFactor * Time::kStep, 0.0f, 1.0f);
  camera.SetWorldPosition(at + (desired - at) * share);
}

// The hero's look

void SBridge_Look::SetPose(Pose pose) {
  // Asking for the current pose again leaves the clock running, so repeated calls do not restart
  // the walk. A new pose is drawn at once through OnAnimate.
  if (pose_ == pose) return;
  pose_ = pose;
  clock_ = 0;
  OnAnimate();
}

void SBridge_Look::OnAnimate() {
  clock_ += Time::Delta();
  switch (pose_) {
    case Pose::Idle:
      // At 0.5 s the quotient truncates to 1, the second frame; at 1 s it is 2, which wraps to the
      // first of two. The list must not be empty, as its count is the divisor.
      body->sprite = idle.at(static_cast<int>(clock_ / kIdleFrame) % Count(idle));
      break;
    case Pose::Walk:
      body->sprite = walk.at(static_cast<int>(clock_ / kWalkFrame) % Count(walk));
      break;
    case Pose::Jump:
      body->sprite = jump;
      break;
    case Pose::Fall:
      body->sprite = fall;
      break;
  }
}

// The revive popup

void UiRevive::OnCreate() {
  btnRevive->clicked.Add(*this, &UiRevive::OnClickBtnRevive);
  btnNoThanks->clicked.Add(*this, &UiRevive::OnClickBtnNoThanks);
}

void UiRevive::Show(bool isShown, bool isShowAni) {
  RevivePopup::Show(isShown, isShowAni);
  // Letting the countdown run out counts as declining.
  if (isShow) StartCountdown([this] { OnClickBtnNoThanks(); }, 0.1f);
}

void UiRevive::OnClickBtnRevive() {
  if (!isShow) return;
  Pelquin::SoundManager::Instance()->PlaySoundButton();
  Pelquin::PelquinAdManager::ShowAdsReward(
      *this, [this] { OnVideoReward(); }, "_video_stickBridge_revive");
}

// A reward that comes once the offer has closed pays for nothing: by then the level is lost.
void UiRevive::OnVideoReward() {
  if (Close()) levelManager->Revive();
}

// The lose screen stands in front of the offer.
void UiRevive::OnClickBtnNoThanks() {
  // Both the button and the countdown lead here, so an offer already closed must not lose the
  // level again.
  if (!Close(false)) return;
  levelManager->ShowUiEndgame(LevelResult::Lose);
  HandOverToLoss(*levelManager->kit);
}

// The level

Ref<SBridge_LevelManager> SBridge_LevelManager::Instance() { return PerRun<Ref<SBridge_LevelManager>>(); }

void SBridge_LevelManager::OnCreate() { PerRun<Ref<SBridge_LevelManager>>() = this; }

void SBridge_LevelManager::OnStart() {
  kit->Begin();
  uiRevive->levelManager = this;
  // CheckRows has made sure that the row holds two platforms or more, so there is a last one.
  SBridge_Platform& last = *levelMap->arrPlatforms.back();
  last.finishFlag->SetActive(true);
  cameraFollow->isFollowing = true;
  player->Init(*this, player->bodyHoriSize);
  ShowProgress();
}

void SBridge_LevelManager::ShowProgress() {
  const auto& platforms = levelMap->arrPlatforms;
  // The index equals the number of gaps crossed: on the third of five platforms the label reads "2
  // / 4".
  const auto at = std::ranges::find(platforms, player->currentPlatform.Get(), &Ref<SBridge_Platform>::Get);
  txtProgress->text = fmt::format("{} / {}", at - platforms.begin(), Count(platforms) - 1);
}

void SBridge_LevelManager::Endgame(LevelResult result) {
  // Sets the flag and tests its old value in one go, so a second ending in the same try does
  // nothing.
  if (std::exchange(isEndgame, true)) return;
  cameraFollow->isFollowing = false;
  if (result == LevelResult::Lose) {
    uiRevive->Show(true, true);
    return;
  }
  if (result == LevelResult::Win) kit->Win(2);
}

// Does not look at isEndgame, which Endgame has already set by the time the declined offer calls
// this.
void SBridge_LevelManager::ShowUiEndgame(LevelResult result) {
  if (result == LevelResult::Lose) kit->Lose(0);
  if (result == LevelResult::Win) kit->Win(0);
}

void SBridge_LevelManager::Revive() {
  if (kit->isDoneGame) return;
  isEndgame = false;
  player->Revive();
  cameraFollow->isFollowing = true;
}

}  // namespace Glimer::Minigame::StickBridge

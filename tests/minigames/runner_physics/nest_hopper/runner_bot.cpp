/*
 * Finishes levels by trying out each move in a small simulation and then pressing or speaking it
 * for real. CrossNextGap waits for rafts and fish, lists the surfaces ahead and lets Choose
 * compare moves; Foresee and Imagine tell where each would end, and Perform carries out the best.
 * Imagine repeats the game's movement rules frame by frame with the chicken's own values, so a
 * change to those rules has to be made there too. Plans assume a chicken at rest, which is why
 * Perform ends by waiting for a standstill.
 */
#include "tests/minigames/runner_physics/nest_hopper/runner_bot.h"

#include "minigames/runner_physics/nest_hopper/level_map.h"
#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"
#include "tests/support/voice.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

constexpr int kSlackFrames = 3;
constexpr float kFrame = Driver::kFrameSeconds;
constexpr float kTalk = 0.05f, kShout = 0.16f;
// The body is wider than the feet: with its middle 0.5 short of an edge the chicken already
// touches the side, but nothing carries it yet.
constexpr float kHalfWidth = 0.7f, kHalfFoot = 0.4f, kHeight = 1.9f;

struct Surface {
  // The order matters: SurfacesAhead takes kinds up to Raft as places to rest on.
  enum Kind { Ground, Raft, Plank, Jelly };
  Kind kind;
  float left, right, bottom, top;
};

// Frames of talking (voice only), then of shouting or holding, and then nothing until it stands still.
struct Move {
  int walk, leap;
};

PlatformLevelManager& Level() { return PlatformLevelManager::Instance(); }
PlayerMovement& Chicken() { return Level().player->movement; }
Vec2 Feet() { return Chicken().Owner().WorldPosition(); }

// The one underfoot, and on as far as the next that can be rested on.
std::vector<Surface> SurfacesAhead() {
  std::vector<Surface> surfaces;
  const auto add = [&](Surface::Kind kind, const Component& piece) {
    const Rect box = piece.Owner().Get<Collider>()->WorldBounds();
    if (box.max.x > Feet().x - kHalfFoot)
      surfaces.push_back({kind, box.min.x, box.max.x, box.min.y, box.max.y});
  };
  for (const auto* platform : Scenes::FindAll<ScreamChickenPlatform>()) add(Surface::Ground, *platform);
  for (const auto* raft : Scenes::FindAll<MovingPlatform>()) add(Surface::Raft, raft->collideEvent);
  for (const auto* plank : Scenes::FindAll<TrapBridge>()) add(Surface::Plank, *plank);
  for (const auto* jelly : Scenes::FindAll<JellyBounce>()) add(Surface::Jelly, *jelly);
  std::ranges::sort(surfaces, {}, &Surface::left);
  // Needs the surface underfoot at the front, so the chicken must be standing on something. Of
  // Ground, Plank, Ground, Ground the first three are kept.
  const auto firm = std::find_if(surfaces.begin() + 1, surfaces.end(),
                                 [](const Surface& s) { return s.kind <= Surface::Raft; });
  if (firm != surfaces.end()) surfaces.erase(firm + 1, surfaces.end());
  return surfaces;
}

// Where a move would leave the chicken standing, if anywhere safe. `firstJump` is a share of the full one.
std::optional<float> Imagine(Move move, const std::vector<Surface>& surfaces, float firstJump) {
  const PlayerMovement& handling = Chicken();
  const bool byVoice = handling.controlledByVoice;
  const float gravity = -Physics::Gravity().y * handling.gravityScale;
  float x = Feet().x, y = surfaces[0].top, rise = 0, pace = 0, voice = 0;
  const Surface* under = &surfaces[0];
  // -100 means not asked yet; a 0 would fall within the 6 remembered frames and cause a jump at
  // the start.
  int framesOnPlank = 0, lastAsked = -100;
  for (int frame = 0; y > 0 && frame < move.walk + move.leap + 150; ++frame) {
    const int leaping = frame - move.walk;
    const bool pushes = leaping < move.leap;
    if (byVoice) {
      // The game hears it a frame or two late, and the tremble keeps the pace from building on a held note.
      const float volume = Clamp01(InverseLerp(handling.minVoiceClamp, handling.maxVoiceClamp, voice * 30));
      // With walk 6 and leap 10, frames 0 to 6 talk, 7 to 16 shout and the rest are silent.
      const float aim = leaping < 1 ? (move.walk ? kTalk : 0) : leaping <= move.leap ? kShout : 0;
      voice = Lerp(aim, voice, std::exp(-kFrame / kVoiceGlideSeconds));
      pace =
          Clamp01(volume > 0 ? std::max(pace, volume + 0.06f) : pace - kFrame * handling.voiceDeacceleration);
      if (volume >= handling.voiceJumpThreshold) lastAsked = frame;
    } else {
      const float gain = pushes ? handling.acceleration : -handling.deacceleration;
      pace = frame == 0 ? 0.25f : Clamp01(pace + kFrame * gain);
      if (pushes) lastAsked = frame;
    }
    // A leap asked for just before landing is remembered.
    if (under && frame <= lastAsked + 6) {
      // A raft reached on the way has to be rested on, so leaping straight off it rules the move
      // out.
      if (under->kind == Surface::Raft && under != &surfaces[0]) return std::nullopt;
      rise = handling.jumpForce * (under == &surfaces[0] ? firstJump : 1);
    }
    if (!byVoice && leaping == move.leap && rise > 0) rise *= handling.jumpHeightMultiplier;

    // Tells a landing from a collision. With a top at 1, dropping from 1.05 to 0.95 lands, while
    // arriving from 0.9 hits the side and rules the move out.
    const float before = y;
    rise -= gravity * kFrame;
    x += handling.movementSpeed * pace * kFrame;
    y += rise * kFrame;
    const Surface* was = std::exchange(under, nullptr);
    for (const Surface& s : surfaces) {
      if (x + kHalfWidth < s.left || x - kHalfFoot > s.right || y > s.top || y + kHeight < s.bottom) continue;
      if (before < s.top) return std::nullopt;
      if (x + kHalfFoot < s.left) continue;
      y = s.top;
      // Jelly throws the chicken up again and never becomes the surface underfoot, so no move can
      // end on it.
      rise = s.kind == Surface::Jelly ? handling.jumpForce : 0;
      if (s.kind != Surface::Jelly) under = &s;
    }
    framesOnPlank = under && under == was && under->kind == Surface::Plank ? framesOnPlank + 1 : 0;
    if (framesOnPlank > 24) return std::nullopt;
    if (under && under->kind != Surface::Plank && !pushes && pace == 0) {
      const float clearance = byVoice ? 1.2f : 0.6f;  // talking is the less exact
      return x > under->left + 0.3f && x < under->right - clearance ? std::optional(x) : std::nullopt;
    }
  }
  return std::nullopt;
}

// The same, provided it does not matter how far a shout has swelled when the chicken leaves the ground.
std::optional<float> Foresee(Move move, const std::vector<Surface>& surfaces) {
  const std::optional<float> end = Imagine(move, surfaces, 1);
  if (!end || !Chicken().controlledByVoice) return end;
  // Tries the weakest jump as well. With farSide at 12, ends at 13.5 and 11 disagree and the move
  // is dropped, while 13.5 and 12.4 pass.
  const std::optional<float> weakEnd = Imagine(move, surfaces, Chicken().voiceJumpThreshold);
  const float farSide = surfaces.back().left;
  return weakEnd && (*weakEnd > farSide) == (*end > farSide) ? end : std::nullopt;
}

// Of the moves that forgive a slip, the one that most surely gets across or, failing that, nearest the edge.
Move Choose(const std::vector<Surface>& surfaces) {
  const bool byVoice = Chicken().controlledByVoice;
  std::optional<Move> best;
  // A move that does not cross must gain more than 0.2, or the bot could shuffle on the spot for
  // ever.
  float bestScore = Feet().x + 0.2f;
  for (int walk = 0; walk <= (byVoice ? 120 : 0); walk += 6) {
    std::vector<std::optional<float>> ends;
    for (int leap = 0; leap <= (byVoice ? 100 : 220); ++leap) ends.push_back(Foresee({walk, leap}, surfaces));
    for (int leap = byVoice ? 0 : 1; leap < Count(ends); ++leap) {
      if (!ends[leap]) continue;
      const bool crosses = *ends[leap] > surfaces.back().left;
      const auto alike = [&](int other) {
        return other < Count(ends) && ends[std::max(other, 0)] &&
               (*ends[std::max(other, 0)] > surfaces.back().left) == crosses;
      };
      // If leaps 36 to 45 cross and 35 does not, leap 40 gets a slack of 4 and scores 1004, far
      // above the plain x of a move that stays on this side.
      int slack = 0;
      while (slack < 9 && alike(leap - slack - 1) && alike(leap + slack + 1)) ++slack;
      if (slack < kSlackFrames && (crosses || leap > 0)) continue;
      const float score = crosses ? 1000 + slack : *ends[leap];
      if (score <= bestScore) continue;
      bestScore = score;
      best = {walk, leap};
    }
  }
  if (!best) throw std::runtime_error(fmt::format("no safe move from x = {}", Feet().x));
  return *best;
}

void Perform(Player& player, Move move) {
  if (Chicken().controlledByVoice) {
    Speak(kTalk);
    player.Frames(move.walk);
    Speak(kShout);
    player.Frames(move.leap);
    Speak(0);
    player.Wait(0.1f);
  } else {
    player.Down({700, 1100});
    player.Frames(move.leap - 1);
    player.Up();
  }
  player.Await("a standstill", [] {
    return Level().isEndgame || (Chicken().isGrounded && Chicken().movementDirection == 0 &&
                                 std::abs(Chicken().rb->Velocity().y) < 0.01f);
  });
}

void WaitForTheMoment(Player& player) {
  if (const auto* raft = Chicken().Owner().GetAbove<MovingPlatform>()) {
    player.Await("the far shore", [&] {
      return raft->collideEvent->Owner().WorldPosition().x > raft->target->WorldPosition().x - 0.01f;
    });
  }
  const float farSide = SurfacesAhead().back().left;
  for (const auto* fish : Scenes::FindAll<PiranhaMovement>()) {
    const float x = fish->Owner().WorldPosition().x;
    if (x < Feet().x || x > farSide) continue;
    // Seeing a leap begin and end leaves the full pause before the next one; a fish that is merely
    // down might be about to leap.
    player.Await("the fish's leap", [&] { return fish->isSplash; });
    player.Await("its dive", [&] { return !fish->isSplash; });
  }
  player.Wait(0.2f);
}

}  // namespace

void CrossNextGap(Player& player) {
  const float edge = SurfacesAhead().front().right;
  // A raft carries its edge along, so edge cannot measure progress there and a single move has to
  // do.
  const bool onRaft = Chicken().Owner().GetAbove<MovingPlatform>();
  do {
    WaitForTheMoment(player);
    const std::vector<Surface> surfaces = SurfacesAhead();
    // With no surface ahead there is nothing to plan for, and a fixed 50 frames will do.
    Perform(player, surfaces.size() == 1 ? Move{0, 50} : Choose(surfaces));
  } while (!Level().isEndgame && Feet().x < edge && !onRaft);
}

// Returns after a loss as well as a win, so the caller has to check which it was.
void RunToTheEnd(Player& player) {
  while (!Level().isEndgame) CrossNextGap(player);
}

}  // namespace Glimer::Minigame::HoriEndless

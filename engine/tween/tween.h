#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "engine/tween/ease.h"

class Motion;
struct TweenState;

// A handle to a change over time. The tween plays from the moment it is made, reads its start value when its
// delay ends, goes on while its target is inactive, and ends with its target or its owner. Every call on the
// handle of an ended tween does nothing. A routine can co_await one.
//
//   Animate(lid).MoveY(2, 0.3f).Relative().Eased(Ease::OutBack).OnDone([this] { Pour(); });
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(TweenState& state);

  // Settings, to be chained on before its first frame. Callbacks add up.
  Tween Eased(Ease ease, float overshoot = kUsualOvershoot);
  Tween Linear() { return Eased(Ease::Linear); }
  Tween Delay(float seconds);
  Tween Relative();  // the end value is an offset from the start value
  Tween From();      // jumps to the given value now, and goes from there to what it was
  Tween BySpeed();   // `seconds` is units a second instead
  Tween Repeat(int passes = kForever);
  Tween Yoyo(int passes = kForever);  // there is one pass, and back another
  Tween Unscaled();
  Tween WithPhysics();  // moves on in the physics steps
  Tween Keep();         // lives on after its end, to be restarted or rewound
  Tween OnStart(std::function<void()> call);
  Tween OnUpdate(std::function<void()> call);
  Tween OnPass(std::function<void()> call);  // at the end of each pass
  Tween OnDone(std::function<void()> call);

  // For a Sequence, which takes the given tween over.
  Tween Then(Tween next);    // after everything so far
  Tween Along(Tween other);  // beginning together with the last one added
  Tween At(float seconds, Tween other);
  Tween ThenWait(float seconds);
  Tween ThenCall(std::function<void()> call);

  // Control.
  Tween SetTimeScale(float scale);
  Tween Pause();
  void Play();  // on in the direction it had
  void PlayForwards();
  void PlayBackwards();
  void Restart();
  void Rewind();        // to the start at once, and pauses
  void SmoothRewind();  // plays the current pass backwards, and pauses at the start
  void Complete();      // to the end at once, with its callbacks; not if it is endless
  void Kill();          // stays where it is, without callbacks

  bool IsAlive() const;
  bool IsRunning() const;  // alive, not paused and not at its end
  float Duration() const;  // of one pass
  float Progress() const;  // through the current pass, 0..1

 private:
  Tween Change(const auto& change);

  Ref<TweenState> state_;
};

// Makes tweens on one target for one owner; see Component::Animate. Places are local unless the name says
// otherwise, and the forms without z leave z alone.
class Tweener {
 public:
  Tweener(Entity& owner, Object& target) : owner_(owner), target_(target) {}

  Tween Move(Vec2 to, float seconds);
  Tween Move(Vec3 to, float seconds);
  Tween MoveX(float to, float seconds);
  Tween MoveY(float to, float seconds);
  Tween MoveZ(float to, float seconds);
  Tween MoveInWorld(Vec2 to, float seconds);
  Tween MoveInWorld(Vec3 to, float seconds);
  // Jumps and paths are Linear unless told otherwise.
  Tween Jump(Vec2 to, float height, int jumps, float seconds);
  Tween JumpInWorld(Vec2 to, float height, int jumps, float seconds);

  // From where it is through the points, at an even pace.
  enum class Curve { Straight, Smooth };
  Tween Path(std::vector<Vec2> points, float seconds, Curve curve = Curve::Straight);
  Tween PathInWorld(std::vector<Vec2> points, float seconds, Curve curve = Curve::Straight);

  Tween Scale(float to, float seconds);
  Tween Scale(Vec2 to, float seconds);
  Tween Scale(Vec3 to, float seconds);
  Tween ScaleX(float to, float seconds);
  Tween ScaleY(float to, float seconds);

  // To exactly these degrees: from 0 to 720 is two turns.
  Tween Rotate(float to, float seconds);
  Tween Rotate(Vec3 to, float seconds);

  // Each dies away. They show in the picture only: the game's own code sees the object undisturbed, so they
  // mix with one another and with any other motion.
  Tween Shake(Vec2 reach, float seconds, float shakesPerSecond = 20);
  Tween Wobble(float degrees, float seconds, float shakesPerSecond = 8);
  Tween Punch(Vec2 extraScale, float seconds);  // {0.2, -0.2} squashes, {0.2, 0.2} pops

  // On the target's components.
  Tween Tint(Color to, float seconds);    // its Drawable
  Tween Fade(float to, float seconds);    // its Group, or else its Drawable
  Tween Fill(float to, float seconds);    // its Image
  Tween Volume(float to, float seconds);  // its AudioSource

  Tween Value(float from, float to, float seconds, std::function<void(float)> apply);
  Tween Sequence();

  // Of every tween on the target, whoever owns it.
  bool IsRunning() const;
  void Kill();
  void Complete();

 private:
  Tween Begin(std::unique_ptr<Motion> motion, float seconds, Entity* subject = nullptr);

  Entity& owner_;
  Object& target_;
};

// For code outside a component, such as a scene builder: the target owns the tween.
inline Tweener Animate(Object& target) { return {target, target}; }
inline Tweener Animate(Component& target) { return Animate(target.Owner()); }

// A ready-made tween that other code plays by name: a screen's opening, a hint's bobbing.
//
//   panel.With<TweenPlayer>([](Tweener it) { return it.Scale(0, 0.3f).From().Eased(Ease::OutBack); });
class TweenPlayer : public Component {
 public:
  using Recipe = std::function<Tween(Tweener)>;

  explicit TweenPlayer(Recipe recipe, bool autoPlay = true)
      : autoPlay(autoPlay), recipe_(std::move(recipe)) {}

  bool autoPlay;  // plays from its creation
  Event<> passed;
  Event<> done;

  // The tween, which is made at creation and kept.
  Tween Get();

  void OnCreate() override { Get(); }

 private:
  Recipe recipe_;
  Tween tween_;
  bool made_ = false;
};

namespace Tweens {

void SetDefaultEase(Ease ease);  // OutQuad at first
void Reserve(int tweens);
int LiveCount();  // of those that are running

// For the frame loop.
void Step();
void Update();
void EndFrame();      // lays the shakes on, for drawing
void AfterDrawing();  // and takes them off

}  // namespace Tweens

/*
 * Makes the tweens that act on an object. A Tweener method picks a getter and a setter for one
 * value, wraps them in a motion and passes it through Begin to StartTween. ReadStart later takes
 * the value as it is, and Show sets it for a given progress: straight in Slide, in arcs in Hops,
 * along a route in Walk. Tremor only notes the progress in Show and touches the object in Disturb.
 * TweenPlayer builds its one tween from a recipe and keeps it for replaying.
 */
#include <fmt/core.h>

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/tween/motion.h"
#include "engine/ui/image.h"

namespace {

float Distance(float a, float b) { return std::abs(b - a); }
float Distance(Vec2 a, Vec2 b) { return glm::distance(a, b); }
float Distance(Vec3 a, Vec3 b) { return glm::distance(a, b); }
// Alpha counts like the other channels, so a mere fade has a length too.
float Distance(Color a, Color b) {
  return glm::length(glm::vec4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a));
}

// How to read and write one value. The tween's ties keep it from outliving what it points at.
template <class T>
struct Property {
  std::function<T()> get;
  std::function<void(T)> set;
};

template <class T>
Property<T> Field(T& field) {
  // Both hold a reference to the field, so the component it belongs to must be given to Begin as
  // the subject.
  return {[&field] { return field; }, [&field](T value) { field = value; }};
}

Property<Vec2> LocalPlace(Object& o) {
  return {[&o] { return Vec2(o.Position()); }, [&o](Vec2 place) { o.At(place); }};
}

Property<Vec2> WorldPlace(Object& o) {
  return {[&o] { return Vec2(o.WorldPosition()); }, [&o](Vec2 place) { o.SetWorldPosition(place); }};
}

Property<Vec3> Position(Object& o) {
  return {[&o] { return o.Position(); }, [&o](Vec3 place) { o.At(place); }};
}

Property<Vec3> Scaling(Object& o) {
  return {[&o] { return o.Scale(); }, [&o](Vec3 scale) { o.SetScale(scale); }};
}

Property<Vec3> Rotation(Object& o) {
  return {[&o] { return o.Rotation(); }, [&o](Vec3 degrees) { o.SetRotation(degrees); }};
}

Property<float> Axis(const Property<Vec3>& whole, int axis) {
  return {[=] { return whole.get()[axis]; },
          [=](float value) {
            // Reads the whole value afresh and changes one part, so that MoveX and MoveY can run
            // together on one object. From a stored copy, each would undo the other.
            Vec3 all = whole.get();
            all[axis] = value;
            whole.set(all);
          }};
}

// Straight from the start value to the end value.
template <class T>
class Slide : public Motion {
 public:
  Slide(Property<T> property, T to) : property_(std::move(property)), to_(to) {}

  void ReadStart() override { start_ = property_.get(); }
  float Length() const override { return Distance(start_, End()); }
  void Show(float t) override { property_.set(At(t)); }

 protected:
  // The end is met exactly, so that a game may compare with it.
  virtual T At(float t) const { return t == 1 ? End() : Lerp(start_, End(), t); }

 private:
  // Worked out on each call, because Relative may be set after the start was read.
  T End() const { return relative ? start_ + to_ : to_; }

  Property<T> property_;
  T start_{};
  T to_;
};

class Hops : public Slide<Vec2> {
 public:
  Hops(Property<Vec2> place, Vec2 to, float height, int hops)
      : Slide(std::move(place), to), height_(height), hops_(std::max(hops, 1)) {}

 private:
  Vec2 At(float t) const override {
    // With three hops, t = 0.5 gives 1.5, the middle of the second, where 4 * 0.5 * 0.5 lifts by
    // the full height. At either end of a hop the lift is 0, so the last one lands on the end
    // value. The clamp keeps an overshooting ease from adding hops.
    const float hop = Wrap(Clamp01(t) * hops_, 1);
    return Slide::At(t) + Vec2(0, 4 * height_ * hop * (1 - hop));
  }

  float height_;
  int hops_;
};

// Short straight pieces along a Catmull-Rom spline through the points.
std::vector<Vec2> Smoothed(const std::vector<Vec2>& points) {
  constexpr int kPiecesPerLeg = 10;
  // Beyond either end the outermost point is used again, so the first and last legs need no case
  // of their own.
  const auto point = [&](int i) { return points[std::clamp(i, 0, Count(points) - 1)]; };
  std::vector<Vec2> curve;
  for (int leg = 0; leg + 1 < Count(points); ++leg) {
    const Vec2 a = point(leg), b = point(leg + 1);
    // Half the way between a point's two neighbours. A leg arrives with the slope the next one
    // leaves with, which keeps the joint smooth.
    const Vec2 leaving = (b - point(leg - 1)) / 2.0f, arriving = (point(leg + 2) - a) / 2.0f;
    for (int piece = 0; piece < kPiecesPerLeg; ++piece) {
      const float t = static_cast<float>(piece) / kPiecesPerLeg;
      // The first term goes from a to b; the second bends the way to fit both slopes and is 0 at
      // either point.
      curve.push_back(Lerp(a, b, t * t * (3 - 2 * t)) + t * (1 - t) * ((1 - t) * leaving - t * arriving));
    }
  }
  // A leg leaves out its own end, as the next begins there, so the very last point is added here.
  // Three points make 2 * 10 + 1 = 21.
  curve.push_back(points.back());
  return curve;
}

class Walk : public Motion {
 public:
  Walk(Property<Vec2> place, std::vector<Vec2> points, Tweener::Curve curve)
      : place_(std::move(place)), points_(std::move(points)), curve_(curve) {}

  void ReadStart() override {
    const Vec2 start = place_.get();
    // Beginning with the present place keeps the route from being empty, even without points.
    route_ = {start};
    for (const Vec2 point : points_) {
      // Relative points all count from the start, not from one another.
      const Vec2 next = relative ? start + point : point;
      // A point repeated in a row is left out, as Smoothed would take it for a neighbour and
      // distort the slopes.
      if (next != route_.back()) route_.push_back(next);
    }
    if (curve_ == Tweener::Curve::Smooth) route_ = Smoothed(route_);
    reached_ = {0};
    for (size_t i = 1; i < route_.size(); ++i) {
      // The points (0, 0), (3, 4) and (3, 10) are reached after 0, 5 and 11.
      reached_.push_back(reached_.back() + Distance(route_[i - 1], route_[i]));
    }
  }

  // Needs ReadStart first, since `reached_` is empty until then.
  float Length() const override { return reached_.back(); }

  void Show(float t) override {
    const float along = Clamp01(t) * Length();
    // Halfway along those 11 is 5.5. The first entry beyond it is the third, so the object is 0.5
    // / 6 into the second leg.
    const size_t next = std::ranges::upper_bound(reached_, along) - reached_.begin();
    // At the full length no entry lies beyond, and the last point is set exactly. A route of a
    // single point ends up here too.
    if (next == route_.size()) return place_.set(route_.back());
    place_.set(Lerp(route_[next - 1], route_[next], InverseLerp(reached_[next - 1], reached_[next], along)));
  }

 private:
  Property<Vec2> place_;
  std::vector<Vec2> points_;
  Tweener::Curve curve_;
  std::vector<Vec2> route_;
  std::vector<float> reached_;  // the distance walked at each point of the route
};

// A shake of some kind. It is laid over the object just before drawing and taken off again before the game
// runs, so it never fights another motion, and never leaves a trace.
class Tremor : public Motion {
 public:
  using Effect = std::function<void(Object&, float t)>;

  explicit Tremor(Effect effect) : effect_(std::move(effect)) {}

  void Show(float t) override { t_ = t; }
  void Disturb(Object& target) override { effect_(target, t_); }

 private:
  Effect effect_;
  float t_ = 0;
};

// Is 0 at both ends, so a shake neither begins nor stops with a jump.
float DyingSwing(float t, float swings) { return (1 - t) * std::sin(2 * kPi * swings * t); }

template <class T>
T& Required(Object& target, const char* what) {
  if (T* found = target.Get<T>()) return *found;
  // Thrown where the tween is made, not later when it plays.
  throw std::logic_error(fmt::format("{} has no {} to tween", target.Path(), what));
}

template <class T>
std::unique_ptr<Motion> SlideOf(Property<T> property, T to) {
  return std::make_unique<Slide<T>>(std::move(property), to);
}

}  // namespace

// The component that asks is the owner, whatever the target, so the tween ends with either of
// them.
Tweener Component::Animate() { return {*this, Owner()}; }
Tweener Component::Animate(Object& target) { return {*this, target}; }
Tweener Component::Animate(Component& target) { return {*this, target.Owner()}; }

Tween Tweener::Begin(std::unique_ptr<Motion> motion, float seconds, Entity* subject) {
  // The target stands in for a missing subject, as a tween is live only while it has all three.
  return StartTween({owner_, target_, subject ? subject : &target_}, std::move(motion), seconds);
}

Tween Tweener::Move(Vec2 to, float seconds) { return Begin(SlideOf(LocalPlace(target_), to), seconds); }
Tween Tweener::Move(Vec3 to, float seconds) { return Begin(SlideOf(Position(target_), to), seconds); }
Tween Tweener::MoveX(float to, float seconds) {
  return Begin(SlideOf(Axis(Position(target_), 0), to), seconds);
}
Tween Tweener::MoveY(float to, float seconds) {
  return Begin(SlideOf(Axis(Position(target_), 1), to), seconds);
}
Tween Tweener::MoveZ(float to, float seconds) {
  return Begin(SlideOf(Axis(Position(target_), 2), to), seconds);
}
Tween Tweener::MoveInWorld(Vec2 to, float seconds) {
  return Begin(SlideOf(WorldPlace(target_), to), seconds);
}

Tween Tweener::MoveInWorld(Vec3 to, float seconds) {
  Object& o = target_;
  const Property<Vec3> place{[&o] { return o.WorldPosition(); }, [&o](Vec3 p) { o.SetWorldPosition(p); }};
  return Begin(SlideOf(place, to), seconds);
}

Tween Tweener::Jump(Vec2 to, float height, int jumps, float seconds) {
  // Replaces the default ease, which would hurry some hops and stretch others.
  return Begin(std::make_unique<Hops>(LocalPlace(target_), to, height, jumps), seconds).Linear();
}

Tween Tweener::JumpInWorld(Vec2 to, float height, int jumps, float seconds) {
  return Begin(std::make_unique<Hops>(WorldPlace(target_), to, height, jumps), seconds).Linear();
}

Tween Tweener::Path(std::vector<Vec2> points, float seconds, Curve curve) {
  return Begin(std::make_unique<Walk>(LocalPlace(target_), std::move(points), curve), seconds).Linear();
}

Tween Tweener::PathInWorld(std::vector<Vec2> points, float seconds, Curve curve) {
  return Begin(std::make_unique<Walk>(WorldPlace(target_), std::move(points), curve), seconds).Linear();
}

Tween Tweener::Scale(float to, float seconds) { return Scale(Vec3(to), seconds); }
Tween Tweener::Scale(Vec3 to, float seconds) { return Begin(SlideOf(Scaling(target_), to), seconds); }
Tween Tweener::ScaleX(float to, float seconds) {
  return Begin(SlideOf(Axis(Scaling(target_), 0), to), seconds);
}
Tween Tweener::ScaleY(float to, float seconds) {
  return Begin(SlideOf(Axis(Scaling(target_), 1), to), seconds);
}

Tween Tweener::Scale(Vec2 to, float seconds) {
  Object& o = target_;
  const Property<Vec2> scale{[&o] { return Vec2(o.Scale()); }, [&o](Vec2 s) { o.SetScale(s.x, s.y); }};
  return Begin(SlideOf(scale, to), seconds);
}

Tween Tweener::Rotate(float to, float seconds) {
  return Begin(SlideOf(Axis(Rotation(target_), 2), to), seconds);
}
Tween Tweener::Rotate(Vec3 to, float seconds) { return Begin(SlideOf(Rotation(target_), to), seconds); }

Tween Tweener::Shake(Vec2 reach, float seconds, float shakesPerSecond) {
  // A shake is half a swing. The axes swing at unrelated rates, which reads as random.
  const float swings = std::max(seconds * shakesPerSecond / 2, 0.5f);
  const Vec2 rates(swings, swings * Random::Cosmetic().Range(1.2f, 1.45f));
  // Chance is used only here, when the tween is made. The effect keeps copies, so the shake
  // follows one unbroken curve.
  if (Random::Cosmetic().Chance(0.5f)) reach.x = -reach.x;
  const auto effect = [=](Object& object, float t) {
    Displace(object, reach * Vec2(DyingSwing(t, rates.x), DyingSwing(t, rates.y)), 0, Vec2(0));
  };
  return Begin(std::make_unique<Tremor>(effect), seconds).Linear();
}

Tween Tweener::Wobble(float degrees, float seconds, float shakesPerSecond) {
  // At least one full swing, so that it leans to both sides.
  const float swings = std::max(seconds * shakesPerSecond / 2, 1.0f);
  const auto effect = [=](Object& object, float t) {
    Displace(object, Vec2(0), degrees * DyingSwing(t, swings), Vec2(0));
  };
  return Begin(std::make_unique<Tremor>(effect), seconds).Linear();
}

Tween Tweener::Punch(Vec2 extraScale, float seconds) {
  // Out to the full amount, and back through a smaller swing the other way.
  const auto effect = [=](Object& object, float t) {
    // The product below peaks at about 0.72 near t = 0.14, so dividing by this brings the first
    // swing close to the full amount. At t = 0.5 it is -0.25 / 0.73, about a third the other way.
    constexpr float kFirstPeak = 0.73f;
    Displace(object, Vec2(0), 0, extraScale * ((1 - t) * DyingSwing(t, 1.5f) / kFirstPeak));
  };
  return Begin(std::make_unique<Tremor>(effect), seconds).Linear();
}

Tween Tweener::Tint(Color to, float seconds) {
  // Writes alpha along with the colour, so a Tint and a Fade on the same drawable overwrite each
  // other's alpha.
  auto& drawable = Required<Drawable>(target_, "drawable");
  return Begin(SlideOf(Field(drawable.color), to), seconds, &drawable);
}

Tween Tweener::Fade(float to, float seconds) {
  // A group is preferred even where there is a drawable too, whose own alpha then stays as it is.
  if (auto* group = target_.Get<Group>()) return Begin(SlideOf(Field(group->alpha), to), seconds, group);
  auto& drawable = Required<Drawable>(target_, "group or drawable");
  return Begin(SlideOf(Field(drawable.color.a), to), seconds, &drawable);
}

Tween Tweener::Fill(float to, float seconds) {
  auto& image = Required<Image>(target_, "image");
  return Begin(SlideOf(Field(image.fill), to), seconds, &image);
}

Tween Tweener::Volume(float to, float seconds) {
  auto& source = Required<AudioSource>(target_, "audio source");
  return Begin(SlideOf(Field(source.volume), to), seconds, &source);
}

Tween Tweener::Value(float from, float to, float seconds, std::function<void(float)> apply) {
  // The getter gives `from` whatever was applied last, so with Relative the end is `from` + `to`.
  return Begin(SlideOf<float>({[from] { return from; }, std::move(apply)}, to), seconds);
}

// Begins with no length; the tweens added to it stretch it.
Tween Tweener::Sequence() { return Begin(nullptr, 0); }

Tween TweenPlayer::Get() {
  // The flag is set before the recipe runs, so a Get from inside the recipe returns an empty
  // handle and does not build a second tween.
  if (!std::exchange(made_, true)) {
    tween_ = recipe_(Animate()).Keep().OnPass([this] { passed(); }).OnDone([this] { done(); });
    // Comes after the recipe, so a From in it has already put the target in its first look.
    if (!autoPlay) tween_.Pause();
  }
  return tween_;
}

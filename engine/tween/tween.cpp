/*
 * Keeps the state of the tweens, moves them on with time and runs their callbacks. Step and Update
 * advance the running tweens that are in no sequence; Advance turns the frame's time into a Seek,
 * Seek walks through the passes, and Show hands the eased progress to the motion or, in a
 * sequence, seeks the items. The calls on a Tween handle change the same state. EndFrame drops
 * ended tweens and lays the shakes over their objects, and AfterDrawing has to take them off
 * before the game runs again.
 */
#include "engine/tween/tween.h"

#include <limits>

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/motion.h"

namespace {

constexpr double kEndless = std::numeric_limits<double>::infinity();
// A time ahead of a tween's start. 0 will not do: a tween of no length is over by then.
constexpr double kBeforeStart = -1;
// Lets six frames of 1/60 s finish a tween of 0.1 s, whatever the rounding.
constexpr double kSlack = 1e-5;

enum class Calls { Make, Skip };

}  // namespace

// Stays in the list until EndFrame, so a callback may kill its own tween while Seek is still at
// work on it.
struct TweenState : Entity {
  // A tween inside a sequence.
  struct Item {
    double start;
    Ref<TweenState> tween;
  };

  TweenTies ties;
  std::unique_ptr<Motion> motion;
  std::vector<Item> items;  // by start
  Ref<TweenState> sequence;
  double lastItemAt = 0;

  double seconds = 0;  // of one pass
  float speed = 0;     // units a second when BySpeed, else 0
  float delay = 0;
  float timeScale = 1;
  int passes = 1;
  Ease ease = Ease::Linear;
  float overshoot = kUsualOvershoot;
  bool yoyo = false;
  bool from = false;
  bool unscaled = false;
  bool withPhysics = false;
  bool kept = false;
  Event<> started, updated, passed, done;

  double waited = 0;   // of the delay
  double elapsed = 0;  // since the delay, over all passes
  double shown = kBeforeStart;
  int pass = 0;
  uint32_t seeks = 0;  // tells a Seek that one of its callbacks has moved the tween
  // Once set, the start value is not read again, so a restart or a further pass sets out from the
  // same place.
  bool hasStart = false;
  bool underWay = false;
  bool atEnd = false;
  bool paused = false;
  bool backwards = false;
  bool rewinding = false;  // backwards only until the start

  bool IsLive() const { return IsAlive() && ties.owner && ties.target && ties.subject; }
  double Total() const { return passes == Tween::kForever ? kEndless : seconds * passes; }
  // In pass 2 of 0.5 s each, 1.2 becomes 0.2. Pass 0 needs no sum, and `seconds` may be infinite
  // there, which times 0 is not a number.
  double IntoPass(double time) const { return pass > 0 ? time - pass * seconds : time; }

  bool IsRunning() const {
    if (!IsLive()) return false;
    if (sequence) return !atEnd && sequence->IsRunning();
    // A kept tween at its end can still run backwards.
    return !paused && (backwards || !atEnd);
  }

  void Kill() {
    Retire();
    // Items stand in the common list in their own right, so they have to be ended one by one.
    for (const Item& item : items) {
      if (item.tween) item.tween->Kill();
    }
  }

  void Measure() {
    // May run several times before the start is taken: BySpeed and Add need a length early, and
    // the object may have moved by the true start.
    if (!motion || hasStart) return;
    motion->ReadStart();
    if (speed > 0) seconds = motion->Length() / speed;
  }

  void TakeStart() {
    Measure();
    hasStart = true;
  }

  void Add(double at, TweenState& item) {
    if (motion) throw std::logic_error("only a Sequence takes other tweens");
    // Measured afresh, as Relative may have changed the distance since BySpeed.
    if (item.speed > 0) item.Measure();
    item.sequence = this;
    const double start = at + item.delay;
    // An item goes behind those with the same start, so they play in the order they were added.
    items.insert(std::ranges::upper_bound(items, start, {}, &Item::start), {start, item});
    // Leaves out the item's delay: a tween put at 1 with a delay of 0.2 starts at 1.2, yet Along
    // then adds at 1.
    lastItemAt = at;
    seconds = std::max(seconds, start + item.Total());
  }

  // Makes the target look as it does `time` into the current pass.
  void Show(double time, Calls calls) {
    // A pass of no length is over at once, which also avoids dividing by 0. On a yoyo's way back,
    // 0.25 is then shown as 0.75.
    float t = time < 0 ? 0 : seconds > 0 ? static_cast<float>(time / seconds) : 1;
    const bool returning = yoyo && pass % 2 == 1;
    if (returning) t = 1 - t;
    t = Eased(ease, t, overshoot);
    if (motion) return motion->Show(from ? 1 - t : t);

    // Back at the start, the items must go before it and not to 0, where those that start at 0
    // would still be under way.
    if (time < 0 ? !returning : returning && t <= 0) return ShowItems(kBeforeStart, calls);
    // Linear hands the time on untouched. The other way rounds it to a float and, with an endless
    // item, multiplies 0 by infinity.
    const bool plain = ease == Ease::Linear && !returning;
    ShowItems(plain ? time : Clamp01(t) * seconds, calls);
  }

  // Backwards they are undone last first, so that the earliest start value is the one that stays.
  void ShowItems(double time, Calls calls) {
    const bool onwards = time >= std::exchange(shown, time);
    // An item's callback may seek the whole sequence. The newer Seek has then shown the items
    // already, so this loop stops.
    const uint32_t seek = seeks;
    for (int i = 0; i < Count(items) && IsLive() && seeks == seek; ++i) {
      // A copy, since a callback may add an item and so move the vector's storage.
      const Item item = items[onwards ? i : Count(items) - 1 - i];
      if (!item.tween || !item.tween->IsLive()) continue;
      const double into = time - item.start + kSlack;
      // Passes over items with nothing to undo, and finished ones, which would otherwise write
      // their end value and run OnUpdate every frame.
      if (into < 0 ? !item.tween->underWay : item.tween->atEnd && into >= item.tween->Total()) continue;
      item.tween->Seek(into < 0 ? kBeforeStart : std::max(time - item.start, 0.0),
                       onwards ? calls : Calls::Skip);
    }
  }

  // Goes to `time` through every pass on the way. Any callback may end, restart or rewind the tween.
  void Seek(double time, Calls calls) {
    // A callback that seeks this tween again raises `seeks`. The outer call then sees that it is
    // out of date and leaves the newer state alone.
    const uint32_t seek = ++seeks;
    const auto goesOnAfter = [&](const Event<>& event) {
      if (calls == Calls::Make && IsLive() && seeks == seek) event();
      return IsLive() && seeks == seek;
    };
    const Event<> nothing;

    // The start value is read before OnStart runs, so what that callback does to the target cannot
    // shift it.
    if (time >= 0) TakeStart();
    if (!hasStart) return;
    if (time >= 0 && !std::exchange(underWay, true) && !goesOnAfter(started)) return;

    const bool ends = time >= 0 && time + kSlack >= Total();
    if (ends) time = Total();
    // With four passes of 0.5 s, 1.2 lies in pass 2. The end needs its own case: 2.0 / 0.5 would
    // give pass 4, one past the last.
    const int toPass = ends ? passes - 1 : time > 0 && seconds > 0 ? static_cast<int>(time / seconds) : 0;
    // A long frame may cross several passes. Each is shown at its end, so that its items finish
    // and OnPass runs. Going backwards, the loop is skipped and the pass is just set.
    while (pass < toPass) {
      Show(seconds, calls);
      if (!goesOnAfter(nothing)) return;
      elapsed = ++pass * seconds;
      // Winds the items back so that they can play again; a yoyo goes on from where it is.
      if (!yoyo) Show(kBeforeStart, Calls::Skip);
      if (!goesOnAfter(passed)) return;
    }
    pass = toPass;

    // Tells arriving at the end from being there already, so OnPass and OnDone do not run again on
    // a further Seek to the end.
    const bool wasAtEnd = std::exchange(atEnd, ends);
    elapsed = std::max(time, 0.0);
    underWay = time >= 0;
    Show(ends ? seconds : IntoPass(time), calls);
    if (!goesOnAfter(updated) || !ends || wasAtEnd) return;
    // An item outlives its end, since its sequence may repeat or go back over it.
    if (goesOnAfter(passed) && goesOnAfter(done) && !kept && !sequence) Kill();
  }

  void Rewind() {
    waited = 0;
    paused = true;
    backwards = rewinding = false;
    Seek(kBeforeStart, Calls::Skip);
  }

  void Advance(double delta) {
    delta *= timeScale;
    if (backwards) {
      if (elapsed - delta > kSlack) {
        Seek(elapsed - delta, Calls::Skip);
      } else {
        // After PlayBackwards the direction stays, so Play alone would still go backwards; after
        // SmoothRewind it is forwards again.
        const bool staysBackwards = !rewinding;
        Rewind();
        backwards = staysBackwards;
      }
      // Seek made no callbacks on the way back, so OnUpdate is run here.
      return updated();
    }
    if (!underWay) {
      waited += delta;
      if (waited + kSlack < delay) return;
      // Time left over from the delay goes into the tween: with a delay of 0.5 and 0.51 waited, it
      // begins 0.01 in.
      delta = std::max(waited - delay, 0.0);
    }
    Seek(elapsed + delta, Calls::Make);
  }
};

namespace {

// An object as the game left it, and as the picture shows it.
struct Displaced {
  struct Place {
    Vec3 position, rotation, scale;
    static Place Of(const Object& object) { return {object.Position(), object.Rotation(), object.Scale()}; }
  };

  Ref<Object> object;
  Place real, shown;
};

struct State {
  std::vector<std::unique_ptr<TweenState>> tweens;  // oldest first, those inside sequences too
  std::vector<Displaced> displaced;
  Ease defaultEase = Ease::OutQuad;
};

State& state() { return PerRun<State>(); }

// Tweens made by `visit` are left out.
void ForEachTween(const auto& visit) {
  // Goes by index up to a count taken beforehand: new tweens may move the vector's storage, but
  // not the states it points to.
  const auto& tweens = state().tweens;
  for (size_t i = 0, count = tweens.size(); i < count; ++i) {
    if (tweens[i]->IsLive()) visit(*tweens[i]);
  }
}

void AdvanceAll(bool withPhysics) {
  ForEachTween([&](TweenState& tween) {
    if (tween.withPhysics != withPhysics || tween.sequence || !tween.IsRunning()) return;
    const Object& target = tween.ties.target;
    if (target.IsFrozen()) return;
    const float delta = tween.unscaled && !withPhysics ? Time::UnscaledDelta() : Time::Delta();
    if (!World::Guard(target, [&] { tween.Advance(delta); })) tween.Kill();
  });
}

}  // namespace

Tween StartTween(const TweenTies& ties, std::unique_ptr<Motion> motion, float seconds) {
  TweenState& tween = *state().tweens.emplace_back(new TweenState);
  tween.ties = ties;
  // A sequence stays Linear, as the default ease would warp the timing of its items.
  if (motion) tween.ease = state().defaultEase;
  tween.motion = std::move(motion);
  tween.seconds = std::max(seconds, 0.0f);
  return Tween(tween);
}

void Displace(Object& object, Vec2 offset, float degrees, Vec2 extraScale) {
  const auto real = Displaced::Place::Of(object);
  if (offset != Vec2(0)) object.MoveBy(offset);
  if (degrees != 0) object.SetAngle(object.Angle() + degrees);
  if (extraScale != Vec2(0)) object.SetScale(object.Scale() * Vec3(1.0f + extraScale, 1));
  // The shown place is read back from the object, so that AfterDrawing compares with exactly what
  // the setters stored.
  state().displaced.push_back({object, real, Displaced::Place::Of(object)});
}

Tween::Tween(TweenState& state) : state_(state) {}

Tween Tween::Change(const auto& change) {
  // A copy: `change` may run callbacks that destroy whatever holds this handle.
  const Tween handle = *this;
  if (IsAlive()) change(*state_);
  return handle;
}

Tween Tween::Eased(Ease ease, float overshoot) {
  return Change([&](TweenState& s) { s.ease = ease, s.overshoot = overshoot; });
}

Tween Tween::Delay(float seconds) {
  return Change([&](TweenState& s) { s.delay = std::max(seconds, 0.0f); });
}

Tween Tween::Relative() {
  return Change([](TweenState& s) {
    if (!s.motion) return;
    s.motion->relative = true;
    // From has already jumped to the plain value, so the jump is made again: for a start of 5 and
    // a value of 2, to 7.
    if (s.from) s.Show(kBeforeStart, Calls::Skip);
  });
}

Tween Tween::From() {
  return Change([](TweenState& s) {
    if (!s.motion) return;
    s.from = true;
    // Has to come before the jump, which overwrites the value it reads.
    s.TakeStart();
    s.Show(kBeforeStart, Calls::Skip);
  });
}

Tween Tween::BySpeed() {
  return Change([](TweenState& s) {
    if (!s.motion || s.seconds <= 0) return;
    // Until now `seconds` held units a second: 6 units at 3 a second make 2 s. The division is
    // repeated below because Measure does nothing once From has taken the start.
    s.speed = static_cast<float>(s.seconds);
    s.Measure();
    s.seconds = s.motion->Length() / s.speed;
  });
}

Tween Tween::Repeat(int passes) {
  return Change([&](TweenState& s) { s.passes = passes < 0 ? kForever : std::max(passes, 1); });
}

Tween Tween::Yoyo(int passes) {
  return Repeat(passes).Change([](TweenState& s) { s.yoyo = true; });
}

Tween Tween::Unscaled() {
  return Change([](TweenState& s) { s.unscaled = true; });
}

Tween Tween::WithPhysics() {
  return Change([](TweenState& s) { s.withPhysics = true; });
}

Tween Tween::Keep() {
  return Change([](TweenState& s) { s.kept = true; });
}

Tween Tween::OnStart(std::function<void()> call) {
  return Change([&](TweenState& s) { s.started.Add(s.ties.owner, std::move(call)); });
}

Tween Tween::OnUpdate(std::function<void()> call) {
  return Change([&](TweenState& s) { s.updated.Add(s.ties.owner, std::move(call)); });
}

Tween Tween::OnPass(std::function<void()> call) {
  return Change([&](TweenState& s) { s.passed.Add(s.ties.owner, std::move(call)); });
}

Tween Tween::OnDone(std::function<void()> call) {
  return Change([&](TweenState& s) { s.done.Add(s.ties.owner, std::move(call)); });
}

Tween Tween::Then(Tween next) {
  return Change([&](TweenState& s) {
    if (next.IsAlive()) s.Add(s.seconds, next.state_);
  });
}

Tween Tween::Along(Tween other) {
  return Change([&](TweenState& s) {
    if (other.IsAlive()) s.Add(s.lastItemAt, other.state_);
  });
}

Tween Tween::At(float seconds, Tween other) {
  return Change([&](TweenState& s) {
    if (other.IsAlive()) s.Add(seconds, other.state_);
  });
}

Tween Tween::ThenWait(float seconds) {
  return Change([&](TweenState& s) { Then(StartTween(s.ties, nullptr, seconds)); });
}

Tween Tween::ThenCall(std::function<void()> call) {
  // A tween of no length ends on its first Seek, so the call comes as soon as the sequence gets
  // there.
  return Change([&](TweenState& s) { Then(StartTween(s.ties, nullptr, 0).OnDone(std::move(call))); });
}

Tween Tween::SetTimeScale(float scale) {
  return Change([&](TweenState& s) { s.timeScale = std::max(scale, 0.0f); });
}

Tween Tween::Pause() {
  return Change([](TweenState& s) { s.paused = true; });
}

void Tween::Play() {
  Change([](TweenState& s) { s.paused = false; });
}

void Tween::PlayForwards() {
  Change([](TweenState& s) { s.paused = s.backwards = s.rewinding = false; });
}

void Tween::PlayBackwards() {
  Change([](TweenState& s) { s.backwards = true, s.paused = s.rewinding = false; });
}

void Tween::Restart() {
  Change([](TweenState& s) { s.Rewind(), s.paused = false; });
}

void Tween::Rewind() {
  Change([](TweenState& s) { s.Rewind(); });
}

void Tween::SmoothRewind() {
  Change([](TweenState& s) {
    const double into = s.IntoPass(s.elapsed);
    // Finds the same look in pass 0: 0.2 into a returning pass of 0.5 s is 0.3 into a forward one.
    s.elapsed = s.yoyo && s.pass % 2 == 1 ? s.seconds - into : into;
    s.pass = 0;
    s.backwards = s.rewinding = true;
    s.paused = false;
    // Stops a Seek that is running this from a callback, which would write its own pass and time
    // over these.
    ++s.seeks;
  });
}

void Tween::Complete() {
  Change([](TweenState& s) {
    if (s.Total() == kEndless) return;
    s.backwards = s.rewinding = false;
    // Seek cuts this down to the true length.
    if (!s.atEnd) s.Seek(kEndless, Calls::Make);
  });
}

void Tween::Kill() {
  Change([](TweenState& s) { s.Kill(); });
}

bool Tween::IsAlive() const { return state_ && state_->IsLive(); }
bool Tween::IsRunning() const { return state_ && state_->IsRunning(); }
float Tween::Duration() const { return IsAlive() ? static_cast<float>(state_->seconds) : 0; }

float Tween::Progress() const {
  if (!IsAlive()) return 0;
  if (state_->atEnd || state_->seconds <= 0) return state_->atEnd;
  return static_cast<float>(state_->IntoPass(state_->elapsed) / state_->seconds);
}

bool Tweener::IsRunning() const {
  return std::ranges::any_of(state().tweens, [&](const auto& tween) {
    return tween->ties.target == &target_ && tween->IsRunning();
  });
}

void Tweener::Kill() {
  ForEachTween([&](TweenState& tween) {
    if (tween.ties.target == &target_) tween.Kill();
  });
}

void Tweener::Complete() {
  ForEachTween([&](TweenState& tween) {
    if (tween.ties.target == &target_ && !tween.sequence) Tween(tween).Complete();
  });
}

namespace Tweens {

void SetDefaultEase(Ease ease) { state().defaultEase = ease; }
void Reserve(int tweens) { state().tweens.reserve(tweens); }

int LiveCount() {
  int count = 0;
  ForEachTween([&](const TweenState& tween) { count += !tween.sequence && tween.IsRunning(); });
  return count;
}

void AfterDrawing() {
  // Last first, as they were laid over one another. What has been set anew since then stays.
  for (auto& displaced = state().displaced; !displaced.empty(); displaced.pop_back()) {
    // Say one shake moved x from 0 to 3 and the next from 3 to 5. Undoing the second gives 3,
    // which the first must find before it puts back 0. In the other order the first would find 5
    // and leave it.
    const auto& [object, real, shown] = displaced.back();
    if (!object) continue;
    if (real.position != shown.position && object->Position() == shown.position) object->At(real.position);
    if (real.rotation != shown.rotation && object->Rotation() == shown.rotation) {
      object->SetRotation(real.rotation);
    }
    if (real.scale != shown.scale && object->Scale() == shown.scale) object->SetScale(real.scale);
  }
}

void Step() { AdvanceAll(true); }
void Update() { AdvanceAll(false); }

void EndFrame() {
  auto& tweens = state().tweens;
  for (const auto& tween : tweens) {
    // A tween that has lost its owner, target or subject is not itself retired yet. Kill does
    // that, for its items too, so that the erase below finds them.
    if (!tween->IsLive()) tween->Kill();
  }
  std::erase_if(tweens, [](const auto& tween) { return !tween->IsAlive(); });
  ForEachTween([](TweenState& tween) {
    if (tween.motion && tween.underWay && !tween.atEnd) tween.motion->Disturb(tween.ties.target);
  });
}

}  // namespace Tweens

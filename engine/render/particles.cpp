/*
 * Simulates and paints particles, with one stream for each emitter of an effect. Play restarts the
 * streams' clocks and leaves living particles flying; from then on OnAnimate advances each stream,
 * moving its particles first and then giving birth to new ones, and Draw turns them into triangles
 * shaped by their sprite's stamp. A start that is still pending counts as emitting, so IsPlaying
 * already holds then. Once nothing emits and nothing lives, OnAnimate raises finished, unless the
 * effect was disabled before.
 */
#include "engine/render/particles.h"

#include <array>

#include "engine/base/polygon.h"
#include "engine/render/painter.h"
#include "engine/render/particle_effect.h"
#include "engine/render/stroke.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"

namespace {

constexpr int kMostParticles = 600;  // of one emitter
constexpr float kSkipStep = 1.0f / 30;

struct Particle {
  Vec2 origin;    // where the object stood at its birth, in the world
  Vec2 position;  // from there, in pixels
  Vec2 velocity;
  float gravity;
  float size;
  float angle;
  float spin;
  float phase;  // of the flutter, in turns
  float age;
  float life;
  Color color;
  int sprite;
  std::optional<Color> tint;  // settled once a later Play begins
};

// A sprite's corners, for a particle of size 1; or, for one whose sheet traces its outline or that the bake
// gave a mesh, that outline or mesh, so that a large one is drawn only where it shows, as a ring's hollow
// middle is not.
struct Stamp {
  // The outline is tried first, then the baked mesh, then the plain rectangle of the bounds. In
  // each case the corners are divided by the longer side: a 200 x 100 sprite spans 1 by 0.5, and
  // Paint has only to multiply by the particle's size.
  explicit Stamp(const Sprite& sprite) {
    const Rect bounds = sprite.PixelBounds();
    size = std::max(bounds.Size().x, bounds.Size().y);
    std::vector<Vec2> shape = sprite.Outline();
    if (shape.size() < 3 && !sprite.Internals().frame.meshIndices.empty()) {
      const Baked::Sprite& frame = sprite.Internals().frame;
      for (const Vec2 share : frame.meshCorners) {
        const Vec2 corner = bounds.min * (1.0f - share) + bounds.max * share;
        corners.push_back({corner / size, sprite.UvAt(corner), kWhite});
      }
      indices = frame.meshIndices;
      return;
    }
    for (Vec2& corner : shape) corner *= sprite.PixelsPerUnit();
    if (shape.size() < 3)
      shape = {bounds.At(kBottomLeft), bounds.At(kBottomRight), bounds.At(kTopRight), bounds.At(kTopLeft)};
    for (const Vec2 corner : shape) corners.push_back({corner / size, sprite.UvAt(corner), kWhite});
    for (const std::array<int, 3>& triangle : Polygon::Triangulate(shape)) {
      for (const int index : triangle) indices.push_back(static_cast<uint16_t>(index));
    }
  }

  std::vector<Vertex> corners;
  std::vector<uint16_t> indices;
  float size;
};

}  // namespace

// One emitter at work.
struct Particles::Stream {
  std::shared_ptr<const Emitter> emitter;
  // In the order of the emitter's sprites, as Particle::sprite indexes both lists.
  std::vector<Stamp> stamps;
  std::vector<Particle> particles;
  mutable std::vector<Vertex> drawn;  // the corners of the one being drawn, kept for their room
  float clock = 0;                    // since the delay ended
  // Carries fractions from step to step: at 20 a second and steps of 1/60, a third is added each
  // time and a birth comes about every third step.
  float owed = 0;                     // particles due but not yet born
  bool emitting = false;
  bool burstDue = false;

  void Begin(const Object& object) {
    clock = -emitter->delay;
    owed = 0;
    emitting = burstDue = true;
    Emit(object, 0);
  }

  void Emit(const Object& object, float seconds) {
    const Emitter& e = *emitter;
    clock += seconds;
    if (!emitting || clock < 0) return;
    if (std::exchange(burstDue, false)) owed += e.count;
    // Only the part of the step after the delay and within the duration counts. With a rate of 20
    // and a duration of 1, a step of 0.2 that ends at 1.1 covers 0.9 to 1 and owes 2.
    const float end = e.duration > 0 ? std::min(clock, e.duration) : clock;
    owed += e.rate * (end - std::max(clock - seconds, 0.0f));
    // At the cap the debt is still paid off, so births that find no room are lost rather than
    // saved up for later.
    for (; owed >= 1; --owed) {
      if (Count(particles) < kMostParticles) particles.push_back(Born(object));
    }
    // Without a rate the burst is all there is, and the stream is done after it.
    emitting = e.rate > 0 && (e.duration <= 0 || clock < e.duration);
  }

  Particle Born(const Object& object) const {
    const Emitter& e = *emitter;
    Rng& rng = Random::Cosmetic();
    // A local particle stays in the object's own space, since Draw sets the object's matrix for
    // it. Others take on the object's turn and scale here, once, and don't follow when it changes
    // later.
    const glm::mat2 basis = e.local ? glm::mat2(1) : glm::mat2(object.Matrix());
    const float scale = glm::length(basis[1]);
    const auto centred = [&] { return rng.Value() - 0.5f; };

    Particle p{};
    p.origin = e.local ? Vec2(0) : Vec2(object.WorldPosition());
    const Vec2 inBox{centred(), centred()};
    p.position = basis * (e.offset + rng.InCircle() * e.radius + inBox * e.box);
    const Vec2 heading = Direction(e.direction + centred() * e.spread);
    p.velocity = basis * heading * e.speed.Draw(rng);
    p.gravity = e.gravity * scale;
    p.sprite = rng.Range(0, Count(stamps));
    p.size = (e.size.most > 0 ? e.size.Draw(rng) : stamps[p.sprite].size) * scale;
    p.angle = e.angle.Draw(rng);
    p.spin = e.spin.Draw(rng);
    p.phase = e.flutter > 0 ? rng.Value() : 0;
    p.life = e.life.Draw(rng);
    p.color = e.color.items[rng.Range(0, Count(e.color.items))];
    return p;
  }

  void Move(float seconds) {
    if (particles.empty()) return;
    // An exponential makes drag slow a particle equally however a second is cut into frames: a
    // drag of 1 leaves about 0.37 of the speed.
    const float kept = std::exp(-emitter->drag * seconds);
    for (Particle& p : particles) {
      p.age += seconds;
      p.velocity = (p.velocity - Vec2(0, p.gravity * seconds)) * kept;
      p.position += p.velocity * seconds;
      p.angle += p.spin * seconds;
      p.phase += emitter->flutter * seconds;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
  }

  // `pixel` is the length of one in the painter's space.
  void Paint(Painter& painter, float pixel, Color tint) const {
    const Emitter& e = *emitter;
    painter.SetBlend(e.additive ? Painter::Blend::Add : Painter::Blend::Normal);
    for (const Particle& p : particles) {
      const float t = p.age / p.life;
      Color color = (e.endColor ? Lerp(p.color, *e.endColor, t) : p.color) * p.tint.value_or(tint);
      color.a *= Sample(e.fade, t);

      const float angle = e.aligned ? p.angle + AngleOf(p.velocity) - 90 : p.angle;
      const Vec2 right = Direction(angle) * (p.size * Sample(e.grow, t) * pixel);
      // Shrinking only this axis makes the sprite seem to turn over: at a phase of 0.25 it is
      // edge-on, at 0.5 upside down.
      const Vec2 up = Vec2(-right.y, right.x) * std::cos(p.phase * 2 * kPi);
      const Vec2 centre = p.origin + p.position * pixel;
      const Stamp& stamp = stamps[p.sprite];
      drawn.assign(stamp.corners.begin(), stamp.corners.end());
      for (Vertex& corner : drawn) {
        corner.position = centre + right * corner.position.x + up * corner.position.y;
        corner.color = color;
      }
      painter.Triangles(e.sprite.items[p.sprite], drawn, stamp.indices);
    }
  }
};

Particles::Particles(std::string_view address) {
  order = kDefaultOrder;
  const std::shared_ptr<const ParticleEffect> effect = LoadParticleEffect(address);
  for (const Emitter& emitter : *effect) {
    Stream& stream = streams_.emplace_back();
    // Points at one emitter but shares ownership of the whole effect, which so lives as long as
    // the stream.
    stream.emitter = {effect, &emitter};
    for (const Sprite& sprite : emitter.sprite.items) stream.stamps.emplace_back(sprite);
  }
}

Particles::~Particles() = default;

Particles& Particles::Burst(Object& parent, std::string_view address, Vec2 worldPosition, Color tint) {
  Particles& burst = parent.Add("burst").With<Particles>(address).Tint(tint);
  burst.destroyWhenDone = true;
  burst.PlayAt(worldPosition);
  return burst;
}

void Particles::Play() {
  for (Stream& stream : streams_) {
    // Done before Begin, so that new particles have no tint of their own and follow `color`. It
    // takes playTint_ because `color` may already be set for the new Play: after a red Play,
    // setting blue and playing again leaves the old particles red.
    for (Particle& p : stream.particles) p.tint = p.tint.value_or(playTint_);
    stream.Begin(Owner());
  }
  playTint_ = color;
  playDue_ = false;
  awaitingEnd_ = true;
}

void Particles::PlayAt(Vec2 worldPosition) {
  Owner().SetWorldPosition(worldPosition);
  Play();
}

void Particles::Stop() {
  playDue_ = false;
  for (Stream& stream : streams_) stream.emitting = false;
}

void Particles::Clear() {
  for (Stream& stream : streams_) stream.particles.clear();
}

void Particles::Skip(float seconds) {
  if (playDue_) Play();
  // Advance moves before it emits, so one long step would leave all its newborn at their starting
  // points; short steps spread them along their way. 0.05 seconds makes one step of 1/30 and one
  // of 1/60.
  for (; seconds > 0; seconds -= kSkipStep) {
    const float step = std::min(seconds, kSkipStep);
    Advance(step, step);
  }
}

bool Particles::IsPlaying() const { return IsEmitting() || LiveCount() > 0; }
bool Particles::IsEmitting() const { return playDue_ || std::ranges::any_of(streams_, &Stream::emitting); }

int Particles::LiveCount() const {
  int count = 0;
  for (const Stream& stream : streams_) count += Count(stream.particles);
  return count;
}

void Particles::OnEnable() {
  // It begins with the frame's animation, by when whoever made or showed it has put it in its place.
  playDue_ = playOnEnable && !IsPlaying();
}

void Particles::OnDisable() {
  Stop();
  Clear();
  // An effect cut short by disabling raises no finished.
  awaitingEnd_ = false;
}

void Particles::OnAnimate() {
  if (playDue_) Play();
  if (!awaitingEnd_) return;
  // Keeps up with changes of `color` during play, so that the next Play settles older particles
  // with the latest one.
  playTint_ = color;
  Advance(Time::Delta(), Time::UnscaledDelta());
  if (IsPlaying()) return;
  // Cleared before the event, so that a handler calling Play sets it anew and finished can come
  // again.
  awaitingEnd_ = false;
  if (destroyWhenDone) Owner().Destroy();
  finished();
}

void Particles::Advance(float seconds, float unscaledSeconds) {
  for (Stream& stream : streams_) {
    const float elapsed = stream.emitter->unscaled ? unscaledSeconds : seconds;
    stream.Move(elapsed);
    stream.Emit(Owner(), elapsed);
  }
}

void Particles::Draw(Painter& painter) {
  if (LiveCount() == 0) return;
  const float pixel = PixelLength(painter, Owner());
  for (const Stream& stream : streams_) {
    // Matches the space in which Born placed this stream's particles.
    painter.SetMatrix(stream.emitter->local ? Owner().Matrix() : WorldPlaneOf(Owner()));
    stream.Paint(painter, pixel, color);
  }
}

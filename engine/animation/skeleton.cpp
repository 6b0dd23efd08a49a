/*
 * Plays a rig's animations on tracks and draws the bones as they then stand. OnAnimate moves the
 * tracks on, tells the handlers what was passed, then moves the followers. No pose is carried from
 * frame to frame: drawing, bounds, followers and BoneMatrix each call PlaceBones, which blends the
 * tracks anew and so shows a change made a moment before.
 */
#include "engine/animation/skeleton.h"

#include <fmt/core.h>

#include "engine/render/painter.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"

namespace {

using Channel = Rig::BonePose::Channel;

// Scales along the bone's own axes, then turns, then moves. With `along` (0, 1) and scale (2, 3),
// the point (1, 0) goes to (0, 2) and (0, 1) to (-3, 0), before `at` is added.
Mat4 Placement(Vec2 at, float degrees, Vec2 scale) {
  const Vec2 along = Direction(degrees);
  Mat4 matrix(1);
  matrix[0] = {along * scale.x, 0, 0};
  matrix[1] = {Vec2(-along.y, along.x) * scale.y, 0, 0};
  matrix[3] = {at, 0, 1};
  return matrix;
}

}  // namespace

Skeleton::Skeleton(std::string_view rigName, std::string_view skin) : Skeleton(Rig::Load(rigName), skin) {}

Skeleton::Skeleton(std::shared_ptr<const Rig> rig, std::string_view skin) { SetRig(std::move(rig), skin); }

void Skeleton::SetRig(std::shared_ptr<const Rig> rig, std::string_view skin) {
  rig_ = std::move(rig);
  // Entries point into the old rig's animations and followers hold its bone indices, so neither
  // can be kept.
  tracks_.clear();
  followers_.clear();
  SetSkin(skin);
  if (!rig_->animations.empty()) Play(rig_->animations.front().name, {.mix = 0});
}

void Skeleton::SetSkin(std::string_view skin) {
  const auto found = rig_->skins.find(skin);
  if (!skin.empty() && found == rig_->skins.end())
    throw JsonError(fmt::format("there is no skin '{}'", skin));
  const Rig::Skin plain{.prefix = rig_->sheet + "/"};
  const Rig::Skin& worn = skin.empty() ? plain : found->second;
  skin_ = skin;

  pieces_.assign(rig_->pieces.size(), {});
  for (int i = 1; i < Count(pieces_); ++i) {
    // A piece that the skin lacks comes from the plain sheet. If neither has it, the sprite stays
    // empty and Draw passes it over.
    for (const Rig::Skin* source : {&worn, &plain}) {
      const std::string address = source->prefix + rig_->pieces[i];
      if (!pieces_[i] && Sprite::Exists(address)) pieces_[i] = address;
    }
  }
  places_.clear();
  for (const Rig::Bone& bone : rig_->bones) {
    places_.push_back(worn.at.contains(bone.name) ? worn.at.at(bone.name) : bone.at);
  }
}

void Skeleton::Follow(std::string_view bone, Object& child) {
  followers_.emplace_back(rig_->BoneIndex(bone), child);
}

void Skeleton::Play(std::string_view animation, const PlayOptions& options) {
  // Comes first, so that an unknown name throws before the queue is lost.
  Begin(animation, options);
  TrackAt(options.track).queue.clear();
}

void Skeleton::Queue(std::string_view animation, const PlayOptions& options) {
  const Entry* current = Current(options.track);
  // An animation that does not loop completes once, so anything queued after its end would wait
  // for good.
  if (!current || (!current->loop && current->time >= current->animation->seconds))
    return Play(animation, options);
  TrackAt(options.track).queue.emplace_back(rig_->GetAnimation(animation).name, options);
}

void Skeleton::ClearTrack(int track, float mix) {
  TrackAt(track).queue.clear();
  // An entry without an animation, which BlendTracks fades towards the tracks beneath. While it is
  // last, Current gives null.
  TrackAt(track).entries.push_back({.mix = mix});
}

void Skeleton::ClearTracks() { tracks_.clear(); }

std::string_view Skeleton::Playing(int track) const {
  return Current(track) ? Current(track)->animation->name : std::string_view();
}

float Skeleton::Duration(int track) const { return Current(track) ? Current(track)->animation->seconds : 0; }

float Skeleton::TrackTime(int track) const { return Current(track) ? Current(track)->time : 0; }

void Skeleton::SetTrackTime(float seconds, int track) {
  // Events that the jump skips are not signalled, as Advance counts from the time it finds here.
  if (Current(track)) tracks_[track].entries.back().time = seconds;
}

Mat4 Skeleton::BoneMatrix(std::string_view bone) const {
  PlaceBones();
  return placed_[rig_->BoneIndex(bone)].matrix;
}

void Skeleton::OnAnimate() {
  const float seconds = (unscaled ? Time::UnscaledDelta() : Time::Delta()) * std::max(timeScale, 0.0f);
  std::vector<Notice> notices;
  for (Track& track : tracks_) Advance(track, seconds, notices);

  // Handlers come last, since they may change anything here.
  const std::shared_ptr<const Rig> namesHolder = rig_;
  // The names lie inside the rig, which namesHolder keeps alive even if a handler calls SetRig.
  for (const Notice& notice : notices) (notice.completion ? completed : signalled)(*notice.name);

  std::erase_if(followers_, [](const auto& follower) { return !follower.second; });
  if (followers_.empty() || !IsAlive()) return;
  PlaceBones();
  for (const auto& [bone, child] : followers_) {
    // The child takes the bone's place and turn, but not its scale.
    child->At(Vec2(placed_[bone].matrix[3])).SetAngle(AngleOf(placed_[bone].matrix[0]));
  }
}

void Skeleton::Draw(Painter& painter) {
  PlaceBones();
  for (int bone = 0; bone < Count(placed_); ++bone) {
    const Sprite& sprite = pieces_[pose_[bone].piece];
    if (!sprite || placed_[bone].alpha <= 0) continue;
    painter.SetMatrix(Owner().Matrix() * placed_[bone].matrix);
    painter.Quad(sprite, sprite.PixelBounds(),
                 color * rig_->bones[bone].tint * kWhite.WithAlpha(placed_[bone].alpha));
  }
}

Rect Skeleton::LocalBounds() const {
  PlaceBones();
  std::optional<Rect> bounds;
  for (int bone = 0; bone < Count(placed_); ++bone) {
    const Sprite& sprite = pieces_[pose_[bone].piece];
    if (!sprite) continue;
    for (Vec2 corner : {kBottomLeft, kBottomRight, kTopLeft, kTopRight}) {
      const Vec2 point = placed_[bone].matrix * glm::vec4(sprite.PixelBounds().At(corner), 0, 1);
      bounds = bounds ? Rect{glm::min(bounds->min, point), glm::max(bounds->max, point)} : Rect{point, point};
    }
  }
  return bounds.value_or(Rect{});
}

Skeleton::Track& Skeleton::TrackAt(int track) {
  // Growing may move the tracks, so a reference got earlier does not survive it. A negative number
  // throws from at().
  if (track >= Count(tracks_)) tracks_.resize(track + 1);
  return tracks_.at(track);
}

const Skeleton::Entry* Skeleton::Current(int track) const {
  if (track < 0 || track >= Count(tracks_) || tracks_[track].entries.empty()) return nullptr;
  const Entry& entry = tracks_[track].entries.back();
  return entry.animation ? &entry : nullptr;
}

void Skeleton::Begin(std::string_view animation, const PlayOptions& options) {
  const Rig::Animation& found = rig_->GetAnimation(animation);
  TrackAt(options.track)
      .entries.push_back({&found, options.loop.value_or(found.loop), options.from, options.mix});
}

void Skeleton::Advance(Track& track, float seconds, std::vector<Notice>& notices) {
  if (track.entries.empty()) return;
  const float before = track.entries.back().time;
  for (Entry& entry : track.entries) {
    entry.time += seconds;
    entry.age += seconds;
  }
  // The newest entry at full weight hides those beneath it. With weights 1, 1 and 0.4 the first
  // goes, and the second stays for the third to blend over.
  for (int i = Count(track.entries) - 1; i > 0; --i) {
    if (track.entries[i].Weight() < 1) continue;
    track.entries.erase(track.entries.begin(), track.entries.begin() + i);
    break;
  }

  const Entry entry = track.entries.back();
  if (!entry.animation) return;
  const float length = entry.animation->seconds;
  // Visits each lap that the step touched. With length 1, a step from 1.9 to 2.2 starts in lap 1,
  // passing an event at 0.95 and the completion at 2, and in lap 2 passes events at 0 and 0.1.
  for (int lap = entry.loop ? before / length : 0; lap * length < entry.time; ++lap) {
    auto passed = [&](float time) {
      // The very start counts as passed by the first step away from it.
      const float moment = lap * length + time;
      return time == 0 ? before <= moment && moment < entry.time : before < moment && moment <= entry.time;
    };
    for (const auto& [time, name] : entry.animation->events) {
      if (passed(time)) notices.push_back({&name, false});
    }
    if (passed(length)) {
      notices.push_back({&entry.animation->name, true});
      if (!track.queue.empty()) {
        // Joins this same track, so tracks_ does not grow while OnAnimate walks it. It starts at
        // its own `from`, without what is left of the step.
        Begin(track.queue.front().first, track.queue.front().second);
        track.queue.erase(track.queue.begin());
        return;
      }
    }
    if (!entry.loop) return;
  }
}

void Skeleton::BlendTracks() const {
  pose_ = rig_->restPose;
  for (const Track& track : tracks_) {
    below_ = pose_;
    for (const Entry& entry : track.entries) {
      // Each entry starts from the pose under the track, so what it has no key for returns there.
      // With 4 beneath and 10 from an earlier entry, one without that key gives 8.5 at weight
      // 0.25.
      keyed_ = below_;
      if (entry.animation) {
        entry.animation->Apply(entry.loop ? Wrap(entry.time, entry.animation->seconds) : entry.time, keyed_);
      }
      const float weight = entry.Weight();
      for (int bone = 0; bone < Count(pose_); ++bone) {
        for (int i = 0; i < Count(pose_[bone].values); ++i) {
          pose_[bone].values[i] = Lerp(pose_[bone].values[i], keyed_[bone].values[i], weight);
        }
        // Sprites cannot be mixed, so the newest entry's shows at once, whatever its weight.
        pose_[bone].piece = keyed_[bone].piece;
      }
    }
  }
}

void Skeleton::PlaceBones() const {
  BlendTracks();
  placed_.resize(pose_.size());
  const PlacedBone root{Placement({0, 0}, 0, Vec2(UnitsPerPixel())), 1};
  // A parent must be placed earlier in this same pass, as its matrix and alpha are passed down:
  // 0.5 under 0.5 shows as 0.25.
  for (int index : rig_->parentsFirst) {
    const Rig::Bone& bone = rig_->bones[index];
    const auto& posed = pose_[index].values;
    const PlacedBone& parent = rig_->parents[index] < 0 ? root : placed_[rig_->parents[index]];
    const Mat4 local = Placement(places_[index] + Vec2(posed[Channel::X], posed[Channel::Y]),
                                 bone.angle + posed[Channel::Angle],
                                 bone.scale * Vec2(posed[Channel::ScaleX], posed[Channel::ScaleY]));
    placed_[index] = {parent.matrix * local, parent.alpha * posed[Channel::Alpha]};
  }
}

float Skeleton::UnitsPerPixel() const {
  // The first sprite found sets the scale for the whole figure. At 4 pixels to a unit, a bone 8
  // pixels up sits 2 units up; under a Canvas, or with no sprites, a pixel is a unit.
  const auto sprite = std::ranges::find_if(pieces_, [](const Sprite& piece) { return bool(piece); });
  return sprite == pieces_.end() || Owner().GetAbove<Canvas>() ? 1 : 1 / sprite->PixelsPerUnit();
}

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/rig.h"
#include "engine/render/drawable.h"

struct PlayOptions {
  int track = 0;             // a higher track overrides just what its animation has keys for
  std::optional<bool> loop;  // as the rig says, if not given
  float mix = 0.12f;         // seconds to blend from what the track was playing
  float from = 0;            // seconds into the animation
};

// Draws and animates a Rig, in the world or the UI. It begins on the rig's first animation.
// Unknown names of skins, animations and bones throw.
//
//   auto& hen = scene.Add("hen").With<Skeleton>("hen", "duck");  // hen.rig.json
//   hen.Play("peck");
//   hen.Queue("idle");
class Skeleton : public DrawableOf<Skeleton> {
 public:
  explicit Skeleton(std::string_view rigName, std::string_view skin = {});
  explicit Skeleton(std::shared_ptr<const Rig> rig, std::string_view skin = {});

  float timeScale = 1;  // 0 holds the pose
  bool unscaled = false;
  Event<const std::string&> completed;  // an animation's name, at its end or the end of each loop
  Event<const std::string&> signalled;  // an event's name, as its time is passed

  const Rig& GetRig() const { return *rig_; }
  // Starts afresh as another figure; followers let go.
  void SetRig(std::shared_ptr<const Rig> rig, std::string_view skin = {});

  const std::string& Skin() const { return skin_; }
  void SetSkin(std::string_view skin);  // "" is the plain sheet
  // Keeps `child`, a child of this object, on the bone.
  void Follow(std::string_view bone, Object& child);

  void Play(std::string_view animation, const PlayOptions& options = {});
  // Plays when the track's animation next completes, or now if it has none left to play.
  void Queue(std::string_view animation, const PlayOptions& options = {});
  void ClearTrack(int track, float mix = 0);
  void ClearTracks();  // back to the rest pose

  // Of the animation on a track; "" and 0 when there is none.
  std::string_view Playing(int track = 0) const;
  float Duration(int track = 0) const;
  float TrackTime(int track = 0) const;  // seconds since it began, counting on through loops
  void SetTrackTime(float seconds, int track = 0);

  // From a bone's sheet pixels to the object's space, as posed now.
  Mat4 BoneMatrix(std::string_view bone) const;

  void OnAnimate() override;
  void Draw(Painter& painter) override;
  Rect LocalBounds() const override;

 private:
  struct Entry {
    const Rig::Animation* animation;  // null while a cleared track blends out
    bool loop;
    float time;
    float mix;
    float age = 0;

    float Weight() const { return mix > 0 ? Clamp01(age / mix) : 1; }
  };
  struct Track {
    std::vector<Entry> entries;  // the last is playing, and blending in over the others
    std::vector<std::pair<std::string, PlayOptions>> queue;
  };
  struct Notice {
    const std::string* name;
    bool completion;
  };
  struct PlacedBone {
    Mat4 matrix;
    float alpha;
  };

  Track& TrackAt(int track);
  const Entry* Current(int track) const;
  void Begin(std::string_view animation, const PlayOptions& options);
  void Advance(Track& track, float seconds, std::vector<Notice>& notices);
  void BlendTracks() const;
  void PlaceBones() const;
  float UnitsPerPixel() const;

  std::shared_ptr<const Rig> rig_;
  std::string skin_;
  std::vector<Sprite> pieces_;  // as Rig::pieces
  std::vector<Vec2> places_;    // of the bones in this skin
  std::vector<Track> tracks_;
  std::vector<std::pair<int, Ref<Object>>> followers_;

  // Worked out when needed, and kept to save allocating.
  mutable Rig::Pose pose_, below_, keyed_;
  mutable std::vector<PlacedBone> placed_;
};

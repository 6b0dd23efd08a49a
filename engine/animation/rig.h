#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"

// A figure cut into pieces, with its skins and animations: the content file NAME.rig.json, which
// docs/ANIMATION.md describes. Lengths are sheet pixels, with y up.
struct Rig {
  struct Bone {
    std::string name;
    std::string parent;
    Vec2 at{0};
    float angle = 0;
    Vec2 scale{1};
    std::optional<std::string> sprite;  // the bone's name if not given
    Color tint;
    JSON_FIELDS(name, parent, at, angle, scale, sprite, tint)
  };

  struct Skin {
    std::string prefix;              // of its sprites' addresses
    std::map<std::string, Vec2> at;  // bones that it places differently
    JSON_FIELDS(prefix, at)
  };

  // A bone's departure from its place in `bones`.
  struct BonePose {
    enum Channel { X, Y, Angle, ScaleX, ScaleY, Alpha };
    std::array<float, 6> values{0, 0, 0, 1, 1, 1};
    int piece = 0;  // in `pieces`
  };
  using Pose = std::vector<BonePose>;

  // One value of one bone over time.
  struct Timeline {
    static constexpr int kPiece = -1;
    struct Key {
      float time, value;
      float slope = 0;
    };

    int bone;
    int channel;  // a BonePose::Channel, or kPiece
    std::vector<Key> keys;

    float At(float time) const;
  };

  struct Animation {
    std::string name;
    float seconds = 1;
    bool loop = false;
    std::vector<Timeline> timelines;
    std::vector<std::pair<float, std::string>> events;  // in order of time

    // Sets what this animation has keys for and leaves the rest.
    void Apply(float time, Pose& pose) const;
  };

  // Read once a run. Throws Baked::Error.
  static std::shared_ptr<const Rig> Load(std::string_view name);
  // Throws JsonError.
  static Rig Parse(const Json& json);

  // Both throw JsonError for an unknown name.
  int BoneIndex(std::string_view name) const;
  const Animation& GetAnimation(std::string_view name) const;

  std::string sheet;
  std::vector<Bone> bones;          // back to front
  std::vector<int> parents;         // of each bone; -1 for none
  std::vector<int> parentsFirst;    // an order in which to place the bones
  std::vector<std::string> pieces;  // every sprite name in use; the first is "", for none
  Pose restPose;
  std::map<std::string, Skin, std::less<>> skins;
  std::vector<Animation> animations;
  std::vector<std::string> rules;  // for an Animator
};

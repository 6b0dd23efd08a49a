/*
 * Turns a rig's JSON into a Rig, keeps it for the run, and works out an animation's values at a
 * given time. Rig::Parse settles the bones before the animations, which refer to them by name and
 * may add sprite names to `pieces`. Slopes are worked out while parsing, so Timeline::At needs
 * just the keys on either side of a time.
 */
#include "engine/animation/rig.h"

#include <fmt/core.h>

#include <charconv>

#include "engine/base/per_run.h"
#include "engine/content/baked.h"

namespace {

using Timeline = Rig::Timeline;
using Channel = Rig::BonePose::Channel;

struct RigFile {
  std::string sheet;
  std::vector<Rig::Bone> bones;
  std::map<std::string, Rig::Skin, std::less<>> skins;
  Json animations = Json::Object();
  std::vector<std::string> rules;
  JSON_FIELDS(sheet, bones, skins, animations, rules)
};

struct LoadedRigs {
  std::map<std::string, std::shared_ptr<const Rig>, std::less<>> byName;
};

// Adds a name that is new. With two pieces there, the failed search gives 2, which is also where
// the name is pushed.
int PieceIndex(Rig& rig, const std::string& name) {
  const int index = std::ranges::find(rig.pieces, name) - rig.pieces.begin();
  if (index == Count(rig.pieces)) rig.pieces.push_back(name);
  return index;
}

float ParseTime(const std::string& text) {
  float time = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || std::from_chars(text.data(), end, time).ptr != end) {
    throw JsonError(fmt::format("'{}' is not a time", text));
  }
  return time;
}

// Motion eases into every turning point, runs straight through the keys between, and never overshoots.
void SetSlopes(std::vector<Timeline::Key>& keys, bool loop) {
  const int last = Count(keys) - 1;
  auto slopeAfter = [&](int i) {
    return (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
  };
  for (int i = 0; i <= last && last > 0; ++i) {
    // Without a loop the end keys keep slope 0, so motion starts and stops at rest. In a loop they
    // look across the seam and share one slope.
    if (!loop && (i == 0 || i == last)) continue;
    const float before = slopeAfter(i == 0 ? last - 1 : i - 1), after = slopeAfter(i == last ? 0 : i);
    // The harmonic mean, which leans to the gentler side: slopes 1 and 3 give 1.5. Opposite signs
    // or a flat side leave 0.
    if (before * after > 0) keys[i].slope = 2 * before * after / (before + after);
  }
}

std::vector<Timeline::Key> ParseKeys(Rig& rig, const Rig::Animation& animation, const Json& json,
                                     bool pieces) {
  auto value = [&](const Json& key) -> float {
    return pieces ? PieceIndex(rig, key.AsString()) : key.AsNumber();
  };
  std::vector<Timeline::Key> keys;
  if (json.IsObject()) {
    for (const auto& [time, key] : json.AsObject()) keys.push_back({ParseTime(time), value(key)});
    std::ranges::sort(keys, {}, &Timeline::Key::time);
  } else if (json.IsArray()) {
    // Numbers reach the very end, but each sprite needs a share of the time to be seen. Over 1
    // second, five numbers fall at 0, 0.25, 0.5, 0.75 and 1, four sprites at 0, 0.25, 0.5 and
    // 0.75. The 1 keeps a lone number from dividing by 0.
    const float spans = std::max(Count(json.AsArray()) - (pieces ? 0 : 1), 1);
    for (const Json& key : json.AsArray())
      keys.push_back({animation.seconds * Count(keys) / spans, value(key)});
  } else {
    keys.push_back({0, value(json)});
  }
  // "1" and "1.0" are two members but one time, and SetSlopes would divide by the 0 seconds
  // between them. Timeline::At needs at least one key.
  if (keys.empty() || std::ranges::adjacent_find(keys, {}, &Timeline::Key::time) != keys.end()) {
    throw JsonError("needs keys, each at a time of its own");
  }
  SetSlopes(keys, animation.loop);
  return keys;
}

void AddTimelines(Rig& rig, Rig::Animation& animation, const std::string& target, const Json& keys) {
  static const std::multimap<std::string, int> kChannels = {
      {"x", Channel::X},           {"y", Channel::Y},          {"angle", Channel::Angle},
      {"scale", Channel::ScaleX},  {"scale", Channel::ScaleY}, {"scaleX", Channel::ScaleX},
      {"scaleY", Channel::ScaleY}, {"alpha", Channel::Alpha},  {"sprite", Timeline::kPiece}};
  // The last dot divides, so a bone's name may hold dots: "wing.left.angle" is the angle of
  // "wing.left".
  const size_t dot = target.rfind('.');
  const auto [first, end] = kChannels.equal_range(target.substr(dot + 1));
  if (first == end) throw JsonError("is not BONE.x, y, angle, scale, scaleX, scaleY, alpha or sprite");
  for (auto channel = first; channel != end; ++channel) {
    animation.timelines.push_back({rig.BoneIndex(target.substr(0, dot)), channel->second,
                                   ParseKeys(rig, animation, keys, channel->second == Timeline::kPiece)});
  }
}

Rig::Animation ParseAnimation(Rig& rig, const std::string& name, const Json& json) {
  Rig::Animation animation{.name = name};
  // Read ahead of the targets, whatever their order, since ParseKeys spaces and slopes keys by
  // these two.
  if (!json["seconds"].IsNull()) animation.seconds = json["seconds"].AsNumber();
  if (!json["loop"].IsNull()) animation.loop = json["loop"].AsBool();
  if (animation.seconds <= 0) throw JsonError("takes no time");
  for (const auto& [target, keys] : json.AsObject()) {
    try {
      if (target == "events") {
        for (const auto& [time, event] : keys.AsObject()) {
          animation.events.emplace_back(ParseTime(time), event.AsString());
        }
      } else if (target != "seconds" && target != "loop") {
        AddTimelines(rig, animation, target, keys);
      }
    } catch (const JsonError& error) {
      JsonDetail::RethrowUnder(target, error);
    }
  }
  std::ranges::sort(animation.events);
  return animation;
}

void OrderParentsFirst(Rig& rig) {
  std::vector<int> depths;
  for (int bone = 0; bone < Count(rig.bones); ++bone) {
    int depth = 0;
    for (int above = rig.parents[bone]; above >= 0; above = rig.parents[above]) {
      // A chain without a circle has fewer steps than there are bones, so a longer walk would
      // never end.
      if (++depth > Count(rig.bones))
        throw JsonError(fmt::format("'{}' hangs in a circle", rig.bones[bone].name));
    }
    depths.push_back(depth);
    rig.parentsFirst.push_back(bone);
  }
  // A parent is one step less deep than its child. Bones listed as hand, arm, body have depths 2,
  // 1, 0, so the order is 2, 1, 0, body first.
  std::ranges::sort(rig.parentsFirst, {}, [&](int bone) { return depths[bone]; });
}

}  // namespace

float Rig::Timeline::At(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& from = next[-1];
  if (next == keys.end() || channel == kPiece) return from.value;
  // A cubic that meets both keys at their slopes. From 0 to 10 in 2 seconds with both slopes 5, t
  // = 0.25 gives 1.5625 from the eased part and 0.9375 from the slopes: 2.5, as on a straight
  // line.
  const float span = next->time - from.time, t = (time - from.time) / span;
  return Lerp(from.value, next->value, t * t * (3 - 2 * t)) +
         span * t * (1 - t) * (from.slope * (1 - t) - next->slope * t);
}

void Rig::Animation::Apply(float time, Pose& pose) const {
  for (const Timeline& timeline : timelines) {
    if (timeline.channel == Timeline::kPiece) {
      // Ahead of its first key a sprite timeline leaves the piece as it was, whereas a number
      // takes its first key's value.
      if (time >= timeline.keys.front().time) pose[timeline.bone].piece = timeline.At(time);
    } else {
      pose[timeline.bone].values[timeline.channel] = timeline.At(time);
    }
  }
}

std::shared_ptr<const Rig> Rig::Load(std::string_view name) {
  auto& rig = PerRun<LoadedRigs>().byName[std::string(name)];
  // The lookup makes an empty slot. If loading throws, it stays empty and the next call tries
  // again.
  if (!rig) {
    rig = Baked::Load(fmt::format("{}.rig.json", name), [](std::string_view text) {
      return std::make_shared<const Rig>(Parse(Json::Parse(text)));
    });
  }
  return rig;
}

Rig Rig::Parse(const Json& json) {
  auto file = FromJson<RigFile>(json, UnknownMembers::Reject);
  Rig rig{.sheet = std::move(file.sheet),
          .bones = std::move(file.bones),
          .pieces = {""},
          .skins = std::move(file.skins),
          .rules = std::move(file.rules)};
  for (const Bone& bone : rig.bones) {
    // `parents` has an entry for each bone before this one, so its size is this bone's index.
    // BoneIndex finds the first of a name, so a repeat gives a lower one.
    if (rig.BoneIndex(bone.name) != Count(rig.parents))
      throw JsonError(fmt::format("two bones are '{}'", bone.name));
    rig.parents.push_back(bone.parent.empty() ? -1 : rig.BoneIndex(bone.parent));
    rig.restPose.push_back({.piece = PieceIndex(rig, bone.sprite.value_or(bone.name))});
  }
  OrderParentsFirst(rig);
  for (const auto& [name, skin] : rig.skins) {
    // Called for its throw, should a skin place an unknown bone.
    for (const auto& [bone, place] : skin.at) rig.BoneIndex(bone);
  }
  for (const auto& [name, animation] : file.animations.AsObject()) {
    try {
      rig.animations.push_back(ParseAnimation(rig, name, animation));
    } catch (const JsonError& error) {
      JsonDetail::RethrowUnder(name, error);
    }
  }
  return rig;
}

int Rig::BoneIndex(std::string_view name) const {
  const auto bone = std::ranges::find(bones, name, &Bone::name);
  if (bone == bones.end()) throw JsonError(fmt::format("there is no bone '{}'", name));
  return bone - bones.begin();
}

const Rig::Animation& Rig::GetAnimation(std::string_view name) const {
  const auto animation = std::ranges::find(animations, name, &Animation::name);
  if (animation == animations.end()) throw JsonError(fmt::format("there is no animation '{}'", name));
  return *animation;
}

/*
 * Turns an address such as "tooth/crack" into a checked list of emitters, shared by those who hold
 * it. Parsed files stay in the library while effects are only weakly held, so one that was dropped
 * is built again from the Json already in memory.
 */
#include "engine/render/particle_effect.h"

#include <map>
#include <string>

#include "engine/base/per_run.h"
#include "engine/content/data.h"

namespace {

struct Library {
  std::map<std::string, Json> files;
  std::map<std::string, std::weak_ptr<const ParticleEffect>> effects;
};

ParticleEffect ReadEffect(const Json& json) {
  if (json.IsNull()) throw JsonError("there is no such effect");
  ParticleEffect effect = FromJson<Choice<Emitter>>(json, UnknownMembers::Reject).items;
  for (const Emitter& emitter : effect) {
    // An empty list has already failed in Choice's ReadJson, so this catches an emitter that
    // leaves the sprite out.
    if (emitter.sprite.items.empty()) throw JsonError("an emitter needs a sprite");
    if (emitter.count <= 0 && emitter.rate <= 0) throw JsonError("an emitter needs a count or a rate");
    if (emitter.grow.empty() || emitter.fade.empty()) throw JsonError("a curve needs a value");
  }
  return effect;
}

}  // namespace

void ReadJson(const Json& json, Span& out, UnknownMembers unknown) {
  // A lone 300 fills both ends, giving {300, 300}; [300, 700] gives least 300 and most 700.
  const Vec2 ends = json.IsArray() ? FromJson<Vec2>(json, unknown) : Vec2(FromJson<float>(json, unknown));
  out = {ends.x, ends.y};
}

std::shared_ptr<const ParticleEffect> LoadParticleEffect(std::string_view address) {
  Library& library = PerRun<Library>();
  std::weak_ptr<const ParticleEffect>& known = library.effects[std::string(address)];
  if (auto effect = known.lock()) return effect;

  // With no slash, find gives npos and slash + 1 wraps to 0, so "crack" means the effect "crack"
  // of crack.fx.
  const size_t slash = address.find('/');
  const std::string stem = fmt::format("{}.fx", address.substr(0, slash));
  const std::string_view name = address.substr(slash + 1);
  Json& file = library.files[stem];
  if (file.IsNull()) file = LoadData<Json>(stem);
  try {
    const auto effect = std::make_shared<const ParticleEffect>(ReadEffect(file[name]));
    known = effect;
    return effect;
  } catch (const JsonError& error) {
    throw Baked::Error(stem + ".json", fmt::format("{}: {}", name, error.what()));
  }
}

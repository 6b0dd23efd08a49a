/*
 * Serves variants of base materials from two stores, one for colours and one for textures, both
 * filed by the base's name and searched by CopyFor. The manager itself is found through a per-run
 * slot, which Instance fills from the template when it is empty.
 */
#include "core/material_manager.h"

#include "engine/base/per_run.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

namespace {

// The copy of `base` for `value` among `copies`, which is added if it is not there.
template <class Value>
const Material& CopyFor(auto& copies, const Material& base,
                        std::map<std::string, Value> Material::*properties, const std::string& property,
                        const Value& value) {
  for (const auto& [key, copy] : copies) {
    if (key == value) return *copy;
  }
  // The list holds pointers, so references handed out earlier stay valid when it grows. The base
  // is copied once, and later changes to it do not reach the copy.
  Material& copy = *copies.emplace_back(value, std::make_unique<Material>(base)).second;
  (copy.*properties)[property] = value;
  return copy;
}

}  // namespace

Ref<ExtraMaterialManager> ExtraMaterialManager::Instance() {
  Ref<ExtraMaterialManager>& instance = PerRun<Ref<ExtraMaterialManager>>();
  if (instance) return instance;
  // If nothing is spawned, the result is an empty Ref, and the next call tries again.
  if (Object* made = Templates::Spawn(kAddress, Scenes::Active()))
    instance = made->Get<ExtraMaterialManager>();
  return instance;
}

// Only looks, and never spawns a manager.
bool ExtraMaterialManager::HaveInstance() { return static_cast<bool>(PerRun<Ref<ExtraMaterialManager>>()); }

const Material& ExtraMaterialManager::GetColorMat(const Material& baseMat, Color color,
                                                  const std::string& propertyName) {
  return CopyFor(colorMat[baseMat.name], baseMat, &Material::colors, propertyName, color);
}

const Material& ExtraMaterialManager::GetTextureMat(const Material& baseMat, const Sprite& texture,
                                                    const std::string& propertyName) {
  return CopyFor(textureMat[baseMat.name], baseMat, &Material::textures, propertyName, texture);
}

Object& AddMaterialManager(Object& parent) {
  return parent.Add("PfMaterialManager").With<ExtraMaterialManager>().Owner();
}

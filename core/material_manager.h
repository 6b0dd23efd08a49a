#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"

// How a surface looks, by named properties.
struct Material {
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kTexture = "_MainTex";

  std::string name;
  std::map<std::string, Color> colors;
  std::map<std::string, Sprite> textures;
};

// Hands out copies of a material with one property changed, each made once and kept as long as the manager.
// Base materials are told apart by name alone.
class ExtraMaterialManager : public Component {
 public:
  static constexpr const char* kAddress = "System/PfMaterialManager";

  static Ref<ExtraMaterialManager> Instance();  // made from the template at kAddress when there is none
  static bool HaveInstance();

  const Material& GetColorMat(const Material& baseMat, Color color,
                              const std::string& propertyName = Material::kColor);
  const Material& GetTextureMat(const Material& baseMat, const Sprite& texture,
                                const std::string& propertyName = Material::kTexture);

 private:
  template <class Key>
  using Copies = std::map<std::string, std::vector<std::pair<Key, std::unique_ptr<Material>>>>;

  Copies<Color> colorMat;
  Copies<Sprite> textureMat;
};

Object& AddMaterialManager(Object& parent);  // its template

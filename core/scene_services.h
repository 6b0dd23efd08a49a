#pragma once

#include "engine/audio/clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/templates.h"

// Makes a target for a camera to draw into, in the one format that the renderer has.
class RenderTextureManager : public Component {
 public:
  static constexpr Vec2i kSize{512, 512};

  Sprite renderTexture;

  void OnStart() override { renderTexture = Sprite::RenderTarget(kSize); }
};

class ResetScene : public Component {
 public:
  void Reset();  // starts over from the splash
};

// Plays one-shots on pooled sources. A second one destroys itself.
class AudioManagerCustom : public Component {
 public:
  static Ref<AudioManagerCustom> Ins();

  void PlaySound(const Clip& clip);

  void OnCreate() override;

 private:
  Ref<Pool> sources_;
};

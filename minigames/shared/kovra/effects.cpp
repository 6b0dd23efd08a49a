/*
 * Small helpers for clicks, particles, skeleton animations and sprites, each working on its own.
 * Only ReplaceSpriteByName needs an order of calls: GetRenderer fills the list that Replace then
 * works through.
 */
#include "minigames/shared/kovra/effects.h"

#include "core/sound_manager.h"
#include "engine/base/random.h"
#include "engine/ui/touchable.h"

namespace Minigame::Kovra {

void ClickSFX::PlaySFX() {
  // Asking for the instance would make one.
  if (auto* sound = Scenes::Find<Pelquin::SoundManager>()) sound->PlaySoundButton();
}

void ClickSFX::OnStart() {
  if (Button* button = Owner().Get<Button>()) button->clicked.Add(*this, &ClickSFX::PlaySFX);
}

void ParticleSystemFForward::OnEnable() {
  if (!target) return;
  for (Particles* effect : target->Owner().AllBelow<Particles>()) {
    // Clearing first keeps particles from an earlier showing out of the restarted effect.
    effect->Clear();
    effect->Play();
    effect->Skip(fastForwardTime);
  }
}

void RandomTrackTime::OnStart() {
  if (skeleton && !skeleton->Playing().empty())
    skeleton->SetTrackTime(Random::Range(0.0f, 1.0f) * skeleton->Duration());
}

}  // namespace Minigame::Kovra

namespace Kovra::Morvatch {

void ReplaceSpriteByName::GetRenderer() {
  renderers.clear();
  for (SpriteView* view : Owner().AllBelow<SpriteView>(Object::Among::All)) {
    // The object's own sprite is left out.
    if (&view->Owner() != &Owner()) renderers.emplace_back(view);
  }
}

void ReplaceSpriteByName::Replace() {
  // The index advances only past a sprite without a match, because erasing moves the next one into
  // the same place.
  for (size_t i = 0; i < renderers.size();) {
    const Ref<SpriteView> renderer = renderers[i];
    if (!renderer) {
      renderers.erase(renderers.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const std::string& name = renderer->Owner().name;
    const auto match = std::ranges::find_if(sprites, [&](const Sprite& sprite) {
      const std::string& address = sprite.Address();
      // "hero/arm" is compared as "arm". Without a slash, npos + 1 wraps to 0 and the whole
      // address is compared.
      return address.substr(address.rfind('/') + 1) == name;
    });
    if (match == sprites.end()) {
      ++i;
      continue;
    }
    renderer->sprite = *match;
    replaced.push_back(renderer);
    renderers.erase(renderers.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace Kovra::Morvatch

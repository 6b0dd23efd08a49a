/*
 * Restarts the game from its splash scene and plays one-shot sounds through a pool of sources. A
 * source goes back after its clip's length in unscaled time, so a slowed or paused game does not
 * hold it longer.
 */
#include "core/scene_services.h"

#include "core/game_build.h"
#include "engine/audio/audio_source.h"
#include "engine/base/per_run.h"

// The persistent scene owns the load, since this component goes with the scenes that it replaces.
void ResetScene::Reset() {
  Scenes::LoadLater(Scenes::Persistent(), "SplashScene", Pelquin::GameBuild::Get().splash,
                    Scenes::Mode::Alone);
}

Ref<AudioManagerCustom> AudioManagerCustom::Ins() { return PerRun<Ref<AudioManagerCustom>>(); }

void AudioManagerCustom::OnCreate() {
  // A surplus one leaves before it can take the slot or build a pool.
  if (Ins()) return Owner().DestroyNow();
  PerRun<Ref<AudioManagerCustom>>() = this;
  sources_ = Owner().With<Pool>(
      [](Object& parent) -> Object& { return parent.Add("source").With<AudioSource>().Owner(); });
}

void AudioManagerCustom::PlaySound(const Clip& clip) {
  if (!clip) return;
  const Ref<Object> source = sources_->Take();
  source->Get<AudioSource>()->PlayOnce(clip);
  AfterUnscaled(clip.Seconds(), [this, source] { sources_->Return(source); });
}

/*
 * Mixes voices into one mono stream, each read at its own speed and faded by its own gain. Play
 * and PlayInStep add a voice through Admit; Change, Seek and Stop edit it by id, and Render or
 * Skip moves it on. A stopped voice loses its id at once, so Find no longer sees it, but it sounds
 * on until its gain reaches 0. The public functions take the lock, and the private helpers expect
 * it held.
 */
#include "engine/audio/mixer.h"

#include "engine/base/math.h"

namespace {

// That is 1/288 a sample, so a volume change of 1 takes 288 samples.
constexpr float kGainStep = 1 / (0.006f * Mixer::kRate);  // a full swing takes 6 ms
constexpr float kCeiling = 0.97f;
constexpr float kLimiterRecovery = 1 / (0.15f * Mixer::kRate);

Mixer::Settings Sane(Mixer::Settings settings) {
  // A NaN fails the comparison and becomes 0, as a negative does.
  settings.volume = settings.volume > 0 ? std::min(settings.volume, 4.0f) : 0;
  settings.pitch = settings.pitch > 0 ? std::min(settings.pitch, 8.0f) : 0;
  return settings;
}

}  // namespace

bool Mixer::Voice::HasEnded() const { return position >= sound->Length() || (id == 0 && gain == 0); }

void Mixer::Voice::MoveTo(float seconds) {
  position = 0;
  Advance(seconds > 0 ? double{seconds} * Baked::Sound::kRate : 0);
  // A sound's own start is clean and may be sharp; anywhere else has to be faded in.
  gain = position == 0 && !settings.loop && !settings.paused ? settings.volume : 0;
}

void Mixer::Voice::Advance(double samples) {
  position += samples;
  const int length = sound->Length();
  if (!settings.loop || length == 0 || position < length) return;
  // `newest` moves back with the position, so the four samples stay good across the seam: in a
  // loop of 100, position 100.5 and newest 101 become 0.5 and 1.
  const int64_t laps = position / length;
  position -= laps * length;
  newest -= laps * length;
}

float Mixer::Voice::Sample() {
  // Position 10.25 wants samples 9 to 12; the curve then runs from 10 to 11 at t = 0.25.
  const int64_t wanted = static_cast<int64_t>(position) + 2, length = sound->Length();
  // After a jump the old samples are no use, so four reads refill them instead of reading
  // everything between.
  if (wanted < newest || wanted > newest + 4) newest = wanted - 4;
  while (newest < wanted) {
    const int64_t index = settings.loop ? (++newest + length) % length : ++newest;
    recent = {recent[1], recent[2], recent[3], index >= 0 && index < length ? reader.At(index) : 0};
  }
  // Catmull-Rom.
  const auto [a, b, c, d] = recent;
  const float t = position - (wanted - 2);
  return b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2;
}

Mixer::VoiceId Mixer::Play(std::shared_ptr<const Baked::Sound> sound, Settings settings, float fromSeconds) {
  const std::lock_guard lock(mutex_);
  const VoiceId id = Admit(std::move(sound), settings);
  voices_.back().MoveTo(fromSeconds);
  return id;
}

Mixer::VoiceId Mixer::PlayInStep(std::shared_ptr<const Baked::Sound> sound, Settings settings,
                                 VoiceId leader) {
  const std::lock_guard lock(mutex_);
  const Voice* found = Find(leader);
  // Read before Admit, which may erase or move voices and leave `found` dangling.
  const double at = found ? found->position : 0;
  const VoiceId id = Admit(std::move(sound), settings);
  Voice& voice = voices_.back();
  voice.MoveTo(0);
  voice.Advance(at);
  if (at > 0) voice.gain = 0;  // faded in, as anywhere but a sound's own start
  return id;
}

Mixer::VoiceId Mixer::Admit(std::shared_ptr<const Baked::Sound> sound, Settings settings) {
  // Ended voices are dropped here, on the game's thread: the device's thread should not free memory.
  std::erase_if(voices_, [](const Voice& voice) { return voice.HasEnded(); });
  // New voices join at the back, so the first match is the oldest.
  if (Count(voices_) >= kMostVoices) {
    const auto oldest =
        std::ranges::find_if(voices_, [](const Voice& voice) { return !voice.settings.loop; });
    if (oldest != voices_.end()) voices_.erase(oldest);
  }
  const Baked::SoundReader reader(*sound);
  voices_.push_back({++lastId_, std::move(sound), reader, Sane(settings)});
  return lastId_;
}

void Mixer::Change(VoiceId id, Settings settings) {
  const std::lock_guard lock(mutex_);
  if (Voice* voice = Find(id)) voice->settings = Sane(settings);
}

void Mixer::Seek(VoiceId id, float seconds) {
  const std::lock_guard lock(mutex_);
  Voice* voice = Find(id);
  if (!voice) return;
  // A copy without an id fades out from the old place while the voice itself goes on at the new
  // one. It is added last, as push_back may move what `voice` points to.
  Voice fadingOut = *voice;
  fadingOut.id = 0;
  voice->MoveTo(seconds);
  if (!fadingOut.HasEnded()) voices_.push_back(std::move(fadingOut));
}

void Mixer::Stop(VoiceId id) {
  const std::lock_guard lock(mutex_);
  if (Voice* voice = Find(id)) voice->id = 0;
}

std::optional<float> Mixer::Position(VoiceId id) const {
  const std::lock_guard lock(mutex_);
  const auto voice = std::ranges::find(voices_, id, &Voice::id);
  if (id == 0 || voice == voices_.end() || voice->HasEnded()) return std::nullopt;
  return voice->position / Baked::Sound::kRate;
}

void Mixer::Render(std::span<float> out) {
  std::ranges::fill(out, 0);
  const std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) Add(voice, out);
  Limit(out);
}

void Mixer::Skip(float seconds) {
  const std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    // No fade is heard here, so stopped voices end at once, paused ones among them.
    voice.gain = 0;
    if (voice.settings.paused) continue;
    voice.Advance(double{seconds} * voice.settings.pitch * Baked::Sound::kRate);
  }
  std::erase_if(voices_, [](const Voice& voice) { return voice.HasEnded(); });
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  const auto voice = std::ranges::find(voices_, id, &Voice::id);
  return id == 0 || voice == voices_.end() || voice->HasEnded() ? nullptr : &*voice;
}

void Mixer::Add(Voice& voice, std::span<float> out) {
  // A held voice fades out and then keeps its place. One at volume 0 runs on in silence, which is
  // how a muted sound keeps time.
  const bool held = voice.settings.paused || voice.settings.pitch == 0;
  const float volume = held || voice.id == 0 ? 0 : voice.settings.volume;
  const double speed = double{voice.settings.pitch} * Baked::Sound::kRate / kRate;
  for (float& sample : out) {
    if (voice.HasEnded() || (held && voice.gain == 0)) return;
    voice.gain = MoveTowards(voice.gain, volume, kGainStep);
    if (voice.gain > 0) sample += voice.Sample() * voice.gain;
    voice.Advance(speed);
  }
}

// Many sounds at once duck together instead of clipping.
void Mixer::Limit(std::span<float> out) {
  for (float& sample : out) {
    limiterGain_ += (1 - limiterGain_) * kLimiterRecovery;
    // The gain falls at once and recovers slowly: at full gain a sum of 1.94 sets it to 0.5 and
    // comes out at 0.97, and then each sample closes 1/7200 of the gap to 1.
    if (std::abs(sample) * limiterGain_ > kCeiling) limiterGain_ = kCeiling / std::abs(sample);
    sample *= limiterGain_;
  }
}
